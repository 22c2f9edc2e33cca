// The controls' part of the gallery: each custom control in its typical states, configured
// the way the page builders configure it, drawn over the page background.

#include "ControlsGallery.h"
#include "controls/ContactMap.h"
#include "controls/ContactOrder.h"
#include "controls/CustomComboBox.h"
#include "controls/CustomLabel.h"
#include "controls/CustomSliderBar.h"
#include "controls/MicGrid.h"
#include "controls/NumericLabel.h"
#include "look/EmbeddedAssets.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Bold is a typeface of its own here, not a style set on the regular one.
juce::Font calibri (float height, bool bold = false)
{
    return juce::Font (bold ? EmbeddedAssets::calibriBoldTypeface() : EmbeddedAssets::calibriTypeface())
        .withHeight (height);
}

// A piece of the page: the page background behind whatever is added to it.
class Stage : public juce::Component
{
public:
    // The offset is the point of the page that falls on the stage's top left corner: with { 0, 100
    // } the picture is drawn at y = -100, so its row 100 shows at row 0.
    Stage (int width, int height, juce::Point<int> backgroundOffset = {})
        : offset (backgroundOffset)
    {
        setSize (width, height);
    }

    void paint (juce::Graphics& g) override
    {
        // Painted first, so that an area the background picture does not reach is still opaque.
        g.fillAll (juce::Colour (0xFF202020));
        g.drawImageAt (EmbeddedAssets::pageBackground(), -offset.x, -offset.y);
    }

    void caption (const juce::String& text, juce::Rectangle<int> area)
    {
        // The array owns the label; adding it to the stage as a child does not pass on ownership.
        auto* label = captions.add (new juce::Label ({}, text));
        label->setFont (calibri (18.0f));
        label->setColour (juce::Label::textColourId, juce::Colour (0xFFF0F0F0));
        label->setBounds (area);
        addAndMakeVisible (label);
    }

    // Paints the stage and its children straight into an image, so no window is needed. False when
    // the encoding or the writing of the file fails; an existing file is replaced.
    bool write (const juce::File& file)
    {
        juce::Image image (juce::Image::ARGB, getWidth(), getHeight(), true);
        {
            // The Graphics goes out of scope before the image is encoded, so the drawing is
            // finished by then.
            juce::Graphics g (image);
            paintEntireComponent (g, false);
        }

        juce::MemoryOutputStream data;
        return juce::PNGImageFormat().writeImageToStream (image, data)
               && file.replaceWithData (data.getData(), data.getDataSize());
    }

private:
    juce::Point<int> offset;
    // Destroyed before the Component base; each label takes itself off the stage as it is deleted.
    juce::OwnedArray<juce::Label> captions;
};

// Opens a label's editor without a screen to focus it on, as showEditor would show it.
template <typename LabelType>
struct EditingLabel : public LabelType
{
    // Builds the editor with the label's own factory method but keeps it in this struct, bypassing
    // showEditor and its keyboard focus. The label's bounds are read once, here, so they must be
    // set before the call. The whole text is selected, as the highlight is one of the states to
    // show.
    void openEditor (const juce::String& text)
    {
        editor.reset (this->createEditorComponent());
        editor->setText (text, false);
        editor->setBounds (this->getLocalBounds());
        editor->setHighlightedRegion ({ 0, text.length() });
        this->addAndMakeVisible (*editor);
    }

    // Deletes the editor, a child of the label, while the label is still whole.
    ~EditingLabel() override { editor.reset(); }

    std::unique_ptr<juce::TextEditor> editor;
};

// Gives a bar the size, range and colours that all bars in the gallery share. The colours go into
// the bar's own look, not into the bar, so one bar's settings do not reach another.
void configureSlider (
    CustomSliderBar& bar, int x, int y, double minimum, double maximum, double interval, const juce::String& suffix)
{
    bar.setBounds (x, y, 242, 28);
    bar.setRange (minimum, maximum, interval);
    bar.setTextValueSuffix (suffix);
    auto& look = bar.getOwnedLookAndFeel();
    look.setFontHeight (22.0f);
    // An alpha of 0x20 is 32 of 255, about 13 % white, so the page background shows through.
    look.setColour (juce::Slider::backgroundColourId, juce::Colour (0x20FFFFFF));
    look.setColour (juce::Slider::thumbColourId, juce::Colour (0xFF2C62B1));
    look.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xFFF0F0F0));
    look.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xFF8B8B8B));
    look.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xFF007FFF));
    look.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xFF808080));
    look.setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (0xFF2C62B1));
    look.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xFFF0F0F0));
    look.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xFFF0F0F0));
    look.setFont (calibri (22.0f));
    // Setting a colour on a look tells no component about it, so the bar is notified by hand,
    // after the last setting.
    bar.lookAndFeelChanged();
}

// Sets up two kinds of box: a selector, blue with its text at the left, and a parameter box,
// nearly clear with its text centred.
void configureCombo (CustomComboBox& box, juce::Rectangle<int> bounds, bool selector, const juce::StringArray& items)
{
    // Just the wide selector gets the larger font: 180 wide gives 25, while a selector of 120 and
    // a parameter box of any width get 23.
    const auto font = calibri (selector && bounds.getWidth() == 180 ? 25.0f : 23.0f);
    box.setBounds (bounds);
    box.setComboBoxFont (font);
    box.setPopupMenuFont (font);
    auto& look = box.getLookAndFeel();
    look.setColour (juce::ComboBox::backgroundColourId, juce::Colour (selector ? 0x8000A0FF : 0x20FFFFFF));
    look.setColour (juce::ComboBox::outlineColourId, juce::Colour (selector ? 0xFFC8C8C8 : 0xFF8B8B8B));
    look.setColour (juce::ComboBox::buttonColourId, juce::Colour (selector ? 0xFFC8C8C8 : 0xFF8B8B8B));
    // A selector's look gets a fully transparent arrow colour, while the box itself gets a light
    // one below. The two are stored apart, and findColour on the box prefers the box's own.
    look.setColour (juce::ComboBox::arrowColourId, juce::Colour (selector ? 0x00000000 : 0xFFF0F0F0));
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFF388AF9));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xFFF0F0F0));

    if (selector)
        box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xFFF0F0F0));

    box.setEditableText (false);
    box.setJustificationType (selector ? juce::Justification::left : juce::Justification::centred);
    // Ids start at 1 because JUCE keeps 0 for "nothing selected".
    box.addItemList (items, 1);
    // Selected by index, which starts at 0, and without telling listeners.
    box.setSelectedItemIndex (0, juce::dontSendNotification);
}

// The range of 0 to 120 in whole steps is a default for the fields; a caller that needs another
// sets it afterwards, before the value.
void configureField (NumericLabel& field, int x, int y)
{
    field.setBounds (x, y, 48, 28);
    field.setFont (calibri (22.0f));
    field.setColour (juce::Label::textColourId, juce::Colour (0xFFF0F0F0));
    field.setColour (juce::Label::outlineColourId, juce::Colour (0xFF8B8B8B));
    field.setColour (juce::Label::backgroundColourId, juce::Colour (0x20FFFFFF));
    field.setColour (juce::TextEditor::textColourId, juce::Colour (0xFFF0F0F0));
    field.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xFF007FFF));
    field.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xFFF0F0F0));
    field.setColour (juce::TextEditor::shadowColourId, juce::Colour (0xFF8B8B8B));
    field.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xFFF0F0F0));
    field.setRange (0, 120, 1);
    field.setJustificationType (juce::Justification::centred);
}

// Draws a box's popup menu the way its look draws it, items sized by the look.
juce::Image drawPopup (CustomComboBox& box, int highlighted)
{
    auto& look = box.getOwnedLookAndFeel();
    // The menu is at least as wide as its box and grows to its widest item. All items are measured
    // before the image is made, because its size depends on them.
    int width = box.getWidth();
    std::vector<int> heights;

    for (int i = 0; i < box.getNumItems(); ++i)
    {
        int w = 0, h = 0;
        look.getIdealPopupMenuItemSize (box.getItemText (i), false, 0, w, h);
        width = juce::jmax (width, w);
        heights.push_back (h);
    }

    // The 8 is a margin of 4 above and 4 below the items. Three items 30 high give a total of 98,
    // with rows at 4, 34 and 64; a box without items gives the bare margin.
    const int total = std::accumulate (heights.begin(), heights.end(), 0) + 8;
    juce::Image image (juce::Image::ARGB, width, total, true);
    juce::Graphics g (image);
    look.drawPopupMenuBackground (g, width, total);

    int y = 4;

    for (int i = 0; i < box.getNumItems(); ++i)
    {
        g.saveState();
        // Moves the origin to the row, so each item is drawn at 0, 0; restoring the state undoes
        // this before the next row, whose y counts from the top of the image.
        g.setOrigin (0, y);
        // Each item is drawn as active, with no separator, submenu, shortcut or icon. Highlighted
        // and ticked are separate states: the first comes from the caller, the second from the
        // box's selection.
        look.drawPopupMenuItem (g,
                                { 0, 0, width, heights[(size_t) i] },
                                false,
                                true,
                                i == highlighted,
                                i == box.getSelectedItemIndex(),
                                false,
                                box.getItemText (i),
                                {},
                                nullptr,
                                nullptr);
        g.restoreState();
        y += heights[(size_t) i];
    }

    return image;
}

// Calls mouseDown directly with a single left click that has not been dragged, so no window is
// needed. The position is in the component's own coordinates. No mouseUp follows, so just what the
// control does on the press will show.
void clickAt (juce::Component& c, juce::Point<float> position)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent e (source,
                              position,
                              juce::ModifierKeys::leftButtonModifier,
                              1.0f,
                              0.0f,
                              0.0f,
                              0.0f,
                              0.0f,
                              &c,
                              &c,
                              now,
                              position,
                              now,
                              1,
                              false);
    c.mouseDown (e);
}

void renderSliders (const juce::File& folder)
{
    // Declared before the bars and so destroyed after them: each bar takes itself off a stage that
    // still exists.
    Stage stage (520, 250, { 0, 100 });
    CustomSliderBar level, gain, phase, percent, empty, full;
    configureSlider (level, 10, 30, 0, 10, 0.1, {});
    configureSlider (gain, 10, 80, -12, 12, 0.1, " dB");
    configureSlider (phase, 10, 130, 0, 127, 1, " deg");
    // Whole-number arithmetic, cut off rather than rounded: step 64 is 11520 / 127 and shows as
    // 90; step 127 shows as 180.
    phase.textFromValueFn = [] (double step) { return juce::String ((int) step * 180 / 127); };
    configureSlider (percent, 270, 30, 50, 200, 1, " %");
    configureSlider (empty, 270, 80, 0, 127, 1, {});
    configureSlider (full, 270, 130, 0, 127, 1, {});

    level.setValue (5.0);
    gain.setValue (-3.5);
    phase.setValue (64);
    // Has the text written again with the function set above, which replaced the default after the
    // bar was configured.
    phase.updateText();
    percent.setValue (100);
    // The last two bars stand at the ends of their range, where a fill that is one pixel off is
    // easiest to see.
    empty.setValue (0);
    full.setValue (127);

    for (auto* bar : { &level, &gain, &phase, &percent, &empty, &full })
        stage.addAndMakeVisible (bar);

    stage.caption ("5.0 / -3.5 dB / step 64 as degrees", { 10, 5, 250, 20 });
    stage.caption ("100 % / 0 / 127", { 270, 5, 250, 20 });
    stage.write (folder.getChildFile ("controls_sliders.png"));
}

void renderCombos (const juce::File& folder)
{
    Stage stage (520, 340, { 0, 0 });
    CustomComboBox parameter, selector, smallSelector, disabled;
    configureCombo (parameter, { 10, 90, 242, 28 }, false, { "Off", "Low", "Medium", "High" });
    configureCombo (selector, { 10, 30, 180, 38 }, true, { "Custom 1", "Custom 2", "Jazz Club" });
    configureCombo (smallSelector, { 210, 34, 120, 32 }, true, { "Upper", "Lower" });
    configureCombo (disabled, { 270, 90, 242, 28 }, false, { "Disabled" });
    // Disabled after it is configured like the others, so the picture shows what the disabled
    // state alone changes.
    disabled.setEnabled (false);

    for (auto* box : { &parameter, &selector, &smallSelector, &disabled })
        stage.addAndMakeVisible (box);

    stage.caption ("selector 180x38 / 120x32; parameter box; disabled box", { 10, 5, 500, 20 });
    stage.caption ("popup menus (23 and 25 high fonts):", { 10, 130, 400, 20 });

    // Stage::write is not used here: the popup menus are not children of the stage and have to be
    // drawn over it before the image is encoded.
    juce::Image image (juce::Image::ARGB, stage.getWidth(), stage.getHeight(), true);
    {
        juce::Graphics g (image);
        stage.paintEntireComponent (g, false);
        // Item 2, "Medium", is highlighted while item 0, "Off", is the selected one, so both
        // states show in one menu. The selector's menu does the same with "Custom 2".
        g.drawImageAt (drawPopup (parameter, 2), 10, 160);
        g.drawImageAt (drawPopup (selector, 1), 270, 160);
    }

    juce::MemoryOutputStream data;
    juce::PNGImageFormat().writeImageToStream (image, data);
    folder.getChildFile ("controls_combos.png").replaceWithData (data.getData(), data.getDataSize());
}

void renderLabels (const juce::File& folder)
{
    Stage stage (360, 150, { 520, 400 });
    NumericLabel distance, angle, signedField;
    EditingLabel<NumericLabel> editingAngle;
    EditingLabel<CustomLabel> name;

    configureField (distance, 10, 30);
    configureField (angle, 70, 30);
    configureField (editingAngle, 130, 30);
    configureField (signedField, 190, 30);

    // The cast gives both pointers one type, without which the braced list could not be looped
    // over.
    for (auto* field : { &angle, static_cast<NumericLabel*> (&editingAngle) })
    {
        field->setTextValueSuffix (juce::CharPointer_UTF8 ("\xc2\xb0"));
        // Maps the field's 0 to 120 onto -180 to 180 in steps of 3: 90 gives 90, and 30 gives -90.
        field->textFromValueFn = [] (double step) { return juce::String (step * 3.0 - 180.0); };
    }

    distance.setValue (85, false);
    angle.setValue (90, false);
    editingAngle.setValue (30, false);
    // Replaces the range of 0 to 120 set by configureField, and must do so before a negative value
    // could be set.
    signedField.setRange (-10, 10, 1);
    signedField.setValue (4, false);
    // Comes after the value, suffix and text function, since the editor is filled once with the
    // text the label shows at this moment.
    editingAngle.openEditor (editingAngle.getText());

    name.setBounds (10, 100, 260, 30);
    name.setFont (calibri (22.0f));
    name.setColour (juce::Label::textColourId, juce::Colour (0xFFF0F0F0));
    name.setColour (juce::Label::backgroundColourId, juce::Colour (0xFF303030));
    name.setColour (juce::TextEditor::textColourId, juce::Colour (0xFFF0F0F0));
    name.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xFF303030));
    name.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xFF007FFF));
    name.setEditorBorder ({ 2, 6, 2, 6 });
    // The border and the allowed characters are set before openEditor creates the editor, as later
    // changes to the label need not reach an editor that is already open.
    name.setAllowedCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -");
    name.openEditor ("My Preset 1");

    for (juce::Component* c : { static_cast<juce::Component*> (&distance),
                                static_cast<juce::Component*> (&angle),
                                static_cast<juce::Component*> (&editingAngle),
                                static_cast<juce::Component*> (&signedField),
                                static_cast<juce::Component*> (&name) })
        stage.addAndMakeVisible (c);

    stage.caption ("distance, angle, angle editing, signed", { 10, 5, 340, 20 });
    stage.caption ("name field editing", { 10, 75, 340, 20 });
    stage.write (folder.getChildFile ("controls_labels.png"));
}

void renderMicGrids (const juce::File& folder)
{
    // Holds two grids 307 wide, with 10 at the left, between them and at the right: 10 + 307 + 10
    // + 307 + 10 = 644. The second grid therefore starts at 327.
    Stage stage (307 * 2 + 30, 307 + 40, { 690, 295 });
    MicGrid pictures, plain;

    pictures.setGridImage (EmbeddedAssets::micGrid());
    pictures.setCabinetImage (EmbeddedAssets::cabinet());

    for (int i = 0; i < 4; ++i)
        pictures.setMarkerImage (i, EmbeddedAssets::micMarker (i));

    // Both grids get the same four positions, so the halves of the picture differ just by the
    // images and the shifted cabinet.
    for (auto* grid : { &pictures, &plain })
    {
        grid->setMicPosition (0, 100.0f, -135.0f);
        grid->setMicPosition (1, 100.0f, 135.0f);
        grid->setMicPosition (2, 60.0f, -60.0f);
        grid->setMicPosition (3, 120.0f, 60.0f);
        stage.addAndMakeVisible (grid);
    }

    plain.setCabinetShifted (true);
    pictures.setTopLeftPosition (10, 30);
    plain.setTopLeftPosition (327, 30);
    stage.caption ("with pictures", { 10, 5, 300, 20 });
    stage.caption ("without pictures, cabinet shifted", { 327, 5, 300, 20 });
    stage.write (folder.getChildFile ("controls_micgrid.png"));
}

void renderContactEditors (const juce::File& folder)
{
    Stage stage (1024, 480, { 0, 0 });

    juce::ImageComponent background, strip;
    // Not resized, so the picture keeps its own pixels whatever the bounds below say.
    background.setImage (EmbeddedAssets::contactMapBackground(), juce::RectanglePlacement::doNotResize);
    background.setBounds (19, 141, 988, 222);
    strip.setImage (EmbeddedAssets::contactMapStrip(), juce::RectanglePlacement::doNotResize);
    strip.setBounds (23, 330, 980, 30);
    // Children are painted in the order they are added: the background and the strip must come
    // before the map, or they would cover it.
    stage.addAndMakeVisible (background);
    stage.addAndMakeVisible (strip);

    ContactMap map;
    map.setFont (calibri (19.0f, true));
    map.setKeyText (3, "123456789");
    map.setKeyText (12, "187654329");
    map.setKeyText (13, "1098765432"); // a byte of 9 shows as 10: only nine characters drawn
    stage.addAndMakeVisible (map);
    // With columns 16 wide, x = 12 * 16 + 8 = 200 is the middle of column 12, counted from 0, well
    // away from its neighbours.
    clickAt (map, { 12.0f * 16.0f + 8.0f, 90.0f });

    ContactOrder unmarked, marked;
    unmarked.setFont (calibri (25.0f));
    marked.setFont (calibri (25.0f));
    const juce::uint8 digits[] = { 1, 8, 7, 6, 5, 4, 3, 2, 9 };
    // The digits are set on one editor only; the other keeps its initial order for comparison.
    marked.setDigits (digits);
    marked.resetCursor();
    // The key is handed over directly, so the editor needs no keyboard focus. Coming after
    // resetCursor, it moves the mark from a known start.
    marked.keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    marked.setTopLeftPosition (237, 440);
    unmarked.setTopLeftPosition (237, 400);
    stage.addAndMakeVisible (unmarked);
    stage.addAndMakeVisible (marked);

    stage.caption ("key 12 selected; keys 3, 12, 13 edited", { 25, 115, 600, 20 });
    stage.caption ("no mark", { 100, 404, 130, 20 });
    stage.caption ("cell 1 marked", { 100, 444, 130, 20 });
    stage.write (folder.getChildFile ("controls_contact.png"));
}
} // namespace

// Each call builds its own stage and writes one PNG into the folder, five in all. They share no
// state, so one can be left out or moved without touching the others.
void renderControlGallery (const juce::File& outputFolder)
{
    renderSliders (outputFolder);
    renderCombos (outputFolder);
    renderLabels (outputFolder);
    renderMicGrids (outputFolder);
    renderContactEditors (outputFolder);
}
