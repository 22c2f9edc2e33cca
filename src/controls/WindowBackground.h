#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the X server paints into our windows by itself, before the framework's own paint reaches
// them. A box is a window that is not opaque, so the framework gives it a 32-bit window, and
// without a compositor every window is drawn straight to the screen: under a window manager, a
// window with no background of its own shows its frame's black wherever the server exposes it.
// That is a new box until its first paint, and the editor under a box that has just gone until
// its repaint arrives (the next frame, or later while a flow's step holds the message thread):
// a box that gives way to another (progress, then result) flashed a black rectangle.
//
// Message thread only; each does nothing where the window has no peer or there is no X server.

/** The window's X window, and the window manager's frame around it if it has one, are filled
    with the colour (given as the framework draws it) wherever the server exposes them. */
void setWindowBackground (juce::Component& window, juce::Colour colour);

/** The window's X window is filled, wherever the server exposes it, with the window's own
    picture of the area (in the window's coordinates) as it is drawn now, and elsewhere with the
    colour. */
void setWindowBackgroundPicture (juce::Component& window, juce::Rectangle<int> area, juce::Colour elsewhere);
