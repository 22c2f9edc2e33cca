#pragma once

// The editor's only view of MIDI ports: ordered lists of input and output names, and opening
// one of each by index. Implementations: the operating system's ports, in-process virtual
// ports (tests, the demo and the simulated instrument), and both together.

#include <functional>
#include <memory>

#include <juce_audio_basics/juce_audio_basics.h>

/** An open, started input. Closing is destroying it: once the destructor has returned the
    callback is never called again. Do not destroy it from inside its own callback. */
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
};

/** An open output. sendMessageNow hands over one complete message. */
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
};

/** A set of ports that can be listed and opened.

    The input callback runs on a MIDI thread (never the message thread for system ports); it is
    given only complete messages: whole SysEx messages, or other complete messages. Fragments of
    SysEx messages are never delivered, nor is a SysEx message that another status byte cut off
    before its closing 0xF7 (see isCompleteMidiMessage).
*/
class MidiPortSystem
{
public:
    using InputCallback = std::function<void (const juce::MidiMessage&)>;

    virtual ~MidiPortSystem() = default;

    virtual juce::StringArray getInputNames() = 0;
    virtual juce::StringArray getOutputNames() = 0;

    /** Opens and starts the input at this index of getInputNames(); nullptr when it cannot. */
    virtual std::unique_ptr<MidiInputPort> openInput (int index, InputCallback onMessage) = 0;

    /** Opens the output at this index of getOutputNames(); nullptr when it cannot. */
    virtual std::unique_ptr<MidiOutputPort> openOutput (int index) = 0;
};

/** False for a SysEx message that does not end with its 0xF7. The framework's reassembly of a
    system port's bytes passes such a message on whole when a new status byte interrupts a
    SysEx message; every port system drops it before its callback. */
bool isCompleteMidiMessage (const juce::MidiMessage& message);

//==============================================================================
/** The operating system's ports through juce::MidiInput and juce::MidiOutput.
    On a machine without a MIDI system it lists nothing, opens nothing and prints nothing. */
class SystemMidiPorts : public MidiPortSystem
{
public:
    SystemMidiPorts();

    juce::StringArray getInputNames() override;
    juce::StringArray getOutputNames() override;
    std::unique_ptr<MidiInputPort> openInput (int index, InputCallback onMessage) override;
    std::unique_ptr<MidiOutputPort> openOutput (int index) override;
};

//==============================================================================
/** The system's ports first, then another set (usually VirtualMidiPorts) after them. */
class CombinedMidiPorts : public MidiPortSystem
{
public:
    CombinedMidiPorts (MidiPortSystem& first, MidiPortSystem& second);

    juce::StringArray getInputNames() override;
    juce::StringArray getOutputNames() override;
    std::unique_ptr<MidiInputPort> openInput (int index, InputCallback onMessage) override;
    std::unique_ptr<MidiOutputPort> openOutput (int index) override;

private:
    MidiPortSystem& first;
    MidiPortSystem& second;
};
