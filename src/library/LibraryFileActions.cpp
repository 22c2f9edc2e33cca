// The library's file actions: files dropped or opened from outside the list, export as .syx,
// delete to the trash, rename and new folder. Message thread only.

#include "library/LibraryEntry.h"
#include "library/LibraryKinds.h"
#include "library/LibraryOpen.h"
#include "library/LibraryWindow.h"

using LibraryOpen::fileNameFor;

// Drops go straight to the shared open routine, while the other actions start from the selected
// row and leave their outcome in the status line through note. Export and rename put up a dialog
// between reading the selection and touching the disk, so they copy what they need from the row
// first and check afterwards that the component still exists. Actions that change listed files end
// in a rescan, which reads the list anew instead of patching rows.
void LibraryComponent::openFile (const juce::File& file) { LibraryOpen::openFile (file, host, folders.heard); }

bool LibraryComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    // One file of a listed kind is enough to accept the whole drag; filesDropped passes over the
    // rest.
    return std::any_of (files.begin(),
                        files.end(),
                        [] (const juce::String& f) { return LibraryKinds::isLibraryFile (juce::File (f)); });
}

// Opens the first library file of the drop: of notes.txt, a.syx and b.syx, only a.syx is opened.
void LibraryComponent::filesDropped (const juce::StringArray& files, int, int)
{
    for (const auto& path : files)
        if (const juce::File file (path); LibraryKinds::isLibraryFile (file))
        {
            // One at a time: the flows run their own modal loops.
            openFile (file);
            break;
        }
}

// True only once the file is written; a damaged row, an unreadable file, a cancelled dialog and a
// failed write all give false.
bool LibraryComponent::exportSelected()
{
    const auto* selected = selectedEntry();

    if (selected == nullptr || selected->isDamaged() || selected->kind < 0)
        return false;

    // A copy, because selected points into the component's rows, which may change while the dialog
    // is open.
    auto entry = *selected;
    // Read before the dialog, so a file that went bad since the scan is reported before a place is
    // asked for.
    const auto loadable = LibraryFiles::readForLoading (entry);

    if (loadable.problem.isNotEmpty())
    {
        note = loadable.problem;
        updateStatus();
        return false;
    }

    const juce::Component::SafePointer<juce::Component> alive (this);
    const auto chosen =
        chooseFile ({ true, "Export as SysEx", folders.presets, "*.syx", fileNameFor (loadable.name) + ".syx" });

    // The window may be closed while the dialog runs, so alive is tested before any member is used
    // again.
    if (alive == nullptr || chosen == juce::File())
        return false;

    // Whatever ending was typed is replaced: "Jazz" and "Jazz.txt" both become "Jazz.syx".
    const auto target = chosen.withFileExtension ("syx");
    const auto frames = LibraryFiles::exportFrames ((PresetFileKind) entry.kind,
                                                    entry.inBackup ? entry.preset : 0,
                                                    loadable.name,
                                                    loadable.bytes);
    const auto written = LibraryFiles::writeExport (target, frames);
    note = written ? "Exported " + target.getFileName() : juce::String ("The file could not be saved");
    rescan();
    return written;
}

// Works on the file, not the preset: deleting one row of a backup moves the whole backup, with its
// other rows. Damaged rows can be deleted too.
bool LibraryComponent::deleteSelected()
{
    const auto* selected = selectedEntry();

    if (selected == nullptr)
        return false;

    const auto file = selected->file;
    const auto moved = file.moveToTrash();
    note = moved ? file.getFileName() + " is in the trash" : "Could not move " + file.getFileName() + " to the trash";
    rescan();
    return moved;
}

bool LibraryComponent::renameSelected()
{
    const auto* selected = selectedEntry();

    if (selected == nullptr)
        return false;

    const auto file = selected->file;
    const juce::Component::SafePointer<juce::Component> alive (this);
    const auto name = askName ("Rename", file.getFileNameWithoutExtension());

    if (alive == nullptr || name.isEmpty())
        return false;

    // The dialog edits the name without its ending, and the old ending is put back, since the kind
    // of a preset file is told by it.
    const auto target = file.getSiblingFile (fileNameFor (name) + file.getFileExtension());

    // The test comes first because moveFileTo would replace an existing file.
    if (target.exists() || ! file.moveFileTo (target))
    {
        note = "Could not rename " + file.getFileName();
        updateStatus();
        return false;
    }

    note = "Renamed to " + target.getFileName();
    rescan();
    return true;
}

bool LibraryComponent::newFolder()
{
    const auto* selected = selectedEntry();
    // A new folder goes beside the selected preset file; with no selection, or a row inside a
    // backup, it goes into the presets folder, so none is made among the backups.
    const auto parent =
        selected != nullptr && ! selected->inBackup ? selected->file.getParentDirectory() : folders.presets;
    const juce::Component::SafePointer<juce::Component> alive (this);
    const auto name = askName ("New Folder", "New Folder");

    if (alive == nullptr || name.isEmpty())
        return false;

    const auto folder = parent.getChildFile (fileNameFor (name));
    // createDirectory also succeeds on a folder that is already there, so exists is asked first.
    // No rescan follows, as an empty folder has no rows.
    const auto made = ! folder.exists() && folder.createDirectory().wasOk();
    note = made ? "Made " + folder.getFileName() : "Could not make " + folder.getFileName();
    updateStatus();
    return made;
}
