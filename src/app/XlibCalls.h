#pragma once

// The few Xlib calls that the window's own X connections use (size limits, the window's name
// for the desktop). Include it after the framework's headers: the X11 headers define names such
// as None and Bool.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

/** Looked up at run time as the framework does, so the editor links against no X library and
    starts where there is none. */
struct XlibCalls
{
    decltype (&::XOpenDisplay) openDisplay = nullptr;
    decltype (&::XCloseDisplay) closeDisplay = nullptr;
    decltype (&::XConnectionNumber) connectionNumber = nullptr;
    decltype (&::XSelectInput) selectInput = nullptr;
    decltype (&::XPending) pending = nullptr;
    decltype (&::XNextEvent) nextEvent = nullptr;
    decltype (&::XAllocSizeHints) allocSizeHints = nullptr;
    decltype (&::XGetWMNormalHints) getNormalHints = nullptr;
    decltype (&::XSetWMNormalHints) setNormalHints = nullptr;
    decltype (&::XInternAtom) internAtom = nullptr;
    decltype (&::XChangeProperty) changeProperty = nullptr;
    decltype (&::XFree) free = nullptr;
    decltype (&::XFlush) flush = nullptr;
    decltype (&::XResourceManagerString) resourceManagerString = nullptr;
    decltype (&::XGetWindowProperty) getWindowProperty = nullptr;
    decltype (&::XDefaultRootWindow) defaultRootWindow = nullptr;
    decltype (&::XQueryPointer) queryPointer = nullptr;

    /** nullptr where libX11 cannot be loaded. */
    static const XlibCalls* get();

    /** A connection of its own to the server that shows a window, and the window there. */
    struct OwnConnection
    {
        const XlibCalls* x = nullptr;
        ::Display* display = nullptr; // null where there is no peer, no libX11 or no server
        ::Window window = 0;
    };

    /** Opens a connection for the window's peer, after a round trip on the framework's own
        connection, so that what the framework has queued for the window (the window itself, its
        first hints) reaches the server before anything written on the new one. The caller closes
        it. */
    static OwnConnection openFor (juce::Component& window);

    /** One connection for short reads and writes (the desktop's scale and work area, a window's
        name), opened on first use and kept for the life of the process, as the framework keeps
        its own: each connection costs a handshake with the server at start-up. Never closed by
        its users; nullptr where there is no library or no server. Message thread. */
    static ::Display* sharedDisplay();
};
