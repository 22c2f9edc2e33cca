#pragma once

// The one place where MIDI input crosses from the MIDI input thread to the message thread.
//
// Thread contract:
//  - handOver() is called on the MIDI input thread (the port's callback). It copies the
//    complete message and posts it; it touches nothing else.
//  - Everything else, including the receiver callback, runs on the message thread.
//  - stopListening() makes every frame that is still queued be dropped on arrival, so a
//    closed link never acts on a late frame. startListening() opens a new generation.
//
// Nothing here parses or stores: the receiver does that on the message thread, so the device
// image is only ever touched by one thread.

#include <atomic>
#include <functional>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

class MidiThreadHandOff : private juce::MessageListener
{
public:
    using Receiver = std::function<void (const juce::MidiMessage&)>;

    explicit MidiThreadHandOff (Receiver receiverOnMessageThread);

    /** MIDI input thread: hands one complete message over to the message thread. */
    void handOver (const juce::MidiMessage& message);

    /** Message thread: frames handed over from now on are delivered. Returns the new generation. */
    void startListening();

    /** Message thread: frames still queued, and any handed over later, are dropped. */
    void stopListening();

    bool isListening() const noexcept { return listening.load(); }

private:
    struct FrameMessage;

    void handleMessage (const juce::Message&) override;

    Receiver receiver;
    std::atomic<int> generation { 0 };
    std::atomic<bool> listening { false };
};
