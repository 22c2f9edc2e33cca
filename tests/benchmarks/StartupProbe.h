#pragma once

// Bench-only: notes when an application's window is first painted. A one-pixel component on top
// of the window is painted last in the window's first paint pass; at that moment the probe
// prints the monotonic clock and the process's memory on stdout and quits the application.
// The start-up benchmark starts the probed programs and reads that line:
//     painted <CLOCK_MONOTONIC nanoseconds> rss_kb <VmRSS> hwm_kb <VmHWM>
// IdleMeter measures a program's own CPU on its real event loop, for the idle benchmark.

#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace startup_probe
{
inline long long monotonicNanoseconds()
{
    timespec now {};
    clock_gettime (CLOCK_MONOTONIC, &now);
    return (long long) now.tv_sec * 1000000000LL + now.tv_nsec;
}

/** A field of /proc/self/status in kB, e.g. "VmRSS". */
inline long long statusKilobytes (const char* field)
{
    const auto lines = juce::StringArray::fromLines (juce::File ("/proc/self/status").loadFileAsString());
    for (const auto& line : lines)
        if (line.startsWith (juce::String (field) + ":"))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    return -1;
}

class PaintProbe : public juce::Component, private juce::Timer
{
public:
    PaintProbe()
    {
        setInterceptsMouseClicks (false, false);
        setSize (1, 1);
        startTimer (30000); // never painted: give up
    }

    void paint (juce::Graphics&) override
    {
        if (reported)
            return;

        reported = true;
        const auto paintedAt = monotonicNanoseconds();
        std::printf ("painted %lld rss_kb %lld hwm_kb %lld\n",
                     paintedAt,
                     statusKilobytes ("VmRSS"),
                     statusKilobytes ("VmHWM"));
        std::fflush (stdout);
        juce::MessageManager::callAsync ([] { juce::JUCEApplicationBase::quit(); });
    }

private:
    void timerCallback() override
    {
        std::fprintf (stderr, "the window was never painted\n");
        juce::JUCEApplicationBase::getInstance()->setApplicationReturnValue (1);
        juce::JUCEApplicationBase::quit();
    }

    bool reported = false;
};

/** Puts the probe on top of the application's first window. */
inline std::unique_ptr<PaintProbe> attachToFirstWindow()
{
    auto probe = std::make_unique<PaintProbe>();

    if (auto* window = juce::TopLevelWindow::getTopLevelWindow (0))
        window->addAndMakeVisible (*probe);

    return probe;
}
inline double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_utime.tv_usec / 1e6 + (double) usage.ru_stime.tv_sec
           + (double) usage.ru_stime.tv_usec / 1e6;
}

/** Once started, lets the program settle for a second, then measures its CPU for ten seconds
    and hands the share of one core, in percent, to onMeasured. */
class IdleMeter : private juce::Timer
{
public:
    static constexpr int settleMs = 1000;
    static constexpr int measureMs = 10000;

    std::function<void (double percent, double seconds)> onMeasured;

    void start() { startTimer (settleMs); }

private:
    void timerCallback() override
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        stopTimer();

        if (! measuring)
        {
            measuring = true;
            startMs = now;
            startCpu = processCpuSeconds();
            startTimer (measureMs);
            return;
        }

        const auto seconds = (now - startMs) / 1000.0;
        if (onMeasured != nullptr)
            onMeasured (100.0 * (processCpuSeconds() - startCpu) / seconds, seconds);
    }

    bool measuring = false;
    double startMs = 0.0, startCpu = 0.0;
};
} // namespace startup_probe
