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

    /** nullptr where libX11 cannot be loaded. */
    static const XlibCalls* get();
};
