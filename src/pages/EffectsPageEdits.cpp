// What the effects page's controls do: each change is written into the image and sent at once, a
// factory preset's AMOUNT and RATE go to their global settings, and a preset chosen in a selector
// is shown and sent. Message thread only.

#include "pages/EffectsPage.h"

using namespace EffectRows;

namespace
{
bool isCustomPreset (int preset) noexcept { return juce::isPositiveAndBelow (preset, firstFactoryPreset); }
} // namespace

void EffectsPage::sendGlobal (int index, uint8_t value)
{
    context.sender.sendByteCommand (CommandCode::GlobalValue, 0, (uint8_t) index, 0, value);
}

void EffectsPage::chooseShownPreset (int category, int preset)
{
    auto& globals = context.image.globalSettings;

    if (globals[categorySetting] == category && globals[presetSetting] == preset)
        return;

    // As the player's choice of it sends: the category first when it differs. The choice puts
    // the instrument where the page already is, so it is no part of the edit's step: an undo
    // takes back the edit on the preset, choosing it again if need be.
    const auto choose = [&]
    {
        if (globals[categorySetting] != category)
        {
            globals[categorySetting] = (uint8_t) category;
            sendGlobal (categorySetting, (uint8_t) category);
        }

        globals[presetSetting] = (uint8_t) preset;
        sendGlobal (presetSetting, (uint8_t) preset);
    };

    if (context.sendOutsideStep)
        context.sendOutsideStep (choose);
    else
        choose();
}

void EffectsPage::sendRecordByte (int category, int preset, int byteNumber, uint8_t value)
{
    context.sender.sendByteCommand (CommandCode::EffectPresetValue,
                                    (uint8_t) category,
                                    (uint8_t) preset,
                                    (uint8_t) byteNumber,
                                    value);
}

void EffectsPage::sliderValueChanged (juce::Slider* slider)
{
    // Only the shown panel's sliders edit.
    const auto category = context.selection.currentEffectCategory;
    auto* row = rowOfSlider (category, slider);
    auto* record = shownRecordOf (category);

    if (row == nullptr || record == nullptr)
        return;

    const auto& entry = row->entry;
    const auto byte = storedByte (entry, slider->getValue());

    auto& globals = context.image.globalSettings;

    // A factory preset's AMOUNT and RATE reach it only as settings 35 and 36 while it is the
    // instrument's current preset. The instrument may have gone to another by itself (a setting 33
    // or 34, which the page does not follow): the shown one is chosen again first, as an undo does.
    const auto preset = context.selection.currentEffectPreset[(size_t) category];
    const bool custom = isCustomPreset (preset);
    const bool sentAsSetting = entry.role == Role::frequencyAndLfoSpeed
                               || (! custom && (entry.factory == Factory::amount || entry.factory == Factory::rate));

    if (sentAsSetting)
        chooseShownPreset (category, preset);

    if (entry.role == Role::frequencyAndLfoSpeed)
    {
        (*record)[2] = byte;
        (*record)[3] = byte;
        globals[rateSetting] = byte;
        sendGlobal (rateSetting, byte);
        return;
    }

    (*record)[entry.byteNumber] = byte;

    // Frequency and LFO Speed both assigned to the rate move together; only the moved one is sent.
    if (custom && (entry.role == Role::frequency || entry.role == Role::lfoSpeed) && rateAssignment (*record) == 3)
    {
        auto* other = rowWithRole (category, entry.role == Role::frequency ? Role::lfoSpeed : Role::frequency);
        (*record)[other->entry.byteNumber] = byte;
        showByte (*other, *record);
    }

    // A factory preset's AMOUNT or RATE is the instrument's setting: the image holds it too.
    if (sentAsSetting)
    {
        const auto setting = entry.factory == Factory::amount ? amountSetting : rateSetting;
        globals[setting] = byte;
        sendGlobal (setting, byte);
    }
    else
        sendRecordByte (category, preset, entry.byteNumber, byte);
}

void EffectsPage::comboBoxChanged (juce::ComboBox* box)
{
    const auto id = box->getSelectedId();

    if (id <= 0)
        return;

    const auto index = id - 1;

    if (box == &categorySelector)
    {
        context.image.globalSettings[categorySetting] = (uint8_t) index;
        showEffectCategory (index);
        sendGlobal (categorySetting, (uint8_t) index);
        return;
    }

    for (int category = 0; category < numCategories; ++category)
    {
        auto& panel = getPanel (category);

        if (box == &panel.presetSelector)
            return presetChosen (category, index);

        for (auto& row : panel.rows)
            if (row->box.get() == box)
                return panelComboChanged (category, *row, index);
    }
}

void EffectsPage::presetChosen (int category, int preset)
{
    auto& globals = context.image.globalSettings;

    // The instrument may have changed the category alone; the choice belongs to this panel's.
    if (globals[categorySetting] != category)
    {
        globals[categorySetting] = (uint8_t) category;
        sendGlobal (categorySetting, (uint8_t) category);
    }

    globals[presetSetting] = (uint8_t) preset;
    sendGlobal (presetSetting, (uint8_t) preset);
    showEffectPresetSelection();
}

void EffectsPage::panelComboChanged (int category, Row& row, int itemIndex)
{
    // A combo edits the record whatever the preset: factory presets hide these rows.
    const auto preset = context.selection.currentEffectPreset[(size_t) category];
    auto* record = recordOf (category, preset);

    if (record == nullptr)
        return;

    const auto byte = storedByte (row.entry, itemIndex);
    (*record)[row.entry.byteNumber] = byte;

    if (row.entry.role == Role::rateAssign)
        updateRateAssignCaptions();

    sendRecordByte (category, preset, row.entry.byteNumber, byte);

    if (row.entry.role == Role::modulationType)
        refreshPhaserFlangerPanel();
    else if (row.entry.role == Role::wahType)
        updateWahControlCaption();
    else if (row.entry.role == Role::tremoloMode)
        updateTremoloWaveRow();
}

void EffectsPage::buttonClicked (juce::Button* button)
{
    if (button == &onOffButton)
    {
        const auto state = (uint8_t) (button->getToggleState() ? 1 : 0);
        context.image.globalSettings[onSetting] = state;
        sendGlobal (onSetting, state);
    }
    else if (button == &storeButton)
    {
        storeEffectPreset();
    }
    else if (button == &saveButton)
    {
        saveEffectPresetFile();
    }
    else if (button == &openButton)
    {
        openEffectPresetFile();
    }
}
