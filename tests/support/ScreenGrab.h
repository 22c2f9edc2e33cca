#pragma once

// What the X server shows of a window, read back over a connection of the test's own, with
// libX11 loaded at run time as the framework loads it.

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace test
{
/** The pixels of the window's area as the screen shows them (opaque RGB), or an invalid image
    when the display or the window cannot be read. */
juce::Image grabWindow (const juce::String& displayName, unsigned long window, int width, int height);

/** Asks the window to close as a window manager does on Alt+F4 (WM_DELETE_WINDOW); false when
    the display cannot be reached. */
bool askWindowToClose (const juce::String& displayName, unsigned long window);

/** Pixels that are black or nearly so: what an area that nothing painted shows. */
inline int countBlackPixels (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int black = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            if (std::max ({ c.getRed(), c.getGreen(), c.getBlue() }) <= 8)
                ++black;
        }

    return black;
}
} // namespace test
