#include "controls/WindowBackground.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace
{
/** libX11 looked up at run time, as the framework loads it, and one connection of its own kept
    for the life of the process (opened on first use). */
struct BackgroundCalls
{
    decltype (&::XSetWindowBackground) setBackground = nullptr;
    decltype (&::XSetWindowBackgroundPixmap) setBackgroundPixmap = nullptr;
    decltype (&::XGetWindowAttributes) getAttributes = nullptr;
    decltype (&::XCreatePixmap) createPixmap = nullptr;
    decltype (&::XFreePixmap) freePixmap = nullptr;
    decltype (&::XCreateGC) createGC = nullptr;
    decltype (&::XFreeGC) freeGC = nullptr;
    decltype (&::XSetForeground) setForeground = nullptr;
    decltype (&::XFillRectangle) fillRectangle = nullptr;
    decltype (&::XCreateImage) createImage = nullptr;
    decltype (&::XPutImage) putImage = nullptr;
    decltype (&::XQueryTree) queryTree = nullptr;
    decltype (&::XFree) free = nullptr;
    decltype (&::XSync) sync = nullptr;
    ::Display* display = nullptr;

    static const BackgroundCalls* get()
    {
        static const BackgroundCalls* const instance = []() -> const BackgroundCalls*
        {
            auto* library = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

            if (library == nullptr)
                return nullptr;

            static BackgroundCalls calls;
            bool complete = true;
            const auto find = [&] (auto& function, const char* name)
            {
                function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (::dlsym (library, name));
                complete = complete && function != nullptr;
            };

            decltype (&::XOpenDisplay) openDisplay = nullptr;
            find (openDisplay, "XOpenDisplay");
            find (calls.setBackground, "XSetWindowBackground");
            find (calls.setBackgroundPixmap, "XSetWindowBackgroundPixmap");
            find (calls.getAttributes, "XGetWindowAttributes");
            find (calls.createPixmap, "XCreatePixmap");
            find (calls.freePixmap, "XFreePixmap");
            find (calls.createGC, "XCreateGC");
            find (calls.freeGC, "XFreeGC");
            find (calls.setForeground, "XSetForeground");
            find (calls.fillRectangle, "XFillRectangle");
            find (calls.createImage, "XCreateImage");
            find (calls.putImage, "XPutImage");
            find (calls.queryTree, "XQueryTree");
            find (calls.free, "XFree");
            find (calls.sync, "XSync");

            if (! complete)
                return nullptr;

            calls.display = openDisplay (nullptr);
            return calls.display != nullptr ? &calls : nullptr;
        }();

        return instance;
    }
};

/** The window's X window on this connection, once the framework's connection has sent what it
    queued for it (a round trip there): the window exists on the server before it is named here. */
::Window windowOf (juce::ComponentPeer& peer)
{
    peer.isMinimised();
    return (::Window) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle());
}

unsigned long pixelOf (juce::Colour colour) { return (unsigned long) colour.getPixelARGB().getNativeARGB(); }
} // namespace

void setWindowBackground (juce::Component& window, juce::Colour colour)
{
    auto* peer = window.getPeer();
    const auto* x = BackgroundCalls::get();

    if (peer == nullptr || x == nullptr)
        return;

    const auto handle = windowOf (*peer);
    x->setBackground (x->display, handle, pixelOf (colour));

    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (x->queryTree (x->display, handle, &root, &parent, &children, &count) != 0)
    {
        if (children != nullptr)
            x->free (children);

        if (parent != 0 && parent != root)
            x->setBackground (x->display, parent, pixelOf (colour));
    }

    // Answered before the framework's next request (the map, the unmap) leaves its connection.
    x->sync (x->display, False);
}

void setWindowBackgroundPicture (juce::Component& window, juce::Rectangle<int> area, juce::Colour elsewhere)
{
    auto* peer = window.getPeer();
    const auto* x = BackgroundCalls::get();
    area = area.getIntersection (window.getLocalBounds());

    if (peer == nullptr || x == nullptr || area.isEmpty())
        return;

    const auto handle = windowOf (*peer);
    XWindowAttributes attributes {};

    if (x->getAttributes (x->display, handle, &attributes) == 0 || attributes.width <= 0 || attributes.height <= 0
        || (attributes.depth != 24 && attributes.depth != 32) || window.getWidth() <= 0)
        return;

    // The window's pixels per unit of its own coordinates: the zoom and the desktop's scale.
    const auto scale = (double) attributes.width / (double) window.getWidth();
    const auto picture =
        window.createComponentSnapshot (area, true, (float) scale).convertedToFormat (juce::Image::ARGB);
    const auto at = (area.getTopLeft().toDouble() * scale).roundToInt();

    auto pixmap = x->createPixmap (x->display,
                                   handle,
                                   (unsigned) attributes.width,
                                   (unsigned) attributes.height,
                                   (unsigned) attributes.depth);
    auto gc = x->createGC (x->display, pixmap, 0, nullptr);
    x->setForeground (x->display, gc, pixelOf (elsewhere));
    x->fillRectangle (x->display, pixmap, gc, 0, 0, (unsigned) attributes.width, (unsigned) attributes.height);

    // 32 bits a pixel, as the server lays out a 24- or 32-bit true-colour window: the framework's
    // own layout on this machine.
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
    std::vector<char> rows ((size_t) (picture.getWidth() * picture.getHeight() * 4));

    for (int y = 0; y < picture.getHeight(); ++y)
        std::memcpy (rows.data() + (size_t) (y * picture.getWidth() * 4),
                     pixels.getLinePointer (y),
                     (size_t) picture.getWidth() * 4);

    if (auto* image = x->createImage (x->display,
                                      attributes.visual,
                                      (unsigned) attributes.depth,
                                      ZPixmap,
                                      0,
                                      rows.data(),
                                      (unsigned) picture.getWidth(),
                                      (unsigned) picture.getHeight(),
                                      32,
                                      picture.getWidth() * 4))
    {
        x->putImage (x->display,
                     pixmap,
                     gc,
                     image,
                     0,
                     0,
                     at.x,
                     at.y,
                     (unsigned) picture.getWidth(),
                     (unsigned) picture.getHeight());

        // The rows are ours: the image must not free them.
        image->data = nullptr;
        image->f.destroy_image (image);
    }

    x->setBackgroundPixmap (x->display, handle, pixmap);
    x->freeGC (x->display, gc);
    x->freePixmap (x->display, pixmap); // the window keeps it as long as it needs it

    x->sync (x->display, False);
}
