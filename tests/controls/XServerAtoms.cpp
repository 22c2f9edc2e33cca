// A bare X server (Xvfb without a window manager) does not know the window-manager atoms
// until some client creates them, and the framework only looks them up: its first top-level
// window would then set a property with atom 0 and the server would end the process. This
// creates them before any test runs, on a connection that stays open so the server keeps them.
// A test process that starts an X server of its own (TestMain.cpp) creates them again on it.

#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>

namespace
{
struct XServerAtoms
{
    XServerAtoms()
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return;

        auto* x11 = ::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

        if (x11 == nullptr)
            return;

        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        using Flush = int (*) (void*);

        auto openDisplay = reinterpret_cast<OpenDisplay> (::dlsym (x11, "XOpenDisplay"));
        auto internAtom = reinterpret_cast<InternAtom> (::dlsym (x11, "XInternAtom"));
        auto flush = reinterpret_cast<Flush> (::dlsym (x11, "XFlush"));

        if (openDisplay == nullptr || internAtom == nullptr || flush == nullptr)
            return;

        auto* display = openDisplay (nullptr);

        if (display == nullptr)
            return;

        for (auto* name : { "WM_PROTOCOLS",
                            "WM_TAKE_FOCUS",
                            "WM_DELETE_WINDOW",
                            "_NET_WM_PING",
                            "WM_CHANGE_STATE",
                            "WM_STATE",
                            "_NET_WM_WINDOW_TYPE",
                            "_NET_WM_STATE" })
            internAtom (display, name, 0);

        flush (display);
        // The connection is left open on purpose for the life of the process.
    }
};

const XServerAtoms xServerAtoms;
} // namespace

namespace test
{
void createWindowManagerAtoms() { [[maybe_unused]] const XServerAtoms atoms; }
} // namespace test
