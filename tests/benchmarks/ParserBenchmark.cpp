// Parser throughput on the simulated instrument's complete dump, frame by frame.

#include <benchmark/benchmark.h>

#include "device/DeviceParser.h"
#include "sim/InstrumentFrames.h"

static void parseRecordedDump (benchmark::State& state)
{
    // Built once, ahead of the timed loop, so that making the frames is not part of the
    // measurement.
    const auto frames = InstrumentFrames::dump (createSimulatedMemory(), createSimulatedVersionTable());

    DeviceImage image;
    SelectionIndices selection;
    // The image is set up once and reused, so from the second pass on the parser writes over an
    // image that has already taken in the dump.
    initialiseDeviceImage (image, selection);

    int64_t bytes = 0;
    for (auto& frame : frames)
        bytes += (int64_t) frame.size();

    for (auto _ : state)
    {
        for (auto& frame : frames)
        {
            auto result = parseDeviceMessage (frame.data(), (int) frame.size(), image);
            // Makes the result count as used, so the optimiser cannot drop the parsing.
            benchmark::DoNotOptimize (result);
        }
    }

    // Totals over the whole run, from which the library works out rates: 50 passes over 100 frames
    // would count as 5,000 items.
    state.SetItemsProcessed (state.iterations() * (int64_t) frames.size());
    state.SetBytesProcessed (state.iterations() * bytes);
    state.counters["frames_per_dump"] = (double) frames.size();
}

BENCHMARK (parseRecordedDump);

static void parseJunk (benchmark::State& state)
{
    // All kinds go into one list, so the figure is an average over the mix, weighted by how many
    // frames each kind supplies.
    std::vector<FrameBytes> frames;
    for (auto kind : { JunkKind::otherMaker,
                       JunkKind::unknownCommand,
                       JunkKind::addressOutOfBounds,
                       JunkKind::shortFrame,
                       JunkKind::overlongFrame,
                       JunkKind::nonSysex })
        for (auto& frame : InstrumentFrames::junk (kind))
            frames.push_back (frame);

    DeviceImage image;

    for (auto _ : state)
        for (auto& frame : frames)
            benchmark::DoNotOptimize (parseDeviceMessage (frame.data(), (int) frame.size(), image));

    state.SetItemsProcessed (state.iterations() * (int64_t) frames.size());
}

BENCHMARK (parseJunk);
