#include "app/FixedSizeHints.h"

// After the framework's headers (FixedSizeHints.h): the X11 headers define names such as None.
#include "app/XlibCalls.h"

#include <X11/Xatom.h>

struct FixedSizeHints::Connection
{
    Connection (const XlibCalls& xlib, ::Display* d, ::Window w, int width, int height)
        : x (xlib)
        , display (d)
        , window (w)
        , fixedWidth (width)
        , fixedHeight (height)
        , fd (x.connectionNumber (d))
    {
        // This connection's own interest in the window: the framework's event mask is untouched.
        x.selectInput (display, window, PropertyChangeMask);
        keepLimits();
        juce::LinuxEventLoop::registerFdCallback (fd, [this] (int) { handleEvents(); });
    }

    ~Connection()
    {
        juce::LinuxEventLoop::unregisterFdCallback (fd);
        x.closeDisplay (display);
    }

    void handleEvents()
    {
        bool hintsChanged = false;

        while (x.pending (display) > 0)
        {
            XEvent event;
            x.nextEvent (display, &event);
            hintsChanged = hintsChanged
                           || (event.type == PropertyNotify && event.xproperty.atom == XA_WM_NORMAL_HINTS
                               && event.xproperty.state == PropertyNewValue);
        }

        if (hintsChanged)
            keepLimits();
    }

    /** Adds the limits to whatever the hints hold now (the framework's position among them);
        writes nothing when they are in place, so its own write does not start another. */
    void keepLimits()
    {
        auto* hints = x.allocSizeHints();

        if (hints == nullptr)
            return;

        long supplied = 0;

        if (x.getNormalHints (display, window, hints, &supplied) == 0)
            hints->flags = 0;

        const bool inPlace = (hints->flags & (PMinSize | PMaxSize)) == (PMinSize | PMaxSize)
                             && hints->min_width == fixedWidth && hints->max_width == fixedWidth
                             && hints->min_height == fixedHeight && hints->max_height == fixedHeight;

        if (! inPlace)
        {
            hints->flags |= PMinSize | PMaxSize | USSize;
            hints->min_width = hints->max_width = hints->width = fixedWidth;
            hints->min_height = hints->max_height = hints->height = fixedHeight;
            x.setNormalHints (display, window, hints);
            x.flush (display);
        }

        x.free (hints);
    }

    const XlibCalls& x;
    ::Display* const display;
    const ::Window window;
    int fixedWidth, fixedHeight;
    const int fd;
};

FixedSizeHints::FixedSizeHints (juce::Component& window, int width, int height)
{
    // Opened after the framework's first hints have reached the server, so the limits written
    // here come after them.
    const auto own = XlibCalls::openFor (window);

    if (own.display != nullptr)
        connection = std::make_unique<Connection> (*own.x, own.display, own.window, width, height);
}

FixedSizeHints::~FixedSizeHints() = default;

void FixedSizeHints::setSize (int width, int height)
{
    if (connection == nullptr)
        return;

    connection->fixedWidth = width;
    connection->fixedHeight = height;
    connection->keepLimits();
}
