// The editor benchmarks run on the process's main thread, which is JUCE's message thread, with
// HOME in a temporary folder so that the editor's settings file stays out of the real home.
//
// A bare X server (Xvfb without a window manager) knows none of the window manager's atoms until
// a client creates them, and X errors end a process that is not a JUCE application (the framework
// handles them only for applications): the benchmarks create the atoms and handle errors as an
// application does, before the first window.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <dlfcn.h>

namespace
{
void prepareXServer()
{
    if (std::getenv ("DISPLAY") == nullptr)
        return;

    // Kept open for the life of the process: the atoms live as long as a connection that made
    // them, and the error handler in the library's state.
    auto* x11 = ::dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (x11 == nullptr)
        return;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    using Flush = int (*) (void*);
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    auto openDisplay = reinterpret_cast<OpenDisplay> (::dlsym (x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom> (::dlsym (x11, "XInternAtom"));
    auto flush = reinterpret_cast<Flush> (::dlsym (x11, "XFlush"));
    auto setHandler = reinterpret_cast<SetHandler> (::dlsym (x11, "XSetErrorHandler"));

    if (setHandler != nullptr)
        setHandler ([] (void*, void*) { return 0; });

    if (openDisplay == nullptr || internAtom == nullptr || flush == nullptr)
        return;

    if (auto* display = openDisplay (nullptr))
    {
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
    }
}
} // namespace

int main (int argc, char** argv)
{
    juce::TemporaryFile temporary;
    const auto home = temporary.getFile();
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    prepareXServer();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        benchmark::RunSpecifiedBenchmarks();
    }

    benchmark::Shutdown();
    home.deleteRecursively();
    return 0;
}
