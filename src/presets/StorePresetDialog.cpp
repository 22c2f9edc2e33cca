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
    button.setImages (true, false, false, normal, 1.0f, none, normal, 1.0f, none, down, 1.0f, none, 0.0f);
    button.setBounds (x, 208, normal.getWidth(), normal.getHeight());
    button.setTriggeredOnMouseDown (true);

    // Reached by Tab inside the dialog (StorePresetDialog::keyPressed); a click leaves the focus.
    button.setWantsKeyboardFocus (true);
    button.setMouseClickGrabsKeyboardFocus (false);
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
    storeDialogMessage.setWantsKeyboardFocus (false); // a line of text, not a field: Tab passes it

    setUpCaption (presetNameCaption, { 20, 130, 190, 25 }, 20.0f, juce::Justification::right);
    presetNameCaption.setText (Texts::nameCaption, juce::dontSendNotification);

    presetNameField.setBounds (240, 127, 190, 32);
    presetNameField.setFont (juce::Font ("Arial", 20.0f, juce::Font::plain));
    setEditableColours (presetNameField, black, 0xFFDDDDDD);
    presetNameField.setEditorBorder ({ 6, 5, 0, 0 });
    presetNameField.setEditable (true, false, false);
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
    const juce::Component::SafePointer<juce::Component> focusedBefore (juce::Component::getCurrentlyFocusedComponent());
    setVisible (true);

    // The keyboard starts on the name: typing replaces it, Return stores it, Escape cancels.
    enterModalState (true);
    presetNameField.grabKeyboardFocus();
    const auto result = runModalLoop();
    setVisible (false);

    // Hiding takes the focus from an open editor only later; settle the edit now, so that the
    // name read next is the one the user sees.
    presetNameField.hideEditor (result != confirmed);

    // The keyboard goes on where it was (the Store button of the page, for one).
    if (focusedBefore != nullptr && focusedBefore->isShowing())
        focusedBefore->grabKeyboardFocus();

    return result;
}

void StorePresetDialog::buttonClicked (juce::Button* button)
{
    if (button == &storeConfirmButton)
        exitModalState (confirmed);
    else if (button == &storeCancelButton)
        exitModalState (cancelled);
}

void StorePresetDialog::labelTextChanged (juce::Label*)
{
    if (committingByTab)
        return;

    // A changed name committed with Return stores at once. While the field is edited it holds
    // the modal state, so a press on Cancel reaches the panel only as this commit.
    exitModalState (storeCancelButton.isMouseButtonDown() ? cancelled : confirmed);
}

juce::Component* StorePresetDialog::focusedControl()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    for (auto* control : focusOrder())
        if (focused != nullptr && (focused == control || control->isParentOf (focused)))
            return control;

    return nullptr;
}

void StorePresetDialog::moveFocus (bool forwards)
{
    const auto order = focusOrder();
    const auto at = std::find (order.begin(), order.end(), focusedControl());
    auto index = at == order.end() ? (forwards ? -1 : 0) : (int) (at - order.begin());
    index = (index + (forwards ? 1 : (int) order.size() - 1)) % (int) order.size();

    // Leaving the field keeps what was typed there; only Return or Store stores it.
    if (presetNameField.isBeingEdited())
    {
        const juce::ScopedValueSetter<bool> keep (committingByTab, true);
        presetNameField.hideEditor (false);
    }

    order[(size_t) index]->grabKeyboardFocus();
    repaint();
}

bool StorePresetDialog::keyPressed (const juce::KeyPress& key)
{
    if (! isCurrentlyModal (false))
        return false;

    const auto mods = key.getModifiers();

    if (key.isKeyCode (juce::KeyPress::tabKey) && ! mods.isCommandDown() && ! mods.isAltDown())
    {
        moveFocus (! mods.isShiftDown());
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        exitModalState (cancelled);
        return true;
    }

    auto* focused = focusedControl();

    if (key.isKeyCode (juce::KeyPress::returnKey)
        || (key.isKeyCode (juce::KeyPress::spaceKey) && focused != nullptr && focused != &presetNameField))
    {
        // The focused button, else the default: Store.
        exitModalState (focused == &storeCancelButton ? cancelled : confirmed);
        return true;
    }

    // A character typed on the focused field starts editing it, in place of the name shown.
    const auto character = key.getTextCharacter();

    if (focused == &presetNameField && ! presetNameField.isBeingEdited() && character >= ' ' && ! mods.isCommandDown()
        && ! mods.isCtrlDown() && ! mods.isAltDown())
    {
        presetNameField.showEditor();

        if (auto* editor = presetNameField.getCurrentTextEditor())
            editor->insertTextAtCaret (juce::String::charToString (character));

        return true;
    }

    // Nothing behind the dialog (the commands, the page's controls) takes a key meanwhile.
    return true;
}

bool StorePresetDialog::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // The field's editor would take Escape for itself (closing only the editor) and Tab nowhere.
    if (key.isKeyCode (juce::KeyPress::escapeKey) || key.isKeyCode (juce::KeyPress::tabKey))
        return keyPressed (key);

    return false;
}

void StorePresetDialog::focusOfChildComponentChanged (FocusChangeType)
{
    if (auto* editor = presetNameField.getCurrentTextEditor())
        editor->addKeyListener (this);

    repaint();
}

void StorePresetDialog::paintOverChildren (juce::Graphics& g)
{
    auto* focused = focusedControl();

    if (focused == nullptr || ! isCurrentlyModal (false))
        return;

    g.setColour (juce::Colour (focusMarkColour));
    g.drawRoundedRectangle (getLocalArea (focused, focused->getLocalBounds()).toFloat().expanded (3.5f), 4.0f, 3.0f);
}
