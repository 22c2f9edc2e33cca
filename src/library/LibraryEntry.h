#pragma once

// What the library lists: one row per preset file and per preset inside a backup, and how a file
// is read into such rows and checked. Pure functions on files and frames; any thread (the scan
// runs them on its own thread, a load on the message thread).

#include <optional>
#include <vector>

#include "device/DeviceProtocol.h"
#include "device/PresetKinds.h"

struct LibraryEntry
{
    juce::File file;
    juce::String name;

    /** The kind of preset; -1 for a backup that could not be read (a damaged row of its own). */
    int kind = -1;

    /** In a backup or an exported .syx: the custom preset of the kind it was (0 or 1). */
    int preset = 0;
    bool inBackup = false;

    /** "Presets/Organs" for a file, "Backup 2024-05-01 14-30" for a backup's preset. */
    juce::String where;

    /** The file as it was read: a file that differs now is read again before it is loaded. */
    juce::Time modified;
    juce::int64 size = 0;

    /** Why the file cannot be loaded; empty when it can. */
    juce::String problem;

    bool isDamaged() const noexcept { return problem.isNotEmpty(); }

    /** The same preset of the same file. */
    bool samePlaceAs (const LibraryEntry& other) const noexcept
    {
        return file == other.file && preset == other.preset && kind == other.kind;
    }
};

namespace LibraryFiles
{
/** The rows of one file: a preset file gives one, a .syx (a backup, or an export of one preset)
    one per custom preset it holds whole, and one damaged row when it cannot be read. `where`
    names the folder it is in, as the row shows it. Nothing for a file of another kind. */
std::vector<LibraryEntry> read (const juce::File& file, const juce::String& where);

/** The record bytes and name the entry loads, read afresh from its file and checked as a scan
    checks it; the problem when they cannot be loaded. */
struct Loadable
{
    juce::MemoryBlock bytes;
    juce::String name;
    juce::String problem;
};

Loadable readForLoading (const LibraryEntry& entry);

/** The frames that load the preset (its name, then its record), as Export writes them. */
std::vector<FrameBytes>
    exportFrames (PresetFileKind kind, int preset, const juce::String& name, const juce::MemoryBlock& bytes);

/** Writes them to the file (replacing it); false when that fails. */
bool writeExport (const juce::File& file, const std::vector<FrameBytes>& frames);

/** A .syx that holds one preset's name and record and nothing else (an export): that preset. */
std::optional<LibraryEntry> singlePresetOf (const juce::File& syx);
} // namespace LibraryFiles
