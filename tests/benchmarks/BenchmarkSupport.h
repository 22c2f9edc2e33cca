#pragma once

// Shared by the editor's benchmarks: running the message loop until something has happened.

#include <chrono>
#include <functional>

#include <juce_events/juce_events.h>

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
} // namespace bench
