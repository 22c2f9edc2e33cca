#pragma once

// What the desktop says about the screen that the window's zoom depends on, read over a short
// X connection of its own: the X resources (for Xft.dpi) and the work area the window manager
// leaves free of panels. The framework reads neither.

#include <juce_gui_basics/juce_gui_basics.h>

namespace DesktopScreen
{
/** The X server's resource database text (what `xrdb -query` prints); empty without one. */
juce::String xResources();

/** The work area (_NET_WORKAREA) in physical pixels; empty when the window manager sets none. */
juce::Rectangle<int> workArea();
} // namespace DesktopScreen
