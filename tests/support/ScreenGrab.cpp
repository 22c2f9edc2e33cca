// Kept apart from the tests: the X headers define names (KeyPress, None...) that clash with the
// framework's.

#include "support/ScreenGrab.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace test
{
// Opens a connection of its own, copies the area with XGetImage and converts it row by row. Each
// early return gives an invalid image.
juce::Image grabWindow (const juce::String& displayName, unsigned long window, int width, int height)
{
    // Tried once, on the first call, and the handle is kept; a failed load is remembered as null
    // and not tried again.
    static auto* x11 = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (x11 == nullptr)
        return {};

    using OpenDisplay = Display* (*) (const char*);
    using GetImage = XImage* (*) (Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int);
    using CloseDisplay = int (*) (Display*);

    auto openDisplay = reinterpret_cast<OpenDisplay> (::dlsym (x11, "XOpenDisplay"));
    auto getImage = reinterpret_cast<GetImage> (::dlsym (x11, "XGetImage"));
    auto closeDisplay = reinterpret_cast<CloseDisplay> (::dlsym (x11, "XCloseDisplay"));

    if (openDisplay == nullptr || getImage == nullptr || closeDisplay == nullptr)
        return {};

    auto* display = openDisplay (displayName.toRawUTF8());

    if (display == nullptr)
        return {};

    juce::Image result;

    if (auto* shown =
            getImage (display, (Drawable) window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap))
    {
        // The loop reads one uint32_t per pixel, so at another pixel size nothing is converted and
        // the result stays invalid.
        if (shown->bits_per_pixel == 32)
        {
            result = juce::Image (juce::Image::RGB, width, height, false);
            juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < height; ++y)
            {
                // Rows start bytes_per_line apart, which may be more than width times 4. The top
                // byte of a pixel is forced to FF below: 0x00123456 becomes 0xFF123456, opaque.
                const auto* line = reinterpret_cast<const uint32_t*> (shown->data + y * shown->bytes_per_line);

                for (int x = 0; x < width; ++x)
                    pixels.setPixelColour (x, y, juce::Colour ((juce::uint32) (line[x] | 0xFF000000u)));
            }
        }

        // XDestroyImage is a macro for this call, so no symbol has to be looked up. It frees the
        // pixel data too.
        shown->f.destroy_image (shown);
    }

    closeDisplay (display);
    return result;
}

bool askWindowToClose (const juce::String& displayName, unsigned long window)
{
    static auto* x11 = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (x11 == nullptr)
        return false;

    using OpenDisplay = Display* (*) (const char*);
    using InternAtom = Atom (*) (Display*, const char*, int);
    using SendEvent = int (*) (Display*, Window, int, long, XEvent*);
    using CloseDisplay = int (*) (Display*);

    auto openDisplay = reinterpret_cast<OpenDisplay> (::dlsym (x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom> (::dlsym (x11, "XInternAtom"));
    auto sendEvent = reinterpret_cast<SendEvent> (::dlsym (x11, "XSendEvent"));
    auto closeDisplay = reinterpret_cast<CloseDisplay> (::dlsym (x11, "XCloseDisplay"));

    if (openDisplay == nullptr || internAtom == nullptr || sendEvent == nullptr || closeDisplay == nullptr)
        return false;

    // A null name makes XOpenDisplay take the display from the DISPLAY variable.
    auto* display = openDisplay (displayName.isEmpty() ? nullptr : displayName.toRawUTF8());

    if (display == nullptr)
        return false;

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = (Window) window;
    // False lets XInternAtom create the atom when it does not exist yet.
    event.xclient.message_type = internAtom (display, "WM_PROTOCOLS", False);
    // Format 32 means that the data is read as the longs in data.l: the protocol first, then the
    // time.
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) internAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;

    // With no event mask the event goes to the client that created the window. Nonzero says that
    // the event could be encoded, not that the window has closed.
    const auto sent = sendEvent (display, (Window) window, False, NoEventMask, &event) != 0;
    closeDisplay (display); // flushes
    return sent;
}

} // namespace test
