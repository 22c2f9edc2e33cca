#pragma once

// Embedded pictures whose pixels are decoded away from the start-up path.
//
// The editor asks for every picture while it builds its components, long before the first paint
// needs any pixels. A deferred picture has its size and pixel format from the PNG header at once;
// its pixels are decoded by a background thread meanwhile (while the window is created and
// mapped), or on the spot by whichever thread first reads or draws them, if that comes first.
// Once decoded it is the very image the framework's PNG reader makes from the same data.

#include <juce_graphics/juce_graphics.h>

namespace DeferredPicture
{
/** A picture over PNG data that outlives it (compiled-in data); a null image when the data is
    not a PNG whose header this can read. Any thread. */
juce::Image fromPng (const void* data, size_t size);
} // namespace DeferredPicture
