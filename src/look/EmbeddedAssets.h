// The pictures and typefaces compiled into the editor, read from memory on first use.
//
// Images come from the framework's image cache, so asking again is cheap and returns the same
// pixels. Their pixels are read in place (InPlacePicture); the double-size versions are decoded by
// a background thread or on first use, whichever comes first (DeferredPicture). The typefaces are
// read in place too (EmbeddedTypeface). Call these on the message thread.

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

enum class ButtonImageState
{
    normal,
    over,
    down
};

namespace EmbeddedAssets
{
// Header and page frame
juce::Image headerBar();      // 1024 x 78
juce::Image pageBackground(); // 1024 x 637

// 96 x 78, one set per page in PageIndex order; a null image for a page outside 0 to 5.
juce::Image pageButton (int page, ButtonImageState state);

juce::Image connectButtonNormal(); // 79 x 27, also the over image
juce::Image connectButtonDown();   // 79 x 27
juce::Image lampConnected();       // 35 x 18
juce::Image lampDisconnected();    // 35 x 18

// Action buttons, 76 x 38; the normal image serves as the over image too.
juce::Image storeButtonNormal();
juce::Image storeButtonDown();
juce::Image saveButtonNormal();
juce::Image saveButtonDown();
juce::Image openButtonNormal();
juce::Image openButtonDown();
juce::Image resetButtonNormal();
juce::Image resetButtonDown();

// The on/off toggle of the effects and rotary/amp pages, 36 x 42: normal reads "OFF", down "ON".
// Narrow so that the right-justified page captions beside it at (10, 16) stay clear.
juce::Image onOffButtonNormal();
juce::Image onOffButtonDown();

// Rotary/amp page
juce::Image micPositionButtonNormal(); // 93 x 24
juce::Image micPositionButtonDown();   // 93 x 24
juce::Image micGrid();                 // 307 x 307
juce::Image cabinet();                 // 74 x 52

// MicGrid marker images: 0 horn left, 1 horn right (20 x 20), 2 drum left, 3 drum right
// (14 x 14); a null image for any other index.
juce::Image micMarker (int marker);

// Contact map page
juce::Image contactMapBackground(); // 988 x 222
juce::Image contactMapStrip();      // 980 x 30

// Store dialog
juce::Image storeDialogPanel();         // 480 x 280
juce::Image storeConfirmButtonNormal(); // 96 x 38
juce::Image storeConfirmButtonDown();
juce::Image storeCancelButtonNormal();
juce::Image storeCancelButtonDown();

// Each picture is also embedded with twice the pixels each way, for the zoomed steps: drawn
// into the picture's own size, it fills every pixel of the screen at 200 % with a pixel of its
// own, and below that it is scaled down rather than the small one up.

/** The version of one of the pictures above to draw where each layout pixel covers that many
    pixels of the screen: its double-size version above 1, else the picture itself (also for
    any picture not from here). */
juce::Image sharpestFor (const juce::Image& picture, float devicePixelsPerLayoutPixel);

/** Draws one of the pictures above into the area (in layout pixels; normally its own size), from
    the version sharpest at the context's scale. */
void drawPicture (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area);

// Every embedded picture under its resource name (e.g. "pageButton3Down"), for the gallery.
struct NamedImage
{
    juce::String name;
    juce::Image image;
};

std::vector<NamedImage> allImages();

// Typefaces, created once from the embedded font data and shared. The Calibri and Lucida
// Sans Unicode faces are stood in for by Carlito and DejaVu Sans, Arial by Liberation Sans.
juce::Typeface::Ptr calibriTypeface();
juce::Typeface::Ptr calibriBoldTypeface();
juce::Typeface::Ptr lucidaTypeface();
juce::Typeface::Ptr arialTypeface();
juce::Typeface::Ptr arialBoldTypeface();
} // namespace EmbeddedAssets
