/*
 * Copies the messages going each way over the link into two bounded rings, and later merges them
 * into one list ordered by time. CapturingOutput feeds the outbound ring by standing in front of a
 * real output, and capture() fills either ring on the thread that carries the message. drain()
 * empties both into a batch before handing frames on. setEnabled (true) must come first, because
 * it makes the slots that capture() writes into.
 */
#include "device/FrameCapture.h"

#include <algorithm>

namespace
{
class CapturingOutput : public MidiOutputPort
{
public:
    CapturingOutput (std::unique_ptr<MidiOutputPort> o, FrameCapture& c)
        : output (std::move (o))
        , capture (c)
    {
    }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        // Captured first, so that an answer never shows before its question.
        capture.capture (message, true);
        output->sendMessageNow (message);
    }

private:
    std::unique_ptr<MidiOutputPort> output;
    FrameCapture& capture;
};
} // namespace

void FrameCapture::setEnabled (bool on)
{
    // Made before the flag is set: a writer that sees the flag sees the slots.
    if (on && inbound.slots.empty())
    {
        inbound.slots.resize ((size_t) ringSize);
        outbound.slots.resize ((size_t) ringSize);
        batch.reserve ((size_t) ringSize * 2);
    }

    enabled.store (on, std::memory_order_release);
}

void FrameCapture::capture (const juce::MidiMessage& message, bool isOutbound)
{
    if (! enabled.load (std::memory_order_acquire))
        return;

    auto& ring = isOutbound ? outbound : inbound;
    const juce::SpinLock::ScopedTryLockType lock (ring.writers);

    if (! lock.isLocked() || ring.fifo.getFreeSpace() < 1)
    {
        ++missed;
        return;
    }

    // The scope publishes the slot when it is destroyed at the end of the function, so drain()
    // cannot see a half-written frame.
    const auto scope = ring.fifo.write (1);
    auto& slot = ring.slots[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
    slot.timeMs = juce::Time::getMillisecondCounterHiRes() - origin.load();
    slot.outbound = isOutbound;
    slot.message = message;
}

int FrameCapture::drain (const std::function<void (const Frame&)>& take)
{
    batch.clear();

    for (auto* ring : { &inbound, &outbound })
    {
        const auto scope = ring->fifo.read (ring->fifo.getNumReady());
        scope.forEach ([&] (int index) { batch.push_back (std::move (ring->slots[(size_t) index])); });
    }

    // Frames with equal times keep their batch order: each direction stays in sequence, and
    // inbound goes before outbound.
    std::stable_sort (batch.begin(), batch.end(), [] (const Frame& a, const Frame& b) { return a.timeMs < b.timeMs; });

    for (const auto& frame : batch)
        take (frame);

    return (int) batch.size();
}

std::unique_ptr<MidiOutputPort> FrameCapture::wrapOutput (std::unique_ptr<MidiOutputPort> output)
{
    if (output == nullptr)
        return nullptr;

    return std::make_unique<CapturingOutput> (std::move (output), *this);
}
