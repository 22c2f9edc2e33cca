// The simulated instrument answers the editor's choice of an effect category or preset as a
// player's instrument does: the chosen preset's AMOUNT and RATE become the global settings, and
// EffectGlobals reports them. A demo option turns the answer off.

#include "app/DemoOptions.h"
#include "support/EditorFixture.h"

namespace
{
FrameBytes effectGlobalsOf (const DeviceImage& memory)
{
    return InstrumentFrames::effectGlobals (memory.globalSettings);
}

std::vector<FrameBytes> framesFromInstrument (SimulatedInstrument& instrument)
{
    std::vector<FrameBytes> frames;
    for (const auto& frame : instrument.getRecording())
        if (frame.direction == SimulatedInstrument::Direction::fromInstrument)
            frames.push_back (frame.bytes);
    return frames;
}

/** Sends a GlobalValue to the instrument as the editor does, and waits for its answer. */
void choose (SimulatedInstrument& instrument, VirtualMidiPorts& ports, int index, int value)
{
    instrument.clearRecording();
    const auto output = ports.openOutput (ports.getOutputNames().indexOf (SimulatedInstrument::outputPortName));
    ASSERT_NE (output, nullptr);
    output->sendMessageNow (SysexFrame::toMidiMessage (
        buildByteCommandFrame (CommandCode::GlobalValue, 0, (uint8_t) index, 0, (uint8_t) value)));
    ASSERT_TRUE (instrument.waitUntilIdle());
}
} // namespace

TEST (SimulatedEffectChoice, AnswersWithTheChosenPresetsAmountAndRate)
{
    VirtualMidiPorts ports;
    SimulatedInstrument instrument (ports);
    instrument.editMemory (
        [] (DeviceImage& m)
        {
            m.effectPresets[0][5] = EffectPreset { { 0x20, 1, 2, 3, 4, 5, 6, 7, 8 } };
            m.effectPresets[2][6] = EffectPreset { { 1, 1, 2, 3, 4, 5, 6, 7, 8, 9 } };
            m.effectPresets[5][7] = EffectPreset { { 1, 11, 2, 3, 4, 5, 66 } };
            m.globalSettings[36] = 99;
        });

    struct Case
    {
        int category, preset, amount, rate;
    };

    for (const auto& c : { Case { 0, 5, 7, 3 }, Case { 2, 6, 9, 4 }, Case { 5, 7, 66, 11 } })
    {
        choose (instrument, ports, 33, c.category);
        choose (instrument, ports, 34, c.preset);
        const auto memory = instrument.getMemory();
        EXPECT_EQ (memory.globalSettings[33], c.category);
        EXPECT_EQ (memory.globalSettings[34], c.preset);
        EXPECT_EQ (memory.globalSettings[35], c.amount);
        EXPECT_EQ (memory.globalSettings[36], c.rate);
        EXPECT_EQ (framesFromInstrument (instrument), std::vector<FrameBytes> { effectGlobalsOf (memory) });
    }

    // A preset beyond the records is reported as it is, with AMOUNT and RATE unchanged.
    choose (instrument, ports, 34, 20);
    EXPECT_EQ (instrument.getMemory().globalSettings[35], 66);
    EXPECT_EQ (framesFromInstrument (instrument).size(), 1u);

    // Other settings, and the answer turned off, bring nothing back.
    choose (instrument, ports, 35, 3);
    EXPECT_TRUE (framesFromInstrument (instrument).empty());

    auto options = instrument.getOptions();
    options.reportEffectChoice = false;
    instrument.setOptions (options);
    choose (instrument, ports, 33, 1);
    EXPECT_TRUE (framesFromInstrument (instrument).empty());
    EXPECT_EQ (instrument.getMemory().globalSettings[33], 1);
}

TEST (SimulatedEffectChoice, DemoOptionTurnsTheAnswerOff)
{
    DemoOptions options;
    juce::String error;
    EXPECT_TRUE (options.instrument.reportEffectChoice);
    ASSERT_TRUE (parseDemoOptions (juce::StringArray { "--no-effect-report" }, options, error)) << error;
    EXPECT_FALSE (options.instrument.reportEffectChoice);
    EXPECT_TRUE (juce::String (demoUsage).contains ("--no-effect-report"));
}
