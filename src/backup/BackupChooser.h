#pragma once

// The restore's choice of a backup: one list of the player's own backups (the documents folder's
// Backups, where Back Up saves) first, then those the editor wrote at each connect (in the
// application-data folder), newest first in each, with their dates. Other File... opens the file
// dialog for a backup kept anywhere else. Runs a modal loop on the message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/PresetFileChooser.h"

namespace BackupChooser
{
struct Entry
{
    juce::File file;
    bool madeAtConnect = false;
};

/** The .syx files of both folders: the player's own first, then those made at each connect,
    each group newest first. */
std::vector<Entry> listBackups (const juce::File& ownFolder, const juce::File& connectFolder);

/** "Evening Set.syx", "2024-05-01 18:30", "Your backup" or "Made at connect". */
juce::String dateOf (const Entry& entry);
juce::String kindOf (const Entry& entry);

/** The list of both folders as a dialog: the file chosen (double-click, Return or Restore...),
    the one the file dialog gave (Other File...), or a default File when cancelled. With neither
    folder holding a backup, the file dialog opens at once. */
juce::File choose (const juce::File& ownFolder,
                   const juce::File& connectFolder,
                   const PresetFileRequest& otherFileRequest,
                   const std::function<juce::File (const PresetFileRequest&)>& chooseOtherFile);

/** The list's component, as the dialog shows it (tests find it on screen). */
class ListComponent : public juce::Component, private juce::ListBoxModel
{
public:
    ListComponent (std::vector<Entry> entries, std::function<void (int result)> close);

    enum Result
    {
        cancelled = 0,
        chosen = 1,
        otherFile = 2
    };

    juce::ListBox& getList() noexcept { return list; }
    juce::TextButton& getRestoreButton() noexcept { return restoreButton; }
    juce::TextButton& getOtherFileButton() noexcept { return otherFileButton; }
    const std::vector<Entry>& getEntries() const noexcept { return entries; }
    int getChosenRow() const noexcept { return list.getSelectedRow(); }

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    int getNumRows() override { return (int) entries.size(); }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void returnKeyPressed (int row) override;
    void selectedRowsChanged (int row) override;

    std::vector<Entry> entries;
    std::function<void (int)> close;
    juce::Label heading;
    juce::ListBox list { "Backups", this };
    juce::TextButton restoreButton { "Restore..." }, otherFileButton { "Other File..." }, cancelButton { "Cancel" };
};
} // namespace BackupChooser
