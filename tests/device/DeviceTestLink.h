#pragma once

// The editor's end of a link for tests: opens an input and an output by name, collects the
// complete messages that arrive on the MIDI thread, and parses them on the test's thread.

#include <mutex>
#include <thread>

#include "device/DeviceParser.h"
#include "device/DeviceSender.h"
#include "device/MidiPorts.h"

class DeviceTestLink
{
public:
    bool open (MidiPortSystem& ports, const juce::String& inputName, const juce::String& outputName)
    {
        input = ports.openInput (ports.getInputNames().indexOf (inputName),
                                 [this] (const juce::MidiMessage& m)
                                 {
                                     const std::lock_guard<std::mutex> guard (lock);
                                     received.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
                                     callbackThreads.push_back (std::this_thread::get_id());
                                 });
        output = ports.openOutput (ports.getOutputNames().indexOf (outputName));
        sender.setOutput (output.get());
        return input != nullptr && output != nullptr;
    }

    void close()
    {
        sender.setOutput (nullptr);
        input.reset();
        output.reset();
    }

    std::vector<FrameBytes> take()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return std::exchange (received, {});
    }

    std::vector<std::thread::id> callbackThreadIds()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return callbackThreads;
    }

    /** Parses everything received so far into the image. */
    std::vector<ParseResult> parseInto (DeviceImage& image)
    {
        std::vector<ParseResult> results;

        for (auto& frame : take())
            results.push_back (parseDeviceMessage (frame.data(), (int) frame.size(), image));

        return results;
    }

    DeviceSender sender;

private:
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
    std::mutex lock;
    std::vector<FrameBytes> received;
    std::vector<std::thread::id> callbackThreads;
};

/** An output that keeps what it is given. */
class CapturingOutput : public MidiOutputPort
{
public:
    void sendMessageNow (const juce::MidiMessage& m) override
    {
        frames.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }

    std::vector<FrameBytes> frames;
};

inline FrameBytes hexFrame (const char* hex)
{
    juce::MemoryBlock block;
    block.loadFromHexString (hex);
    auto* bytes = static_cast<const uint8_t*> (block.getData());
    return FrameBytes (bytes, bytes + block.getSize());
}
