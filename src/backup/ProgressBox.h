#pragma once

// A box with a message, a progress bar and a Cancel button, in the look of the editor's message
// boxes. It runs a modal loop while the work goes on in its step, called about every millisecond
// inside that loop, and in the frames and timers the loop keeps dispatching. Message thread only.

#include <functional>

#include "controls/CustomAlertWindow.h"

class ProgressBox : private juce::Timer
{
public:
    static constexpr const char* cancelText = "Cancel";

    ProgressBox (const juce::String& title, const juce::String& message);
    ~ProgressBox() override;

    /** Calls step until it calls finish() (true) or the user cancels with the button or Escape,
        or another modal box dismisses this one (false). */
    bool run (std::function<void()> step);

    /** Ends run() with true. */
    void finish();

    /** 0 to 1; a negative value shows a bar that only moves. */
    void setProgress (double newProgress) noexcept { progress = newProgress; }

    CustomAlertWindow& getWindow() noexcept { return window; }

private:
    void timerCallback() override;

    double progress = 0.0;
    CustomAlertWindow window;
    std::function<void()> step;
    bool finished = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressBox)
};
