#pragma once

// In-process MIDI ports with names, for tests, the demo program and the simulated instrument.
//
// An "input" here is what the editor opens to receive: its owner (for example the simulated
// instrument) pushes messages into it with deliverToInput, and every open handle's callback runs
// on the owner's thread. An "output" is what the editor opens to send: each sendMessageNow calls
// the owner's receiver on the sender's thread. All members are thread-safe.

#include <memory>
#include <mutex>
#include <vector>

#include "device/MidiPorts.h"

class VirtualMidiPorts : public MidiPortSystem
{
public:
    using Receiver = std::function<void (const juce::MidiMessage&)>;

    VirtualMidiPorts();
    ~VirtualMidiPorts() override;

    /** Registers an input that can be listed and opened; false if an input of this name exists. */
    bool addInput (const juce::String& name);

    /** Unlists the input; handles already open stay valid but receive nothing more. */
    void removeInput (const juce::String& name);

    /** Calls every open handle of the input with the message, on the calling thread; a SysEx
        message without its closing 0xF7 reaches none. Returns false if no input of this name
        is registered. */
    bool deliverToInput (const juce::String& name, const juce::MidiMessage& message);

    /** Registers an output; the receiver is called with every message sent to it, on the
        sender's thread. False if an output of this name exists. */
    bool addOutput (const juce::String& name, Receiver receiver);

    /** Unlists the output; once this returns the receiver is never called again. */
    void removeOutput (const juce::String& name);

    juce::StringArray getInputNames() override;
    juce::StringArray getOutputNames() override;
    std::unique_ptr<MidiInputPort> openInput (int index, InputCallback onMessage) override;
    std::unique_ptr<MidiOutputPort> openOutput (int index) override;

private:
    struct InputEndpoint;
    struct OutputEndpoint;
    class InputHandle;
    class OutputHandle;

    std::shared_ptr<InputEndpoint> findInput (const juce::String& name) const;

    mutable std::mutex registryLock;
    std::vector<std::shared_ptr<InputEndpoint>> inputs;
    std::vector<std::shared_ptr<OutputEndpoint>> outputs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VirtualMidiPorts)
};
