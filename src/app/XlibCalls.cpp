/*
 * Loads libX11 at run time and opens X connections through the functions found in it. get fills
 * one table of function pointers on first use, and both sharedDisplay and openFor go through it,
 * giving null or an empty result when the table or the server is missing. sharedDisplay keeps one
 * connection for its callers, while openFor opens another at each call.
 */
#include <juce_gui_basics/juce_gui_basics.h>

#include "app/XlibCalls.h"

#include <dlfcn.h>

const XlibCalls* XlibCalls::get()
{
    // The initialiser runs once, so a failed load is remembered too and not tried again.
    static const XlibCalls* const instance = []() -> const XlibCalls*
    {
        // Kept open for the life of the process, as the framework keeps its own.
        auto* library = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (library == nullptr)
            return nullptr;

        static XlibCalls x;
        bool complete = true;
        const auto find = [&] (auto& function, const char* name)
        {
            // The cast takes its type from the member passed in, so nothing but the pairing below
            // ties a name to the right signature.
            function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (::dlsym (library, name));
            // One missing symbol withholds the whole table, so callers test the table and not each
            // pointer.
            complete = complete && function != nullptr;
        };

        find (x.openDisplay, "XOpenDisplay");
        find (x.closeDisplay, "XCloseDisplay");
        find (x.connectionNumber, "XConnectionNumber");
        find (x.selectInput, "XSelectInput");
        find (x.pending, "XPending");
        find (x.nextEvent, "XNextEvent");
        find (x.allocSizeHints, "XAllocSizeHints");
        find (x.getNormalHints, "XGetWMNormalHints");
        find (x.setNormalHints, "XSetWMNormalHints");
        find (x.internAtom, "XInternAtom");
        find (x.changeProperty, "XChangeProperty");
        find (x.free, "XFree");
        find (x.flush, "XFlush");
        find (x.resourceManagerString, "XResourceManagerString");
        find (x.getWindowProperty, "XGetWindowProperty");
        find (x.defaultRootWindow, "XDefaultRootWindow");
        find (x.queryPointer, "XQueryPointer");
        return complete ? &x : nullptr;
    }();

    return instance;
}

::Display* XlibCalls::sharedDisplay()
{
    // A failed open is kept as well: the result stays null until the process ends.
    static ::Display* const display = []() -> ::Display*
    {
        auto* x = get();
        return x != nullptr ? x->openDisplay (nullptr) : nullptr;
    }();

    return display;
}

XlibCalls::OwnConnection XlibCalls::openFor (juce::Component& window)
{
    auto* peer = window.getPeer();
    auto* x = get();

    if (peer == nullptr || x == nullptr)
        return {};

    auto* display = x->openDisplay (nullptr);

    if (display == nullptr)
        return {};

    // The round trip: the framework's queue is flushed and answered.
    peer->isMinimised();

    return { x, display, (::Window) reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle()) };
}
