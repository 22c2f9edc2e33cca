// MainComponent's part of the library: its commands (Library..., Open Recent), its window, files
// dropped onto the editor, and the editor's flows that the library runs (LibraryHost).

#include "commands/EditorCommandIds.h"
#include "editor/MainComponent.h"
#include "library/LibraryOpen.h"
#include "library/LibraryWindow.h"

// Each "Open Recent" slot is registered once, however many files the list holds, and reads
// settings.recentFiles whenever it is asked for its state, its title or its action. A change to
// the list therefore needs no new registration, only the commandStatesChanged() call that
// fileOpened() makes.
void MainComponent::addLibraryCommands()
{
    namespace Id = EditorCommandIds;

    commands.add ({ Id::library,
                    "Library...",
                    "Lists every preset file and every preset in the backups, heard at once with Return",
                    { juce::KeyPress ('l', juce::ModifierKeys::commandModifier, 0) },
                    [this] { showLibrary(); },
                    {},
                    {},
                    true });

    // Ids run on from Id::openRecentFirst, so slot 2 has the id openRecentFirst + 2 and the name
    // "Open Recent 3". Ids up to openRecentFirst + maxRecentFiles - 1 must stay free for these
    // slots.
    for (int i = 0; i < EditorSettings::maxRecentFiles; ++i)
        commands.add ({ Id::openRecentFirst + i,
                        "Open Recent " + juce::String (i + 1),
                        "Opens a file opened lately, as a drop onto the editor opens it",
                        {},
                        [this, i]
                        {
                            // The slot number is fixed but the list can be shorter: with three
                            // recent files, slots 0 to 2 open something and slot 3 does nothing.
                            if (i < settings.recentFiles.size())
                                openDroppedFile (juce::File (settings.recentFiles[i]));
                        },
                        [this, i] { return i < settings.recentFiles.size(); },
                        [this, i] {
                            return i < settings.recentFiles.size() ? juce::File (settings.recentFiles[i]).getFileName()
                                                                   : juce::String();
                        },
                        false,
                        {},
                        "Open Recent" });
}

LibraryComponent::Folders MainComponent::libraryFolders()
{
    // The library's index file and its "Library" folder sit beside the settings file, so they move
    // with it.
    const auto appData = settings.getSettingsFile().getParentDirectory();
    return { EditorSettings::getDefaultPresetFolder(),
             BackupService::getBackupFolder(),
             backups.getConnectBackupFolder(),
             appData.getChildFile ("Library Index.txt"),
             appData.getChildFile ("Library") };
}

void MainComponent::showLibrary()
{
    // The window is made on first use and kept until closeLibrary(); calling this again while it
    // is open only brings it to the front.
    if (libraryWindow == nullptr)
    {
        libraryWindow = std::make_unique<LibraryWindow> (static_cast<LibraryHost&> (*this),
                                                         history,
                                                         settings,
                                                         libraryFolders(),
                                                         windowOnScreen());
        deleteWhenClosed (*libraryWindow, &MainComponent::closeLibrary);
    }

    libraryWindow->toFront (true);
}

void MainComponent::closeLibrary()
{
    libraryWindow = nullptr;
    keyboardBackToTheEditor();
}

void MainComponent::openDroppedFile (const juce::File& file)
{
    // Drops and the recent slots both come through here, so a file opens the same way from either.
    LibraryOpen::openFile (file, *this, libraryFolders().heard);
}

bool MainComponent::isInterestedInFileDrag (const juce::StringArray& files)
{
    // One library file among those dragged is enough to accept the drag; filesDropped() skips the
    // others.
    return std::any_of (files.begin(),
                        files.end(),
                        [] (const juce::String& f) { return LibraryKinds::isLibraryFile (juce::File (f)); });
}

void MainComponent::filesDropped (const juce::StringArray& files, int, int)
{
    for (const auto& path : files)
        if (const juce::File file (path); LibraryKinds::isLibraryFile (file))
        {
            // One file: its flow runs modal loops of its own.
            openDroppedFile (file);
            break;
        }
}

//==============================================================================
// LibraryHost

PresetSlot MainComponent::shownSlot() { return page (pageIndex).shownStorableSlot(); }

// The effects page has no fixed kind: it follows the category selected at the moment. Pages
// without a kind here give -1, which callers must not use as a kind.
int MainComponent::shownKind()
{
    switch (pageIndex)
    {
        case vibratoChorusPage:
            return vibratoChorusKind;
        case effectsPage:
            return effectKind (selection.currentEffectCategory);
        case rotaryAmpPage:
            return rotaryAmpKind;
        case reverbPage:
            return reverbKind;
        case contactMapPage:
            return contactMapKind;
        default:
            return -1;
    }
}

// False means that the shown page offers no Open action and nothing was done. True means only that
// the flow ran, not that the file was accepted.
bool MainComponent::openIntoShownPreset (const juce::File& presetFile)
{
    if (! showsPresetAction (PresetAction::open))
        return false;

    endCompare();

    // The page's own Open flow, run now (the button's click, sent synchronously), with the file
    // as the one the dialog chose.
    auto* button = page (pageIndex).getPresetActionButton (PresetAction::open);
    const auto chooser = presets.chooseFile;
    presets.chooseFile = [presetFile] (const PresetFileRequest&) { return presetFile; };
    const juce::Component::SafePointer<MainComponent> alive (this);
    button->setToggleState (true, juce::sendNotificationSync);

    // The flow can run a modal loop in which the editor is deleted. The members may then be gone,
    // so the user's own chooser is put back only if the editor is still there; without that, later
    // opens would keep getting this file.
    if (alive != nullptr)
        presets.chooseFile = chooser;

    return true;
}

void MainComponent::storeShownPreset() { commands.run (EditorCommandIds::storeShownPreset); }

void MainComponent::saveShownPreset()
{
    // Run now, not from the message loop as the command runs it: the library lists the file next.
    if (! showsPresetAction (PresetAction::save))
        return;

    endCompare();
    page (pageIndex).getPresetActionButton (PresetAction::save)->setToggleState (true, juce::sendNotificationSync);
}

// Works as openIntoShownPreset() does, with the backup service's chooser swapped for the length of
// one restore. When a backup action cannot run now, it returns without touching the chooser or the
// comparison.
void MainComponent::restoreBackup (const juce::File& backup)
{
    if (! backups.canRun())
        return;

    endCompare();
    const auto chooser = backups.chooseFile;
    backups.chooseFile = [backup] (const PresetFileRequest&) { return backup; };
    const juce::Component::SafePointer<MainComponent> alive (this);
    backups.restoreInstrument();

    if (alive != nullptr)
        backups.chooseFile = chooser;
}

void MainComponent::undo() { commands.run (EditorCommandIds::undo); }

void MainComponent::fileOpened (const juce::File& file)
{
    settings.addRecentFile (file);
    // The recent slots take their titles and enabled states from the list, so the commands are
    // told after the file has been added.
    commands.commandStatesChanged();
}
