/*
 * Shows one vibrato/chorus preset as sliders and carries edits from those sliders to the device
 * image and the sender. The row table ties each slider to a record value and a conversion:
 * shownValue goes from record to slider, while sliderValueChanged goes back, through storedValue
 * or its own formulas, and ends in writeValue. Global setting 41 in the image decides which preset
 * is shown. refreshVibratoChorusPage copies it into the shared selection, which the edit and
 * preset file paths read, so a change of that setting has to be followed by the refresh. Refreshes
 * set controls without notification, so that they do not come back as edits.
 */
#include "pages/VibratoChorusPage.h"

#include <algorithm>
#include <cmath>

#include "look/EmbeddedAssets.h"
#include "pages/PageBuilders.h"
#include "state/OptionLists.h"

namespace
{
/** How a slider's shown value and the record's values relate. All arithmetic is single
    precision, as the instrument computes it, except where the chorus pair says otherwise. */
enum class Conversion
{
    plain,        // P = shown
    fmDepth,      // P1, P2, P3 = shown x the three stage factors; shown from P1
    // A shown 12 % is stored as 0.12.
    fraction,     // P = shown / 100
    // A shown 80 % is stored as 9; the slider's 0 to 100 % covers -15 to 15.
    am1Colour,    // P = shown x 30 / 100 - 15
    // A shown 70 % is stored as about 3000; the slider's 0 to 100 % covers 1000 to about 3857.
    am2Colour,    // P = shown x 28.571428 + 1000
    vibratoLevel, // P = shown - 1
    chorusLevel,  // P6 and P5, together with the mix slider
    chorusMix     // P6 and P5, together with the level slider
};

struct ParameterRow
{
    const char* caption;
    int captionX;
    int y;
    // Minimum, maximum, interval and default are in the units the slider shows, not in those the
    // record stores.
    double minimum;
    double maximum;
    double interval;
    double defaultValue;
    const char* suffix;
    int valueNumber; // the value the slider is shown from
    Conversion conversion;
    int group; // 0 the levels on the left, 1 the settings on the right
};

using Row = VibratoChorusPage::Row;

// The position of an entry is its Row number and also its index in the sliders and captions
// arrays, so the order here has to stay that of the enum. The two chorus conversions work on
// values 5 and 6 directly, so the value number in their rows does not affect the result. Of the
// values 0 to 16, numbers 9, 12, 13 and 14 have no slider and are left alone by edits here.
constexpr std::array<ParameterRow, Row::numRows> parameterRows { {
    { "Vibrato Level", 34, 136, -6.0, 6.0, 0.1, 0.0, " dB", 4, Conversion::vibratoLevel, 0 },
    { "Chorus Level", 34, 172, -6.0, 6.0, 0.1, 0.0, " dB", 6, Conversion::chorusLevel, 0 },
    { "V/C Frequency", 524, 136, 6.0, 7.0, 0.01, 6.87, " Hz", 0, Conversion::plain, 1 },
    { "V/C FM Depth", 524, 172, 50.0, 100.0, 1.0, 75.0, " %", 1, Conversion::fmDepth, 1 },
    { "V/C AM1 Depth", 524, 244, 0.0, 100.0, 1.0, 12.0, " %", 7, Conversion::fraction, 1 },
    { "V/C AM1 Color", 524, 280, 0.0, 100.0, 1.0, 80.0, " %", 10, Conversion::am1Colour, 1 },
    { "V/C AM2 Depth", 524, 316, 0.0, 100.0, 1.0, 80.0, " %", 8, Conversion::fraction, 1 },
    { "V/C AM2 Color", 524, 352, 0.0, 100.0, 1.0, 70.0, " %", 11, Conversion::am2Colour, 1 },
    { "Chorus Eq Freq", 524, 424, 200.0, 3000.0, 1.0, 1800.0, " Hz", 15, Conversion::plain, 1 },
    { "Chorus Eq Gain", 524, 460, -12.0, 12.0, 0.1, 10.0, " dB", 16, Conversion::plain, 1 },
    { "Chorus Mix", 524, 532, 50.0, 150.0, 1.0, 100.0, " %", 6, Conversion::chorusMix, 1 },
} };

/** The order in which a refresh sets the sliders. */
constexpr std::array<Row, Row::numRows> refreshOrder {
    Row::chorusLevelRow, Row::vibratoLevelRow, Row::chorusMixRow, Row::frequencyRow,
    Row::fmDepthRow,     Row::am1DepthRow,     Row::am1ColourRow, Row::am2DepthRow,
    Row::am2ColourRow,   Row::eqFrequencyRow,  Row::eqGainRow,
};

constexpr int sliderOffset = 203; // from a caption to its slider

/** The three FM depth stages, values 1 to 3: each is the shown depth times its factor. */
constexpr std::array<float, 3> fmDepthFactors { 0.18666667f, 0.37333333f, 0.5466667f };

struct HeadingRow
{
    const char* text;
    int x;
};

constexpr std::array<HeadingRow, 2> headingRows { { { "Vibrato and Chorus Levels", 34 },
                                                    { "Vibrato and Chorus Settings", 524 } } };

/** The toggle buttons for global settings 42 and 43: a caption and an on/off button beside it. */
struct ToggleRow
{
    const char* caption;
    int y;
};

constexpr std::array<ToggleRow, 2> toggleRows { { { "Vibrato Upper", 244 }, { "Vibrato Lower", 300 } } };

// The toggle captions' x of 34 plus sliderOffset, so that the buttons line up with the left column
// of sliders.
constexpr int toggleButtonX = 237;
// Presets below this number are custom: their sliders, headings and preset buttons are shown, and
// shownPreset offers them to the store, save and open flows.
constexpr int firstFactoryPreset = 2;

/** A stored value of a single-value conversion from the slider's value. */
float storedValue (Conversion conversion, float shown) noexcept
{
    // These formulas must stay the inverses of those in shownValue, or a slider would jump to
    // another value at the next refresh.
    switch (conversion)
    {
        case Conversion::fraction:
            return shown / 100.0f;
        case Conversion::am1Colour:
            return shown * 30.0f / 100.0f - 15.0f;
        case Conversion::am2Colour:
            return shown * 28.571428f + 1000.0f;
        case Conversion::vibratoLevel:
            return shown - 1.0f;
        // Plain values are stored as shown. The other three write several values at once and are
        // worked out in sliderValueChanged, which does not call this function for them.
        case Conversion::plain:
        case Conversion::fmDepth:
        case Conversion::chorusLevel:
        case Conversion::chorusMix:
            break;
    }

    return shown;
}

/** The value a slider shows for a record. */
float shownValue (const ParameterRow& row, const VibratoChorusPreset& record) noexcept
{
    const auto p = record.getValue (row.valueNumber);
    const auto p5 = record.getValue (5);
    const auto p6 = record.getValue (6);

    switch (row.conversion)
    {
        case Conversion::plain:
            return p;
        case Conversion::fmDepth:
            // The factor is 1 / 0.18666667, the inverse of the first FM stage: a stored 14 shows
            // as 75. Values 2 and 3 are not consulted.
            return p * 5.357143f;
        case Conversion::fraction:
            return p * 100.0f;
        case Conversion::am1Colour:
            return (p + 15.0f) * 3.3333333f;
        case Conversion::am2Colour:
            return (p - 1000.0f) * 0.035f;
        case Conversion::vibratoLevel:
            return p + 1.0f;
        case Conversion::chorusLevel:
        {
            // P6 - P5 = 13 - 10 x mix / 100 holds the mix; the level is what remains of P6.
            const float t = ((p6 - 13.0f) - p5) * -3.5f / -10.0f;
            // With P6 = 0.25 and P5 = -7.75, t is -5 x -3.5 / -10 = -1.75 and the level is 2 dB.
            return p6 - t;
        }
        case Conversion::chorusMix:
            // The same pair gives (8 - 13) / -10 x 100 = 50 %.
            return (((p6 - p5) - 13.0f) / -10.0f) * 100.0f;
    }

    return p;
}

/** A value from the instrument that is not a number shows as the bottom of the range rather
    than reaching the bar's drawing. */
double finiteOr (float value, double fallback) noexcept { return std::isfinite (value) ? (double) value : fallback; }
} // namespace

//==============================================================================
VibratoChorusPage::VibratoChorusPage (EditorContext& editorContext)
    : context (editorContext)
{
    auto& fonts = context.fonts;

    addSelectorCaption (selectorCaption, "Vibrato/Chorus Preset:", fonts, *this);
    addPresetSelector (presetSelector, CustomPresetNames, fonts, *this, *this);
    addPresetActionButtons (storeButton, saveButton, openButton, *this, *this);

    for (size_t i = 0; i < headingRows.size(); ++i)
        addGroupHeading (headings[i], headingRows[i].x, 88, headingRows[i].text, fonts, *this);

    // Group by group: the captions first, then the sliders.
    for (int group = 0; group < 2; ++group)
    {
        for (size_t i = 0; i < parameterRows.size(); ++i)
            if (parameterRows[i].group == group)
                addParameterCaption (captions[i],
                                     parameterRows[i].captionX,
                                     parameterRows[i].y,
                                     parameterRows[i].caption,
                                     fonts,
                                     *this);

        for (size_t i = 0; i < parameterRows.size(); ++i)
            if (parameterRows[i].group == group)
                addRowSlider (sliders[i], parameterRows[i], sliderOffset, fonts, *this, *this);
    }

    addFactoryHint (factoryHint, fonts, *this);

    // The on/off image is 42 high: centred on its 25-high caption.
    for (size_t i = 0; i < toggleRows.size(); ++i)
    {
        // With a height of 42 the offset is (25 - 42) / 2, which integer division cuts to -8, so
        // the button for the caption at 244 starts at 236.
        const auto normal = EmbeddedAssets::onOffButtonNormal();
        addParameterCaption (toggleCaptions[i], 34, toggleRows[i].y, toggleRows[i].caption, fonts, *this);
        addActionButton (toggleButtons[i],
                         toggleButtonX,
                         toggleRows[i].y + (25 - normal.getHeight()) / 2,
                         normal,
                         EmbeddedAssets::onOffButtonDown(),
                         *this,
                         *this);
    }
}

VibratoChorusPage::~VibratoChorusPage()
{
    // Detaches the page from its controls while they still exist, so that none of them can call
    // back into a page that is being destroyed.
    for (auto& slider : sliders)
        slider.removeListener (this);

    presetSelector.removeListener (this);

    for (auto* button : { &storeButton, &saveButton, &openButton, &toggleButtons[0], &toggleButtons[1] })
        button->removeListener (this);
}

//==============================================================================
void VibratoChorusPage::refreshGlobalSetting (int index)
{
    // An index other than 41, 42 or 43 matches nothing here and has no effect.
    if (index == presetSetting)
        refreshVibratoChorusPage();

    for (size_t i = 0; i < toggleSettings.size(); ++i)
        if (index == toggleSettings[i])
            refreshToggle ((int) i);
}

void VibratoChorusPage::choosePresetsOf (const SelectionIndices& step)
{
    // The synchronous notification runs comboBoxChanged, so the step's preset is written to
    // setting 41, sent and shown before this returns. The comparison keeps a step that leaves the
    // preset alone from sending anything.
    if (context.selection.currentVibratoChorusPreset != step.currentVibratoChorusPreset)
        presetSelector.setSelectedItemIndex (step.currentVibratoChorusPreset, juce::sendNotificationSync);
}

void VibratoChorusPage::markUnstoredRecords (const UnstoredTest& differs)
{
    markPresetItems (presetSelector, vibratoChorusKind, differs);
}

void VibratoChorusPage::refillSelectors() { fillComboBox (presetSelector, context.image.vibratoChorusNames); }

void VibratoChorusPage::refreshToggles()
{
    for (int i = 0; i < (int) toggleSettings.size(); ++i)
        refreshToggle (i);
}

void VibratoChorusPage::refreshToggle (int index)
{
    // Any nonzero setting shows as on. A notification here would run buttonClicked and send the
    // value straight back to the instrument.
    const auto setting = context.image.globalSettings[toggleSettings[(size_t) index]];
    toggleButtons[(size_t) index].setToggleState (setting != 0, juce::dontSendNotification);
}

void VibratoChorusPage::selectFirstItems() { presetSelector.setSelectedItemIndex (0, juce::sendNotificationSync); }

void VibratoChorusPage::refreshVibratoChorusPage()
{
    // Taken by reference, so the assignment updates the selection that showsEditableRecord,
    // shownPreset and writeValue read. Without it, an edit would go to the preset shown before.
    auto& current = context.selection.currentVibratoChorusPreset;
    current = context.image.globalSettings[presetSetting];

    // An index without an item clears the selection.
    presetSelector.setSelectedItemIndex (current, juce::dontSendNotification);

    const bool custom = current < firstFactoryPreset;

    for (auto* component :
         { (juce::Component*) &storeButton, (juce::Component*) &saveButton, (juce::Component*) &openButton })
        component->setVisible (custom);

    for (auto& heading : headings)
        heading.setVisible (custom);

    // An index past the last record shows neither the sliders nor the hint.
    factoryHint.setVisible (! custom && current < DeviceCounts::vibratoChorusPresets);

    for (size_t i = 0; i < parameterRows.size(); ++i)
    {
        captions[i].setVisible (custom);
        sliders[i].setVisible (custom);
    }

    // For a factory preset the hidden sliders keep their former values. Leaving here also keeps an
    // index past the end away from the record array below.
    if (! custom)
        return;

    const auto& record = context.image.vibratoChorusPresets[(size_t) current];

    // Each value is computed from the record, not from another slider, so setting the chorus level
    // before the mix cannot disturb either.
    for (auto row : refreshOrder)
    {
        auto& slider = sliders[(size_t) row];
        const auto shown = shownValue (parameterRows[(size_t) row], record);
        slider.setValue (finiteOr (shown, slider.getMinimum()), juce::dontSendNotification);
    }
}

//==============================================================================
bool VibratoChorusPage::showsEditableRecord() const noexcept
{
    const auto current = context.selection.currentVibratoChorusPreset;
    // Tests that the index names a record in the image, factory presets included; shownPreset is
    // the narrower test for the custom ones.
    return current >= 0 && current < DeviceCounts::vibratoChorusPresets;
}

PresetSlot VibratoChorusPage::shownPreset() const noexcept
{
    const auto current = context.selection.currentVibratoChorusPreset;
    // Outside the custom presets the slot number is -1, which isInImage rejects: preset 1 gives 1,
    // preset 2 gives -1.
    return { vibratoChorusKind, current >= 0 && current < firstFactoryPreset ? current : -1 };
}

void VibratoChorusPage::writeValue (int number, float value)
{
    // The preset indexes the record array unchecked, so showsEditableRecord must have held first,
    // as sliderValueChanged makes sure.
    const auto preset = context.selection.currentVibratoChorusPreset;
    context.image.vibratoChorusPresets[(size_t) preset].setValue (number, value);
    context.sender.sendFloatCommand (CommandCode::VibratoChorusPresetValue, (uint8_t) preset, (uint8_t) number, value);
}

void VibratoChorusPage::sliderValueChanged (juce::Slider* slider)
{
    // The slider is recognised by its address, and its position in the array then selects the row
    // of the table.
    const auto found = std::find_if (sliders.begin(), sliders.end(), [slider] (auto& s) { return &s == slider; });

    if (found == sliders.end() || ! showsEditableRecord())
        return;

    const auto& row = parameterRows[(size_t) std::distance (sliders.begin(), found)];
    const auto d = (float) slider->getValue();

    switch (row.conversion)
    {
        case Conversion::fmDepth:
            // One slider move writes and sends three values: 75 % gives about 14, 28 and 41.
            for (size_t stage = 0; stage < fmDepthFactors.size(); ++stage)
                writeValue (1 + (int) stage, d * fmDepthFactors[stage]);
            break;

        case Conversion::chorusLevel:
        {
            // Computed in double precision, stored as single precision.
            const auto mix = sliders[Row::chorusMixRow].getValue();
            // Both values depend on both sliders, so a new level rewrites the pair with the mix as
            // its slider shows it. Level 2 dB and mix 50 % give P6 = 2 - 0.5 x 3.5 = 0.25 and P5 =
            // 2 - 1.5 x 6.5 = -7.75, which shownValue turns back into 2 and 50.
            writeValue (6, (float) ((double) d - (mix / 100.0) * 3.5));
            writeValue (5, (float) ((double) d - (2.0 - mix / 100.0) * 6.5));
            break;
        }

        case Conversion::chorusMix:
        {
            // The products in single precision, the subtractions in double precision.
            const auto chorus = sliders[Row::chorusLevelRow].getValue();
            // The same two formulas as for the level, with the roles swapped: the mix is new and
            // the level is read from its slider. A change to the constants has to be made in both
            // cases and in shownValue.
            const float m = d / 100.0f;
            writeValue (6, (float) (chorus - (double) (m * 3.5f)));
            writeValue (5, (float) (chorus - (double) ((2.0f - m) * 6.5f)));
            break;
        }

        case Conversion::plain:
        case Conversion::fraction:
        case Conversion::am1Colour:
        case Conversion::am2Colour:
        case Conversion::vibratoLevel:
            writeValue (row.valueNumber, storedValue (row.conversion, d));
            break;
    }
}

void VibratoChorusPage::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &presetSelector)
        return;

    // Item ids start at 1, so id 1 is preset 0; id 0 means that nothing is selected and there is
    // no preset to send.
    const auto id = presetSelector.getSelectedId();

    if (id <= 0)
        return;

    const auto preset = (uint8_t) (id - 1);
    // The image has to be written before the refresh below, which reads the preset back from this
    // setting.
    context.image.globalSettings[presetSetting] = preset;
    context.sender.sendByteCommand (CommandCode::GlobalValue, 0, (uint8_t) presetSetting, 0, preset);
    refreshVibratoChorusPage();
}

void VibratoChorusPage::buttonClicked (juce::Button* button)
{
    for (size_t i = 0; i < toggleSettings.size(); ++i)
    {
        if (button == &toggleButtons[i])
        {
            // The setting is taken from the button's own state, as 1 or 0, not by inverting what
            // the image holds.
            const auto state = (uint8_t) (button->getToggleState() ? 1 : 0);
            context.image.globalSettings[toggleSettings[i]] = state;
            context.sender.sendByteCommand (CommandCode::GlobalValue, 0, (uint8_t) toggleSettings[i], 0, state);
            return;
        }
    }

    // The flows ask shownPreset for their slot through presetFlows, so they work on the preset
    // that the selection names at that time.
    if (button == &storeButton)
        context.presets.storeNamedPreset (presetFlows, storeButton);
    else if (button == &saveButton)
        context.presets.savePreset (presetFlows, saveButton);
    else if (button == &openButton)
        context.presets.openPreset (presetFlows, openButton);
}
