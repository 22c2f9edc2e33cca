#include "state/EffectAmountRate.h"

namespace EffectAmountRate
{
Bytes bytesOf (int category, const EffectPreset& record) noexcept
{
    switch (category)
    {
        case 0: // Ring Mod: Dry/Wet; the rate to the parameters that byte 0 assigns it
            return { 7, { (record[0] & 0x10) != 0 ? 2 : -1, (record[0] & 0x20) != 0 ? 3 : -1 } };
        case 1: // Overdrive: Drive, Tone
            return { 1, { 9, -1 } };
        case 2: // Phaser/Flanger: Feedback or Dry/Wet, LFO Speed
            return { record[0] == 0 ? 5 : 9, { 4, -1 } };
        case 3: // Wah: Resonance, Control
            return { 3, { 5, -1 } };
        case 4: // Tremolo: LFO Depth, LFO Speed
            return { 3, { 4, -1 } };
        case 5: // Delay: Dry/Wet, Time
            return { 6, { 1, -1 } };
        default:
            return {};
    }
}

EffectPreset* currentRecord (DeviceImage& image) noexcept
{
    const int category = image.globalSettings[categorySetting];
    const int preset = image.globalSettings[presetSetting];

    if (! juce::isPositiveAndBelow (category, DeviceCounts::effectCategories)
        || ! juce::isPositiveAndBelow (preset, DeviceCounts::effectPresetsPerCategory))
        return nullptr;

    return &image.effectPresets[(size_t) category][(size_t) preset];
}

void settingsFollowRecord (DeviceImage& image) noexcept
{
    auto* record = currentRecord (image);

    if (record == nullptr)
        return;

    const auto bytes = bytesOf (image.globalSettings[categorySetting], *record);
    image.globalSettings[amountSetting] = (*record)[bytes.amount];

    // Ring Mod with both assigned: Frequency and LFO Speed move together, Frequency speaks for both.
    for (auto rateByte : bytes.rate)
    {
        if (rateByte >= 0)
        {
            image.globalSettings[rateSetting] = (*record)[rateByte];
            break;
        }
    }
}

void recordFollowsSetting (DeviceImage& image, int setting) noexcept
{
    auto* record = currentRecord (image);

    if (record == nullptr || (setting != amountSetting && setting != rateSetting))
        return;

    const auto bytes = bytesOf (image.globalSettings[categorySetting], *record);
    const auto value = image.globalSettings[setting];

    if (setting == amountSetting)
    {
        (*record)[bytes.amount] = value;
        return;
    }

    // Frequency speaks for both: a setting it already holds changes neither (a record stored with
    // the two apart keeps them apart when a report of the settings carries the same RATE).
    const auto speaking = bytes.rate[0] >= 0 ? bytes.rate[0] : bytes.rate[1];

    if (speaking < 0 || (*record)[speaking] == value)
        return;

    for (auto rateByte : bytes.rate)
        if (rateByte >= 0)
            (*record)[rateByte] = value;
}
} // namespace EffectAmountRate
