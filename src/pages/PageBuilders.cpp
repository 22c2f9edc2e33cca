/*
 * Places, colours and fills the controls of the editor's pages, so that positions and colours are
 * decided here. Most public builders are thin: they pick a position, a font height and a colour
 * and hand them to private helpers for fixed labels, parameter boxes, filling a box and microphone
 * fields. The shared fonts are the state they have in common: sizedFont sets the height anew at
 * each use, so no builder depends on the height an earlier one left behind. No builder selects an
 * item or sets a slider's value, so a page still has to load its values afterwards.
 */
#include "pages/PageBuilders.h"

#include "look/EmbeddedAssets.h"

#include "state/Conversions.h"

namespace
{
namespace Colours
{
    // The values are 0xAARRGGBB with alpha first: barBackground at 0x20 is about 13 % opaque and
    // selectorBackground at 0x80 about half, so whatever lies behind a control shows through it.
    constexpr juce::uint32 text = 0xFFF0F0F0;
    constexpr juce::uint32 quietText = 0xFFA0A0A0;
    constexpr juce::uint32 heading = 0xFFD2232C;
    constexpr juce::uint32 barBackground = 0x20FFFFFF;
    constexpr juce::uint32 barFill = 0xFF2C62B1;
    constexpr juce::uint32 barOutline = 0xFF8B8B8B;
    constexpr juce::uint32 selection = 0xFF007FFF;
    constexpr juce::uint32 editorBackground = 0xFF808080;
    constexpr juce::uint32 selectorBackground = 0x8000A0FF;
    constexpr juce::uint32 selectorOutline = 0xFFC8C8C8;
    constexpr juce::uint32 transparent = 0x00000000;
    constexpr juce::uint32 menuHighlight = 0xFF388AF9;
} // namespace Colours

/** Sets the shared font's height and hands back a copy for the control. */
juce::Font sizedFont (juce::Font& shared, float height)
{
    // This changes the shared object itself, which keeps the new height until the next call. A
    // font must therefore be taken through this function and not copied directly from EditorFonts.
    shared.setHeight (height);
    return shared;
}

/** A caption or heading: fixed text that never takes the keyboard focus. */
void addStaticLabel (juce::Label& label,
                     juce::Rectangle<int> bounds,
                     const juce::String& text,
                     const juce::Font& font,
                     juce::uint32 colour,
                     juce::Justification justification,
                     juce::Component& parent)
{
    label.setFont (font);
    label.setBounds (bounds);
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
    label.setJustificationType (justification);
    // Keeps captions out of keyboard traversal, so the focus moves between real controls.
    label.setWantsKeyboardFocus (false);
    label.setText (text, juce::dontSendNotification);
    parent.addAndMakeVisible (label);
}

/** Fonts and colours of a box in a row of slider bars: the bars' size and colours. */
void configureParameterBox (CustomComboBox& box, juce::Rectangle<int> bounds, EditorFonts& fonts)
{
    // One copy serves both the box and its popup, so the list opens in the same size as the closed
    // box.
    const auto font = sizedFont (fonts.calibriFont, 23.0f);
    box.setBounds (bounds);
    box.setComboBoxFont (font);
    box.setPopupMenuFont (font);

    // These colours go on the look because the popup is a component of its own: it does not see
    // colours set on the box, but juce::ComboBox hands its look to the menu it opens.
    auto& look = box.getLookAndFeel();
    look.setColour (juce::ComboBox::backgroundColourId, juce::Colour (Colours::barBackground));
    look.setColour (juce::ComboBox::outlineColourId, juce::Colour (Colours::barOutline));
    look.setColour (juce::ComboBox::buttonColourId, juce::Colour (Colours::barOutline));
    look.setColour (juce::ComboBox::arrowColourId, juce::Colour (Colours::text));
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (Colours::menuHighlight));

    box.setColour (juce::ComboBox::textColourId, juce::Colour (Colours::text));
    // A box that is not editable takes its text from the chosen item, and clearing its items also
    // clears its selection; fillComboBox relies on this when it refills a box.
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centred);
}

// Last step for a box that already has its look. The listener is attached after the filling, and
// the box is left with nothing selected until the page chooses an item.
void addFilledBox (CustomComboBox& box,
                   const juce::StringArray& items,
                   juce::ComboBox::Listener& listener,
                   juce::Component& parent)
{
    fillComboBox (box, items);
    box.addListener (&listener);
    parent.addAndMakeVisible (box);
}

// Shared body of the distance and angle fields, which differ in their x position and, for angles,
// in the converters and suffix set before this call.
void addMicField (
    NumericLabel& field, int x, int y, EditorFonts& fonts, juce::Label::Listener& listener, juce::Component& parent)
{
    field.setBounds (x, y, 48, 28);
    field.setFont (sizedFont (fonts.calibriFont, 22.0f));

    // Set on the field and not on a look, so no other control changes. The Label ids colour the
    // resting field; the TextEditor and CaretComponent ids are for the editor opened while typing,
    // to which juce::Label passes the colours set on itself.
    static constexpr std::pair<int, juce::uint32> colours[] {
        { juce::Label::textColourId, Colours::text },
        { juce::Label::outlineColourId, Colours::barOutline },
        { juce::Label::backgroundColourId, Colours::barBackground },
        { juce::TextEditor::textColourId, Colours::text },
        { juce::TextEditor::highlightColourId, Colours::selection },
        { juce::TextEditor::highlightedTextColourId, Colours::text },
        { juce::TextEditor::shadowColourId, Colours::barOutline },
        { juce::CaretComponent::caretColourId, Colours::text },
    };

    for (const auto& [id, argb] : colours)
        field.setColour (id, juce::Colour (argb));

    // The limits count in the field's own values, not in the text shown: an angle field has the
    // same 0 to 120, and its converters decide which text stands for a value.
    field.setRange (0.0, 120.0, 1.0);
    // The arguments mean: edit on a single click, not on a double click, and keep what was typed
    // when the focus is lost instead of discarding it.
    field.setEditable (true, false, false);
    field.setJustificationType (juce::Justification::centred);
    // Attached after the range and the other settings, so nothing done above can reach the page as
    // if the user had edited the field.
    field.addListener (&listener);
    parent.addAndMakeVisible (field);
}
} // namespace

//==============================================================================
void addSelectorCaption (juce::Label& label, const juce::String& text, EditorFonts& fonts, juce::Component& parent)
{
    // The right-justified text ends at x = 82 + 200 = 282, which leaves 17 pixels before the
    // preset selector at 299. A longer caption grows to the left, away from the selector.
    addStaticLabel (label,
                    { 82, 24, 200, 25 },
                    text,
                    sizedFont (fonts.calibriFont, 25.0f),
                    Colours::text,
                    juce::Justification::right,
                    parent);
}

void addSelectorCaption (juce::Label& label, const Fields::Field& field, EditorFonts& fonts, juce::Component& parent)
{
    // The catalogue's caption is a plain char pointer; naming it UTF-8 lets characters beyond
    // ASCII survive the conversion to a juce::String. The colon is added here, so catalogue
    // captions must not bring their own.
    addSelectorCaption (label, juce::String (juce::CharPointer_UTF8 (field.caption)) + ":", fonts, parent);
}

void addEffectPresetCaption (juce::Label& label, const juce::String& text, EditorFonts& fonts, juce::Component& parent)
{
    // Ends at x = 430 + 80 = 510, 16 pixels before the effect preset selector at 526.
    addStaticLabel (label,
                    { 430, 24, 80, 25 },
                    text,
                    sizedFont (fonts.calibriFont, 25.0f),
                    Colours::text,
                    juce::Justification::right,
                    parent);
}

void addGroupHeading (
    juce::Label& label, int x, int y, const juce::String& text, EditorFonts& fonts, juce::Component& parent)
{
    addStaticLabel (label,
                    { x, y, 300, 27 },
                    text,
                    sizedFont (fonts.calibriFont, 27.0f),
                    Colours::heading,
                    juce::Justification::left,
                    parent);
}

void addParameterCaption (
    juce::Label& label, int x, int y, const juce::String& text, EditorFonts& fonts, juce::Component& parent)
{
    // With a caption at x = 34 the label ends at 224, 13 pixels short of the option boxes at 237.
    // Text wider than 190 pixels does not fit beside its control.
    addStaticLabel (label,
                    { x, y, 190, 25 },
                    text,
                    sizedFont (fonts.calibriFont, 25.0f),
                    Colours::text,
                    juce::Justification::left,
                    parent);
}

void addSymbolLabel (juce::Label& label,
                     int x,
                     int y,
                     const juce::String& text,
                     float fontHeight,
                     EditorFonts& fonts,
                     juce::Component& parent)
{
    // Uses the shared Lucida font, so the height set here leaves the Calibri font alone.
    addStaticLabel (label,
                    { x, y, 30, 30 },
                    text,
                    sizedFont (fonts.lucidaFont, fontHeight),
                    Colours::text,
                    juce::Justification::centred,
                    parent);
}

//==============================================================================
void addParameterSlider (CustomSliderBar& slider,
                         int x,
                         int y,
                         double minimum,
                         double maximum,
                         double interval,
                         double defaultValue,
                         const juce::String& suffix,
                         EditorFonts& fonts,
                         juce::Slider::Listener& listener,
                         juce::Component& parent)
{
    // The same size as an option box, so sliders and boxes line up in one column when a slider
    // stands at x = 237.
    slider.setBounds (x, y, 242, 28);
    // The interval also decides how many decimals juce::Slider shows: 0.1 gives one, 1.0 gives
    // none.
    slider.setRange (minimum, maximum, interval);
    slider.setTextValueSuffix (suffix);

    auto& ownedLook = slider.getOwnedLookAndFeel();
    ownedLook.setFontHeight (22.0f);

    // On the bar's own look, so they reach its text box and editor and no other control.
    static constexpr std::pair<int, juce::uint32> colours[] {
        { juce::Slider::backgroundColourId, Colours::barBackground },
        { juce::Slider::thumbColourId, Colours::barFill },
        { juce::Slider::textBoxTextColourId, Colours::text },
        { juce::Slider::textBoxOutlineColourId, Colours::barOutline },
        { juce::Slider::textBoxHighlightColourId, Colours::selection },
        { juce::Slider::textBoxBackgroundColourId, Colours::editorBackground },
        { juce::Label::outlineWhenEditingColourId, Colours::barFill },
        { juce::TextEditor::highlightedTextColourId, Colours::text },
        { juce::CaretComponent::caretColourId, Colours::text },
    };

    auto& look = slider.getLookAndFeel();
    for (const auto& [id, argb] : colours)
        look.setColour (id, juce::Colour (argb));

    // The look's font and colours must be complete before lookAndFeelChanged. Changing a look
    // tells no component about it, and the slider rebuilds its text box from the look in that
    // call; a colour set later would not reach the text box already made.
    ownedLook.setFont (sizedFont (fonts.calibriFont, 22.0f));
    slider.lookAndFeelChanged();

    // The default is what a double click returns to, given in the slider's own units and not as a
    // stored byte. The listener hears that reset like another change, so the page writes and sends
    // it.
    slider.setDoubleClickReturnValue (true, defaultValue);
    slider.addListener (&listener);
    parent.addAndMakeVisible (slider);
}

//==============================================================================
void fillComboBox (juce::ComboBox& box, const juce::StringArray& items)
{
    // Removes the old items and, in a box that is not editable, the selection too. Whoever refills
    // a box must select the current item again afterwards.
    box.clear (juce::dontSendNotification);
    // Ids start at 1 because JUCE reserves 0 for "nothing selected". An item's id is thus its list
    // index plus one: the third item has id 3 and index 2, and listeners subtract one to get the
    // stored value.
    box.addItemList (items, 1);
}

void markPresetItems (CustomComboBox& box,
                      PresetFileKind kind,
                      const std::function<bool (const StorableRecord&)>& differs)
{
    // Turns an item id back into a preset index before asking: item 1 asks about preset 0 of this
    // kind, item 2 about preset 1. This holds only for boxes filled with ids counting from 1.
    box.setItemMarks ([&] (int id) { return differs ({ false, 0, { kind, id - 1 } }); });
}

void configureSelectorBox (CustomComboBox& box, juce::Rectangle<int> bounds, float fontHeight, EditorFonts& fonts)
{
    const auto font = sizedFont (fonts.calibriFont, fontHeight);
    box.setBounds (bounds);
    box.setComboBoxFont (font);
    box.setPopupMenuFont (font);

    // As for the parameter boxes, colours the popup needs must go on the look, since the menu is a
    // separate component that does not see the box's own colours.
    auto& look = box.getLookAndFeel();
    look.setColour (juce::ComboBox::backgroundColourId, juce::Colour (Colours::selectorBackground));
    look.setColour (juce::ComboBox::outlineColourId, juce::Colour (Colours::selectorOutline));
    look.setColour (juce::ComboBox::buttonColourId, juce::Colour (Colours::selectorOutline));
    look.setColour (juce::ComboBox::arrowColourId, juce::Colour (Colours::transparent));
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (Colours::menuHighlight));

    // The box's own arrow colour wins over the look's transparent one.
    box.setColour (juce::ComboBox::textColourId, juce::Colour (Colours::text));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (Colours::text));
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::left);
}

void addPresetSelector (CustomComboBox& box,
                        const juce::StringArray& items,
                        EditorFonts& fonts,
                        juce::ComboBox::Listener& listener,
                        juce::Component& parent)
{
    // The box spans x = 299 to 479, the same right edge as an option box (237 + 242), and stops 45
    // pixels before the store button at 524.
    configureSelectorBox (box, { 299, 18, 180, 38 }, 25.0f, fonts);
    addFilledBox (box, items, listener, parent);
}

void addEffectPresetSelector (CustomComboBox& box,
                              const juce::StringArray& items,
                              EditorFonts& fonts,
                              juce::ComboBox::Listener& listener,
                              juce::Component& panel)
{
    // Lower than a page's selector, but centred on the same line: 21 + 16 and 18 + 19 both give y
    // = 37.
    configureSelectorBox (box, { 526, 21, 170, 32 }, 23.0f, fonts);
    addFilledBox (box, items, listener, panel);
}

void addOptionCombo (CustomComboBox& box,
                     int y,
                     const juce::StringArray& items,
                     EditorFonts& fonts,
                     juce::ComboBox::Listener& listener,
                     juce::Component& parent)
{
    // The x position is fixed at 237; a page that moves the box later has to use the same value to
    // keep it in the column.
    configureParameterBox (box, { 237, y, 242, 28 }, fonts);
    addFilledBox (box, items, listener, parent);
}

//==============================================================================
void addFactoryHint (juce::Label& label, EditorFonts& fonts, juce::Component& parent)
{
    // Two lines, so that the text stays inside the left panel.
    addStaticLabel (label,
                    { 34, 376, 456, 56 },
                    factoryHintText,
                    sizedFont (fonts.calibriFont, 25.0f),
                    Colours::quietText,
                    juce::Justification::topLeft,
                    parent);
    // Lets clicks pass through to whatever lies behind the text.
    label.setInterceptsMouseClicks (false, false);
    // Must come after addStaticLabel, which makes the label visible.
    label.setVisible (false);
}

void addEffectPanel (juce::Component& panel, juce::Component& effectsPage)
{
    // With its origin at (0, 0) the panel shares the page's coordinates, so positions such as the
    // selector's (526, 21) mean the same on a panel as on the page.
    panel.setBounds (0, 0, 1024, 637);
    // The first argument lets go of clicks on the panel's bare area, the second keeps them for its
    // children. Since the panel covers the whole area, taking clicks itself would block page
    // controls lying beneath it.
    panel.setInterceptsMouseClicks (false, true);
    // Unlike addAndMakeVisible, this adds the panel without showing it; the page makes the chosen
    // category's panel visible.
    effectsPage.addChildComponent (panel);
}

void addMicDistanceField (
    NumericLabel& field, int y, EditorFonts& fonts, juce::Label::Listener& listener, juce::Component& parent)
{
    // The field ends at x = 554 + 48 = 602, 32 pixels before the angle field at 634 in the same
    // row.
    addMicField (field, 554, y, fonts, listener, parent);
}

void addMicAngleField (
    NumericLabel& field, int y, EditorFonts& fonts, juce::Label::Listener& listener, juce::Component& parent)
{
    // Converters before the suffix: setting the suffix writes the text with them.
    field.textFromValueFn = micAngleToText;
    field.valueFromTextFn = micAngleFromText;
    // The two bytes are the degree sign in UTF-8, and the pointer type tells JUCE to decode them
    // as one character.
    field.setTextValueSuffix (juce::CharPointer_UTF8 ("\xc2\xb0"));
    addMicField (field, 634, y, fonts, listener, parent);
}

void addPresetActionButtons (juce::ImageButton& store,
                             juce::ImageButton& save,
                             juce::ImageButton& open,
                             juce::Button::Listener& listener,
                             juce::Component& parent)
{
    // The three buttons stand 90 pixels apart and share one listener, which tells them apart by
    // their address.
    addActionButton (store,
                     524,
                     18,
                     EmbeddedAssets::storeButtonNormal(),
                     EmbeddedAssets::storeButtonDown(),
                     listener,
                     parent);
    addActionButton (save,
                     614,
                     18,
                     EmbeddedAssets::saveButtonNormal(),
                     EmbeddedAssets::saveButtonDown(),
                     listener,
                     parent);
    addActionButton (open,
                     704,
                     18,
                     EmbeddedAssets::openButtonNormal(),
                     EmbeddedAssets::openButtonDown(),
                     listener,
                     parent);
}

void buildDrawbarIndexLabel (juce::Label& label, EditorFonts& fonts, juce::Component& parent)
{
    // Contact n of a key stands for the drawbar of line n.
    static constexpr const char* drawbars[] { "16'", "5 1/3'", "8'", "4'", "2 2/3'", "2'", "1 3/5'", "1 1/3'", "1'" };

    juce::StringArray lines;

    // Contact numbers count from 1 and the table from 0, so contact 3 reads drawbars[2] and gives
    // " 3  =  Drawbar 8'". The bound 9 has to match the length of the table.
    for (int n = 1; n <= 9; ++n)
        lines.add (" " + juce::String (n) + "  =  Drawbar " + drawbars[n - 1]);

    // All nine lines go into one label, joined by line breaks. boldened() returns a bold copy, so
    // the shared font itself stays regular for the next control.
    addStaticLabel (label,
                    { 835, 392, 244, 200 },
                    lines.joinIntoString ("\n"),
                    sizedFont (fonts.calibriFont, 19.0f).boldened(),
                    Colours::text,
                    juce::Justification::left,
                    parent);
}

void buildMicPositionButton (juce::ImageButton& button, juce::Button::Listener& listener, juce::Component& page)
{
    addActionButton (button,
                     914,
                     327,
                     EmbeddedAssets::micPositionButtonNormal(),
                     EmbeddedAssets::micPositionButtonDown(),
                     listener,
                     page);
}
