/*
 * Lets the user pick a backup file from two folders in a modal dialog. choose gathers the entries,
 * shows them in a ListComponent and waits; the component reports only a result code through its
 * close callback, and choose reads the selected row from it before deleting the dialog. With no
 * backups at all, or when the user asks for another file, the caller's own file chooser takes
 * over.
 */
#include "backup/BackupChooser.h"

namespace BackupChooser
{
namespace
{
    // A folder that does not exist gives an empty list. Only .syx files directly in the folder
    // count, not those in subfolders.
    std::vector<Entry> newestFirst (const juce::File& folder, bool madeAtConnect)
    {
        std::vector<Entry> found;

        if (folder.isDirectory())
            for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.syx"))
                found.push_back ({ file, madeAtConnect });

        // Stable, so files with the same modification time keep the order in which they were
        // found.
        std::stable_sort (found.begin(),
                          found.end(),
                          [] (const Entry& a, const Entry& b)
                          { return a.file.getLastModificationTime() > b.file.getLastModificationTime(); });
        return found;
    }
} // namespace

std::vector<Entry> listBackups (const juce::File& ownFolder, const juce::File& connectFolder)
{
    auto entries = newestFirst (ownFolder, false);

    // With one folder serving both purposes, a second pass would list each file twice; its files
    // then all count as the user's own.
    if (connectFolder != ownFolder)
        for (auto& entry : newestFirst (connectFolder, true))
            entries.push_back (std::move (entry));

    return entries;
}

juce::String dateOf (const Entry& entry) { return entry.file.getLastModificationTime().formatted ("%Y-%m-%d %H:%M"); }

juce::String kindOf (const Entry& entry) { return entry.madeAtConnect ? "Made at connect" : "Your backup"; }

ListComponent::ListComponent (std::vector<Entry> e, std::function<void (int)> c)
    : entries (std::move (e))
    , close (std::move (c))
{
    heading.setText ("Your backups first, then those made at each connect:", juce::dontSendNotification);
    addAndMakeVisible (heading);
    list.setRowHeight (24);
    addAndMakeVisible (list);

    restoreButton.onClick = [this] { close (chosen); };
    otherFileButton.onClick = [this] { close (otherFile); };
    cancelButton.onClick = [this] { close (cancelled); };

    for (auto* button : { &restoreButton, &otherFileButton, &cancelButton })
        addAndMakeVisible (*button);

    list.updateContent();

    // Row 0 is the newest of the user's own backups, or the newest made at connect when there are
    // none of those.
    if (! entries.empty())
        list.selectRow (0);

    restoreButton.setEnabled (! entries.empty());
    setSize (620, 380);
}

void ListComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xF8FFFFFF)); }

// At 620 by 380 the list gets 596 by 292 pixels, room for twelve whole rows of 24.
void ListComponent::resized()
{
    auto area = getLocalBounds().reduced (12);
    heading.setBounds (area.removeFromTop (24));
    auto buttons = area.removeFromBottom (30);
    area.removeFromBottom (10);
    list.setBounds (area);

    cancelButton.setBounds (buttons.removeFromRight (100));
    buttons.removeFromRight (8);
    restoreButton.setBounds (buttons.removeFromRight (110));
    otherFileButton.setBounds (buttons.removeFromLeft (120));
}

void ListComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A list box may ask for rows past the last entry to fill its height; those stay unpainted.
    if (! juce::isPositiveAndBelow (row, (int) entries.size()))
        return;

    const auto& entry = entries[(size_t) row];
    g.fillAll (selected ? juce::Colour (0xFFC8DCF5)
                        : (row % 2 == 0 ? juce::Colours::white : juce::Colour (0xFFF2F2F2)));
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (15.0f));
    // The columns are placed from the right edge. In a row 596 wide the name runs from 8 to 314,
    // the date from 318 to 448 and the kind from 456 to 588.
    g.drawText (entry.file.getFileName(), 8, 0, width - 290, height, juce::Justification::centredLeft, true);
    g.drawText (dateOf (entry), width - 278, 0, 130, height, juce::Justification::centredLeft, false);
    g.setColour (entry.madeAtConnect ? juce::Colour (0xFF606060) : juce::Colour (0xFF1E5A1E));
    g.drawText (kindOf (entry), width - 140, 0, 132, height, juce::Justification::centredLeft, false);
}

void ListComponent::listBoxItemDoubleClicked (int row, const juce::MouseEvent&) { returnKeyPressed (row); }

void ListComponent::returnKeyPressed (int row)
{
    // The key can arrive with no row selected, as -1. Only the code goes to close, since choose
    // takes the row from the list's selection.
    if (juce::isPositiveAndBelow (row, (int) entries.size()))
        close (chosen);
}

// The row is -1 once nothing is selected, so Restore cannot be pressed without a choice.
void ListComponent::selectedRowsChanged (int row) { restoreButton.setEnabled (row >= 0); }

juce::File choose (const juce::File& ownFolder,
                   const juce::File& connectFolder,
                   const PresetFileRequest& otherFileRequest,
                   const std::function<juce::File (const PresetFileRequest&)>& chooseOtherFile)
{
    auto entries = listBackups (ownFolder, connectFolder);

    if (entries.empty())
        return chooseOtherFile (otherFileRequest);

    juce::DialogWindow::LaunchOptions options;
    // The component gets a copy of the entries in the same order, so the row it reports also
    // indexes the vector kept here.
    auto* content = new ListComponent (entries,
                                       [] (int result)
                                       {
                                           // The dialog does not exist yet when this callback is
                                           // made, so it is looked up as the current modal
                                           // component when a button is pressed.
                                           if (auto* modal = juce::Component::getCurrentlyModalComponent())
                                               modal->exitModalState (result);
                                       });
    // The window owns the content; this pointer turns null if the content is deleted while the
    // modal loop runs.
    const juce::Component::SafePointer<ListComponent> shown (content);
    options.content.setOwned (content);
    options.dialogTitle = otherFileRequest.title;
    options.dialogBackgroundColour = juce::Colour (0xF8FFFFFF);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;

    // The row is read before the dialog and its list go.
    int chosenRow = -1;
    const auto result = [&]
    {
        auto* window = options.create();
        window->centreWithSize (window->getWidth(), window->getHeight());
        window->setVisible (true);
        // Blocks here until exitModalState or closing the window ends the loop.
        const auto code = window->runModalLoop();

        if (shown != nullptr)
            chosenRow = shown->getChosenRow();

        delete window;
        return code;
    }();

    if (result == ListComponent::chosen && juce::isPositiveAndBelow (chosenRow, (int) entries.size()))
        return entries[(size_t) chosenRow].file;

    if (result == ListComponent::otherFile)
        return chooseOtherFile (otherFileRequest);

    // Cancelling ends here with an empty File, which callers must take as no choice made.
    return {};
}
} // namespace BackupChooser
