/*
 * Shows and edits one vibrato/chorus preset through sliders that a row table ties to numbered
 * values of the record. A refresh copies the preset index from the image's global settings into
 * the shared selection and then sets the controls without notification. A slider change goes the
 * other way, through the field's conversion and writeValue into the image and out to the
 * instrument. Choosing a preset writes the global setting before refreshing, because the refresh
 * reads it from there. Chorus level and chorus mix share values 5 and 6, so moving either slider
 * rewrites both.
 */
#include "pages/VibratoChorusPage.h"

#include <algorithm>
#include <cmath>

#include "look/EmbeddedAssets.h"
#include "pages/PageBuilders.h"
#include "state/FieldValues.h"
#include "state/OptionLists.h"

namespace
{
/** A slider row: its place and range, and the value it is shown from. Caption, step, unit and
    conversion are the catalogue's field of that value. */
struct ParameterRow
{
    int captionX;
    int y;
    double minimum;
    double maximum;
    double defaultValue;
    // Serves both as the index into the record and as the key of the catalogue field, so one
    // number decides what is shown, how it is converted and where an edit lands.
    int valueNumber;
    int group; // 0 the levels on the left, 1 the settings on the right
};

using Conversion = Fields::Conversion;

using Row = VibratoChorusPage::Row;

// The entries follow the order of enum Row, and the captions and sliders use the same index.
// Row::chorusMixRow is 10, so its entry with value 5 stands last, although the mix is placed first
// among the settings on the right at y 136 or below.
constexpr std::array<ParameterRow, Row::numRows> parameterRows { {
    // caption x, y, minimum, maximum, default, value, group
    { 34, 136, -6.0, 6.0, 0.0, 4, 0 },
    { 34, 172, -6.0, 6.0, 0.0, 6, 0 },
    { 524, 136, 6.0, 7.0, 6.87, 0, 1 },
    { 524, 172, 50.0, 100.0, 75.0, 1, 1 },
    { 524, 244, 0.0, 100.0, 12.0, 7, 1 },
    { 524, 280, 0.0, 100.0, 80.0, 10, 1 },
    { 524, 316, 0.0, 100.0, 80.0, 8, 1 },
    { 524, 352, 0.0, 100.0, 70.0, 11, 1 },
    { 524, 424, 200.0, 3000.0, 1800.0, 15, 1 },
    { 524, 460, -12.0, 12.0, 10.0, 16, 1 },
    { 524, 532, 50.0, 150.0, 100.0, 5, 1 },
} };

/** The order in which a refresh sets the sliders. */
constexpr std::array<Row, Row::numRows> refreshOrder {
    Row::chorusLevelRow, Row::vibratoLevelRow, Row::chorusMixRow, Row::frequencyRow,
    Row::fmDepthRow,     Row::am1DepthRow,     Row::am1ColourRow, Row::am2DepthRow,
    Row::am2ColourRow,   Row::eqFrequencyRow,  Row::eqGainRow,
};

constexpr int sliderOffset = 203; // from a caption to its slider

const Fields::Field& fieldOf (const ParameterRow& row)
{
    return Fields::at (Fields::Record::vibratoChorus, -1, row.valueNumber);
}

/** A heading: the panel of the catalogue's field of value `number`, at x. */
struct HeadingRow
{
    int number;
    int x;
};

// Value 4 supplies the heading of the left column and value 0 that of the right one; the x
// positions equal the caption x of groups 0 and 1.
constexpr std::array<HeadingRow, 2> headingRows { { { 4, 34 }, { 0, 524 } } };

/** The rows of the toggle buttons for global settings 42 and 43: a caption and an on/off button beside it. */
constexpr std::array<int, 2> toggleRowY { 244, 300 };

// Equals the toggle caption's x plus sliderOffset, 34 + 203, so the buttons start in line with the
// left sliders.
constexpr int toggleButtonX = 237;
constexpr int firstFactoryPreset = 2;

/** The value a slider shows for a record. */
float shownValue (const ParameterRow& row, const VibratoChorusPreset& record) noexcept
{
    // Values 5 and 6 go along for every row because chorus level and mix cannot be read from one
    // value alone. With mix m as a fraction, the edits store 6 as level - 3.5m and 5 as level -
    // 6.5(2 - m), so their difference is 13 - 10m: a difference of 3 means a mix of 100.
    return (float) Fields::shownOfFloat (fieldOf (row).conversion,
                                         record.getValue (row.valueNumber),
                                         record.getValue (5),
                                         record.getValue (6));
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

    addSelectorCaption (selectorCaption, Fields::at (Fields::Record::global, -1, presetSetting), fonts, *this);
    addPresetSelector (presetSelector, CustomPresetNames, fonts, *this, *this);
    addPresetActionButtons (storeButton, saveButton, openButton, *this, *this);

    for (size_t i = 0; i < headingRows.size(); ++i)
        addGroupHeading (headings[i],
                         headingRows[i].x,
                         88,
                         Fields::at (Fields::Record::vibratoChorus, -1, headingRows[i].number).panel,
                         fonts,
                         *this);

    // Group by group: the captions first, then the sliders.
    for (int group = 0; group < 2; ++group)
    {
        for (size_t i = 0; i < parameterRows.size(); ++i)
            if (parameterRows[i].group == group)
                addParameterCaption (captions[i],
                                     parameterRows[i].captionX,
                                     parameterRows[i].y,
                                     fieldOf (parameterRows[i]).caption,
                                     fonts,
                                     *this);

        for (size_t i = 0; i < parameterRows.size(); ++i)
        {
            const auto& row = parameterRows[i];
            const auto& field = fieldOf (row);

            if (row.group == group)
                addParameterSlider (sliders[i],
                                    row.captionX + sliderOffset,
                                    row.y,
                                    row.minimum,
                                    row.maximum,
                                    field.step,
                                    row.defaultValue,
                                    field.unit,
                                    fonts,
                                    *this,
                                    *this);
        }
    }

    addFactoryHint (factoryHint, fonts, *this);

    // The on/off image is 42 high: centred on its 25-high caption.
    for (size_t i = 0; i < toggleRowY.size(); ++i)
    {
        const auto normal = EmbeddedAssets::onOffButtonNormal();
        const auto& field = Fields::at (Fields::Record::global, -1, toggleSettings[i]);
        addParameterCaption (toggleCaptions[i], 34, toggleRowY[i], field.caption, fonts, *this);
        // The offset is negative because the image is taller than the caption: (25 - 42) / 2
        // truncates to -8, so the button of the row at 244 starts at 236.
        addActionButton (toggleButtons[i],
                         toggleButtonX,
                         toggleRowY[i] + (25 - normal.getHeight()) / 2,
                         normal,
                         EmbeddedAssets::onOffButtonDown(),
                         *this,
                         *this);
    }
}

VibratoChorusPage::~VibratoChorusPage()
{
    // Detaches the page from its controls before the members are destroyed, so that none of them
    // can call back into a page that is partly gone.
    for (auto& slider : sliders)
        slider.removeListener (this);

    presetSelector.removeListener (this);

    // The toggle buttons are named one by one here, while the other loops follow the size of
    // toggleSettings. A further toggle needs an entry here and in toggleRowY.
    for (auto* button : { &storeButton, &saveButton, &openButton, &toggleButtons[0], &toggleButtons[1] })
        button->removeListener (this);
}

//==============================================================================
void VibratoChorusPage::refreshGlobalSetting (int index)
{
    // A new preset index changes which record is shown, so the whole page is refreshed; settings
    // 42 and 43 touch just their own button. Other indices have no effect here.
    if (index == presetSetting)
        refreshVibratoChorusPage();

    for (size_t i = 0; i < toggleSettings.size(); ++i)
        if (index == toggleSettings[i])
            refreshToggle ((int) i);
}

void VibratoChorusPage::choosePresetsOf (const SelectionIndices& step)
{
    // The synchronous notification runs comboBoxChanged before this call returns, so a changed
    // step is written to the image, sent and shown. An unchanged index is skipped and sends
    // nothing.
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
    // Any value other than 0 shows as on, while a click stores just 0 or 1.
    const auto setting = context.image.globalSettings[toggleSettings[(size_t) index]];
    toggleButtons[(size_t) index].setToggleState (setting != 0, juce::dontSendNotification);
}

// Notifies on purpose: the change then passes through comboBoxChanged and reaches the image and
// the instrument as a user's choice does.
void VibratoChorusPage::selectFirstItems() { presetSelector.setSelectedItemIndex (0, juce::sendNotificationSync); }

void VibratoChorusPage::refreshVibratoChorusPage()
{
    // A reference, so the assignment below updates the selection in the context. The edit handlers
    // and the preset flows take their record index from there, not from the box.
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

    // An index at or beyond the preset count gets neither the hint nor the sliders.
    factoryHint.setVisible (! custom && current < DeviceCounts::vibratoChorusPresets);

    for (size_t i = 0; i < parameterRows.size(); ++i)
    {
        captions[i].setVisible (custom);
        sliders[i].setVisible (custom);
    }

    // Leaves before the record is read. The hidden sliders keep the values of the custom preset
    // shown last.
    if (! custom)
        return;

    const auto& record = context.image.vibratoChorusPresets[(size_t) current];

    // Setting these without notification matters most for chorus level and mix. A notified level
    // change would rewrite values 5 and 6 using the mix slider's old position, and so alter the
    // record while it is being shown.
    for (auto row : refreshOrder)
    {
        auto& slider = sliders[(size_t) row];
        const auto shown = shownValue (parameterRows[(size_t) row], record);
        // A finite value outside the range is limited by the slider itself; the record keeps what
        // it holds, since nothing is written back here.
        slider.setValue (finiteOr (shown, slider.getMinimum()), juce::dontSendNotification);
    }
}

//==============================================================================
bool VibratoChorusPage::showsEditableRecord() const noexcept
{
    const auto current = context.selection.currentVibratoChorusPreset;
    // Guards the array index that writeValue uses without a check of its own.
    return current >= 0 && current < DeviceCounts::vibratoChorusPresets;
}

PresetSlot VibratoChorusPage::shownPreset() const noexcept
{
    const auto current = context.selection.currentVibratoChorusPreset;
    // Presets 0 and 1 give their own index; a factory preset or a negative index gives -1, which
    // means no slot. The preset flows call this through a lambda, so they get the selection as it
    // is at that moment.
    return { vibratoChorusKind, current >= 0 && current < firstFactoryPreset ? current : -1 };
}

// The caller must have checked the selected index first. The image is updated before the command
// goes out, and each call sends one value, so an edit that touches several values sends several
// commands.
void VibratoChorusPage::writeValue (int number, float value)
{
    const auto preset = context.selection.currentVibratoChorusPreset;
    context.image.vibratoChorusPresets[(size_t) preset].setValue (number, value);
    context.sender.sendFloatCommand (CommandCode::VibratoChorusPresetValue, (uint8_t) preset, (uint8_t) number, value);
}

void VibratoChorusPage::sliderValueChanged (juce::Slider* slider)
{
    // The slider is found by its address, and its position in the array is also its row in
    // parameterRows.
    const auto found = std::find_if (sliders.begin(), sliders.end(), [slider] (auto& s) { return &s == slider; });

    if (found == sliders.end() || ! showsEditableRecord())
        return;

    const auto& row = parameterRows[(size_t) std::distance (sliders.begin(), found)];
    const auto d = (float) slider->getValue();

    switch (fieldOf (row).conversion)
    {
        case Conversion::fmDepth:
            // One slider drives a run of consecutive values from 1 on, each being the shown depth
            // times its stage's factor. The row itself names value 1, so a refresh reads the depth
            // back from the first stage.
            for (size_t stage = 0; stage < Fields::FmDepthFactors.size(); ++stage)
                writeValue (1 + (int) stage, d * Fields::FmDepthFactors[stage]);
            break;

        case Conversion::chorusLevel:
        {
            // Computed in double precision, stored as single precision.
            const auto mix = sliders[Row::chorusMixRow].getValue();
            // Moving the level keeps the mix by shifting both values equally. Level 2 with mix 50
            // gives 2 - 0.5 * 3.5 = 0.25 for value 6 and 2 - 1.5 * 6.5 = -7.75 for value 5. The
            // mix comes from the other slider's position, not from the record.
            writeValue (6, (float) ((double) d - (mix / 100.0) * 3.5));
            writeValue (5, (float) ((double) d - (2.0 - mix / 100.0) * 6.5));
            break;
        }

        case Conversion::chorusMix:
        {
            // The products in single precision, the subtractions in double precision.
            const auto chorus = sliders[Row::chorusLevelRow].getValue();
            const float m = d / 100.0f;
            // The same formulas as for the level, with the level held and the mix moved. Level 0
            // with mix 150 gives -5.25 for value 6 and -3.25 for value 5; a higher mix lowers
            // value 6 and raises value 5.
            writeValue (6, (float) (chorus - (double) (m * 3.5f)));
            writeValue (5, (float) (chorus - (double) ((2.0f - m) * 6.5f)));
            break;
        }

        default:
            // The remaining rows hold one value each, so the converted number goes straight to the
            // row's own value.
            writeValue (row.valueNumber, Fields::floatOfShown (fieldOf (row).conversion, d));
            break;
    }
}

void VibratoChorusPage::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &presetSelector)
        return;

    const auto id = presetSelector.getSelectedId();

    // Id 0 means that no item is selected. Without this return, id - 1 would wrap to 255 in the
    // byte and be sent as a preset number.
    if (id <= 0)
        return;

    const auto preset = (uint8_t) (id - 1);
    // Ids start at 1 and presets at 0, so id 3 selects preset 2, the first factory preset. This
    // write must come before the refresh below, which would otherwise show the old preset again.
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
            // The state is taken from the button as it stands at the click; nothing here flips it.
            const auto state = (uint8_t) (button->getToggleState() ? 1 : 0);
            context.image.globalSettings[toggleSettings[i]] = state;
            context.sender.sendByteCommand (CommandCode::GlobalValue, 0, (uint8_t) toggleSettings[i], 0, state);
            return;
        }
    }

    // Each flow gets the page's presetFlows, which supplies the shown slot, the selector and the
    // refresh, together with the button that started it.
    if (button == &storeButton)
        context.presets.storeNamedPreset (presetFlows, storeButton);
    else if (button == &saveButton)
        context.presets.savePreset (presetFlows, saveButton);
    else if (button == &openButton)
        context.presets.openPreset (presetFlows, openButton);
}
