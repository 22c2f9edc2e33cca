// Start-up: from starting the process to its first painted window, for the editor and for the
// empty window application in turns, each built with the same flags; and the memory of each at
// that moment. The programs are the bench-only builds with the paint probe (StartupProbe.h).

#include <benchmark/benchmark.h>

#include <algorithm>

#include "StartupProbe.h"

namespace
{
struct StartupSample
{
    bool ok = false;
    double milliseconds = 0.0;
    double rssMegabytes = 0.0;
    double peakMegabytes = 0.0;
};

StartupSample startAndWaitForPaint (const char* program)
{
    StartupSample sample;
    juce::ChildProcess process;

    const auto startedAt = startup_probe::monotonicNanoseconds();
    if (! process.start (juce::StringArray { program }, juce::ChildProcess::wantStdOut))
        return sample;

    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (10000);

    auto tokens = juce::StringArray::fromTokens (output.fromFirstOccurrenceOf ("painted ", true, false), false);
    if (tokens.size() < 6 || tokens[0] != "painted")
        return sample;

    sample.ok = true;
    sample.milliseconds = (double) (tokens[1].getLargeIntValue() - startedAt) / 1e6;
    sample.rssMegabytes = (double) tokens[3].getLargeIntValue() / 1024.0;
    sample.peakMegabytes = (double) tokens[5].getLargeIntValue() / 1024.0;
    return sample;
}

double median (std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

static void startupToFirstPaint (benchmark::State& state)
{
    std::vector<double> editorTimes, emptyTimes, editorRss, emptyRss, editorPeak, emptyPeak;

    // One warm-up run of each, so both start from a warm file cache.
    startAndWaitForPaint (EMBER_EDITOR_PROBE);
    startAndWaitForPaint (EMBER_EMPTY_PROBE);

    for (auto _ : state)
    {
        const auto editor = startAndWaitForPaint (EMBER_EDITOR_PROBE);
        const auto empty = startAndWaitForPaint (EMBER_EMPTY_PROBE);

        if (! editor.ok || ! empty.ok)
        {
            state.SkipWithError ("a program did not report its first paint");
            return;
        }

        state.SetIterationTime (editor.milliseconds / 1000.0);
        editorTimes.push_back (editor.milliseconds);
        emptyTimes.push_back (empty.milliseconds);
        editorRss.push_back (editor.rssMegabytes);
        emptyRss.push_back (empty.rssMegabytes);
        editorPeak.push_back (editor.peakMegabytes);
        emptyPeak.push_back (empty.peakMegabytes);
    }

    state.counters["editor_ms"] = median (editorTimes);
    state.counters["empty_ms"] = median (emptyTimes);
    state.counters["ratio"] = median (editorTimes) / median (emptyTimes);
    state.counters["editor_rss_MB"] = median (editorRss);
    state.counters["empty_rss_MB"] = median (emptyRss);
    state.counters["extra_rss_MB"] = median (editorRss) - median (emptyRss);
    state.counters["editor_peak_MB"] = median (editorPeak);
    state.counters["empty_peak_MB"] = median (emptyPeak);
}

BENCHMARK (startupToFirstPaint)->Iterations (15)->UseManualTime()->Unit (benchmark::kMillisecond);
