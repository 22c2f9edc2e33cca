/*
 * Turns preset files and .syx backups into rows of the library, and rows back into bytes to load
 * or frames to export. A preset file gives one row, checked by its length and a trial load; a
 * backup is applied to an empty image and gives a row for each custom preset it holds whole. Rows
 * carry no preset bytes, so loading reads the file again. A file of a known type that cannot be
 * used still gives a row, with its problem as text. No state is shared: the image is local to each
 * call.
 */
#include "library/LibraryEntry.h"

#include <set>

#include "backup/BackupFile.h"
#include "device/PresetFileFormat.h"
#include "library/LibraryKinds.h"

namespace
{
const char* const notReadText = "The file could not be read";

/** The custom presets the frames hold whole (every frame of the record), with the names they give
    them; the image is the frames applied to an empty one. */
std::vector<LibraryEntry> presetsIn (const std::vector<FrameBytes>& frames, DeviceImage& image)
{
    // Every frame goes in before the first record is looked for, so it does not matter where in
    // the file a record's parts and its name lie.
    for (const auto& frame : frames)
        BackupFile::applyToImage (frame, image);

    const std::set<FrameBytes> held (frames.begin(), frames.end());
    std::vector<LibraryEntry> found;

    for (int k = 0; k < numPresetFileKinds; ++k)
    {
        const auto kind = (PresetFileKind) k;

        for (int preset = 0; preset < LibraryKinds::customSlotsOf (kind); ++preset)
        {
            const PresetSlot slot { kind, preset };
            const auto record = presetRecordFrames (image, slot);

            // The record's frames are built again from the image and looked up byte for byte. If
            // one is missing from the file, the image holds only part of the preset and the slot
            // is passed over.
            if (! std::all_of (record.begin(), record.end(), [&] (const FrameBytes& f) { return held.count (f) > 0; }))
                continue;

            LibraryEntry entry;
            entry.kind = k;
            entry.preset = preset;
            entry.inBackup = true;
            entry.name = presetNamesOf (image, kind)[nameIndexOf (slot)];
            found.push_back (entry);
        }
    }

    return found;
}

/** Checks a preset file's bytes as the instrument would take them; the problem, or empty. */
juce::String checkPresetBytes (PresetFileKind kind, const juce::MemoryBlock& bytes, juce::int64 fileSize)
{
    const auto length = presetKindInfo (kind).length;

    // An empty file would fail the length test as well; it is caught first for the plainer
    // message.
    if (fileSize == 0)
        return "The file is empty";

    if (fileSize != length)
        return "The file holds " + juce::String (fileSize) + " bytes; a " + LibraryKinds::nameOf (kind)
               + " preset holds " + juce::String (length);

    // The image is thrown away afterwards: only whether the bytes are accepted matters, so slot 0
    // does for any preset.
    DeviceImage scratch;
    if (! loadPresetFileBytes (scratch, { kind, 0 }, bytes))
        return "The file holds values the instrument cannot take";

    return {};
}

// Besides the rows it leaves the file's contents in image, from which readForLoading takes the
// preset's bytes. The problem is set only when no row is returned.
std::vector<LibraryEntry> readSyx (const juce::File& file, DeviceImage& image, juce::String& problem)
{
    const auto contents = BackupFile::read (file);

    if (! contents.isValid())
    {
        problem = contents.problem.isNotEmpty() ? contents.problem : juce::String ("The file holds no frames");
        return {};
    }

    auto found = presetsIn (contents.frames, image);

    if (found.empty())
        problem = "The file holds no custom preset";

    return found;
}
} // namespace

namespace LibraryFiles
{
std::vector<LibraryEntry> read (const juce::File& file, const juce::String& where)
{
    LibraryEntry base;
    base.file = file;
    base.where = where;
    base.modified = file.getLastModificationTime();
    base.size = file.getSize();

    if (const auto kind = LibraryKinds::kindOfExtension (file.getFileExtension()))
    {
        base.kind = (int) *kind;
        base.name = file.getFileNameWithoutExtension();
        const auto bytes = readPresetFile (file, presetKindInfo (*kind).length);
        base.problem = bytes.has_value() ? checkPresetBytes (*kind, *bytes, base.size) : juce::String (notReadText);
        return { base };
    }

    // Any other extension gives no row at all, while a .syx that cannot be used gives one that
    // says why.
    if (! file.hasFileExtension ("syx"))
        return {};

    DeviceImage image;
    juce::String problem;
    auto found = readSyx (file, image, problem);

    if (found.empty())
    {
        base.name = file.getFileNameWithoutExtension();
        base.problem = problem;
        return { base };
    }

    for (auto& entry : found)
    {
        // Assigning base overwrites the whole entry, so what presetsIn found is saved first and
        // put back after the file's place, time and size are in.
        const auto preset = entry.preset, kind = entry.kind;
        auto name = entry.name;
        entry = base;
        entry.preset = preset;
        entry.kind = kind;
        entry.inBackup = true;
        entry.name = name;
    }

    return found;
}

Loadable readForLoading (const LibraryEntry& entry)
{
    Loadable result;

    if (entry.kind < 0)
    {
        result.problem = entry.problem.isNotEmpty() ? entry.problem : juce::String (notReadText);
        return result;
    }

    const auto kind = (PresetFileKind) entry.kind;

    if (! entry.inBackup)
    {
        const auto bytes = readPresetFile (entry.file, presetKindInfo (kind).length);

        if (! bytes.has_value())
        {
            result.problem = notReadText;
            return result;
        }

        result.problem = checkPresetBytes (kind, *bytes, entry.file.getSize());
        // The bytes and the name are filled in even when the check found a problem, so a caller
        // must look at problem before using them.
        result.bytes = *bytes;
        result.name = entry.file.getFileNameWithoutExtension();
        return result;
    }

    DeviceImage image;
    const auto found = readSyx (entry.file, image, result.problem);
    const PresetSlot slot { kind, entry.preset };

    for (const auto& preset : found)
        if (preset.kind == entry.kind && preset.preset == entry.preset)
        {
            result.bytes = presetFileBytes (image, slot);
            result.name = preset.name;
            result.problem.clear();
            return result;
        }

    // A reason from readSyx is kept. Without one the file did hold presets, just not this kind and
    // slot.
    if (result.problem.isEmpty())
        result.problem = "The backup no longer holds this preset";

    return result;
}

// The name frame comes first, then the record's frames. singlePresetOf compares whole lists, so a
// change of this order would make it turn away files exported before.
std::vector<FrameBytes>
    exportFrames (PresetFileKind kind, int preset, const juce::String& name, const juce::MemoryBlock& bytes)
{
    DeviceImage image;
    const PresetSlot slot { kind, preset };
    // The bytes go into the slot that the frames will address, since presetRecordFrames builds
    // them from that slot of the image.
    loadPresetFileBytes (image, slot, bytes);

    const auto address = storeAddressOf (slot);
    std::vector<FrameBytes> frames {
        buildNameCommandFrame (presetKindInfo (kind).nameCommand, address.a1, address.a2, name)
    };

    for (auto& frame : presetRecordFrames (image, slot))
        frames.push_back (std::move (frame));

    return frames;
}

bool writeExport (const juce::File& file, const std::vector<FrameBytes>& frames)
{
    const auto bytes = BackupFile::bytesOf (frames);
    return file.replaceWithData (bytes.getData(), bytes.getSize());
}

std::optional<LibraryEntry> singlePresetOf (const juce::File& syx)
{
    const auto contents = BackupFile::read (syx);

    if (! contents.isValid())
        return std::nullopt;

    DeviceImage image;
    auto found = presetsIn (contents.frames, image);

    if (found.size() != 1)
        return std::nullopt;

    // Nothing but the name and the record: a backup's stores and settings make it a backup.
    const PresetSlot slot { (PresetFileKind) found[0].kind, found[0].preset };
    const auto expected = exportFrames (slot.kind, slot.preset, found[0].name, presetFileBytes (image, slot));

    // The lists must be equal in content, order and length, so a single extra frame is enough to
    // turn the file down.
    if (contents.frames != expected)
        return std::nullopt;

    // The place is left unset here: this function is given only the file, not where it stands in
    // the library.
    auto entry = found[0];
    entry.file = syx;
    entry.modified = syx.getLastModificationTime();
    entry.size = syx.getSize();
    return entry;
}
} // namespace LibraryFiles
