/*
 * Sorts a file by its ending and content into one of two host flows: loading into the shown
 * preset, or restoring a backup. An exported .syx is first unpacked into a preset file in the
 * heard folder, because the Open flow takes a file. The host hears of the opened file only after
 * the flow has accepted it.
 */
#include "library/LibraryOpen.h"

#include "library/LibraryEntry.h"
#include "library/LibraryKinds.h"

namespace LibraryOpen
{
juce::String fileNameFor (const juce::String& name)
{
    // "A/B" becomes "AB"; a name with nothing left, or one that would mean a folder itself,
    // becomes "Custom".
    const auto legal = juce::File::createLegalFileName (name).trim();
    return legal.isEmpty() || legal == "." || legal == ".." ? juce::String ("Custom") : legal;
}

juce::File writeHeardFile (const juce::File& folder,
                           PresetFileKind kind,
                           const juce::String& name,
                           const juce::MemoryBlock& bytes)
{
    // A failure here needs no check of its own, as the write below then fails too. An earlier file
    // of the same name and kind is replaced.
    folder.createDirectory();
    const auto file = folder.getChildFile (fileNameFor (name) + presetFileExtension (kind));
    return file.replaceWithData (bytes.getData(), bytes.getSize()) ? file : juce::File();
}

bool openFile (const juce::File& file, LibraryHost& host, const juce::File& heardFolder)
{
    if (LibraryKinds::kindOfExtension (file.getFileExtension()).has_value())
    {
        if (! host.openIntoShownPreset (file))
            return false;

        host.fileOpened (file);
        return true;
    }

    if (! file.hasFileExtension ("syx") || ! file.existsAsFile())
        return false;

    // One preset's name and record and nothing else: an export, opened as a preset file.
    if (const auto single = LibraryFiles::singlePresetOf (file))
    {
        const auto loadable = LibraryFiles::readForLoading (*single);

        if (loadable.problem.isNotEmpty())
            return false;

        const auto heard = writeHeardFile (heardFolder, (PresetFileKind) single->kind, loadable.name, loadable.bytes);

        if (heard == juce::File())
            return false;

        if (! host.openIntoShownPreset (heard))
            return false;

        // The recent files get the .syx the user chose, not the copy in the heard folder.
        host.fileOpened (file);
        return true;
    }

    host.restoreBackup (file);
    host.fileOpened (file);
    return true;
}
} // namespace LibraryOpen
