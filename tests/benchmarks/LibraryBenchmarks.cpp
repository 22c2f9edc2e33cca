// The library with 10,000 preset files in the presets folder and its subfolders and 200 backups
// in the Backups folder: the first scan (how soon the first rows show, and the whole scan), the
// listing of a later opening from the index, and from Return on a row to the first frame of its
// load handed to the port.

#include <benchmark/benchmark.h>

#include <chrono>

#include "ConnectedEditor.h"
#include "backup/BackupFile.h"
#include "editor/MainComponent.h"
#include "library/LibraryWindow.h"
#include "pages/ReverbPage.h"
#include "sim/SimulatedInstrument.h"

namespace
{
using Clock = std::chrono::steady_clock;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

constexpr int presetFiles = 10000, backups = 200;

/** The folders filled: files of every kind, 100 to a folder, each with its own bytes. */
void fillFolders (const DeviceImage& memory)
{
    const auto presets = EditorSettings::getDefaultPresetFolder();

    for (int i = 0; i < presetFiles; ++i)
    {
        const auto kind = (PresetFileKind) (i % numPresetFileKinds);
        const auto length = presetKindInfo (kind).length;
        juce::MemoryBlock bytes ((size_t) length, true);
        auto* b = static_cast<uint8_t*> (bytes.getData());

        for (int k = 0; k < length; ++k)
            b[k] = kind == contactMapKind ? (uint8_t) (8 - k % 9) : (uint8_t) ((k + i) % 0x40);

        if (kind == vibratoChorusKind)
            bytes.fillWith (0);

        const auto folder = presets.getChildFile ("Set " + juce::String (i / 100));
        folder.createDirectory();
        folder.getChildFile ("Preset " + juce::String (i) + presetFileExtension (kind))
            .replaceWithData (bytes.getData(), bytes.getSize());
    }

    const auto folder = BackupService::getBackupFolder();
    folder.createDirectory();

    for (int i = 0; i < backups; ++i)
        BackupFile::write (folder.getChildFile ("Backup " + juce::String (i) + ".syx"), memory);
}
} // namespace

static void libraryAtSize (benchmark::State& state)
{
    bench::ConnectedEditor run;
    auto* editor = run.editor;
    auto& stamped = run.stamped;

    if (! run.connected)
    {
        state.SkipWithError ("the editor did not connect");
        return;
    }

    editor->getBackups().waitForConnectBackup();
    fillFolders (editor->getDeviceImage());
    editor->getHeader().pageButtons[4].setToggleState (true, juce::sendNotificationSync);
    dynamic_cast<ReverbPage&> (editor->getPage (4)).getPresetSelector().setSelectedId (1, juce::sendNotificationSync);

    double firstRowsMs = 0, firstScanMs = 0, listedMs = 0, returnP50 = 0, returnMax = 0;
    int rows = 0;

    for (auto _ : state)
    {
        editor->getSettings().getSettingsFile().getParentDirectory().getChildFile ("Library Index.txt").deleteFile();

        // The first scan: the rows show as it goes.
        auto start = Clock::now();
        editor->showLibrary();
        auto* library = &editor->getLibrary()->getLibrary();
        library->setKindFilter (-1);
        bench::runUntil ([&] { return library->getNumShown() > 0; }, 60000);
        firstRowsMs = msSince (start);
        bench::runUntil ([&] { return ! library->isScanning(); }, 120000);
        firstScanMs = msSince (start);
        rows = (int) library->getEntries().size();

        editor->closeLibrary();
        bench::runUntil ([] { return false; }, 50);

        // A later opening: every row listed from the index.
        start = Clock::now();
        editor->showLibrary();
        library = &editor->getLibrary()->getLibrary();
        library->setKindFilter (-1);
        bench::runUntil ([&] { return ! library->isScanning() && (int) library->getEntries().size() >= rows; }, 60000);
        listedMs = msSince (start);

        // Return on rows of the shown page's kind: from the key to the first frame sent.
        library->setKindFilter (reverbKind);
        std::vector<double> times;
        auto& table = library->getTable();

        for (int i = 0; i < 50 && i < library->getNumShown(); ++i)
        {
            table.selectRow (i);
            const auto before = stamped.framesSent.load();
            const auto t0 = Clock::now();
            library->getTable().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

            if (stamped.framesSent.load() == before)
                bench::runUntil ([&] { return stamped.framesSent.load() != before; }, 2000);

            if (stamped.framesSent.load() != before)
                times.push_back (std::chrono::duration<double, std::milli> (stamped.lastFrameAt - t0).count());

            bench::runUntil ([] { return false; }, 5);
        }

        // The load is sent before the key's handling returns: the time of its last frame is
        // an upper bound of its first.
        std::sort (times.begin(), times.end());
        returnP50 = times.empty() ? 0.0 : times[times.size() / 2];
        returnMax = times.empty() ? 0.0 : times.back();
        library->takeBackAudition();
        editor->closeLibrary();
    }

    state.counters["rows"] = rows;
    state.counters["first_rows_ms"] = firstRowsMs;
    state.counters["first_scan_ms"] = firstScanMs;
    state.counters["listed_from_index_ms"] = listedMs;
    state.counters["return_to_frame_p50_ms"] = returnP50;
    state.counters["return_to_frame_max_ms"] = returnMax;
}

BENCHMARK (libraryAtSize)->Iterations (1)->Unit (benchmark::kMillisecond);
