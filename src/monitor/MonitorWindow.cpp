/*
 * Shows the frames of the link as a live table and lets the player filter, pause, copy and save
 * them. A timer drains the capture into the history, or into a waiting queue while paused, and the
 * table reads its cells from the history's rows. Changes to the rows other than opening or folding
 * a dump go through rowsChanged(), which updates the table and then either follows the newest row
 * or keeps a given frame at the top. The following flag says which, and scrollingItself marks
 * scrolling done by the code, so that it is not taken for the player's.
 */
#include "monitor/MonitorWindow.h"

#include <limits>

namespace
{
const juce::Colour background (0xFF1E1F22), text (0xFFE6E6E6), dim (0xFF9AA0A6), outboundText (0xFF9CD0FF),
    droppedText (0xFFFF8A80), selectedRow (0xFF2F4F7A), dumpRow (0xFF2A2C30);

// The range is held in doubles, so half a unit of slack lets a bar that is at its end by eye count
// as being there.
bool isAtEnd (const juce::ScrollBar& bar)
{
    return bar.getCurrentRangeStart() + bar.getCurrentRangeSize() >= bar.getMaximumRangeLimit() - 0.5;
}
} // namespace

MidiMonitorComponent::MidiMonitorComponent (FrameCapture& c, const DeviceImage& names, juce::File folder)
    : capture (c)
    , history (names)
    , saveFolder (std::move (folder))
{
    for (auto* toggle : { &inboundToggle, &outboundToggle, &hideKeepAliveToggle })
    {
        // All three start on, as they do in a default Filter, so the history needs no first
        // setFilter(). Without a notification, filtersChanged() does not run on a half-built
        // component.
        toggle->setToggleState (true, juce::dontSendNotification);
        toggle->onClick = [this] { filtersChanged(); };
        addAndMakeVisible (*toggle);
    }

    searchField.setTextToShowWhenEmpty ("Search meaning and hex", dim);
    searchField.setTitle ("Search");
    searchField.onTextChange = [this] { filtersChanged(); };
    addAndMakeVisible (searchField);

    // The button flips its own state before onClick runs, so the handler reads the state that was
    // just chosen.
    pauseButton.setClickingTogglesState (true);
    pauseButton.onClick = [this] { setPaused (pauseButton.getToggleState()); };
    clearButton.onClick = [this] { clear(); };
    copyButton.onClick = [this] { juce::SystemClipboard::copyTextToClipboard (selectedRowsText()); };
    saveButton.onClick = [this] { saveClicked(); };

    for (auto* button : { &pauseButton, &clearButton, &copyButton, &saveButton })
        addAndMakeVisible (*button);

    status.setColour (juce::Label::textColourId, dim);
    addAndMakeVisible (status);

    auto& header = table.getHeader();
    header.addColumn ("Time (ms)", timeColumn, 80, 50, 140);
    header.addColumn ("Dir", directionColumn, 40, 30, 60);
    header.addColumn ("Meaning", meaningColumn, 420, 120, 2000);
    header.addColumn ("Hex", hexColumn, 360, 80, 4000);
    // The header's own stretching would share the spare width among the columns; fitLastColumn()
    // gives it to the hex column alone.
    header.setStretchToFitActive (false);
    header.addListener (this);
    table.setMultipleSelectionEnabled (true);
    table.setRowHeight (18);
    table.setColour (juce::ListBox::backgroundColourId, background);
    addAndMakeVisible (table);
    table.getVerticalScrollBar().addListener (this);

    setSize (900, 480);
    updateStatus();

    // Capturing starts last, when the table and its listeners are in place, and the timer then
    // collects the frames every 50 ms.
    capture.setEnabled (true);
    startTimerHz (20);
}

MidiMonitorComponent::~MidiMonitorComponent()
{
    stopTimer();
    table.getVerticalScrollBar().removeListener (this);
    table.getHeader().removeListener (this);
    // Turned off before the drain; in the other order, frames captured between the two calls would
    // be left in the queue.
    capture.setEnabled (false);
    capture.drain ([] (const FrameCapture::Frame&) {}); // nothing left behind for the next opening
}

void MidiMonitorComponent::timerCallback() { takeCapturedFrames(); }

void MidiMonitorComponent::takeCapturedFrames()
{
    // Read once, so all frames of one drain go the same way.
    const auto paused = isPaused();
    const auto taken = capture.drain (
        [this, paused] (const FrameCapture::Frame& frame)
        {
            if (! paused)
            {
                history.add (frame);
                return;
            }

            // Kept as the history keeps them: the newest, up to its size.
            waiting.push_back (frame);

            // With 20,000 frames waiting, the next one pushes out the oldest. The history would
            // drop it on resuming anyway, so a long pause costs bounded memory and loses nothing
            // more.
            if ((int) waiting.size() > MonitorHistory::maximumFrames)
                waiting.pop_front();
        });

    // Added to a running total, since each call reports only what was missed since the one before.
    const auto missed = capture.takeMissed();
    missedFrames += missed;

    if (taken == 0 && missed == 0)
        return;

    // While paused the rows stand still and only the count of waiting frames in the status line
    // changes.
    if (paused)
        updateStatus();
    else
        rowsChanged();
}

// keepNumberAtTop is a frame number, not a row index, because indices change their meaning when
// the rows are rebuilt. A negative number asks for no frame to be kept, and following the newest
// row takes precedence over it.
void MidiMonitorComponent::rowsChanged (int64_t keepNumberAtTop)
{
    {
        // Fewer or more rows move the scroll bar by themselves: that is no scrolling away.
        const juce::ScopedValueSetter<bool> itself (scrollingItself, true);
        table.updateContent();
    }

    if (following)
    {
        scrollToNewest();
    }
    else if (keepNumberAtTop >= 0)
    {
        // The rows were rebuilt: the frame that was at the top stays there, or the next one shown.
        int row = 0;

        // Relies on the rows being in order of frame number. With rows 3, 8 and 12 and frame 9 to
        // keep, it stops at the third row; if all rows are older it ends past the last one, and
        // the scroll bar limits the position to its range.
        while (row < history.getNumRows() && history.getRow (row).number < keepNumberAtTop)
            ++row;

        const juce::ScopedValueSetter<bool> itself (scrollingItself, true);
        // The bar counts in pixels: row 2 at a height of 18 starts at 36.
        table.getVerticalScrollBar().setCurrentRangeStart (row * table.getRowHeight());
    }

    table.repaint();
    updateStatus();
}

void MidiMonitorComponent::scrollToNewest()
{
    // With no rows, the index of the last one would be -1.
    if (history.getNumRows() == 0)
        return;

    const juce::ScopedValueSetter<bool> itself (scrollingItself, true);
    table.scrollToEnsureRowIsOnscreen (history.getNumRows() - 1);
}

void MidiMonitorComponent::scrollBarMoved (juce::ScrollBar* bar, double)
{
    if (scrollingItself)
        return;

    // The player moved the list: at its end it follows the newest row, anywhere else it stays.
    const auto atEnd = isAtEnd (*bar);

    // The status line is rewritten only when following switches on or off, not at each step of a
    // drag.
    if (atEnd != following)
    {
        following = atEnd;
        updateStatus();
    }
}

void MidiMonitorComponent::updateStatus()
{
    const auto plural = [] (int64_t n, const char* one, const char* many)
    { return juce::String (n) + " " + (n == 1 ? one : many); };

    juce::StringArray parts;
    parts.add (plural (history.getNumRows(), "row", "rows") + " shown, "
               + plural (history.getNumFrames(), "frame", "frames") + " held");

    if (missedFrames > 0)
        parts.add (plural (missedFrames, "frame", "frames") + " missed");

    if (isPaused())
        parts.add ("Paused: " + plural ((int64_t) waiting.size(), "new frame waits", "new frames wait"));
    else
        parts.add (following ? "Following the newest frame" : "Scrolled away: not following (End follows)");

    status.setText (parts.joinIntoString (juce::CharPointer_UTF8 ("  \xc2\xb7  ")), juce::dontSendNotification);
}

void MidiMonitorComponent::setPaused (bool paused)
{
    // Set without a notification, so a call from code does not come back through onClick.
    pauseButton.setToggleState (paused, juce::dontSendNotification);
    pauseButton.setButtonText (paused ? "Resume" : "Pause");

    if (! paused && ! waiting.empty())
    {
        // Added in the order they came, so the numbers the history gives them continue the
        // sequence.
        for (const auto& frame : waiting)
            history.add (frame);

        waiting.clear();
        rowsChanged();
        return;
    }

    updateStatus();
}

// The waiting frames go too, or resuming would bring back frames from before the clearing. The
// pause and the count of missed frames stay as they are.
void MidiMonitorComponent::clear()
{
    history.clear();
    waiting.clear();
    following = true;
    table.deselectAllRows();
    rowsChanged();
}

void MidiMonitorComponent::filtersChanged()
{
    MonitorHistory::Filter filter;
    filter.showInbound = inboundToggle.getToggleState();
    filter.showOutbound = outboundToggle.getToggleState();
    filter.hideKeepAlive = hideKeepAliveToggle.getToggleState();
    // Trimmed so that a search of nothing but spaces is an empty one; the history folds dumps only
    // while the search is empty.
    filter.search = searchField.getText().trim();

    // One pixel below the header lies the first visible row. Its frame number must be read before
    // setFilter() rebuilds the rows; an empty table gives -1, which keeps nothing.
    const auto topRow = table.getRowContainingPosition (0, table.getHeaderHeight() + 1);
    const auto top = juce::isPositiveAndBelow (topRow, history.getNumRows()) ? history.getRow (topRow).number : -1;

    history.setFilter (filter);
    // The selection is held as row indices, which after the rebuild would point at other frames.
    table.deselectAllRows();
    rowsChanged (top);
}

juce::String MidiMonitorComponent::selectedRowsText() const
{
    juce::StringArray lines;
    const auto selected = table.getSelectedRows();

    // The table's selection can lag behind the history, so indices without a row are skipped.
    for (int i = 0; i < selected.size(); ++i)
        if (juce::isPositiveAndBelow (selected[i], history.getNumRows()))
            lines.add (history.lineOf (history.getRow (selected[i])));

    return lines.joinIntoString ("\n");
}

// The extension decides the form: .syx gets the raw bytes of the frames one after another, any
// other name gets the lines of text. Both take the rows as filtered, not all frames held.
bool MidiMonitorComponent::saveShownFrames (const juce::File& file) const
{
    if (! file.hasFileExtension ("syx"))
    {
        juce::StringArray lines;

        for (int i = 0; i < history.getNumRows(); ++i)
            lines.add (history.lineOf (history.getRow (i)));

        return file.replaceWithText (lines.joinIntoString ("\n") + "\n");
    }

    juce::MemoryBlock bytes;

    for (int i = 0; i < history.getNumRows(); ++i)
    {
        // A folded dump's row stands for all its frames and writes them here. For an opened dump
        // of three frames the row is skipped and the three rows below write one each; without
        // that, six would be saved.
        const auto& row = history.getRow (i);

        // An opened dump's frames have rows of their own below it.
        if (row.isDump && history.isDumpOpen (row.dump))
            continue;

        for (const auto* entry : history.framesOf (row))
            bytes.append (entry->bytes.data(), entry->bytes.size());
    }

    return file.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::String MidiMonitorComponent::suggestedFileName (juce::Time time)
{
    // Hour and minute are joined by a hyphen because Windows does not allow a colon in a file
    // name.
    return time.formatted ("MIDI Monitor %Y-%m-%d %H-%M.syx");
}

void MidiMonitorComponent::saveClicked()
{
    PresetFileRequest request;
    request.saving = true;
    request.title = "Save Frames";
    request.startDirectory = saveFolder;
    request.pattern = "*.syx;*.txt";
    request.fileName = suggestedFileName (juce::Time::getCurrentTime());

    const auto file = chooseFile (request);

    // An empty File means that nothing was chosen; the start folder then stays as it was.
    if (file != juce::File())
    {
        saveFolder = file.getParentDirectory();
        saveShownFrames (file);
    }
}

bool MidiMonitorComponent::keyPressed (const juce::KeyPress& key)
{
    // commandModifier is Cmd on macOS and Ctrl elsewhere. Returning true ends the key's way here,
    // while other keys go on to the parent.
    if (key == juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0))
    {
        juce::SystemClipboard::copyTextToClipboard (selectedRowsText());
        return true;
    }

    return false;
}

void MidiMonitorComponent::resized()
{
    auto area = getLocalBounds().reduced (6);
    auto bar = area.removeFromTop (26);

    inboundToggle.setBounds (bar.removeFromLeft (50));
    outboundToggle.setBounds (bar.removeFromLeft (56));
    hideKeepAliveToggle.setBounds (bar.removeFromLeft (130));
    bar.removeFromLeft (6);

    // Laid out from the right edge, so the list is in reverse: Save ends up outermost and Pause
    // innermost. The search field takes what is left: at a width of 900, 888 inside the margins
    // less 242 on the left and 296 for the buttons leaves 350.
    for (auto* button : { &saveButton, &copyButton, &clearButton, &pauseButton })
    {
        button->setBounds (bar.removeFromRight (70));
        bar.removeFromRight (4);
    }

    searchField.setBounds (bar.reduced (0, 1));
    area.removeFromTop (4);
    status.setBounds (area.removeFromBottom (20));
    table.setBounds (area);
    fitLastColumn();
}

void MidiMonitorComponent::tableColumnsResized (juce::TableHeaderComponent*) { fitLastColumn(); }

// Runs after a layout and after a column is resized. Setting the width here is itself a resize, so
// a call that comes in while fittingColumns is set returns at once.
void MidiMonitorComponent::fitLastColumn()
{
    if (fittingColumns)
        return;

    const juce::ScopedValueSetter<bool> fitting (fittingColumns, true);
    auto& header = table.getHeader();
    const auto others = header.getColumnWidth (timeColumn) + header.getColumnWidth (directionColumn)
                        + header.getColumnWidth (meaningColumn);
    // With 880 visible and the first three columns at 80, 40 and 420, the hex column gets 340. It
    // never goes below 80, its minimum in the header; wider columns before it then make the table
    // scroll sideways.
    const auto room = table.getVisibleContentWidth() - others;
    header.setColumnWidth (hexColumn, juce::jmax (80, room));
}

void MidiMonitorComponent::paint (juce::Graphics& g) { g.fillAll (background.brighter (0.05f)); }

int MidiMonitorComponent::getNumRows() { return history.getNumRows(); }

void MidiMonitorComponent::paintRowBackground (juce::Graphics& g, int row, int, int, bool selected)
{
    if (selected)
        g.fillAll (selectedRow);
    else if (juce::isPositiveAndBelow (row, history.getNumRows()) && history.getRow (row).isDump)
        g.fillAll (dumpRow);
}

juce::String MidiMonitorComponent::cellText (int row, int column) const
{
    if (! juce::isPositiveAndBelow (row, history.getNumRows()))
        return {};

    const auto& r = history.getRow (row);

    switch (column)
    {
        case timeColumn:
            return juce::String (history.timeOf (r), 1);
        case directionColumn:
            return history.isOutbound (r) ? "Out" : "In";
        case meaningColumn:
            // A dump's row starts with "+ " when folded and "- " when open, and the frames of a
            // dump are indented below it.
            return (r.isDump ? juce::String (history.isDumpOpen (r.dump) ? "- " : "+ ")
                             : juce::String (r.dump >= 0 ? "    " : ""))
                   + history.meaningOf (r);
        case hexColumn:
            return history.hexOf (r);
        default:
            return {};
    }
}

void MidiMonitorComponent::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool)
{
    if (! juce::isPositiveAndBelow (row, history.getNumRows()))
        return;

    const auto& r = history.getRow (row);
    // The first match wins: a dropped frame is red in all its columns, the time is otherwise dim
    // in both directions, and only then does the direction choose the colour.
    g.setColour (history.isDropped (r)    ? droppedText
                 : column == timeColumn   ? dim
                 : history.isOutbound (r) ? outboundText
                                          : text);
    g.setFont (juce::Font (column == hexColumn ? juce::Font::getDefaultMonospacedFontName()
                                               : juce::Font::getDefaultSansSerifFontName(),
                           13.0f,
                           r.isDump ? juce::Font::bold : juce::Font::plain));
    g.drawText (cellText (row, column),
                4,
                0,
                width - 8,
                height,
                column == timeColumn ? juce::Justification::centredRight : juce::Justification::centredLeft,
                true);
}

// The tooltip repeats the cell's full text, so that text cut off by a narrow column can still be
// read.
juce::String MidiMonitorComponent::getCellTooltip (int row, int column) { return cellText (row, column); }

void MidiMonitorComponent::cellDoubleClicked (int row, int, const juce::MouseEvent&) { returnKeyPressed (row); }

// Does not go through rowsChanged(), which would jump to the newest row while following and take
// the dump just opened out of sight.
void MidiMonitorComponent::returnKeyPressed (int row)
{
    if (! juce::isPositiveAndBelow (row, history.getNumRows()) || ! history.getRow (row).isDump)
        return;

    history.toggleDump (history.getRow (row).dump);

    {
        // The opened or folded row stays where the player sees it.
        const juce::ScopedValueSetter<bool> itself (scrollingItself, true);
        table.updateContent();
    }

    // Opening a dump adds rows and can leave the view short of the end, and folding one can bring
    // the end into view, so following is worked out again from where the bar now stands.
    following = isAtEnd (table.getVerticalScrollBar());
    table.repaint();
    updateStatus();
}

MidiMonitorWindow::MidiMonitorWindow (FrameCapture& c,
                                      const DeviceImage& names,
                                      EditorSettings& s,
                                      juce::Rectangle<int> editorWindow)
    : SideWindow ("MIDI Monitor", juce::Colour (0xFF2A2C30), s, &EditorSettings::monitorWindowBounds)
    , capture (c)
{
    // Saved into the documents folder unless the player chose another folder this time.
    monitor =
        new MidiMonitorComponent (capture, names, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    setUsingNativeTitleBar (true);
    // The window takes ownership and deletes the component, so monitor is only a borrowed pointer.
    // The second argument makes the window follow the size of its content, which the component's
    // constructor has already set.
    setContentOwned (monitor, true);
    setResizable (true, false);
    setResizeLimits (480, 240, 4000, 3000);
    placeAndShow ({ 900, 480 }, editorWindow);
}
