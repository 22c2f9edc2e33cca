// Bench-only build of the empty window application: with no argument it reports its first paint
// (StartupProbe.h); with --idle it measures its CPU while idle and prints
//     idle cpu_percent <percent of one core> seconds <wall>

#include "EmptyApplication.h"
#include "StartupProbe.h"

class ProbedEmptyApplication : public EmptyApplication
{
public:
    void initialise (const juce::String& commandLine) override
    {
        EmptyApplication::initialise (commandLine);

        if (! commandLine.contains ("--idle"))
        {
            probe = startup_probe::attachToFirstWindow();
            return;
        }

        meter.onMeasured = [] (double percent, double seconds)
        {
            std::printf ("idle cpu_percent %.4f seconds %.3f\n", percent, seconds);
            std::fflush (stdout);
            quit();
        };
        meter.start();
    }

    void shutdown() override
    {
        probe = nullptr;
        EmptyApplication::shutdown();
    }

private:
    std::unique_ptr<startup_probe::PaintProbe> probe;
    startup_probe::IdleMeter meter;
};

START_JUCE_APPLICATION (ProbedEmptyApplication)
