#include "app/FixedSizeHints.h"

#include <dlfcn.h>

// After the framework's headers: the X11 headers define names such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
/** The few Xlib calls used here, looked up at run time as the framework does, so the editor
    links against no X library and starts where there is none. */
struct Xlib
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
    decltype (&::XFree) free = nullptr;
    decltype (&::XFlush) flush = nullptr;

    static const Xlib* get()
    {
        static const Xlib* const instance = []() -> const Xlib*
        {
            // Kept open for the life of the process, as the framework keeps its own.
            auto* library = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

            if (library == nullptr)
                return nullptr;

            static Xlib x;
            bool complete = true;
            const auto find = [&] (auto& function, const char* name)
            {
                function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (::dlsym (library, name));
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
            find (x.free, "XFree");
            find (x.flush, "XFlush");
            return complete ? &x : nullptr;
        }();

        return instance;
    }
};
} // namespace

struct FixedSizeHints::Connection
{
    Connection (const Xlib& xlib, ::Display* d, ::Window w, int width, int height)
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

    const Xlib& x;
    ::Display* const display;
    const ::Window window;
    const int fixedWidth, fixedHeight;
    const int fd;
};

FixedSizeHints::FixedSizeHints (juce::Component& window, int width, int height)
{
    auto* peer = window.getPeer();
    auto* x = Xlib::get();

    if (peer == nullptr || x == nullptr)
        return;

    auto* display = x->openDisplay (nullptr);

    if (display == nullptr)
        return;

    // A round trip on the framework's connection: the hints it has queued reach the server
    // before the limits written here.
    peer->isMinimised();

    connection =
        std::make_unique<Connection> (*x,
                                      display,
                                      (::Window) reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle()),
                                      width,
                                      height);
}

FixedSizeHints::~FixedSizeHints() = default;
