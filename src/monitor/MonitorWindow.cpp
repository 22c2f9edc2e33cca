/*
 * Moves captured frames into a history on a timer and shows the history's rows in a table that can
 * be filtered, copied and saved. The timer drains the capture, the history decodes and filters,
 * and the table then asks back for rows by index, so handlers here that change the history call
 * updateContent and repaint afterwards. Row indices are only positions and shift as frames come
 * and go, which is why code that receives one checks it first. The window around the component
 * adds the remembered screen position, written to the settings on moves, resizes and closing.
 */
#include "monitor/MonitorWindow.h"

namespace
{
const juce::Colour background (0xFF1E1F22), text (0xFFE6E6E6), dim (0xFF9AA0A6), outboundText (0xFF9CD0FF),
    droppedText (0xFFFF8A80), selectedRow (0xFF2F4F7A), dumpRow (0xFF2A2C30);
} // namespace

// The capture and the names are kept by reference, the names inside the history, so both must
// outlive this component.
MidiMonitorComponent::MidiMonitorComponent (FrameCapture& c, const DeviceImage& names, juce::File folder)
    : capture (c)
    , history (names)
    , saveFolder (std::move (folder))
{
    for (auto* toggle : { &inboundToggle, &outboundToggle, &hideKeepAliveToggle })
    {
        // All three start on, which matches the defaults of MonitorHistory::Filter, so the history
        // needs no setFilter call at the start.
        toggle->setToggleState (true, juce::dontSendNotification);
        toggle->onClick = [this] { filtersChanged(); };
        addAndMakeVisible (*toggle);
    }

    searchField.setTextToShowWhenEmpty ("Search meaning and hex", dim);
    searchField.setTitle ("Search");
    searchField.onTextChange = [this] { filtersChanged(); };
    addAndMakeVisible (searchField);

    pauseButton.setClickingTogglesState (true);
    // The click has already flipped the toggle state when onClick runs, so the state read here is
    // the new one.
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
    // Columns keep their own widths; the table scrolls sideways when they exceed it.
    header.setStretchToFitActive (false);
    table.setMultipleSelectionEnabled (true);
    table.setRowHeight (18);
    table.setColour (juce::ListBox::backgroundColourId, background);
    addAndMakeVisible (table);

    // The window takes its first size from this one, through setContentOwned with resizing on.
    setSize (900, 480);

    capture.setEnabled (true);
    startTimerHz (20);
}

MidiMonitorComponent::~MidiMonitorComponent()
{
    stopTimer();
    // Capture goes off before the drain; the other way round, a frame arriving between the two
    // would stay in the ring.
    capture.setEnabled (false);
    capture.drain ([] (const FrameCapture::Frame&) {}); // nothing left behind for the next opening
}

void MidiMonitorComponent::timerCallback() { takeCapturedFrames(); }

// Keeps draining while paused, so that the ring does not fill up, but throws those frames away:
// they do not appear after Resume.
void MidiMonitorComponent::takeCapturedFrames()
{
    const auto rowsBefore = history.getNumRows();
    const auto framesBefore = history.getNumFrames();
    const auto paused = isPaused();
    // Measured before any row is added, because new rows raise the limit. The range is in pixels:
    // 100 rows of 18 make 1800, so with 400 visible a start of 1400 counts as the end (1800 >=
    // 1799), and one row higher does not (1782).
    const auto atEnd =
        table.getVerticalScrollBar().getCurrentRangeStart() + table.getVerticalScrollBar().getCurrentRangeSize()
        >= table.getVerticalScrollBar().getMaximumRangeLimit() - 1.0;

    const auto taken = capture.drain (
        [this, paused] (const FrameCapture::Frame& frame)
        {
            if (! paused)
                history.add (frame);
        });

    // Comes before the early return, so misses during a pause are counted too; the status shows
    // them with the next batch that is kept.
    missedFrames += capture.takeMissed();

    if (taken == 0 || paused)
        return;

    table.updateContent();

    // The table must know the new rows before it can scroll to the last one, hence updateContent
    // first. With an unchanged row count the view already stands at the end and needs no
    // scrolling.
    if (atEnd && history.getNumRows() != rowsBefore)
        table.scrollToEnsureRowIsOnscreen (history.getNumRows() - 1);

    // Rows can change while their number stays the same: a folded dump's frame count grows, and in
    // a full history the rows move up as old ones go.
    table.repaint();
    juce::ignoreUnused (framesBefore);
    status.setText (juce::String (history.getNumRows()) + " rows of " + juce::String (history.getNumFrames())
                        + " frames"
                        + (missedFrames > 0 ? ", " + juce::String (missedFrames) + " missed" : juce::String()),
                    juce::dontSendNotification);
}

// The button's toggle state is the only record of the pause, which isPaused reads. It is set
// without notification so that this does not come back through onClick.
void MidiMonitorComponent::setPaused (bool paused)
{
    pauseButton.setToggleState (paused, juce::dontSendNotification);
    pauseButton.setButtonText (paused ? "Resume" : "Pause");
}

void MidiMonitorComponent::clear()
{
    history.clear();
    // The selection holds row indices, not frames; left in place, it could fall on whatever frames
    // arrive next.
    table.deselectAllRows();
    table.updateContent();
    table.repaint();
    status.setText ({}, juce::dontSendNotification);
}

void MidiMonitorComponent::filtersChanged()
{
    MonitorHistory::Filter filter;
    filter.showInbound = inboundToggle.getToggleState();
    filter.showOutbound = outboundToggle.getToggleState();
    filter.hideKeepAlive = hideKeepAliveToggle.getToggleState();
    // Trimming matters beyond the match: the history folds dumps only while the search is empty,
    // so a search of spaces alone leaves them folded.
    filter.search = searchField.getText().trim();
    history.setFilter (filter);
    table.deselectAllRows();
    table.updateContent();
    table.repaint();
}

// The selected indices come in ascending order, so the text follows the table and not the order of
// clicking.
juce::String MidiMonitorComponent::selectedRowsText() const
{
    juce::StringArray lines;
    const auto selected = table.getSelectedRows();

    for (int i = 0; i < selected.size(); ++i)
        if (juce::isPositiveAndBelow (selected[i], history.getNumRows()))
            lines.add (history.lineOf (history.getRow (selected[i])));

    return lines.joinIntoString ("\n");
}

// Text gets one line per row, so a folded dump is a single line. A .syx file gets the frames
// themselves, folded or not.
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
        const auto& row = history.getRow (i);

        // An opened dump's frames have rows of their own below it.
        if (row.isDump && history.isDumpOpen (row.dump))
            continue;

        // A dump of three frames adds three from its one row when folded; when opened, its own row
        // is skipped and the three rows below add one each.
        for (const auto* entry : history.framesOf (row))
            bytes.append (entry->bytes.data(), entry->bytes.size());
    }

    return file.replaceWithData (bytes.getData(), bytes.getSize());
}

void MidiMonitorComponent::saveClicked()
{
    PresetFileRequest request;
    request.saving = true;
    request.title = "Save Frames";
    request.startDirectory = saveFolder;
    request.pattern = "*.syx;*.txt";
    request.fileName = "MIDI Monitor.syx";

    const auto file = chooseFile (request);

    // An empty File means that nothing was chosen; the folder for the next save then stays as it
    // was.
    if (file != juce::File())
    {
        saveFolder = file.getParentDirectory();
        saveShownFrames (file);
    }
}

// Keys come here when the focused child has not used them, so copying inside the search field
// stays with that field.
bool MidiMonitorComponent::keyPressed (const juce::KeyPress& key)
{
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

    // Listed from the right edge inwards, so Save is outermost. Each button takes 74 pixels with
    // its gap; at a width of 900 the search field keeps 888 - 242 - 296 = 350.
    for (auto* button : { &saveButton, &copyButton, &clearButton, &pauseButton })
    {
        button->setBounds (bar.removeFromRight (70));
        bar.removeFromRight (4);
    }

    searchField.setBounds (bar.reduced (0, 1));
    area.removeFromTop (4);
    status.setBounds (area.removeFromBottom (20));
    table.setBounds (area);
}

void MidiMonitorComponent::paint (juce::Graphics& g) { g.fillAll (background.brighter (0.05f)); }

int MidiMonitorComponent::getNumRows() { return history.getNumRows(); }

// Selection wins over the dump colour; other rows paint nothing and show the table's background.
void MidiMonitorComponent::paintRowBackground (juce::Graphics& g, int row, int, int, bool selected)
{
    if (selected)
        g.fillAll (selectedRow);
    else if (juce::isPositiveAndBelow (row, history.getNumRows()) && history.getRow (row).isDump)
        g.fillAll (dumpRow);
}

// Serves both painting and the tooltip, so the tooltip gives in full what a narrow column cuts
// short.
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
    // The first match wins: a dropped frame is red even in the time column, while an outbound
    // frame's time stays dim.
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

juce::String MidiMonitorComponent::getCellTooltip (int row, int column) { return cellText (row, column); }

void MidiMonitorComponent::cellDoubleClicked (int row, int, const juce::MouseEvent&) { returnKeyPressed (row); }

void MidiMonitorComponent::returnKeyPressed (int row)
{
    // The index is tested before getRow uses it; ordinary rows have nothing to open.
    if (! juce::isPositiveAndBelow (row, history.getNumRows()) || ! history.getRow (row).isDump)
        return;

    history.toggleDump (history.getRow (row).dump);
    table.updateContent();
    table.repaint();
}

//==============================================================================
MidiMonitorWindow::MidiMonitorWindow (FrameCapture& c, const DeviceImage& names, EditorSettings& s)
    : juce::DocumentWindow ("MIDI Monitor", juce::Colour (0xFF2A2C30), juce::DocumentWindow::allButtons)
    , capture (c)
    , settings (s)
{
    // Read before the content sizes the window, which would be remembered in its place.
    const auto remembered = juce::Rectangle<int>::fromString (settings.monitorWindowBounds);

    // The window owns and deletes the component through setContentOwned; this pointer only borrows
    // it.
    monitor = new MidiMonitorComponent (capture, names, settings.currentDirectory);
    setUsingNativeTitleBar (true);
    setContentOwned (monitor, true);
    setResizable (true, false);
    setResizeLimits (480, 240, 4000, 3000);

    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (remembered);

    // The display lookup can return the nearest screen for a place that lies on none, so the
    // overlap is tested as well. Without one, the window is centred.
    if (! remembered.isEmpty() && display != nullptr && display->userArea.intersects (remembered))
        setBounds (remembered);
    else
        centreWithSize (900, 480);

    setVisible (true);
    // Set last, because the sizing above already runs moved and resized, which would store passing
    // positions.
    placed = true;
}

MidiMonitorWindow::~MidiMonitorWindow() { rememberBounds(); }

void MidiMonitorWindow::closeButtonPressed()
{
    // Done before onClose, where the owner may delete this window; nothing may touch its members
    // after that call.
    rememberBounds();

    if (onClose != nullptr)
        onClose();
}

void MidiMonitorWindow::moved()
{
    juce::DocumentWindow::moved();
    rememberBounds();
}

void MidiMonitorWindow::resized()
{
    // The base class lays out the title bar and the content, so it must run too.
    juce::DocumentWindow::resized();
    rememberBounds();
}

// Stores the text that the constructor reads back with fromString, such as "100 80 900 480".
void MidiMonitorWindow::rememberBounds()
{
    if (placed && isOnDesktop() && getWidth() > 0)
        settings.monitorWindowBounds = getBounds().toString();
}
