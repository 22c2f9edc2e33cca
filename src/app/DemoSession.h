#pragma once

// Everything the demo program adds to the editor: virtual ports with the simulated instrument
// on them, the script it plays once the editor is connected, and the frame log.
// Built on the message thread; outlives the editor's MainComponent.

#include <mutex>

#include "app/DemoOptions.h"
#include "editor/MainComponent.h"

class DemoSession : private juce::Timer
{
public:
    explicit DemoSession (const DemoOptions& options);
    ~DemoSession() override;

    /** The ports the editor lists: the system's first, then the simulated instrument's. */
    MidiPortSystem& getPorts() noexcept { return combinedPorts; }

    /** Plays the script each time the editor enters the connected state. */
    void attach (MainComponent& editor);

    SimulatedInstrument* getInstrument() noexcept { return instrument.get(); }

private:
    void timerCallback() override;
    void writeLogLine (const SimulatedInstrument::RecordedFrame& frame);

    DemoOptions options;
    SystemMidiPorts systemPorts;
    VirtualMidiPorts virtualPorts;
    CombinedMidiPorts combinedPorts { systemPorts, virtualPorts };
    std::unique_ptr<SimulatedInstrument> instrument;

    /** Switches the instrument off and on once, when the option asks for it. */
    struct PowerCycle : juce::Timer
    {
        std::function<void()> cycle;
        void timerCallback() override
        {
            stopTimer();
            cycle();
        }
    } powerCycle, unplug, replug; // the last two take the instrument's ports away and back

    std::mutex logLock;
    std::unique_ptr<juce::FileOutputStream> log;

    double connectedAtMs = 0.0;
    size_t nextScriptEntry = 0;
};
