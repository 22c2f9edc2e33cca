#pragma once

// The builders with which the pages create their captions, sliders, combo boxes and fields.
// Each configures a control that already exists as a member of its page, connects the given
// listener (the page itself) and adds the control to its parent. Where a builder uses a shared
// font it first sets that font's height and then copies it into the control, so a later height
// change never reaches a control built earlier. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include "compare/StoredReferences.h"
#include "controls/CustomComboBox.h"
#include "controls/CustomSliderBar.h"
#include "controls/NumericLabel.h"
#include "pages/EditorContext.h"
#include "pages/FrameBuilders.h"
#include "state/FieldCatalogue.h"

/** "Model:", "Preset:"... right-justified at (82, 24), 200 x 25, Calibri 25. */
void addSelectorCaption (juce::Label& label, const juce::String& text, EditorFonts& fonts, juce::Component& parent);

/** The caption of the selector that chooses a field: "Reverb Preset:". */
void addSelectorCaption (juce::Label& label, const Fields::Field& field, EditorFonts& fonts, juce::Component& parent);

/** A page's preset selector at (299, 18), 180 x 38, items from the list with ids 1, 2, 3... */
void addPresetSelector (CustomComboBox& box,
                        const juce::StringArray& items,
                        EditorFonts& fonts,
                        juce::ComboBox::Listener& listener,
                        juce::Component& parent);

/** A red heading, (x, y), 300 x 27, Calibri 27. */
void addGroupHeading (
    juce::Label& label, int x, int y, const juce::String& text, EditorFonts& fonts, juce::Component& parent);

/** A parameter's caption, (x, y), 190 x 25, Calibri 25. */
void addParameterCaption (
    juce::Label& label, int x, int y, const juce::String& text, EditorFonts& fonts, juce::Component& parent);

/** What a factory view's hint says, in two lines. */
inline constexpr const char* factoryHintText =
    "Factory presets are played as they are.\nCustom 1 and Custom 2 can be edited.";

/** The hint that a factory view shows in its empty left panel: that factory presets are played as
    they are and the custom ones can be edited. A caption's font in a quieter grey, at (34, 376),
    456 x 56; hidden (the page shows it with its factory view). Fixed text, never a control. */
void addFactoryHint (juce::Label& label, EditorFonts& fonts, juce::Component& parent);

/** A slider bar in the standard configuration at (x, y), 242 x 28; its value is not set. */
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
                         juce::Component& parent);

/** The slider of a row of a page's slider table, `sliderOffset` to the right of the row's
    caption. The row is any table entry with captionX, y, minimum, maximum, interval,
    defaultValue and suffix. */
template <typename SliderRow>
void addRowSlider (CustomSliderBar& slider,
                   const SliderRow& row,
                   int sliderOffset,
                   EditorFonts& fonts,
                   juce::Slider::Listener& listener,
                   juce::Component& parent)
{
    addParameterSlider (slider,
                        row.captionX + sliderOffset,
                        row.y,
                        row.minimum,
                        row.maximum,
                        row.interval,
                        row.defaultValue,
                        row.suffix,
                        fonts,
                        listener,
                        parent);
}

/** A row of a page's slider table: its caption at (captionX, y), then its slider (addRowSlider);
    the row also needs a caption. */
template <typename SliderRow>
void addSliderRow (juce::Label& caption,
                   CustomSliderBar& slider,
                   const SliderRow& row,
                   int sliderOffset,
                   EditorFonts& fonts,
                   juce::Slider::Listener& listener,
                   juce::Component& parent)
{
    addParameterCaption (caption, row.captionX, row.y, row.caption, fonts, parent);
    addRowSlider (slider, row, sliderOffset, fonts, listener, parent);
}

/** A parameter's option box at (237, y), 242 x 28, items from the list with ids 1, 2, 3... */
void addOptionCombo (CustomComboBox& box,
                     int y,
                     const juce::StringArray& items,
                     EditorFonts& fonts,
                     juce::ComboBox::Listener& listener,
                     juce::Component& parent);

/** A white symbol in Lucida at (x, y), 30 x 30. */
void addSymbolLabel (juce::Label& label,
                     int x,
                     int y,
                     const juce::String& text,
                     float fontHeight,
                     EditorFonts& fonts,
                     juce::Component& parent);

/** The store, save and open buttons in the selector's row, at x 524, 614 and 704. */
void addPresetActionButtons (juce::ImageButton& store,
                             juce::ImageButton& save,
                             juce::ImageButton& open,
                             juce::Button::Listener& listener,
                             juce::Component& parent);

/** Fills a combo box from a list with item ids counting from 1, without notification. */
/** Marks the items of a preset selector (item id = preset + 1) whose records differ. */
void markPresetItems (CustomComboBox& box,
                      PresetFileKind kind,
                      const std::function<bool (const StorableRecord&)>& differs);

void fillComboBox (juce::ComboBox& box, const juce::StringArray& items);

/** The selector look of a box at the top of a page (translucent blue box, light outline, white
    text and triangle, left-justified, not editable), with Calibri at the given height for the box
    and its popup. Sets bounds, fonts and colours only: the caller fills the box and adds it. */
void configureSelectorBox (CustomComboBox& box, juce::Rectangle<int> bounds, float fontHeight, EditorFonts& fonts);

/** An effect category's panel: (0, 0, 1024, 637) on the effects page, hidden; clicks on the panel
    itself fall through to the page, its children still get theirs. */
void addEffectPanel (juce::Component& panel, juce::Component& effectsPage);

/** An effect category's preset selector at (526, 21), 170 x 32, Calibri 23, on its panel. */
void addEffectPresetSelector (CustomComboBox& box,
                              const juce::StringArray& items,
                              EditorFonts& fonts,
                              juce::ComboBox::Listener& listener,
                              juce::Component& panel);

/** "Preset:" beside an effect preset selector: as addSelectorCaption, at (430, 24), 80 x 25. */
void addEffectPresetCaption (juce::Label& label, const juce::String& text, EditorFonts& fonts, juce::Component& parent);

/** A microphone distance field at (554, y), 48 x 28: 0 to 120 in steps of 1, Calibri 22, edited on
    a single click. */
void addMicDistanceField (
    NumericLabel& field, int y, EditorFonts& fonts, juce::Label::Listener& listener, juce::Component& parent);

/** A microphone angle field at (634, y): as the distance field, shown in degrees with a "°" suffix. */
void addMicAngleField (
    NumericLabel& field, int y, EditorFonts& fonts, juce::Label::Listener& listener, juce::Component& parent);

/** The contact map page's key to the contact numbers: nine lines " 1  =  Drawbar 16'" to
    " 9  =  Drawbar 1'" at (835, 392), 244 x 200, Calibri 19 bold. */
void buildDrawbarIndexLabel (juce::Label& label, EditorFonts& fonts, juce::Component& parent);

/** The rotary/amp page's microphone position toggle at (914, 327), 93 x 24, with images of its own. */
void buildMicPositionButton (juce::ImageButton& button, juce::Button::Listener& listener, juce::Component& page);
