/*
 * Posts each MIDI message to the message thread, stamped with the current generation. The stamp is
 * compared on arrival, so a frame queued before a stop stays dropped even when listening has
 * resumed.
 */
#include "device/MidiThreadHandOff.h"

struct MidiThreadHandOff::FrameMessage : public juce::Message
{
    FrameMessage (const juce::MidiMessage& m, int g)
        : message (m)
        , generation (g)
    {
    }

    const juce::MidiMessage message;
    const int generation;
};

MidiThreadHandOff::MidiThreadHandOff (Receiver receiverOnMessageThread)
    : receiver (std::move (receiverOnMessageThread))
{
}

void MidiThreadHandOff::handOver (const juce::MidiMessage& message)
{
    if (listening.load())
        postMessage (new FrameMessage (message, generation.load()));
}

void MidiThreadHandOff::startListening()
{
    // From 0, a start gives 1, a stop 2 and the next start 3: a frame stamped 1 no longer matches.
    ++generation;
    listening = true;
}

void MidiThreadHandOff::stopListening()
{
    listening = false;
    ++generation;
}

void MidiThreadHandOff::handleMessage (const juce::Message& message)
{
    // The cast holds because handOver() is the only place that posts to this listener.
    const auto& frame = static_cast<const FrameMessage&> (message);

    if (listening.load() && frame.generation == generation.load() && receiver != nullptr)
        receiver (frame.message);
}
