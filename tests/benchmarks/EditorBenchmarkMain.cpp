// The editor benchmarks run on the process's main thread, which is JUCE's message thread, with
// HOME in a temporary folder so that the editor's settings file stays out of the real home.
//
// A bare X server (Xvfb without a window manager) knows none of the window manager's atoms until
// a client creates them, and X errors end a process that is not a JUCE application (the framework
// handles them only for applications): the tests' XServerAtoms.cpp, linked in, creates the atoms,
// and main handles errors as an application does, before the first window.

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <dlfcn.h>

namespace
{
void handleXErrorsAsAnApplication()
{
    if (std::getenv ("DISPLAY") == nullptr)
        return;

    // Kept open for the life of the process: the handler lives in the library's state.
    auto* x11 = ::dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (x11 == nullptr)
        return;

    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    if (auto setHandler = reinterpret_cast<SetHandler> (::dlsym (x11, "XSetErrorHandler")))
        setHandler ([] (void*, void*) { return 0; });
}
} // namespace

int main (int argc, char** argv)
{
    juce::TemporaryFile temporary;
    const auto home = temporary.getFile();
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    handleXErrorsAsAnApplication();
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
