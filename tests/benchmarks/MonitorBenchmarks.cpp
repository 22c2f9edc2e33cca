// The MIDI monitor open while 10,000 frames a second arrive from the instrument's side: how many
// frames a second it takes in, the memory it holds, and what a player's edit still costs from
// the slider's change to the frame handed to the port.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "ConnectedEditor.h"
#include "editor/MainComponent.h"
#include "monitor/MonitorWindow.h"
#include "sim/SimulatedInstrument.h"

namespace
{
using Clock = std::chrono::steady_clock;

// The second field of statm counts resident pages, so it is multiplied by the page size: 25,600
// pages of 4,096 bytes give 100 MB. If the file cannot be read, the count stays 0 and so does the
// result.
double residentMegabytes()
{
    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return (double) resident * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);
}

} // namespace

static void monitorUnderTraffic (benchmark::State& state)
{
    bench::ConnectedEditor run;
    auto* editor = run.editor;
    auto& stamped = run.stamped;
    auto& ports = run.ports;

    if (! run.connected)
    {
        state.SkipWithError ("the editor did not connect");
        return;
    }

    editor->showMidiMonitor();
    auto& monitor = editor->getMidiMonitor()->getMonitor();
    editor->getHeader().pageButtons[4].setToggleState (true, juce::sendNotificationSync);
    std::vector<juce::Slider*> sliders;
    for (auto* child : editor->getPage (4).getChildren())
        if (auto* slider = dynamic_cast<juce::Slider*> (child); slider != nullptr && slider->isEnabled())
            sliders.push_back (slider);

    const auto rssBefore = residentMegabytes();
    std::vector<double> editTimes;
    double framesPerSecond = 0.0, sent = 0.0;

    for (auto _ : state)
    {
        // The instrument's side: 10 frames every millisecond, a version table entry and a setting
        // the pages do not show, so the monitor and the link have work and the pages little.
        std::atomic<bool> running { true };
        std::atomic<int64_t> delivered { 0 };
        std::thread feeder (
            [&]
            {
                const FrameBytes entry { 0xF0, 0x7D, 0x1E, 0x37, 0x00, 0x01, 0x01, 0x04, 0xF7 };
                const FrameBytes setting { 0xF0, 0x7D, 0x1E, 0x0A, 0x00, 0x64, 0x00, 0x05, 0xF7 };
                auto next = Clock::now();
                while (running)
                {
                    for (int i = 0; i < 10; ++i)
                        ports.deliverToInput (SimulatedInstrument::inputPortName,
                                              SysexFrame::toMidiMessage (i % 2 == 0 ? entry : setting));
                    delivered += 10;
                    next += std::chrono::milliseconds (1);
                    std::this_thread::sleep_until (next);
                }
            });

        const auto takenBefore = monitor.getHistory().getTotalAdded();
        const auto start = Clock::now();

        // Meanwhile a player edits, as a drag does.
        for (int step = 0; step < 400 && ! sliders.empty(); ++step)
        {
            auto* slider = sliders[(size_t) step % sliders.size()];
            const auto before = stamped.framesSent.load();
            const auto t0 = Clock::now();
            slider->setValue (slider->proportionOfLengthToValue (step % 2 == 0 ? 0.3 : 0.7),
                              juce::sendNotificationSync);
            if (stamped.framesSent.load() != before)
                editTimes.push_back (std::chrono::duration<double, std::milli> (stamped.lastFrameAt - t0).count());
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        running = false;
        feeder.join();
        bench::runUntil ([&] { return monitor.getHistory().getTotalAdded() - takenBefore >= delivered.load(); }, 3000);
        const auto seconds = std::chrono::duration<double> (Clock::now() - start).count();
        framesPerSecond = (double) (monitor.getHistory().getTotalAdded() - takenBefore) / seconds;
        sent = (double) delivered.load() / seconds;
    }

    std::sort (editTimes.begin(), editTimes.end());
    const auto p99 = editTimes.empty() ? 0.0 : editTimes[(size_t) ((double) (editTimes.size() - 1) * 0.99)];

    state.counters["arriving_per_s"] = sent;
    state.counters["handled_per_s"] = framesPerSecond;
    state.counters["missed"] = monitor.getMissedFrames();
    state.counters["frames_kept"] = monitor.getHistory().getNumFrames();
    state.counters["rss_MB"] = residentMegabytes();
    state.counters["rss_growth_MB"] = residentMegabytes() - rssBefore;
    state.counters["edit_p99_us"] = p99 * 1000.0;
}

BENCHMARK (monitorUnderTraffic)->Iterations (3)->Unit (benchmark::kMillisecond);
