#pragma once

// One mouse event as the windowing system delivers it: through the peer of the target's window,
// at the target's point in that window's coordinates (times the desktop's zoom), with the
// modifier keys the framework reads while it handles the event.

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace test
{
/** False, with a test failure, when the target's window is not on the desktop. */
inline bool
    mouseThroughPeer (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods, juce::int64 timeMs)
{
    auto* window = target.getTopLevelComponent();
    auto* peer = window->getPeer();

    if (peer == nullptr)
    {
        ADD_FAILURE() << "the window is not on the desktop";
        return false;
    }

    juce::ModifierKeys::currentModifiers = mods;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                            window->getLocalPoint (&target, local)
                                * juce::Desktop::getInstance().getGlobalScaleFactor(),
                            mods,
                            juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation,
                            timeMs);
    return true;
}

/** Clicks of the left button at a point of the target, through its window's peer: the first far
    from any earlier click (no double-click with it), the others 40 ms apart (a double-click for
    two). `clock` is the caller's event time, moved on by each press and release. */
inline void clicksThroughPeer (juce::Component& target, juce::Point<float> local, int clicks, juce::int64& clock)
{
    for (int i = 0; i < clicks; ++i)
    {
        clock += i == 0 ? 2000 : 40;
        mouseThroughPeer (target, local, juce::ModifierKeys::leftButtonModifier, clock);
        clock += 20;
        mouseThroughPeer (target, local, {}, clock);
    }
}
} // namespace test
