// The effect's AMOUNT and RATE: which bytes of a record follow them, and an image that takes a
// run of frames (the editor's edits and the instrument's reports) keeping the current preset's
// bytes and settings 35 and 36 equal, whichever side the frame changed.

#include <gtest/gtest.h>

#include "device/DeviceParser.h"
#include "device/EffectAmountRateRule.h"
#include "sim/InstrumentCommands.h"
#include "sim/InstrumentFrames.h"
#include "state/EffectAmountRate.h"

namespace
{
using C = CommandCode;

TEST (EffectAmountRate, EachCategoryNamesItsAmountAndRateBytes)
{
    struct Case
    {
        int category;
        uint8_t byte0;
        int amount;
        std::array<int, 2> rate;
    };

    const Case cases[] {
        { 0, 0x10, 7, { 2, -1 } }, { 0, 0x20, 7, { -1, 3 } }, { 0, 0x30, 7, { 2, 3 } }, { 0, 0x00, 7, { -1, -1 } },
        { 1, 0, 1, { 9, -1 } },    { 2, 0, 5, { 4, -1 } },    { 2, 1, 9, { 4, -1 } },   { 3, 0, 3, { 5, -1 } },
        { 4, 0, 3, { 4, -1 } },    { 5, 1, 6, { 1, -1 } },    { 6, 0, -1, { -1, -1 } },
    };

    for (const auto& c : cases)
    {
        EffectPreset record;
        record[0] = c.byte0;
        const auto bytes = EffectAmountRate::bytesOf (c.category, record);
        EXPECT_EQ (bytes.amount, c.amount) << c.category << " " << (int) c.byte0;
        EXPECT_EQ (bytes.rate, c.rate) << c.category << " " << (int) c.byte0;
    }
}

/** Whether settings 35 and 36 are the current preset's AMOUNT byte and its (first) RATE byte. */
testing::AssertionResult keepsTheRule (DeviceImage& image)
{
    auto* record = EffectAmountRate::currentRecord (image);

    if (record == nullptr)
        return testing::AssertionFailure() << "no current preset";

    const auto bytes = EffectAmountRate::bytesOf (image.globalSettings[33], *record);

    if (image.globalSettings[35] != (*record)[bytes.amount])
        return testing::AssertionFailure() << "AMOUNT " << (int) image.globalSettings[35] << " but the byte holds "
                                           << (int) (*record)[bytes.amount];

    // Ring Mod with both assigned: Frequency speaks for the rate.
    const auto rateByte = bytes.rate[0] >= 0 ? bytes.rate[0] : bytes.rate[1];

    if (rateByte >= 0 && image.globalSettings[36] != (*record)[rateByte])
        return testing::AssertionFailure() << "RATE " << (int) image.globalSettings[36] << " but byte " << rateByte
                                           << " holds " << (int) (*record)[rateByte];

    return testing::AssertionSuccess();
}

// The simulated instrument takes a run of the editor's frames and keeps the rule after each.
TEST (EffectAmountRate, TheInstrumentKeepsTheRuleWhicheverSideAFrameChanges)
{
    InstrumentMemory instrument;
    instrument.working = createSimulatedMemory();
    ASSERT_TRUE (keepsTheRule (instrument.working));

    const std::vector<FrameBytes> frames {
        buildByteCommandFrame (C::GlobalValue, 0, 33, 0, 1),         // Overdrive
        buildByteCommandFrame (C::GlobalValue, 0, 34, 0, 1),         // its Custom 2
        buildByteCommandFrame (C::EffectPresetValue, 1, 1, 1, 0x5F), // Drive, the AMOUNT byte
        buildByteCommandFrame (C::GlobalValue, 0, 36, 0, 0x22),      // the RATE setting: Tone
        buildByteCommandFrame (C::EffectPresetValue, 1, 0, 1, 0x11), // another preset's Drive
        buildByteCommandFrame (C::GlobalValue, 0, 33, 0, 2),         // Phaser/Flanger
        buildByteCommandFrame (C::EffectPresetValue, 2, 1, 0, 1),    // Flanger mode: AMOUNT is Dry/Wet
        buildByteCommandFrame (C::GlobalValue, 0, 35, 0, 0x40),      // the AMOUNT setting
        buildByteCommandFrame (C::GlobalValue, 0, 33, 0, 0),         // Ring Mod
        buildByteCommandFrame (C::EffectPresetValue, 0, 1, 0, 0x30), // rate to both parameters
        buildByteCommandFrame (C::GlobalValue, 0, 36, 0, 0x33),      // the RATE setting
    };

    for (size_t i = 0; i < frames.size(); ++i)
    {
        const auto& frame = frames[i];
        ASSERT_TRUE (applyEditorCommand (instrument, frame.data(), (int) frame.size()));
        followEffectAmountRate (instrument.working,
                                (C) frame[SysexFrame::commandOffset],
                                frame[SysexFrame::address1Offset],
                                frame[SysexFrame::address2Offset]);
        EXPECT_TRUE (keepsTheRule (instrument.working)) << "after frame " << i;
    }

    EXPECT_EQ (instrument.working.effectPresets[1][1][1], 0x5F);
    EXPECT_EQ (instrument.working.effectPresets[1][1][9], 0x22);
    EXPECT_EQ (instrument.working.effectPresets[2][1][9], 0x40);
    EXPECT_EQ (instrument.working.effectPresets[0][1][2], 0x33);
    EXPECT_EQ (instrument.working.effectPresets[0][1][3], 0x33);
}

// The instrument's own report of its effect settings moves the current preset's bytes.
TEST (EffectAmountRate, AReportOfTheEffectSettingsMovesTheCurrentPresetsBytes)
{
    auto image = createSimulatedMemory();
    const std::array<uint8_t, 6> settings { 1, 5, 1, 0x21, 0x42, 0 }; // 32 to 37: Delay, Custom 2
    const auto frame = buildDataCommandFrame (C::EffectGlobals, 0, 0, settings.data(), (int) settings.size());

    ASSERT_TRUE (parseDeviceMessage (frame.data(), (int) frame.size(), image).isAccepted());
    EXPECT_EQ (image.effectPresets[5][1][6], 0x21) << "Delay's Dry/Wet";
    EXPECT_EQ (image.effectPresets[5][1][1], 0x42) << "Delay's Time";
}
} // namespace
