/*
 * Adapts JUCE's MIDI devices to the editor's port interfaces and joins two port sets into one
 * index space. Opening reads the device list afresh, checks the index against it and passes that
 * device's identifier to JUCE; a failure on the way returns a null pointer. Incoming messages pass
 * a completeness check on the MIDI thread before the callback sees them. An index is meaningful
 * only while the lists are the same at listing and at opening. The combined set holds references,
 * so both of its sets must outlive it.
 */
#include "device/MidiPorts.h"

#include <juce_audio_devices/juce_audio_devices.h>

#if JUCE_LINUX && JUCE_ALSA
#    include <alsa/asoundlib.h>
#endif

namespace
{
#if JUCE_LINUX && JUCE_ALSA
// ALSA prints "cannot open /dev/snd/seq" and the like on machines without sound
// hardware; the editor reports missing ports itself.
void ignoreAlsaError (const char*, int, const char*, int, const char*, ...) {}
#endif

/** Keeps the juce::MidiInput open and started; forwards complete messages only. */
class SystemInputPort : public MidiInputPort, private juce::MidiInputCallback
{
public:
    explicit SystemInputPort (MidiPortSystem::InputCallback callback)
        : onMessage (std::move (callback))
    {
    }

    ~SystemInputPort() override
    {
        // input is still null when open() failed or was never called.
        if (input != nullptr)
            input->stop();

        // The device is closed while onMessage still exists, since the MIDI thread may call it
        // until then.
        input.reset();
    }

    bool open (const juce::String& identifier)
    {
        input = juce::MidiInput::openDevice (identifier, this);

        if (input == nullptr)
            return false;

        // JUCE hands the device over stopped; no message arrives before this call.
        input->start();
        return true;
    }

private:
    // Called on the system's MIDI thread.
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        if (isCompleteMidiMessage (message))
            onMessage (message);
    }

    // Fragments of a SysEx message are not passed on; the complete message follows.
    void handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) override {}

    // Declared before input so that it is destroyed after it.
    MidiPortSystem::InputCallback onMessage;
    std::unique_ptr<juce::MidiInput> input;
};

class SystemOutputPort : public MidiOutputPort
{
public:
    explicit SystemOutputPort (std::unique_ptr<juce::MidiOutput> o)
        : output (std::move (o))
    {
    }

    void sendMessageNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }

private:
    std::unique_ptr<juce::MidiOutput> output;
};

// Keeps the order of the device array, so a position in the names is also the index that the open
// methods expect.
juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
{
    juce::StringArray names;

    for (auto& device : devices)
        names.add (device.name);

    return names;
}
} // namespace

//==============================================================================
bool isCompleteMidiMessage (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();

    // Only SysEx can be cut off here: an empty message, or one starting with another byte than
    // 0xF0, counts as complete.
    if (data == nullptr || size < 1 || data[0] != 0xF0)
        return true;

    // F0 7E 01 F7 passes, F0 7E 01 does not, and neither does a lone F0.
    return size >= 2 && data[size - 1] == 0xF7;
}

//==============================================================================
SystemMidiPorts::SystemMidiPorts()
{
#if JUCE_LINUX && JUCE_ALSA
    // ALSA keeps one error handler for the whole process, so this also silences its messages for
    // other users of the library.
    snd_lib_error_set_handler (ignoreAlsaError);
#endif
}

juce::StringArray SystemMidiPorts::getInputNames() { return namesOf (juce::MidiInput::getAvailableDevices()); }

juce::StringArray SystemMidiPorts::getOutputNames() { return namesOf (juce::MidiOutput::getAvailableDevices()); }

std::unique_ptr<MidiInputPort> SystemMidiPorts::openInput (int index, InputCallback onMessage)
{
    const auto devices = juce::MidiInput::getAvailableDevices();

    // An empty std::function is refused here because calling it on the first message would throw.
    if (onMessage == nullptr || ! juce::isPositiveAndBelow (index, devices.size()))
        return {};

    auto port = std::make_unique<SystemInputPort> (std::move (onMessage));

    // The input needs the port's address as its callback, so the port exists before the device is
    // opened and is discarded if opening fails.
    if (! port->open (devices.getReference (index).identifier))
        return {};

    return port;
}

std::unique_ptr<MidiOutputPort> SystemMidiPorts::openOutput (int index)
{
    const auto devices = juce::MidiOutput::getAvailableDevices();

    if (! juce::isPositiveAndBelow (index, devices.size()))
        return {};

    auto output = juce::MidiOutput::openDevice (devices.getReference (index).identifier);

    if (output == nullptr)
        return {};

    return std::make_unique<SystemOutputPort> (std::move (output));
}

//==============================================================================
CombinedMidiPorts::CombinedMidiPorts (MidiPortSystem& firstPorts, MidiPortSystem& secondPorts)
    : first (firstPorts)
    , second (secondPorts)
{
}

juce::StringArray CombinedMidiPorts::getInputNames()
{
    auto names = first.getInputNames();
    names.addArray (second.getInputNames());
    return names;
}

juce::StringArray CombinedMidiPorts::getOutputNames()
{
    auto names = first.getOutputNames();
    names.addArray (second.getOutputNames());
    return names;
}

std::unique_ptr<MidiInputPort> CombinedMidiPorts::openInput (int index, InputCallback onMessage)
{
    // The boundary between the sets is counted anew at each opening, because the first list can
    // grow or shrink.
    const auto numFirst = first.getInputNames().size();

    if (index < numFirst)
        return first.openInput (index, std::move (onMessage));

    // With two inputs in the first set, index 3 becomes index 1 of the second. An index beyond
    // both lists also lands here, for the second set to refuse; a negative one goes to the first.
    return second.openInput (index - numFirst, std::move (onMessage));
}

std::unique_ptr<MidiOutputPort> CombinedMidiPorts::openOutput (int index)
{
    const auto numFirst = first.getOutputNames().size();

    if (index < numFirst)
        return first.openOutput (index);

    return second.openOutput (index - numFirst);
}
