// The MIDI monitor as a player meets it: opened with Ctrl+M through the editor's window, beside
// the editor connected to the simulated instrument on its own thread; its rows, filters and
// search worked with the mouse and the keyboard, and Save writing the shown frames byte for byte.

#include "commands/EditorCommandIds.h"
#include "monitor/MonitorWindow.h"
#include "pages/ReverbPage.h"
#include "presets/PresetTestSupport.h"
#include "support/PeerMouse.h"

namespace
{
const juce::String arrow (juce::CharPointer_UTF8 (" \xe2\x80\xba "));

class MidiMonitorTest : public presets_test::PresetFixture
{
protected:
    ~MidiMonitorTest() override { juce::ModifierKeys::currentModifiers = {}; }

    void pressOnEditor (const juce::KeyPress& key)
    {
        editor->getPeer()->handleKeyPress (key);
        test::pump (30);
    }

    MidiMonitorWindow& window() { return *editor->getMidiMonitor(); }
    MidiMonitorComponent& monitor() { return window().getMonitor(); }

    /** A click of the left button at a point of a component of the monitor's window. */
    void clickAt (juce::Component& c, juce::Point<float> where, int clicks = 1)
    {
        test::clicksThroughPeer (c, where, clicks, clock);
        test::pump (30);
    }

    void clickOn (juce::Component& c, int clicks = 1) { clickAt (c, c.getLocalBounds().getCentre().toFloat(), clicks); }

    void clickRow (int row, int clicks = 1)
    {
        auto& table = monitor().getTable();
        table.scrollToEnsureRowIsOnscreen (row);
        test::pump (20);
        const auto bounds = table.getRowPosition (row, true);
        clickAt (table, bounds.getCentre().toFloat().withX (200.0f), clicks);
    }

    void typeInSearch (const juce::String& text)
    {
        auto& field = monitor().getSearchField();
        ASSERT_TRUE (test::clickForTheKeyboard (window(), field, [&] { clickOn (field); }));
        field.selectAll();
        pressKey (juce::KeyPress (juce::KeyPress::deleteKey));
        type (text);
        test::pump (20);
    }

    /** The rows as "Dir | meaning". */
    juce::StringArray rows()
    {
        monitor().takeCapturedFrames();
        auto& history = monitor().getHistory();
        juce::StringArray lines;
        for (int i = 0; i < history.getNumRows(); ++i)
        {
            const auto& row = history.getRow (i);
            lines.add (juce::String (history.isOutbound (row) ? "Out" : "In") + " | " + history.meaningOf (row));
        }
        return lines;
    }

    bool showsRow (const juce::String& line)
    {
        return test::runUntil ([&] { return rows().contains (line); }, 3000);
    }

    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }

private:
    juce::int64 clock = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F (MidiMonitorTest, ShowsTheLinkInTheEditorsWordsFiltersItAndSavesTheShownFrames)
{
    ASSERT_EQ (editor->getMidiMonitor(), nullptr);
    EXPECT_EQ (editor->getCommands().menuTextOf (EditorCommandIds::midiMonitor), "MIDI Monitor");
    EXPECT_EQ (editor->getCommands().keysText (EditorCommandIds::midiMonitor), "Ctrl+M");

    pressOnEditor (juce::KeyPress ('m', juce::ModifierKeys::commandModifier, 0));
    ASSERT_NE (editor->getMidiMonitor(), nullptr);
    EXPECT_EQ (window().getName(), "MIDI Monitor");
    EXPECT_TRUE (window().isShowing());
    EXPECT_TRUE (window().isResizable());

    connectToInstrument();

    // The connect: the greeting's keep-alive is hidden, the dump folded into one row.
    ASSERT_TRUE (test::runUntil (
        [&]
        {
            const auto shown = rows().joinIntoString ("\n");
            return shown.contains ("Memory dump: ") && ! shown.contains (" so far");
        }))
        << rows().joinIntoString ("\n");
    ASSERT_TRUE (showsRow ("Out | Memory dump request")) << rows().joinIntoString ("\n");
    auto& history = monitor().getHistory();
    int dumpRow = -1;
    for (int i = 0; i < history.getNumRows(); ++i)
        if (history.getRow (i).isDump)
            dumpRow = i;
    ASSERT_GE (dumpRow, 0) << rows().joinIntoString ("\n");
    const auto dumpFrames = (int) history.framesOf (history.getRow (dumpRow)).size();
    EXPECT_GT (dumpFrames, 100);
    EXPECT_EQ (history.meaningOf (history.getRow (dumpRow)), "Memory dump: " + juce::String (dumpFrames) + " frames");
    EXPECT_FALSE (rows().joinIntoString ("\n").contains ("Keep-alive"));

    // A double-click opens the dump into its frames, another folds it.
    const auto folded = history.getNumRows();
    clickRow (dumpRow, 2);
    EXPECT_EQ (history.getNumRows(), folded + dumpFrames);
    clickRow (dumpRow, 2);
    EXPECT_EQ (history.getNumRows(), folded);

    // A scripted sequence: the instrument's frames, dropped or not, and an edit going out.
    instrument->sendFrame ({ 0xF0, 0x7D, 0x1E, 0x05, 0x00, 0x00, 0xF7 });
    instrument->sendFrame ({ 0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7 });
    instrument->sendFrame ({ 0xF0, 0x7D, 0x1E, 0x1B, 0x00, 0x01, 0x01, 0x02, 0xF7 });
    instrument->playerChangeGlobal (38, 1);
    pressOnEditor (juce::KeyPress ('5', juce::ModifierKeys::commandModifier, 0));
    reverb().getPresetSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
    auto& time = reverb().getSlider (ReverbPage::timeRow);
    time.setValue (2.0, juce::sendNotificationSync);
    time.setValue (9.0, juce::sendNotificationSync);

    const auto custom1 = editor->getDeviceImage().reverbNames[0];
    const auto custom2 = editor->getDeviceImage().reverbNames[1];
    EXPECT_TRUE (showsRow ("In | Unknown command 0x05")) << rows().joinIntoString ("\n");
    EXPECT_TRUE (showsRow ("In | Dropped (foreign manufacturer)"));
    EXPECT_TRUE (showsRow ("In | Dropped (wrong length): Record: Reverb" + arrow + custom2));
    EXPECT_TRUE (showsRow ("In | Setting 38 (reverb preset) = " + custom2));
    EXPECT_TRUE (showsRow ("Out | Reverb" + arrow + custom1 + arrow + "Reverb Time = 2.0"))
        << rows().joinIntoString ("\n");
    EXPECT_TRUE (showsRow ("Out | Reverb" + arrow + custom1 + arrow + "Reverb Time = 9.0"));

    const auto unknownRow = rows().indexOf ("In | Unknown command 0x05");
    EXPECT_TRUE (history.isDropped (history.getRow (unknownRow)));
    EXPECT_EQ (history.hexOf (history.getRow (unknownRow)), "F0 7D 1E 05 00 00 F7");

    // Filters with the mouse: no outbound frames, then the keep-alive shown.
    clickOn (monitor().getOutboundToggle());
    EXPECT_FALSE (monitor().getOutboundToggle().getToggleState());
    for (const auto& line : rows())
        EXPECT_TRUE (line.startsWith ("In | ")) << line;
    clickOn (monitor().getOutboundToggle());
    clickOn (monitor().getHideKeepAliveToggle());
    EXPECT_FALSE (monitor().getHideKeepAliveToggle().getToggleState());
    EXPECT_TRUE (rows().contains ("Out | Keep-alive"));
    clickOn (monitor().getHideKeepAliveToggle());

    // The search narrows by meaning and by hex.
    typeInSearch ("unknown");
    EXPECT_EQ (rows(), juce::StringArray ("In | Unknown command 0x05"));
    typeInSearch ("1E 1B 00 01 01");
    EXPECT_EQ (rows(), juce::StringArray ("In | Dropped (wrong length): Record: Reverb" + arrow + custom2));

    // Only the edits going out, saved as SysEx: the very frames the instrument received.
    typeInSearch ("Reverb Time");
    clickOn (monitor().getInboundToggle());
    ASSERT_EQ (rows().size(), 2) << rows().joinIntoString ("\n");

    std::vector<PresetFileRequest> asked;
    const auto file = folder.getChildFile ("shown.syx");
    monitor().chooseFile = [&] (const PresetFileRequest& request)
    {
        asked.push_back (request);
        return file;
    };
    clickOn (monitor().getSaveButton());
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_TRUE (asked[0].saving);

    juce::MemoryBlock expected;
    for (const auto& frame : framesSent())
        if (frame.size() > 3 && frame[3] == (uint8_t) CommandCode::ReverbPresetValue && frame[5] == 1)
            expected.append (frame.data(), frame.size());
    juce::MemoryBlock saved;
    ASSERT_TRUE (file.loadFileAsData (saved));
    EXPECT_EQ (saved.getSize(), 18u);
    EXPECT_EQ (saved, expected);

    // Copy puts the selected row on the clipboard as a line of text.
    clickRow (1);
    EXPECT_EQ (monitor().getTable().getSelectedRow(), 1);
    juce::SystemClipboard::copyTextToClipboard ({});
    clickOn (monitor().getCopyButton());
    const auto copied = juce::SystemClipboard::getTextFromClipboard();
    EXPECT_EQ (copied, history.lineOf (history.getRow (1)));
    EXPECT_TRUE (copied.endsWith ("\tOut\tReverb" + arrow + custom1 + arrow + "Reverb Time = 9.0\t"
                                  + history.hexOf (history.getRow (1))))
        << copied;

    // Pause keeps the rows as they are; Clear empties them.
    clickOn (monitor().getPauseButton());
    EXPECT_TRUE (monitor().isPaused());
    time.setValue (1.0, juce::sendNotificationSync);
    test::pump (100);
    EXPECT_EQ (rows().size(), 2);
    clickOn (monitor().getPauseButton());
    clickOn (monitor().getClearButton());
    EXPECT_EQ (rows().size(), 0);

    // Closed, it forgets its frames and remembers its place.
    window().setBounds (120, 140, 700, 400);
    test::pump (30);
    window().closeButtonPressed();
    ASSERT_TRUE (test::runUntil ([this] { return editor->getMidiMonitor() == nullptr; }));
    EXPECT_EQ (editor->getSettings().monitorWindowBounds, "120 140 700 400");
    pressOnEditor (juce::KeyPress ('m', juce::ModifierKeys::commandModifier, 0));
    ASSERT_NE (editor->getMidiMonitor(), nullptr);
    EXPECT_EQ (window().getBounds(), juce::Rectangle<int> (120, 140, 700, 400));
}

TEST_F (MidiMonitorTest, FollowsTheNewestRowUnlessScrolledAwayCountsWhatItShowsAndKeepsWhatArrivesWhilePaused)
{
    pressOnEditor (juce::KeyPress ('m', juce::ModifierKeys::commandModifier, 0));
    ASSERT_NE (editor->getMidiMonitor(), nullptr);
    connectToInstrument();

    auto& history = monitor().getHistory();
    auto& table = monitor().getTable();
    const auto lastRowShown = [&]
    {
        monitor().takeCapturedFrames();
        const auto last = table.getRowPosition (history.getNumRows() - 1, true);
        return table.getViewport()->getBounds().contains (last);
    };
    const auto topRow = [&] { return table.getRowContainingPosition (10, table.getViewport()->getY() + 2); };
    const auto footerCounts = [&]
    {
        return monitor().getStatusText().startsWith (juce::String (history.getNumRows()) + " rows shown, "
                                                     + juce::String (history.getNumFrames()) + " frames held");
    };

    // More rows than the list shows: the newest is followed.
    const auto sendFrames = [&] (int count)
    {
        const auto before = history.getTotalAdded();
        for (int i = 0; i < count; ++i)
            instrument->sendFrame ({ 0xF0, 0x7D, 0x1E, 0x05, 0x00, (uint8_t) (i & 0x7F), 0xF7 });
        ASSERT_TRUE (test::runUntil (
            [&]
            {
                monitor().takeCapturedFrames();
                return history.getTotalAdded() >= before + count;
            }));
        test::pump (30);
    };
    sendFrames (80);
    EXPECT_TRUE (lastRowShown());
    EXPECT_TRUE (monitor().isFollowing());
    EXPECT_TRUE (footerCounts()) << monitor().getStatusText();
    EXPECT_TRUE (monitor().getStatusText().contains ("Following the newest frame")) << monitor().getStatusText();

    // The hex column takes the room the others leave.
    window().setSize (1500, 500);
    test::pump (30);
    auto& header = table.getHeader();
    EXPECT_EQ (header.getColumnWidth (MidiMonitorComponent::timeColumn)
                   + header.getColumnWidth (MidiMonitorComponent::directionColumn)
                   + header.getColumnWidth (MidiMonitorComponent::meaningColumn)
                   + header.getColumnWidth (MidiMonitorComponent::hexColumn),
               table.getVisibleContentWidth());

    // The wheel scrolls up: the list stays where the player put it while frames arrive.
    const auto where = table.getLocalBounds().getCentre().toFloat();
    auto* peer = window().getPeer();
    juce::MouseWheelDetails wheel { 0.0f, 1.0f, false, false, false };
    for (int i = 0; i < 3; ++i)
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                window().getLocalPoint (&table, where),
                                juce::Time::currentTimeMillis() + i,
                                wheel);
    ASSERT_TRUE (test::runUntil ([&] { return ! monitor().isFollowing(); }));
    EXPECT_TRUE (monitor().getStatusText().contains ("Scrolled away")) << monitor().getStatusText();
    const auto top = topRow();
    ASSERT_GT (top, 0);
    sendFrames (10);
    EXPECT_EQ (topRow(), top);
    EXPECT_FALSE (lastRowShown());

    // A filter changed with the mouse leaves the list where it was, and it follows no more than before.
    const auto topFrame = history.getRow (top).number;
    clickOn (monitor().getHideKeepAliveToggle());
    EXPECT_FALSE (monitor().isFollowing());
    ASSERT_TRUE (juce::isPositiveAndBelow (topRow(), history.getNumRows()));
    EXPECT_GE (history.getRow (topRow()).number, topFrame);
    EXPECT_GT (topRow(), 0);
    EXPECT_TRUE (footerCounts()) << monitor().getStatusText();
    clickOn (monitor().getHideKeepAliveToggle());

    // The wheel back to the end follows again; a filter change keeps following.
    wheel.deltaY = -1.0f;
    for (int i = 0; i < 200 && ! monitor().isFollowing(); ++i)
    {
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                window().getLocalPoint (&table, where),
                                juce::Time::currentTimeMillis() + 10 + i,
                                wheel);
        test::pump (5);
    }
    ASSERT_TRUE (test::runUntil ([&] { return monitor().isFollowing(); }));
    clickOn (monitor().getOutboundToggle());
    EXPECT_TRUE (monitor().isFollowing());
    EXPECT_TRUE (lastRowShown());
    clickOn (monitor().getOutboundToggle());
    sendFrames (10);
    EXPECT_TRUE (lastRowShown());

    // The dump opened: the footer still counts rows shown against frames held.
    for (int i = 0; i < history.getNumRows(); ++i)
        if (history.getRow (i).isDump)
        {
            clickRow (i, 2);
            break;
        }
    EXPECT_TRUE (footerCounts()) << monitor().getStatusText();

    // Paused, the frames are still taken and counted; Resume shows them.
    const auto rowsBefore = history.getNumRows();
    clickOn (monitor().getPauseButton());
    ASSERT_TRUE (monitor().isPaused());
    for (int i = 0; i < 5; ++i)
        instrument->sendFrame ({ 0xF0, 0x7D, 0x1E, 0x06, 0x00, (uint8_t) i, 0xF7 });
    // On a slow machine a keep-alive exchange (hidden from the rows, but a frame held) may arrive
    // while paused too: the footer counts every frame that waits.
    const auto unknownWaiting = [&]
    {
        return std::count_if (monitor().getWaiting().begin(),
                              monitor().getWaiting().end(),
                              [] (const FrameCapture::Frame& f)
                              { return f.message.getRawDataSize() == 7 && f.message.getRawData()[3] == 0x06; });
    };
    EXPECT_TRUE (test::runUntil (
        [&]
        {
            monitor().takeCapturedFrames();
            return unknownWaiting() == 5
                   && monitor().getStatusText().contains ("Paused: " + juce::String (monitor().getNumWaiting())
                                                          + " new frames wait");
        }))
        << monitor().getStatusText();
    EXPECT_EQ (history.getNumRows(), rowsBefore);
    clickOn (monitor().getPauseButton());
    EXPECT_EQ (history.getNumRows(), rowsBefore + 5);
    EXPECT_TRUE (rows().contains ("In | Unknown command 0x06"));

    // Save suggests a dated name in the documents folder.
    std::vector<PresetFileRequest> asked;
    monitor().chooseFile = [&] (const PresetFileRequest& request)
    {
        asked.push_back (request);
        return juce::File();
    };
    clickOn (monitor().getSaveButton());
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].startDirectory, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    EXPECT_TRUE (asked[0].fileName.startsWith ("MIDI Monitor " + juce::Time::getCurrentTime().formatted ("%Y-%m-%d ")))
        << asked[0].fileName;
    EXPECT_TRUE (asked[0].fileName.endsWith (".syx")) << asked[0].fileName;
}

// The frames after the connect's dump push its first frame out of the 20,000-frame history: the
// dump's row then stands for the frames of it still kept, and goes with the last of them. The
// monitor holds no more frames than its history, every frame it holds is in a row, and none was
// missed on the way (the frames go in batches, each taken before the next).
TEST_F (MidiMonitorTest, ADumpLeavingTheHistoryShowsWhatIsLeftOfItThenGoesAndTheFramesHeldStayBounded)
{
    pressOnEditor (juce::KeyPress ('m', juce::ModifierKeys::commandModifier, 0));
    ASSERT_NE (editor->getMidiMonitor(), nullptr);
    connectToInstrument();

    auto& history = monitor().getHistory();
    ASSERT_TRUE (test::runUntil (
        [&]
        {
            const auto shown = rows().joinIntoString ("\n");
            return shown.contains ("Memory dump: ") && ! shown.contains (" so far");
        }))
        << rows().joinIntoString ("\n");

    const auto dumpRow = [&]() -> const MonitorHistory::Row*
    {
        for (int i = 0; i < history.getNumRows(); ++i)
            if (history.getRow (i).isDump)
                return &history.getRow (i);
        return nullptr;
    };
    ASSERT_NE (dumpRow(), nullptr);
    const auto dumpFrames = history.framesOf (*dumpRow());
    ASSERT_GT (dumpFrames.size(), 200u);
    const auto firstOfDump = dumpFrames.front()->number, lastOfDump = dumpFrames.back()->number;

    // Every frame in a row: the keep-alive's shown too.
    clickOn (monitor().getHideKeepAliveToggle());
    ASSERT_TRUE (test::runUntil ([&] { return ! history.getFilter().hideKeepAlive; }));

    // Frames the parser drops, from the instrument, in batches well within the capture's ring.
    const auto sendUpTo = [&] (int64_t total)
    {
        while (history.getTotalAdded() < total)
        {
            const auto before = history.getTotalAdded();
            const auto count = (int) std::min<int64_t> (2000, total - before);

            for (int i = 0; i < count; ++i)
                instrument->sendFrame ({ 0xF0, 0x7D, 0x1E, 0x05, 0x00, (uint8_t) (i & 0x7F), 0xF7 });

            ASSERT_TRUE (test::runUntil (
                [&]
                {
                    monitor().takeCapturedFrames();
                    return history.getTotalAdded() >= before + count;
                },
                30000))
                << history.getTotalAdded() - before << " of " << count << " taken";
        }
    };

    // Every frame held is in a row, the dump's row standing for its frames.
    const auto framesInRows = [&]
    {
        size_t frames = 0;
        for (int i = 0; i < history.getNumRows(); ++i)
            frames += history.framesOf (history.getRow (i)).size();
        return frames;
    };
    const auto footerSaysHeld = [&] (int frames)
    { return monitor().getStatusText().contains (juce::String (frames) + " frames held"); };

    // The first hundred frames of the dump leave.
    sendUpTo (firstOfDump + MonitorHistory::maximumFrames + 100);
    monitor().takeCapturedFrames();
    ASSERT_EQ (history.find (firstOfDump), nullptr);
    EXPECT_EQ (history.getNumFrames(), MonitorHistory::maximumFrames);
    ASSERT_NE (dumpRow(), nullptr) << "the dump's frames still held have no row";
    const auto left = history.framesOf (*dumpRow()).size();
    EXPECT_GT (left, 0u);
    EXPECT_LT (left, dumpFrames.size());
    EXPECT_EQ (history.meaningOf (*dumpRow()), "Memory dump: " + juce::String ((int) left) + " frames");
    EXPECT_EQ (framesInRows(), (size_t) history.getNumFrames());
    EXPECT_TRUE (test::runUntil ([&] { return footerSaysHeld (MonitorHistory::maximumFrames); }))
        << monitor().getStatusText();

    // The last of it leaves: so does its row, and the dump is forgotten.
    sendUpTo (lastOfDump + MonitorHistory::maximumFrames + 1);
    monitor().takeCapturedFrames();
    EXPECT_EQ (history.find (lastOfDump), nullptr);
    EXPECT_EQ (dumpRow(), nullptr);
    EXPECT_EQ (history.getNumDumps(), 0);
    EXPECT_EQ (history.getNumFrames(), MonitorHistory::maximumFrames);
    EXPECT_EQ (framesInRows(), (size_t) history.getNumFrames());
    EXPECT_EQ (monitor().getMissedFrames(), 0);
    EXPECT_TRUE (test::runUntil ([&] { return footerSaysHeld (MonitorHistory::maximumFrames); }))
        << monitor().getStatusText();
}
