#pragma once

// Where the link's frames are copied for the monitor. capture() is called on the MIDI input
// thread (inbound) and on the sending thread (outbound); it never waits: each direction has a
// bounded ring whose writers take a try-lock, and a frame that finds the ring full or its lock
// taken is counted as missed instead. While the monitor is closed capture() does nothing but
// read one flag. drain() runs on the message thread.

#include <atomic>
#include <functional>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "device/MidiPorts.h"

class FrameCapture
{
public:
    struct Frame
    {
        double timeMs = 0.0; // since the link opened
        bool outbound = false;
        juce::MidiMessage message;
    };

    static constexpr int ringSize = 8192;

    FrameCapture() = default;

    /** Message thread: frames are captured only while on (the monitor is open). The rings are
        made when it is first turned on, so that an editor whose monitor stays shut never holds
        them. */
    void setEnabled (bool on);
    bool isEnabled() const noexcept { return enabled.load(); }

    /** Message thread: the link's ports were opened; times count from now. */
    void linkOpened() noexcept { origin = juce::Time::getMillisecondCounterHiRes(); }

    /** Any thread: copies the frame if the monitor is open; never waits. */
    void capture (const juce::MidiMessage& message, bool outbound);

    /** Message thread: hands every captured frame, oldest first per direction and merged by time,
        to the function. Returns how many. */
    int drain (const std::function<void (const Frame&)>& take);

    /** Message thread: frames that could not be captured since the last call. */
    int takeMissed() noexcept { return missed.exchange (0); }

    /** Wraps an output so that what is sent through it is captured too; nullptr stays nullptr. */
    std::unique_ptr<MidiOutputPort> wrapOutput (std::unique_ptr<MidiOutputPort> output);

private:
    struct Ring
    {
        juce::AbstractFifo fifo { ringSize };
        std::vector<Frame> slots; // ringSize once the monitor was first opened
        juce::SpinLock writers;
    };

    Ring inbound, outbound;
    std::atomic<bool> enabled { false };
    std::atomic<double> origin { 0.0 };
    std::atomic<int> missed { 0 };
    std::vector<Frame> batch;
};
