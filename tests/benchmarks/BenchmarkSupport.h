#pragma once

// Shared by the editor's benchmarks: running the message loop until something has happened, and
// ports that note when each frame is handed to an output.

#include <atomic>
#include <chrono>
#include <functional>

#include <juce_events/juce_events.h>

#include "device/MidiPorts.h"

namespace bench
{
/** Runs the message loop in 1 ms slices until the condition holds; false after the time-out. */
inline bool runUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    return true;
}

/** The virtual ports with every output stamped at the moment a frame is handed to it. */
class StampedPorts : public MidiPortSystem
{
public:
    explicit StampedPorts (MidiPortSystem& portsToWrap)
        : inner (portsToWrap)
    {
    }

    juce::StringArray getInputNames() override { return inner.getInputNames(); }
    juce::StringArray getOutputNames() override { return inner.getOutputNames(); }

    std::unique_ptr<MidiInputPort> openInput (int index, InputCallback onMessage) override
    {
        return inner.openInput (index, std::move (onMessage));
    }

    std::unique_ptr<MidiOutputPort> openOutput (int index) override
    {
        auto output = inner.openOutput (index);
        if (output == nullptr)
            return nullptr;
        return std::make_unique<StampedOutput> (*this, std::move (output));
    }

    std::atomic<int> framesSent { 0 };
    std::chrono::steady_clock::time_point lastFrameAt;

private:
    class StampedOutput : public MidiOutputPort
    {
    public:
        StampedOutput (StampedPorts& p, std::unique_ptr<MidiOutputPort> o)
            : owner (p)
            , inner (std::move (o))
        {
        }

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            owner.lastFrameAt = std::chrono::steady_clock::now();
            ++owner.framesSent;
            inner->sendMessageNow (message);
        }

    private:
        StampedPorts& owner;
        std::unique_ptr<MidiOutputPort> inner;
    };

    MidiPortSystem& inner;
};
} // namespace bench
