#pragma once

// Embedded pictures whose pixels are read in place, with nothing decoded.
//
// The picture generator stores each picture at its own size as the very pixels the framework
// holds in memory (a pixels file). Opening one costs nothing, and the first paint reads the rows
// straight from the program's data: no decoding and no copy on the way to the screen, which on a
// machine with few cores is most of what the pictures cost at start-up. The generator runs on the
// machine that builds the editor, so the layout is that machine's.

#include <juce_graphics/juce_graphics.h>

namespace InPlacePicture
{
/** A pixels file: "EPIX", then the width, the height and the bytes per pixel (3 for RGB, 4 for
    premultiplied ARGB) as little-endian 32-bit numbers, then the rows top to bottom, each
    exactly width times bytes per pixel long, in the framework's in-memory pixel layout. */
constexpr size_t headerSize = 16;

/** The pixels file of an RGB or ARGB image; empty for any other format. */
juce::MemoryBlock encode (const juce::Image& image);

/** A picture over a pixels file that outlives it (compiled-in data); a null image when the data is
    not a whole pixels file. The first write to the picture works on a copy of its own. Any
    thread. */
juce::Image fromPixels (const void* data, size_t size);
} // namespace InPlacePicture
