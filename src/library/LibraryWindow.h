#pragma once

// The library: a window of its own beside the editor that lists every preset file under the
// presets folder and every custom preset inside the backups, heard at once with Return. Loads go
// through the editor's Open flow (LibraryHost), so they send what Open sends; the loads of one
// audition run are one step of the history, which Escape takes back. The list comes from
// LibraryScan, taken on a timer. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/PresetFileChooser.h"
#include "controls/SideWindow.h"
#include "history/EditHistory.h"
#include "library/LibraryHost.h"
#include "library/LibraryScan.h"
#include "settings/EditorSettings.h"

class LibraryComponent : public juce::Component,
                         public juce::FileDragAndDropTarget,
                         private juce::TableListBoxModel,
                         private juce::Timer
{
public:
    enum Column
    {
        nameColumn = 1,
        kindColumn,
        whereColumn,
        dateColumn
    };

    struct Folders
    {
        juce::File presets, backups, connectBackups, index, heard;
    };

    LibraryComponent (LibraryHost& host, EditHistory& history, Folders folders);
    ~LibraryComponent() override;

    /** Walks the folders again (after a file was written, renamed or deleted here). */
    void rescan();
    bool isScanning() const noexcept { return scan != nullptr; }

    /** Every row the scan found, and the rows shown (filtered and sorted) as indices into them. */
    const std::vector<LibraryEntry>& getEntries() const noexcept { return entries; }
    int getNumShown() const noexcept { return (int) shown.size(); }
    const LibraryEntry& getShown (int row) const { return entries[(size_t) shown[(size_t) row]]; }

    /** The shown row of the entry (first match of name and place); -1 when not shown. */
    int rowOf (const juce::File& file, int preset = 0) const;

    /** Loads the shown row into the shown page's custom preset; false, with the reason in the
        status line, when it could not. Begins an audition run if none is under way. */
    bool loadRow (int row);

    /** Whether an audition run is under way, and its end: kept as one step, or taken back. */
    bool isAuditioning() const noexcept { return auditioning; }
    void endAudition();
    void takeBackAudition();

    /** The kind filter: -1 for every kind. */
    void setKindFilter (int kind);
    int getKindFilter() const noexcept;

    /** Opens a dropped file: a preset file or an exported .syx into the shown page's preset, a
        backup into the restore flow. */
    void openFile (const juce::File& file);

    /** Exports the selected row as .syx (its name, then its record) where chooseFile says. */
    bool exportSelected();

    /** Moves the selected row's file to the desktop's trash. */
    bool deleteSelected();

    /** Renames the selected file, and makes a folder beside it, with the names askName gives. */
    bool renameSelected();
    bool newFolder();

    juce::TableListBox& getTable() noexcept { return table; }
    juce::ComboBox& getKindBox() noexcept { return kindBox; }
    juce::TextEditor& getSearchField() noexcept { return searchField; }
    juce::ToggleButton& getPlayOnSelect() noexcept { return playOnSelect; }
    juce::TextButton& getStoreButton() noexcept { return storeButton; }
    juce::TextButton& getSaveAsButton() noexcept { return saveAsButton; }
    juce::TextButton& getRenameButton() noexcept { return renameButton; }
    juce::TextButton& getNewFolderButton() noexcept { return newFolderButton; }
    juce::TextButton& getDeleteButton() noexcept { return deleteButton; }
    juce::TextButton& getExportButton() noexcept { return exportButton; }
    juce::String getStatusText() const { return status.getText(); }

    /** The export dialog; tests put their own in its place. */
    std::function<juce::File (const PresetFileRequest&)> chooseFile = choosePresetFile;

    /** Asks for a name (rename, new folder); empty when cancelled. Tests put their own here. */
    std::function<juce::String (const juce::String& title, const juce::String& initial)> askName;

    /** Whether the row is greyed (a damaged file, never loaded). */
    bool isGreyed (int row) const { return getShown (row).isDamaged(); }

    void resized() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress& key) override;

    // FileDragAndDropTarget
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

private:
    int getNumRows() override { return getNumShown(); }
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void cellDoubleClicked (int row, int column, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;
    juce::String getCellTooltip (int row, int column) override;
    void timerCallback() override;

    juce::String cellText (const LibraryEntry& entry, int column) const;

    /** Filters and sorts again, keeping the selected row selected. */
    void refilter();
    void updateStatus();
    const LibraryEntry* selectedEntry() const;

    /** The file the Open flow is given for the entry: the file itself, or the preset written to
        a file of its own. Empty, with the reason in the status, when it cannot be loaded. */
    juce::File fileToOpen (LibraryEntry& entry);

    /** Reads the entry's file again when it changed since it was listed. */
    void readAgainIfChanged (LibraryEntry& entry);

    juce::File heardFileFor (PresetFileKind kind, const juce::String& name, const juce::MemoryBlock& bytes);

    LibraryHost& host;
    EditHistory& history;
    Folders folders;

    std::unique_ptr<LibraryScan> scan;
    std::vector<LibraryEntry> entries;
    std::vector<int> shown;
    int sortColumn = nameColumn;
    bool sortForwards = true;
    bool auditioning = false;
    int stepsBeforeAudition = 0;
    bool loadingFromSelection = false;
    juce::uint32 lastRefilter = 0;
    juce::String note; // the last load's or action's word, shown in the status line

    juce::ComboBox kindBox;
    juce::TextEditor searchField;
    juce::ToggleButton playOnSelect { "Play on select" };
    juce::TextButton storeButton { "Store..." }, saveAsButton { "Save As..." }, renameButton { "Rename..." },
        newFolderButton { "New Folder..." }, deleteButton { "Delete" }, exportButton { "Export .syx..." };
    juce::Label status;
    juce::TableListBox table { "Presets", this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryComponent)
};

/** The library's window: "Library", resizable, its place kept in the settings file. */
class LibraryWindow : public SideWindow
{
public:
    /** editorWindow: the editor's window on the screen, frame included, so that the library
        opens beside it. */
    LibraryWindow (LibraryHost& host,
                   EditHistory& history,
                   EditorSettings& settings,
                   LibraryComponent::Folders folders,
                   juce::Rectangle<int> editorWindow = {});
    ~LibraryWindow() override;

    LibraryComponent& getLibrary() noexcept { return *library; }

    void closeButtonPressed() override;
    void activeWindowStatusChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    LibraryComponent* library = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibraryWindow)
};
