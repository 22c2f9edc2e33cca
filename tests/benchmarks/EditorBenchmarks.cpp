// What a player feels, measured on the optimised build: start-up to the first painted window
// beside an empty window application, connecting to the simulated instrument at full speed,
// a slider's edit reaching the port, the refresh after a dump, and the CPU while connected and
// untouched. Written against MainComponent's public interface, so they cover every page there is.
// They run on the message thread (the process's main thread) under an X server.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>

#include "BenchmarkSupport.h"
#include "app/MainWindow.h"
#include "editor/MainComponent.h"
#include "sim/SimulatedInstrument.h"

namespace
{
using Clock = std::chrono::steady_clock;

double millisecondsBetween (Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli> (to - from).count();
}

double percentile (std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;

    std::sort (values.begin(), values.end());
    const auto index = (size_t) std::min ((double) values.size() - 1.0, fraction * (double) (values.size() - 1) + 0.5);
    return values[index];
}

using bench::runUntil;

//==============================================================================
/** The editor in its window on stamped virtual ports, with the simulated instrument answering at
    full speed on its own thread. */
struct EditorOnScreen
{
    EditorOnScreen()
    {
        auto component = std::make_unique<MainComponent> (stamped);
        editor = component.get();
        window = std::make_unique<MainWindow> ("Tavelle Ember Editor", std::move (component), "1.02");
        runUntil ([this] { return window->isShowing(); });
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }

    ~EditorOnScreen()
    {
        window = nullptr;
        instrument = nullptr;
    }

    bool connect()
    {
        editor->getHeader().connectButton.triggerClick();
        return runUntil ([this] { return editor->getLinkState().connected; });
    }

    bool disconnect()
    {
        editor->getHeader().connectButton.triggerClick();
        return runUntil ([this] { return ! editor->getConnection().hasOpenPorts(); });
    }

    void showPage (int index)
    {
        editor->getHeader().pageButtons[(size_t) index].setToggleState (true, juce::sendNotificationSync);
    }

    VirtualMidiPorts ports;
    std::unique_ptr<SimulatedInstrument> instrument = std::make_unique<SimulatedInstrument> (ports);
    bench::StampedPorts stamped { ports };
    MainComponent* editor = nullptr;
    std::unique_ptr<MainWindow> window;
};

void findSliders (juce::Component& parent, std::vector<juce::Slider*>& sliders)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            sliders.push_back (slider);
        findSliders (*child, sliders);
    }
}
} // namespace

//==============================================================================
static void connectToInstrument (benchmark::State& state)
{
    EditorOnScreen screen;
    std::vector<double> times;

    for (auto _ : state)
    {
        const auto start = Clock::now();
        if (! screen.connect())
        {
            state.SkipWithError ("the editor did not connect");
            return;
        }
        const auto elapsed = millisecondsBetween (start, Clock::now());
        state.SetIterationTime (elapsed / 1000.0);
        times.push_back (elapsed);

        screen.instrument->waitUntilIdle();
        if (! screen.disconnect())
        {
            state.SkipWithError ("the editor did not disconnect");
            return;
        }
    }

    state.counters["median_ms"] = percentile (times, 0.5);
    state.counters["max_ms"] = percentile (times, 1.0);
}

BENCHMARK (connectToInstrument)->Iterations (10)->UseManualTime()->Unit (benchmark::kMillisecond);

//==============================================================================
static void editToFrame (benchmark::State& state)
{
    EditorOnScreen screen;
    if (! screen.connect())
    {
        state.SkipWithError ("the editor did not connect");
        return;
    }

    std::vector<double> times;
    int sliderCount = 0;

    for (auto _ : state)
    {
        for (int page = 0; page < MainComponent::numPages; ++page)
        {
            screen.showPage (page);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

            std::vector<juce::Slider*> sliders;
            findSliders (screen.editor->getPage (page), sliders);

            for (auto* slider : sliders)
            {
                if (! slider->isShowing() || ! slider->isEnabled())
                    continue;

                ++sliderCount;

                // Back and forth across the range, as a drag does.
                for (int step = 0; step < 20; ++step)
                {
                    const auto target = slider->proportionOfLengthToValue ((step % 2 == 0) ? 0.3 : 0.7);
                    const auto before = screen.stamped.framesSent.load();
                    const auto start = Clock::now();
                    slider->setValue (target, juce::sendNotificationSync);

                    if (screen.stamped.framesSent.load() != before)
                        times.push_back (millisecondsBetween (start, screen.stamped.lastFrameAt));
                }

                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            }
        }
    }

    state.counters["edits"] = (double) times.size();
    state.counters["sliders"] = (double) sliderCount / (double) state.iterations();
    state.counters["p50_us"] = percentile (times, 0.5) * 1000.0;
    state.counters["p99_us"] = percentile (times, 0.99) * 1000.0;
    state.counters["max_us"] = percentile (times, 1.0) * 1000.0;
}

BENCHMARK (editToFrame)->Iterations (5)->Unit (benchmark::kMillisecond);

//==============================================================================
static void refreshAfterDump (benchmark::State& state)
{
    EditorOnScreen screen;
    if (! screen.connect())
    {
        state.SkipWithError ("the editor did not connect");
        return;
    }

    // Every page, as after a player has been to each: pages are built when first shown.
    for (int page = 0; page < MainComponent::numPages; ++page)
        screen.editor->getPage (page);

    std::vector<double> times;

    for (auto _ : state)
    {
        const auto start = Clock::now();
        screen.editor->refreshAfterDump();
        const auto elapsed = millisecondsBetween (start, Clock::now());
        state.SetIterationTime (elapsed / 1000.0);
        times.push_back (elapsed);

        // The repaint that follows, outside the measured time.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }

    state.counters["median_ms"] = percentile (times, 0.5);
    state.counters["max_ms"] = percentile (times, 1.0);
}

BENCHMARK (refreshAfterDump)->Iterations (30)->UseManualTime()->Unit (benchmark::kMillisecond);

//==============================================================================
// The editor's CPU while connected and untouched, measured by a bench-only build of the editor
// with the simulated instrument (IdleProbeMain.cpp) on the application's own blocking event loop:
// the loop that the benchmarks above drive polls, as a test's loop does, and would measure itself.
namespace
{
/** Runs a probe and returns the tokens of its "idle ..." line, empty when it printed none. */
juce::StringArray runIdleProbe (const juce::StringArray& command)
{
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return {};

    const auto output = process.readAllProcessOutput();
    process.waitForProcessToFinish (10000);

    if (! output.contains ("idle "))
        return {};

    return juce::StringArray::fromTokens (output.fromFirstOccurrenceOf ("idle ", true, false), false);
}
} // namespace

static void idleWhileConnected (benchmark::State& state)
{
    double cpuPercent = 0.0, emptyPercent = 0.0, pings = 0.0;

    for (auto _ : state)
    {
        const auto editor = runIdleProbe ({ EMBER_IDLE_PROBE });
        const auto empty = runIdleProbe ({ EMBER_EMPTY_PROBE, "--idle" });

        if (editor.size() < 9 || editor[8] != "1" || empty.size() < 3)
        {
            state.SkipWithError ("an idle probe failed or the link was lost");
            return;
        }

        cpuPercent = editor[2].getDoubleValue();
        pings = editor[6].getDoubleValue();
        emptyPercent = empty[2].getDoubleValue();
    }

    // The editor process, the simulated instrument's thread included; and the empty window.
    state.counters["cpu_percent"] = cpuPercent;
    state.counters["empty_cpu_percent"] = emptyPercent;
    state.counters["above_empty_cpu_percent"] = cpuPercent - emptyPercent;
    state.counters["keep_alive_pings"] = pings;
}

BENCHMARK (idleWhileConnected)->Iterations (1)->Unit (benchmark::kSecond);
