#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps a top-level window at one size under an X11 window manager: its size hints read
    minimum = maximum = that size, so the window manager neither resizes it nor offers to.

    The framework's X11 peer writes the window's size hints with a user-specified size only,
    and again each time it sets its bounds or rebuilds its backing image after a quiet spell;
    each write drops the minimum and maximum. This watches the hints on an X connection of its
    own (the framework's is not reachable) and puts the limits back after every such write.

    Lives on the message thread, for no longer than the window's peer. Does nothing where there
    is no X server. */
class FixedSizeHints
{
public:
    /** The window must be on the desktop. Writes the limits at once, before the window is shown. */
    FixedSizeHints (juce::Component& window, int width, int height);
    ~FixedSizeHints();

    /** Another size to keep, in physical pixels: written at once, so that a window manager that
        holds the window to its hints lets the window take the size asked for next. */
    void setSize (int width, int height);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FixedSizeHints)
};
