/*
 * Lays out the naming panel over its picture and turns a modal loop into one answer, confirmed or
 * cancelled. A run fills in the texts, shows the panel and blocks until a button press or a
 * changed name ends the modal state; then it hides the panel and settles any open edit. The caller
 * reads the name only after the run returns, because the name field is settled last. The same
 * panel serves one run after another, so each run sets its texts afresh.
 */
#include "presets/StorePresetDialog.h"

#include "look/EmbeddedAssets.h"

namespace
{
// Values are 0xAARRGGBB: white is a slightly grey 240 per channel, and clear has alpha 0, so
// whatever lies behind shows through.
constexpr juce::uint32 white = 0xFFF0F0F0, black = 0xFF000000, clear = 0x00000000, highlight = 0xFF388AF9;

/** The colours of an editable label and of its editor: the text colour, and the background of the
    label when not editing. */
void setEditableColours (juce::Label& label, juce::uint32 text, juce::uint32 background)
{
    label.setColour (juce::Label::textColourId, juce::Colour (text));
    label.setColour (juce::Label::backgroundColourId, juce::Colour (background));
    label.setColour (juce::Label::outlineColourId, juce::Colour (clear));
    label.setColour (juce::Label::textWhenEditingColourId, juce::Colour (text));
    label.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (clear));
    label.setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (clear));
    // A label passes the colours set on it to the text editor it opens, which is why TextEditor
    // and caret ids are set on the label itself.
    label.setColour (juce::TextEditor::backgroundColourId, juce::Colour (clear));
    label.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (clear));
    label.setColour (juce::TextEditor::textColourId, juce::Colour (text));
    label.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (text));
    label.setColour (juce::TextEditor::highlightColourId, juce::Colour (highlight));
    label.setColour (juce::TextEditor::shadowColourId, juce::Colour (clear));
    label.setColour (juce::CaretComponent::caretColourId, juce::Colour (text));
}

void setUpCaption (juce::Label& label, juce::Rectangle<int> bounds, float height, juce::Justification justification)
{
    label.setBounds (bounds);
    label.setFont (juce::Font ("Arial", height, juce::Font::plain));
    label.setColour (juce::Label::textColourId, juce::Colour (white));
    label.setJustificationType (justification);
    label.setWantsKeyboardFocus (false);
}

void setUpButton (juce::ImageButton& button, int x, const juce::Image& normal, const juce::Image& down)
{
    const auto none = juce::Colour (clear);
    // The hover state reuses the normal picture, and the clear overlays leave the pictures
    // untinted. The final 0.0f is the alpha threshold for hits: at zero the whole rectangle takes
    // clicks, transparent pixels included.
    button.setImages (true, false, false, normal, 1.0f, none, normal, 1.0f, none, down, 1.0f, none, 0.0f);
    button.setBounds (x, 208, normal.getWidth(), normal.getHeight());
    // The click fires on the press, without waiting for the release.
    button.setTriggeredOnMouseDown (true);
    button.setWantsKeyboardFocus (false);
}
} // namespace

StorePresetDialog::StorePresetDialog()
{
    setImage (EmbeddedAssets::storeDialogPanel(),
              juce::RectanglePlacement::doNotResize | juce::RectanglePlacement::yTop);

    setUpCaption (storeDialogTitle, { 6, 5, 470, 34 }, 23.0f, juce::Justification::centred);
    storeDialogTitle.setText (Texts::title, juce::dontSendNotification);

    storeDialogMessage.setBounds (20, 61, 440, 34);
    storeDialogMessage.setFont (juce::Font ("Arial", 20.0f, juce::Font::plain));
    setEditableColours (storeDialogMessage, white, clear);
    storeDialogMessage.setEditable (true, false, false);

    setUpCaption (presetNameCaption, { 20, 130, 190, 25 }, 20.0f, juce::Justification::right);
    presetNameCaption.setText (Texts::nameCaption, juce::dontSendNotification);

    presetNameField.setBounds (240, 127, 190, 32);
    presetNameField.setFont (juce::Font ("Arial", 20.0f, juce::Font::plain));
    setEditableColours (presetNameField, black, 0xFFDDDDDD);
    // The order is top, left, bottom, right: typed text starts 6 pixels down and 5 in.
    presetNameField.setEditorBorder ({ 6, 5, 0, 0 });
    presetNameField.setEditable (true, false, false);
    // PresetService filters file names with this same set, so a name taken from a file holds only
    // characters that can be typed here.
    presetNameField.setAllowedCharacters (Texts::allowedCharacters);
    presetNameField.setText (Texts::initialName, juce::dontSendNotification);
    presetNameField.addListener (this);

    setUpButton (storeConfirmButton,
                 226,
                 EmbeddedAssets::storeConfirmButtonNormal(),
                 EmbeddedAssets::storeConfirmButtonDown());
    setUpButton (storeCancelButton,
                 352,
                 EmbeddedAssets::storeCancelButtonNormal(),
                 EmbeddedAssets::storeCancelButtonDown());
    storeConfirmButton.addListener (this);
    storeCancelButton.addListener (this);

    for (juce::Component* child : std::initializer_list<juce::Component*> { &storeDialogTitle,
                                                                            &storeDialogMessage,
                                                                            &presetNameCaption,
                                                                            &presetNameField,
                                                                            &storeConfirmButton,
                                                                            &storeCancelButton })
        addAndMakeVisible (child);
}

StorePresetDialog::~StorePresetDialog()
{
    storeConfirmButton.removeListener (this);
    storeCancelButton.removeListener (this);
}

// The origin comes from halving the spare room: (1024 - 480) / 2 = 272 and (715 - 320) / 2 =
// 197.5, cut to 197. A change of panel size needs a new origin.
void StorePresetDialog::buildStorePresetDialog (juce::Component& parent)
{
    // The image fills the top 280 rows; the 40 rows below stay transparent.
    setBounds (272, 197, 480, 320);
    parent.addChildComponent (this);
}

void StorePresetDialog::setDialogTexts (const juce::String& title, const juce::String& name)
{
    storeDialogTitle.setText (title, juce::dontSendNotification);
    // A click can open the message for editing too, so its text is restored for each run.
    storeDialogMessage.setText (Texts::message, juce::dontSendNotification);
    // Without notification, because a change reported here would reach labelTextChanged, which
    // answers the dialog.
    presetNameField.setText (name, juce::dontSendNotification);
}

int StorePresetDialog::runStoreDialog (const juce::String& title, const juce::String& name)
{
    setDialogTexts (title, name);
    setVisible (true);
    // Blocks while other messages are still dispatched, and returns the value given to
    // exitModalState.
    const auto result = runModalLoop();
    setVisible (false);

    // Hiding takes the focus from an open editor only later; settle the edit now, so that the
    // name read next is the one the user sees.
    presetNameField.hideEditor (result != confirmed);
    return result;
}

void StorePresetDialog::buttonClicked (juce::Button* button)
{
    if (button == &storeConfirmButton)
        exitModalState (confirmed);
    else if (button == &storeCancelButton)
        exitModalState (cancelled);
}

// Only the name field reports here. The commit that runStoreDialog makes after its loop can arrive
// here as well; the panel is no longer modal by then, so exitModalState has no effect and the
// result stands.
void StorePresetDialog::labelTextChanged (juce::Label*)
{
    // A changed name committed with Return stores at once. While the field is edited it holds
    // the modal state, so a press on Cancel reaches the panel only as this commit.
    exitModalState (storeCancelButton.isMouseButtonDown() ? cancelled : confirmed);
}
