#pragma once

// The MIDI monitor: a window of its own beside the editor, one row per frame of the link in
// the editor's words, with filters, Pause, Clear, Copy and Save. The list is virtual: only the
// rows on screen are painted. Frames are taken from the capture on a timer, so the MIDI thread
// never waits for this window; while the window is closed nothing is captured or decoded.
// Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/PresetFileChooser.h"
#include "controls/SideWindow.h"
#include "monitor/MonitorHistory.h"
#include "settings/EditorSettings.h"

class MidiMonitorComponent : public juce::Component,
                             private juce::TableListBoxModel,
                             private juce::Timer,
                             private juce::ScrollBar::Listener,
                             private juce::TableHeaderComponent::Listener
{
public:
    enum Column
    {
        timeColumn = 1,
        directionColumn,
        meaningColumn,
        hexColumn
    };

    /** The save dialog starts in the folder, suggesting a dated name. */
    MidiMonitorComponent (FrameCapture& capture, const DeviceImage& names, juce::File saveFolder);
    ~MidiMonitorComponent() override;

    /** Takes what was captured into the history now (the timer does it 20 times a second). */
    void takeCapturedFrames();

    /** While paused the frames are still taken from the capture, into a waiting list as bounded
        as the history; Resume adds them to the history. */
    void setPaused (bool paused);
    bool isPaused() const noexcept { return pauseButton.getToggleState(); }
    int getNumWaiting() const noexcept { return (int) waiting.size(); }
    const std::deque<FrameCapture::Frame>& getWaiting() const noexcept { return waiting; }
    void clear();

    /** Whether new rows scroll into view: true unless the player scrolled away from the newest
        row, as a terminal does; scrolling back to the end follows again. */
    bool isFollowing() const noexcept { return following; }

    /** The footer: the rows shown, the frames held, and whether the list follows. */
    juce::String getStatusText() const { return status.getText(); }

    /** "MIDI Monitor 2024-05-01 14-30.syx" for the time. */
    static juce::String suggestedFileName (juce::Time time);

    /** The selected rows as text, one a line. */
    juce::String selectedRowsText() const;

    /** Writes the shown frames: .syx byte for byte, any other extension as text. */
    bool saveShownFrames (const juce::File& file) const;

    MonitorHistory& getHistory() noexcept { return history; }
    juce::TableListBox& getTable() noexcept { return table; }
    juce::ToggleButton& getInboundToggle() noexcept { return inboundToggle; }
    juce::ToggleButton& getOutboundToggle() noexcept { return outboundToggle; }
    juce::ToggleButton& getHideKeepAliveToggle() noexcept { return hideKeepAliveToggle; }
    juce::TextEditor& getSearchField() noexcept { return searchField; }
    juce::TextButton& getPauseButton() noexcept { return pauseButton; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }
    juce::TextButton& getCopyButton() noexcept { return copyButton; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }

    /** The save dialog; tests put their own in its place. */
    std::function<juce::File (const PresetFileRequest&)> chooseFile = choosePresetFile;

    /** Frames the capture could not take (its ring was full) since the monitor opened. */
    int getMissedFrames() const noexcept { return missedFrames; }

    void resized() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void cellDoubleClicked (int row, int column, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;
    juce::String getCellTooltip (int row, int column) override;
    void timerCallback() override;
    void scrollBarMoved (juce::ScrollBar*, double) override;
    void tableColumnsChanged (juce::TableHeaderComponent*) override {}
    void tableColumnsResized (juce::TableHeaderComponent*) override;
    void tableSortOrderChanged (juce::TableHeaderComponent*) override {}

    /** The rows changed: the list, the place it shows and the footer follow. */
    void rowsChanged (int64_t keepNumberAtTop = -1);
    void scrollToNewest();
    void updateStatus();

    /** The hex column takes the width the other columns leave. */
    void fitLastColumn();

    void filtersChanged();
    void saveClicked();
    juce::String cellText (int row, int column) const;

    FrameCapture& capture;
    MonitorHistory history;
    juce::File saveFolder;
    int missedFrames = 0;
    std::deque<FrameCapture::Frame> waiting; // taken while paused
    bool following = true;
    bool scrollingItself = false;
    bool fittingColumns = false;

    juce::ToggleButton inboundToggle { "In" }, outboundToggle { "Out" }, hideKeepAliveToggle { "Hide keep-alive" };
    juce::TextEditor searchField;
    juce::TextButton pauseButton { "Pause" }, clearButton { "Clear" }, copyButton { "Copy" }, saveButton { "Save..." };
    juce::Label status;
    juce::TableListBox table { "Frames", this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMonitorComponent)
};

/** The monitor's window: "MIDI Monitor", resizable, beside the editor, its place kept in the
    settings file. */
class MidiMonitorWindow : public SideWindow
{
public:
    /** editorWindow: the editor's window on the screen, frame included, so that the monitor
        opens beside it. */
    MidiMonitorWindow (FrameCapture& capture,
                       const DeviceImage& names,
                       EditorSettings& settings,
                       juce::Rectangle<int> editorWindow = {});

    MidiMonitorComponent& getMonitor() noexcept { return *monitor; }

private:
    FrameCapture& capture;
    MidiMonitorComponent* monitor = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMonitorWindow)
};
