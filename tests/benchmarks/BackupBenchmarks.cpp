// Back up and restore of the whole memory against the simulated instrument at full speed, through
// the commands' entry points: the read with its progress box and the file written; the file
// read, checked, sent paced (at least 1 ms a frame) and the instrument checked afterwards. The
// boxes are answered as soon as they show. Measures; never fails.

#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchmarkSupport.h"
#include "backup/BackupFile.h"
#include "editor/MainComponent.h"
#include "sim/SimulatedInstrument.h"

namespace
{
using Clock = std::chrono::steady_clock;

using bench::runUntil;

/** Presses the first button of every message box the editor shows: "Restore", then "OK". */
class BoxPresser : private juce::Timer
{
public:
    explicit BoxPresser (MessageBoxHost& h)
        : host (h)
    {
        startTimer (1);
    }

    ~BoxPresser() override { stopTimer(); }

private:
    void timerCallback() override
    {
        auto* box = host.getCurrentMessageBox();

        // A click is delivered later: each box is pressed once.
        if (box == nullptr || ! box->isShowing() || box == pressed.getComponent())
            return;

        for (auto* child : box->getChildren())
        {
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
            {
                pressed = box;
                button->triggerClick();
                return;
            }
        }
    }

    MessageBoxHost& host;
    juce::Component::SafePointer<juce::Component> pressed;
};

struct EditorWithInstrument
{
    EditorWithInstrument()
    {
        folder.createDirectory();
        editor.addToDesktop (0);
        editor.setVisible (true);
        editor.getBackups().chooseFile = [this] (const PresetFileRequest&) { return file; };
        editor.getHeader().connectButton.triggerClick();
        connected = runUntil ([this] { return editor.getLinkState().connected; });
        instrument.waitUntilIdle();
        editor.getBackups().waitForConnectBackup();
    }

    ~EditorWithInstrument() { folder.deleteRecursively(); }

    juce::TemporaryFile temporary;
    juce::File folder { temporary.getFile() };
    juce::File file { folder.getChildFile ("Bench.syx") };
    VirtualMidiPorts ports;
    SimulatedInstrument instrument { ports };
    MainComponent editor { ports };
    bool connected = false;
};

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}
} // namespace

static void backUpWholeMemory (benchmark::State& state)
{
    EditorWithInstrument bench;

    if (! bench.connected)
    {
        state.SkipWithError ("the editor did not connect");
        return;
    }

    BoxPresser presser (bench.editor.getMessageBoxes()); // the box that says where the backup went
    std::vector<double> times;

    for (auto _ : state)
    {
        bench.file.deleteFile();
        const auto start = Clock::now();
        bench.editor.getBackups().backUpInstrument();
        const auto elapsed = millisecondsSince (start);
        state.SetIterationTime (elapsed / 1000.0);
        times.push_back (elapsed);

        if (! BackupFile::read (bench.file).isValid())
        {
            state.SkipWithError ("no backup was written");
            return;
        }
    }

    std::sort (times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["bytes"] = (double) bench.file.getSize();
}

BENCHMARK (backUpWholeMemory)->Iterations (10)->UseManualTime()->Unit (benchmark::kMillisecond);

static void restoreWholeMemory (benchmark::State& state)
{
    EditorWithInstrument bench;

    if (! bench.connected || ! BackupFile::write (bench.file, bench.instrument.getMemory()))
    {
        state.SkipWithError ("no connection or no backup");
        return;
    }

    const auto frames = BackupFile::read (bench.file).frames.size();
    std::vector<double> times;
    BoxPresser presser (bench.editor.getMessageBoxes());

    for (auto _ : state)
    {
        const auto start = Clock::now();
        bench.editor.getBackups().restoreInstrument();
        const auto elapsed = millisecondsSince (start);
        state.SetIterationTime (elapsed / 1000.0);
        times.push_back (elapsed);
    }

    std::sort (times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["frames"] = (double) frames;
}

BENCHMARK (restoreWholeMemory)->Iterations (5)->UseManualTime()->Unit (benchmark::kMillisecond);
