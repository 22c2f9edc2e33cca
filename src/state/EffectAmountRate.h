#pragma once

// The instrument's effect AMOUNT and RATE. Global settings 35 and 36 are the AMOUNT and RATE of
// the current effect preset (category: setting 33, preset: setting 34), and the instrument keeps
// them equal to that preset's AMOUNT and RATE bytes whichever side changes: a change of the
// setting is written into the bytes, a change of the bytes (an edit, a whole record, another
// preset chosen) is taken into the settings. The editor's image follows the same rule, so that
// no report of either side can bring back an older value of the other. Pure functions.

#include "state/DeviceImage.h"

namespace EffectAmountRate
{
constexpr int categorySetting = 33;
constexpr int presetSetting = 34;
constexpr int amountSetting = 35;
constexpr int rateSetting = 36;

/** The bytes of a record that follow AMOUNT and RATE; -1 where none does. Ring Mod's RATE goes to
    Frequency (byte 2) when bit 0x10 of byte 0 is set and to LFO Speed (byte 3) when bit 0x20 is;
    Phaser/Flanger's AMOUNT is Feedback (5) in Phaser mode (byte 0 is 0), else Dry/Wet (9). */
struct Bytes
{
    int amount = -1;
    std::array<int, 2> rate { -1, -1 };
};

Bytes bytesOf (int category, const EffectPreset& record) noexcept;

/** The record of the current effect preset, or nullptr when settings 33 and 34 name none. */
EffectPreset* currentRecord (DeviceImage& image) noexcept;

/** The current preset's bytes changed (or another preset became current): settings 35 and 36
    take them. A record whose RATE follows no byte leaves setting 36 as it is. */
void settingsFollowRecord (DeviceImage& image) noexcept;

/** Setting 35 or 36 changed: the current preset's AMOUNT or RATE byte(s) take it. */
void recordFollowsSetting (DeviceImage& image, int setting) noexcept;
} // namespace EffectAmountRate
