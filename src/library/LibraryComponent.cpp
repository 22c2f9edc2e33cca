// The library's list: the scan's rows filtered and sorted, the loads of an audition run, the
// keys and the painting. Message thread only.

#include "library/LibraryWindow.h"

#include "device/PresetFileFormat.h"
#include "library/LibraryKinds.h"
#include "library/LibraryOpen.h"

namespace
{
const juce::Colour background (0xFF1E1F22), text (0xFFE6E6E6), dim (0xFF9AA0A6), greyed (0xFF6A6E73),
    selectedRow (0xFF2F4F7A);

juce::String kindText (const LibraryEntry& entry)
{
    // A negative kind marks a backup that gave no preset, so there is no kind to look a name up
    // by.
    return entry.kind < 0 ? juce::String ("Backup") : LibraryKinds::nameOf ((PresetFileKind) entry.kind);
}

juce::String dateText (const LibraryEntry& entry) { return entry.modified.formatted ("%Y-%m-%d %H:%M"); }

/** The framework's own prompt: a text field with OK and Cancel, in a modal loop. */
juce::String askNameInAlertWindow (const juce::String& title, const juce::String& initial)
{
    juce::AlertWindow window (title, {}, juce::MessageBoxIconType::NoIcon);
    window.addTextEditor ("name", initial);
    window.addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window.addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // Cancel and Escape both end the loop with 0 and give an empty string. The trim makes a name
    // of nothing but spaces read the same way, so callers need only one test.
    return window.runModalLoop() == 1 ? window.getTextEditorContents ("name").trim() : juce::String();
}
} // namespace

LibraryComponent::LibraryComponent (LibraryHost& h, EditHistory& hist, Folders f)
    : host (h)
    , history (hist)
    , folders (std::move (f))
{
    askName = askNameInAlertWindow;

    kindBox.addItem ("All Kinds", 1);

    // Item ids are the kind plus 2, because the combo box keeps id 0 for "nothing selected": All
    // Kinds (-1) has id 1, kind 0 has id 2. getKindFilter and setKindFilter rely on the same
    // shift.
    for (int kind = 0; kind < numPresetFileKinds; ++kind)
        kindBox.addItem (LibraryKinds::nameOf ((PresetFileKind) kind), kind + 2);

    kindBox.setTitle ("Kind");
    kindBox.setSelectedId (host.shownKind() + 2, juce::dontSendNotification);
    kindBox.onChange = [this] { refilter(); };
    addAndMakeVisible (kindBox);

    searchField.setTextToShowWhenEmpty ("Search names and places", dim);
    searchField.setTitle ("Search");
    searchField.onTextChange = [this] { refilter(); };
    searchField.onReturnKey = [this] { table.grabKeyboardFocus(); };
    // The field takes Escape for itself while it has the keyboard, so the key would not reach
    // keyPressed; it has to end the run from here too.
    searchField.onEscapeKey = [this] { takeBackAudition(); };
    addAndMakeVisible (searchField);

    addAndMakeVisible (playOnSelect);

    storeButton.onClick = [this]
    {
        // The run ends before the store, so Escape no longer offers to take back loads whose
        // result has been made permanent.
        endAudition();
        host.storeShownPreset();
    };
    saveAsButton.onClick = [this]
    {
        endAudition();
        host.saveShownPreset();
        rescan();
    };
    renameButton.onClick = [this] { renameSelected(); };
    newFolderButton.onClick = [this] { newFolder(); };
    deleteButton.onClick = [this] { deleteSelected(); };
    exportButton.onClick = [this] { exportSelected(); };

    for (auto* button : { &storeButton, &saveAsButton, &renameButton, &newFolderButton, &deleteButton, &exportButton })
    {
        // A click on a button leaves the keyboard where it was, so the arrow keys go on working
        // the list afterwards.
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (*button);
    }

    status.setColour (juce::Label::textColourId, dim);
    addAndMakeVisible (status);

    auto& header = table.getHeader();
    header.addColumn ("Name", nameColumn, 220, 80, 1000);
    header.addColumn ("Kind", kindColumn, 120, 60, 300);
    header.addColumn ("Where", whereColumn, 280, 80, 2000);
    header.addColumn ("Date", dateColumn, 130, 80, 300);
    header.setSortColumnId (nameColumn, true);
    table.setRowHeight (20);
    table.setColour (juce::ListBox::backgroundColourId, background);
    table.setWantsKeyboardFocus (true);
    addAndMakeVisible (table);

    setSize (820, 520);
    rescan();
    // The scan hands over nothing by itself: every 30 ms timerCallback fetches what it found.
    startTimer (30);
}

LibraryComponent::~LibraryComponent()
{
    stopTimer();
    // The history is only referenced here and goes on after this component. A hold left on would
    // keep its step open, and later edits in the editor would join the audition's step.
    endAudition();
    scan = nullptr;
}

//==============================================================================
void LibraryComponent::rescan()
{
    // The old scan goes first, so none of its rows can end up in the new list. The entries and
    // shown are then cleared together, because shown holds indices into entries.
    scan = nullptr;
    entries.clear();
    shown.clear();
    table.updateContent();

    scan = std::make_unique<LibraryScan> (
        std::vector<LibraryScan::Root> { { folders.presets, "Presets" },
                                         { folders.backups, "Backups" },
                                         { folders.connectBackups, "Backups at connect" } },
        folders.index);
    updateStatus();
}

void LibraryComponent::timerCallback()
{
    if (scan == nullptr)
        return;

    auto found = scan->takeFound();
    const auto finished = scan->isFinished();

    if (! found.empty())
        entries.insert (entries.end(), std::make_move_iterator (found.begin()), std::make_move_iterator (found.end()));

    // While the scan goes on the list is sorted again now and then, not at every batch: with
    // thousands of rows each sort costs more than a batch brings.
    const auto now = juce::Time::getMillisecondCounter();
    // With a tick every 30 ms, 250 ms lets about one tick in nine sort. Rows held back are already
    // in entries and appear with the next batch that is due, or at the finish. The unsigned
    // difference stays right when the counter wraps.
    const auto due = shown.empty() || now - lastRefilter >= 250;

    if (finished)
        scan = nullptr;

    // The finish sorts even without new rows, to show those held back. Moving the elements out
    // leaves found at its old size, so equal sizes mean that this was the first batch, which is
    // shown at once.
    if (finished || (due && ! found.empty()) || (! found.empty() && entries.size() == found.size()))
    {
        lastRefilter = now;
        refilter();
    }
    else if (! found.empty())
    {
        updateStatus();
    }
}

int LibraryComponent::getKindFilter() const noexcept { return kindBox.getSelectedId() - 2; }

// The synchronous notification runs refilter before this returns, so a caller can look for rows in
// the new list straight away.
void LibraryComponent::setKindFilter (int kind) { kindBox.setSelectedId (kind + 2, juce::sendNotificationSync); }

void LibraryComponent::refilter()
{
    const auto* before = selectedEntry();
    // The entry is copied, as the selected row number means nothing once shown is rebuilt. Looking
    // it up first works even after a new batch, which only appends to entries and leaves the old
    // indices right.
    const auto keep = before != nullptr ? std::optional<LibraryEntry> (*before) : std::nullopt;

    const auto kind = getKindFilter();
    juce::StringArray words;
    words.addTokens (searchField.getText(), " ", "\"");
    words.removeEmptyStrings();

    shown.clear();

    for (int i = 0; i < (int) entries.size(); ++i)
    {
        const auto& e = entries[(size_t) i];

        // A damaged backup has no kind: it is listed under every kind, so it is seen.
        if (kind >= 0 && e.kind != kind && e.kind >= 0)
            continue;

        const auto haystack = e.name + " " + e.where + " " + kindText (e);

        // Each word may match in the name, the place or the kind, in any order, but all of them
        // must match. With no words all_of is true, so an empty search shows everything of the
        // chosen kind.
        if (std::all_of (words.begin(),
                         words.end(),
                         [&] (const juce::String& w) { return haystack.containsIgnoreCase (w); }))
            shown.push_back (i);
    }

    const auto less = [this] (int a, int b)
    {
        const auto& x = entries[(size_t) a];
        const auto& y = entries[(size_t) b];
        int order = 0;

        switch (sortColumn)
        {
            case kindColumn:
                order = kindText (x).compareNatural (kindText (y));
                break;
            case whereColumn:
                order = x.where.compareNatural (y.where);
                break;
            case dateColumn:
                order = x.modified < y.modified ? -1 : (y.modified < x.modified ? 1 : 0);
                break;
            // The name column needs no case of its own: the order stays 0 and the name comparison
            // below decides.
            default:
                break;
        }

        if (order == 0)
            order = x.name.compareNatural (y.name);

        if (order == 0)
            order = x.file.getFullPathName().compare (y.file.getFullPathName());

        // Presets of one backup share a path, so the slot number parts them. Two kinds with the
        // same name and slot still compare equal, and the stable sort leaves them in the order
        // they were found.
        if (order == 0)
            order = x.preset - y.preset;

        // Equal rows must give false in both directions, as the sort requires. Negating the
        // forward result for a backward sort would break that.
        return sortForwards ? order < 0 : order > 0;
    };

    std::stable_sort (shown.begin(), shown.end(), less);
    table.updateContent();

    if (keep.has_value())
    {
        // Selecting a row calls selectedRowsChanged, which would load the preset again at every
        // sort; the flag prevents it. The table remembers row numbers, not entries, so the old
        // selection is dropped first. Otherwise an entry that was filtered out would leave some
        // other preset selected.
        const juce::ScopedValueSetter<bool> quiet (loadingFromSelection, true);
        table.deselectAllRows();

        for (int row = 0; row < (int) shown.size(); ++row)
            if (getShown (row).samePlaceAs (*keep))
            {
                // The first flag stops the table from scrolling to the row, so a batch that comes
                // in during the scan does not move the list under the user.
                table.selectRow (row, true, true);
                break;
            }
    }

    table.repaint();
    updateStatus();
}

void LibraryComponent::updateStatus()
{
    juce::String line = juce::String (shown.size()) + " of " + juce::String (entries.size()) + " presets";

    if (scan != nullptr)
        line << " (scanning...)";

    if (auditioning)
        line << "  -  Escape takes the run back";

    if (note.isNotEmpty())
        line << "  -  " << note;

    status.setText (line, juce::dontSendNotification);
}

const LibraryEntry* LibraryComponent::selectedEntry() const
{
    const auto row = table.getSelectedRow();
    // The table can still hold a row number from before the list got shorter, hence the upper
    // bound. The pointer leads into the list itself, so whoever rebuilds the list must copy the
    // entry first, as refilter does.
    return row >= 0 && row < (int) shown.size() ? &getShown (row) : nullptr;
}

int LibraryComponent::rowOf (const juce::File& file, int preset) const
{
    for (int row = 0; row < (int) shown.size(); ++row)
        if (getShown (row).file == file && getShown (row).preset == preset)
            return row;

    // The search covers the shown rows only, so -1 also comes back for an entry that the kind or
    // the search text hides.
    return -1;
}

//==============================================================================
void LibraryComponent::readAgainIfChanged (LibraryEntry& entry)
{
    // The same time and size count as the same file, which spares a read at each load; a
    // difference in either one reads it again.
    if (entry.file.getLastModificationTime() == entry.modified && entry.file.getSize() == entry.size)
        return;

    // Every row of the file is read again; the one asked for keeps its place in the list.
    const auto file = entry.file;
    const auto kind = entry.kind, preset = entry.preset;
    const auto fresh = LibraryFiles::read (file, entry.where);

    if (fresh.empty())
    {
        entry.problem = "The file is gone";
        return;
    }

    // With no matching row the entry takes the first one read. That brings its time and size up to
    // date, and the problem set below keeps it from being loaded as if it were the preset asked
    // for.
    const auto* match = &fresh.front();

    for (const auto& row : fresh)
        if (row.kind == kind && row.preset == preset)
            match = &row;

    entry = *match;

    if (match->kind != kind || match->preset != preset)
        entry.problem = "The file no longer holds this preset";
}

juce::File
    LibraryComponent::heardFileFor (PresetFileKind kind, const juce::String& name, const juce::MemoryBlock& bytes)
{
    return LibraryOpen::writeHeardFile (folders.heard, kind, name, bytes);
}

// A preset file is opened where it lies; a preset inside a backup is first written to a file of
// its own. An empty File means that there is nothing to open, and note then holds the reason for
// the status line.
juce::File LibraryComponent::fileToOpen (LibraryEntry& entry)
{
    readAgainIfChanged (entry);

    if (entry.isDamaged())
    {
        note = entry.problem;
        table.repaint();
        return {};
    }

    if (! entry.inBackup)
        return entry.file;

    const auto loadable = LibraryFiles::readForLoading (entry);

    if (loadable.problem.isNotEmpty())
    {
        entry.problem = loadable.problem;
        note = entry.problem;
        table.repaint();
        return {};
    }

    auto file = heardFileFor ((PresetFileKind) entry.kind, loadable.name, loadable.bytes);

    if (file == juce::File())
        note = "The preset could not be written for loading";

    return file;
}

bool LibraryComponent::loadRow (int row)
{
    if (row < 0 || row >= (int) shown.size())
        return false;

    // This is a reference into entries, so what fileToOpen reads again or finds wrong is changed
    // in the list too.
    auto& entry = entries[(size_t) shown[(size_t) row]];
    const auto slot = host.shownSlot();
    note.clear();

    if (entry.kind >= 0 && entry.kind != (int) slot.kind)
        note = "The shown page takes no " + LibraryKinds::nameOf ((PresetFileKind) entry.kind) + " presets";
    else if (slot.preset < 0)
        note = "Choose a custom preset on the shown page to load into";

    // An empty note means that the page accepts the row so far. A damaged backup has no kind to
    // compare, so it can get here without a note and shows its own problem instead.
    if (note.isNotEmpty() || entry.kind < 0)
    {
        if (note.isEmpty())
            note = entry.problem;

        updateStatus();
        return false;
    }

    const auto file = fileToOpen (entry);

    if (file == juce::File())
    {
        updateStatus();
        return false;
    }

    // A run begins only once there is a file to open, so a damaged or refused row neither starts a
    // run nor holds a step.
    const auto startsRun = ! auditioning;

    if (startsRun)
    {
        // Every load until the run ends is one step: Escape takes them all back.
        auditioning = true;
        history.endStep();
        // The count is taken after endStep, so an edit still under way becomes a step of its own
        // and is part of the number. Counted earlier, it would make takeBackAudition believe that
        // the run had left a step.
        stepsBeforeAudition = history.getNumUndoSteps();
        history.holdStep (true);
    }

    const auto opened = host.openIntoShownPreset (file);
    note = opened ? "Playing " + entry.name : juce::String ("The shown page cannot open a preset now");

    // The host is told the library's file, not the copy written for a backup's preset. A failed
    // load ends only a run that it started itself; an earlier run goes on with the loads it has.
    if (opened)
        host.fileOpened (entry.file);
    else if (startsRun)
        endAudition();

    updateStatus();
    return opened;
}

void LibraryComponent::endAudition()
{
    if (! auditioning)
        return;

    auditioning = false;
    // The loads stay, as one step that can be undone. Letting go only schedules the end of the
    // step, so edits sent before the history's async update still join it.
    history.holdStep (false);
    updateStatus();
}

void LibraryComponent::takeBackAudition()
{
    if (! auditioning)
        return;

    auditioning = false;
    history.holdStep (false);
    // Unlike endAudition, this cannot wait for the async update: the step must be on the undo list
    // before it is counted and undone.
    history.endStep();

    // A run that changed something takes the count from, say, 12 to 13, and that step is undone.
    // With 500 steps before the run the oldest one is dropped for the new one and the count stays
    // 500, so the second test lets the undo through.
    if (history.getNumUndoSteps() > stepsBeforeAudition
        || (stepsBeforeAudition == (int) EditHistory::maxSteps && history.canUndo()))
        host.undo();

    note = "Run taken back";
    updateStatus();
}

//==============================================================================
bool LibraryComponent::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        takeBackAudition();
        return true;
    }

    // During a run the undo key takes back the run as a whole, just as Escape does.
    if (key == juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0))
    {
        if (auditioning)
            takeBackAudition();
        else
            host.undo();

        return true;
    }

    // Delete works on presets only while the list has the keyboard.
    if (key == juce::KeyPress::deleteKey && table.hasKeyboardFocus (true))
        return deleteSelected();

    // Keys that reach the window itself (nothing in it has the keyboard yet) work the list.
    if (! table.hasKeyboardFocus (true))
        return table.keyPressed (key);

    // The list has already turned this key down before it came up here, so it is not asked again.
    return false;
}

void LibraryComponent::returnKeyPressed (int lastRowSelected) { loadRow (lastRowSelected); }

void LibraryComponent::cellDoubleClicked (int row, int, const juce::MouseEvent&) { loadRow (row); }

void LibraryComponent::selectedRowsChanged (int lastRowSelected)
{
    // The row is -1 when a selection is cleared, and the flag is set while refilter restores one;
    // neither is a choice of the user to be played.
    if (playOnSelect.getToggleState() && ! loadingFromSelection && lastRowSelected >= 0)
        loadRow (lastRowSelected);
}

void LibraryComponent::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    sortColumn = newSortColumnId;
    sortForwards = isForwards;
    // Only refilter sorts, so it has to run for the new order to show; it also keeps the selection
    // without loading it.
    refilter();
}

juce::String LibraryComponent::cellText (const LibraryEntry& entry, int column) const
{
    switch (column)
    {
        case nameColumn:
            return entry.name;
        case kindColumn:
            return kindText (entry);
        case whereColumn:
            return entry.where;
        case dateColumn:
            return dateText (entry);
        default:
            return {};
    }
}

juce::String LibraryComponent::getCellTooltip (int row, int column)
{
    if (row < 0 || row >= (int) shown.size())
        return {};

    const auto& entry = getShown (row);
    // A damaged row gives its problem in whichever column is pointed at. Other cells repeat their
    // text, which the column may have cut short.
    return entry.isDamaged() ? entry.problem : cellText (entry, column);
}

void LibraryComponent::paintRowBackground (juce::Graphics& g, int, int, int, bool selected)
{
    g.fillAll (selected ? selectedRow : background);
}

void LibraryComponent::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    // The table may ask for a row past the end of the list, to fill its empty space.
    if (row < 0 || row >= (int) shown.size())
        return;

    const auto& entry = getShown (row);
    auto cell = cellText (entry, column);

    // A damaged file says why in its place column.
    if (entry.isDamaged() && column == whereColumn)
        cell = entry.problem + " (" + entry.where + ")";

    g.setColour (entry.isDamaged() ? greyed : text);
    // The text follows the row height: 20 gives a font height of 13.
    g.setFont ((float) height * 0.65f);
    g.drawText (cell, 4, 0, width - 8, height, juce::Justification::centredLeft, true);
}

void LibraryComponent::paint (juce::Graphics& g) { g.fillAll (background); }

void LibraryComponent::resized()
{
    auto area = getLocalBounds().reduced (8);
    auto top = area.removeFromTop (26);
    kindBox.setBounds (top.removeFromLeft (160));
    top.removeFromLeft (8);
    playOnSelect.setBounds (top.removeFromRight (130));
    top.removeFromRight (8);
    searchField.setBounds (top);
    area.removeFromTop (6);

    auto bottom = area.removeFromBottom (26);
    status.setBounds (area.removeFromBottom (22));
    area.removeFromBottom (4);

    // Six buttons share the width with five gaps of 6 between them: at the initial width of 820
    // the row is 804 wide, so each button gets (804 - 30) / 6 = 129.
    const auto buttonWidth = (bottom.getWidth() - 5 * 6) / 6;

    for (auto* button : { &storeButton, &saveAsButton, &renameButton, &newFolderButton, &deleteButton, &exportButton })
    {
        button->setBounds (bottom.removeFromLeft (buttonWidth));
        bottom.removeFromLeft (6);
    }

    // The table comes last because it takes what the other rows leave, and so alone grows with the
    // window's height.
    table.setBounds (area);
}
