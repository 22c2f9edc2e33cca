#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Writes the window's name as task bars, docks and `wmctrl -l` read it: _NET_WM_NAME and
    _NET_WM_ICON_NAME, in UTF-8, beside the WM_NAME that the framework's X11 peer writes.

    Call it once the window is on the desktop with its title; on a connection of its own (the
    framework's is not reachable), on the message thread. Does nothing where there is no X server. */
void writeDesktopWindowName (juce::Component& window);
