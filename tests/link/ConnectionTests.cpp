// The link as a user meets it: clicking the connect button against the simulated instrument
// (or against ports that fail in a chosen way) and answering the boxes that come up.

#include "controls/MessageBoxTestHelpers.h"
#include "look/EmbeddedAssets.h"
#include "support/EditorFixture.h"
#include "support/PeerMouse.h"

#include <mutex>
#include <thread>

namespace
{
using Texts = DeviceConnection::Texts;

// The strings are copies taken when the watcher first notices a box, so they can be checked after
// the box is gone. Text that changes later in the same box is not updated here; currentMessage()
// reads that.
struct SeenBox
{
    juce::String title;
    juce::String message;
};

/** Watches the editor's message boxes from a timer, which keeps running inside modal loops,
        and answers the synchronous failure boxes with "OK" as a user would. */
class BoxWatcher : private juce::Timer
{
public:
    // The host is kept by reference and read on every tick, so it must outlive the watcher. The
    // tests declare the watcher after the editor, which destroys it first.
    explicit BoxWatcher (MessageBoxHost& h)
        : host (h)
    {
        startTimer (10);
    }
    ~BoxWatcher() override { stopTimer(); }

    // One entry per box, in the order they were noticed. A box that opens and closes between two
    // ticks, 10 ms apart, leaves no entry.
    std::vector<SeenBox> seen;

    // Asks the host directly instead of reading the history, so it gives the text on screen now,
    // or an empty string when no box is up.
    juce::String currentMessage() const
    {
        auto* box = host.getCurrentMessageBox();
        return box != nullptr ? msgbox_test::messageOf (*box) : juce::String();
    }

    // Searches the history, so it stays true after the failure box has been answered and closed.
    bool failureShown() const
    {
        return std::any_of (seen.begin(), seen.end(), [] (auto& b) { return b.title == Texts::failureTitle; });
    }

private:
    void timerCallback() override
    {
        auto* box = host.getCurrentMessageBox();
        if (box == nullptr)
            return;

        // A box stays up for many ticks but is recorded only on the first. The SafePointer turns
        // null when its box is deleted, so a new box is recorded even if it is allocated at the
        // old one's address.
        if (box != last.getComponent())
        {
            last = box;
            seen.push_back ({ box->getName(), msgbox_test::messageOf (*box) });
        }

        // Only failure boxes are answered here; the search box and the version refusals are left
        // for the test to press. The box may still be the current one on the next tick, so it is
        // listed before the press to keep "OK" from being pressed twice.
        if (box->getName() == Texts::failureTitle && ! pressed.contains (box))
        {
            pressed.add (box);
            msgbox_test::pressButton (host, "OK");
        }
    }

    MessageBoxHost& host;
    juce::Component::SafePointer<CustomAlertWindow> last;
    // Plain addresses, used for comparison and never dereferenced, since a box may be deleted
    // while its entry remains.
    juce::Array<void*> pressed;
};

/** Virtual ports whose instrument ports are listed but refuse to open. */
class RefusingPorts : public VirtualMidiPorts
{
public:
    // Both are read at the moment of opening. With both false the class behaves exactly like its
    // base.
    bool refuseInput = false, refuseOutput = false;

    std::unique_ptr<MidiInputPort> openInput (int index, InputCallback callback) override
    {
        // Only the opening is overridden. The inherited port lists still name the instrument, so a
        // connect finds the port and stores its index before it meets the null.
        return refuseInput ? nullptr : VirtualMidiPorts::openInput (index, std::move (callback));
    }

    std::unique_ptr<MidiOutputPort> openOutput (int index) override
    {
        return refuseOutput ? nullptr : VirtualMidiPorts::openOutput (index);
    }
};

class ConnectionTest : public msgbox_test::WindowTest
{
protected:
    // Being a fixture member, it exists before the test body runs and outlives every editor made
    // there, including those made afresh in each pass of a loop.
    test::TemporaryHome home;
};

// Matches whole frames byte for byte and ignores the direction, so it suits frames that travel one
// way only, such as the editor's requests.
int countFrames (SimulatedInstrument& instrument, const FrameBytes& frame)
{
    auto recording = instrument.getRecording();
    return (int) std::count_if (recording.begin(), recording.end(), [&] (auto& f) { return f.bytes == frame; });
}

/** The editor's image holds everything the instrument sent; global settings 22 and 23 are
    the editor's own copies of 20 and 21, which it never sends. */
bool holdsTheInstrumentsMemory (MainComponent& editor, SimulatedInstrument& instrument)
{
    auto memory = instrument.getMemory();
    // This is a copy, so overwriting the two settings below leaves the editor's own image
    // untouched. Callers wait for the instrument to be idle first, so that the two memories are
    // not compared in the middle of an exchange.
    auto image = editor.getDeviceImage();
    image.globalSettings[22] = memory.globalSettings[22];
    image.globalSettings[23] = memory.globalSettings[23];
    return image == memory;
}

/** A left click in the middle of a component of a window on the desktop, delivered through the
    window's peer as the mouse delivers it: the press and the release are handled before this
    returns. */
void clickThroughPeer (juce::Component& window, juce::Component& target)
{
    // In a void helper a failed ASSERT returns from the helper only; the calling test is marked as
    // failed but carries on.
    ASSERT_TRUE (window.isParentOf (&target));

    const auto position = target.getLocalBounds().getCentre().toFloat();
    const auto time = juce::Time::currentTimeMillis();

    // The press carries the left button and the release no buttons. The release is stamped 40 ms
    // later, but nothing actually waits. If the press reports false, the release is not sent.
    for (auto [mods, at] : { std::pair { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), time },
                             std::pair { juce::ModifierKeys(), time + 40 } })
        if (! test::mouseThroughPeer (target, position, mods, at))
            return;
}

// The open ports are checked separately from the link state because during a search the ports can
// be open while the link is not yet connected. EXPECT is used throughout so that one run reports
// every part that was left behind.
void expectDisconnected (MainComponent& editor)
{
    EXPECT_FALSE (editor.getLinkState().connected);
    EXPECT_FALSE (editor.getConnection().hasOpenPorts());
    EXPECT_FALSE (editor.getHeader().connectButton.getToggleState());
    EXPECT_EQ (editor.getHeader().headerModelLabel.getText(), "");
    EXPECT_EQ (editor.getHeader().headerFirmwareLabel.getText(), "");
}
} // namespace

TEST_F (ConnectionTest, FailuresToFindOrOpenThePortsEndInABoxAndAClosedLink)
{
    struct Case
    {
        const char* description;
        std::function<void (RefusingPorts&)> setUp;
        const char* expectedText;
        int expectedIndex; // what the search stored: -1 when it found nothing
    };

    // The second case lists an input yet expects -1: a search that lacks either port stores no
    // index. The last two cases expect 0, because the search succeeds and only the opening fails.
    // The third shows that the name match needs the "2" and respects case.
    const Case cases[] {
        { "nothing connected", [] (RefusingPorts&) {}, Texts::notFound, -1 },
        { "an input but no output",
          [] (RefusingPorts& ports) { ports.addInput ("Orvalis Ember 2 Port"); },
          Texts::notFound,
          -1 },
        { "a name without the 2 and one in lower case",
          [] (RefusingPorts& ports)
          {
              ports.addInput ("Orvalis Ember Port");
              ports.addOutput ("orvalis ember 2 Port", [] (const juce::MidiMessage&) {});
          },
          Texts::notFound,
          -1 },
        { "an input that cannot be opened",
          [] (RefusingPorts& ports)
          {
              ports.addInput ("Orvalis Ember 2 Port");
              ports.addOutput ("Orvalis Ember 2 Port", [] (const juce::MidiMessage&) {});
              ports.refuseInput = true;
          },
          Texts::portInUse,
          0 },
        { "an output that cannot be opened",
          [] (RefusingPorts& ports)
          {
              ports.addInput ("Orvalis Ember 2 Port");
              ports.addOutput ("Orvalis Ember 2 Port", [] (const juce::MidiMessage&) {});
              // The input can still be opened in this case, so the check for closed ports also
              // covers an input left open after the output has failed.
              ports.refuseOutput = true;
          },
          Texts::portInUse,
          0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // Ports and editor are built anew for each case, so an index stored by one case cannot
        // satisfy the next. The ports come first because the editor uses them until it is
        // destroyed.
        RefusingPorts ports;
        c.setUp (ports);
        MainComponent editor (ports);
        BoxWatcher boxes (editor.getMessageBoxes());

        // triggerClick() only posts the click; it is handled once the message loop runs, so the
        // result has to be waited for.
        editor.getHeader().connectButton.triggerClick();
        // Waits for both the failure box to have been seen and the screen to be clear again, which
        // means that the watcher's "OK" has been handled.
        ASSERT_TRUE (test::runUntil (
            [&] { return boxes.failureShown() && editor.getMessageBoxes().getCurrentMessageBox() == nullptr; }));
        // Several more watcher ticks, so that a second box would be noticed before the count is
        // checked. Exactly one entry also means that no search box was seen before the failure.
        test::pump (50);

        ASSERT_EQ (boxes.seen.size(), 1u);
        EXPECT_EQ (boxes.seen[0].title, "Connection Failed");
        EXPECT_EQ (boxes.seen[0].message, c.expectedText);
        expectDisconnected (editor);
        EXPECT_EQ (editor.getSettings().midiInputIndex, c.expectedIndex);
    }
}

TEST_F (ConnectionTest, ConnectsReadsTheWholeMemoryAndShowsTheInstrument)
{
    VirtualMidiPorts ports;
    // Takes input index 0 and has no matching output, so the instrument ends up at input 1 and
    // output 0. The two indices differ, and a mix-up between them would show.
    ports.addInput ("Other Device");
    SimulatedInstrument::Options options;
    options.deviceModel = 2;
    SimulatedInstrument instrument (ports, options);
    MainComponent editor (ports);
    BoxWatcher boxes (editor.getMessageBoxes());

    editor.getHeader().connectButton.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return editor.getLinkState().connected; }));
    test::pump (50);

    ASSERT_GE (boxes.seen.size(), 1u);
    EXPECT_EQ (boxes.seen[0].title, "Tavelle Ember Editor");
    EXPECT_EQ (boxes.seen[0].message, Texts::searching);
    EXPECT_FALSE (boxes.failureShown());
    EXPECT_EQ (editor.getMessageBoxes().getCurrentMessageBox(), nullptr);

    EXPECT_TRUE (editor.getHeader().connectButton.getToggleState());
    EXPECT_EQ (editor.getHeader().headerModelLabel.getText(), "Tavelle Ember X1");
    EXPECT_EQ (editor.getHeader().headerFirmwareLabel.getText(), "rel. 1.05");
    EXPECT_EQ (editor.getSettings().midiInputIndex, 1); // after "Other Device"
    EXPECT_EQ (editor.getSettings().midiOutputIndex, 0);

    // The link counts as connected while a keep-alive request may still be under way, so the
    // instrument is given time to finish before the memories are compared.
    ASSERT_TRUE (instrument.waitUntilIdle());
    EXPECT_TRUE (holdsTheInstrumentsMemory (editor, instrument));
}

TEST_F (ConnectionTest, VersionChecksRefuseOldFirmwareAndNewerInstruments)
{
    struct Case
    {
        uint8_t major, minor, compatibility;
        juce::String expectedText; // empty: accepted
        const char* expectedFirmwareLabel;
    };

    // Each refusal has a single cause: 1.03 comes with level 2, which is accepted below, and level
    // 3 comes with 1.04, which is also accepted below. So 1.04 and level 2 sit right at the
    // limits. The minor number is shown with two digits, 4 becoming "04".
    const Case cases[] {
        { 1, 3, 2, DeviceConnection::firmwareTooOldText(), "" },
        { 1, 4, 3, Texts::editorTooOld, "" },
        { 1, 4, 2, {}, "rel. 1.04" },
        { 2, 60, 0, {}, "rel. 2.60" },
    };

    // The padding spaces and the line break are part of the expected text, so a change to the
    // layout of the message fails here too.
    EXPECT_EQ (DeviceConnection::firmwareTooOldText(),
               "  Tavelle Ember firmware is out of date!       \n  Please, update firmware to rel 1.04 or later.");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.major) + "." + juce::String (c.minor) + " level "
                      + juce::String (c.compatibility));
        VirtualMidiPorts ports;
        SimulatedInstrument::Options options;
        options.firmwareMajor = c.major;
        options.firmwareMinor = c.minor;
        options.compatibilityLevel = c.compatibility;
        SimulatedInstrument instrument (ports, options);
        MainComponent editor (ports);
        BoxWatcher boxes (editor.getMessageBoxes());

        editor.getHeader().connectButton.triggerClick();

        if (c.expectedText.isEmpty())
        {
            ASSERT_TRUE (test::runUntil ([&] { return editor.getLinkState().connected; }));
            EXPECT_EQ (editor.getHeader().headerFirmwareLabel.getText(), c.expectedFirmwareLabel);
            // Leaves the pass with the link still up, so the editor is also destroyed while
            // connected.
            continue;
        }

        // The search box turns into the refusal, the ports close, and nothing more is asked for.
        ASSERT_TRUE (test::runUntil ([&] { return boxes.currentMessage() == c.expectedText; }));
        EXPECT_FALSE (editor.getConnection().hasOpenPorts());
        // The button stays on while the refusal is on screen, although the ports are already
        // closed. It goes off once the box has been answered, which expectDisconnected() checks at
        // the end.
        EXPECT_TRUE (editor.getHeader().connectButton.getToggleState());
        EXPECT_EQ (countFrames (instrument, buildDumpRequestFrame()), 0);

        // Longer than the four-second limit on a connect, so a time-out left running would have
        // fired by now.
        test::pump (4300); // the time-out was stopped: no failure box follows
        EXPECT_FALSE (boxes.failureShown());
        EXPECT_EQ (boxes.currentMessage(), c.expectedText);

        // The watcher answers only boxes with the failure title, and the refusal does not carry
        // it, so the test has to press the button itself.
        msgbox_test::pressButton (editor.getMessageBoxes(), "Cancel");
        ASSERT_TRUE (test::runUntil ([&] { return editor.getMessageBoxes().getCurrentMessageBox() == nullptr; }));
        test::pump (50);
        expectDisconnected (editor);
    }
}

TEST_F (ConnectionTest, ThePauseBeforeTheGreetingLeavesTheWindowLive)
{
    // When each frame reached the instrument, on the clock the test reads.
    std::mutex lock;
    // Filled by the frame listener and copied out by sentSoFar(), both under the lock, so it does
    // not matter on which thread the listener runs. Both objects are declared before the
    // instrument and so outlive the listener that refers to them.
    std::vector<std::pair<double, FrameBytes>> sent;

    VirtualMidiPorts ports;
    SimulatedInstrument instrument (ports);
    MainComponent editor (ports);
    // clickThroughPeer() delivers its events through the window's peer, and the editor only has
    // one once it is on the desktop.
    editor.addToDesktop (0);
    editor.setVisible (true);
    test::pump (50);
    BoxWatcher boxes (editor.getMessageBoxes());

    instrument.setFrameListener (
        [&] (const SimulatedInstrument::RecordedFrame& frame)
        {
            if (frame.direction == SimulatedInstrument::Direction::toInstrument)
            {
                const std::lock_guard guard (lock);
                sent.emplace_back (juce::Time::getMillisecondCounterHiRes(), frame.bytes);
            }
        });
    const auto sentSoFar = [&]
    {
        // Returns a copy made while the lock is held, so the caller can look through it while
        // further frames arrive.
        const std::lock_guard guard (lock);
        return sent;
    };

    // The click returns during the pause, and the search box's Cancel can be clicked in it: the
    // greeting is then never sent.
    clickThroughPeer (editor, editor.getHeader().connectButton);
    // Nothing is pumped between the click and this line: the box must already be up when the click
    // returns, and the greeting must not have left yet.
    auto* box = editor.getMessageBoxes().getCurrentMessageBox();
    ASSERT_NE (box, nullptr);
    ASSERT_EQ (msgbox_test::messageOf (*box), Texts::searching);
    ASSERT_TRUE (sentSoFar().empty());
    auto* cancel = msgbox_test::buttonWithText (*box, "Cancel");
    ASSERT_NE (cancel, nullptr);
    clickThroughPeer (*box, *cancel);
    ASSERT_TRUE (test::runUntil ([&] { return editor.getMessageBoxes().getCurrentMessageBox() == nullptr; }));
    // Three times the pause, so a greeting that survived the cancellation would have been sent by
    // the end of it.
    test::pump (3 * DeviceConnection::greetingDelayMs);
    EXPECT_TRUE (sentSoFar().empty());
    expectDisconnected (editor);

    // Left alone, the greeting follows the pause and the connect goes on as always.
    const auto clickedAt = juce::Time::getMillisecondCounterHiRes();
    // The start time is read before the click, so the gap measured below covers the whole pause
    // and cannot come out shorter than it.
    clickThroughPeer (editor, editor.getHeader().connectButton);
    ASSERT_TRUE (test::runUntil ([&] { return editor.getLinkState().connected; }));
    EXPECT_FALSE (boxes.failureShown());

    // The cancelled attempt sent nothing, so the list needs no clearing and its first entry is the
    // greeting of this second connect.
    const auto frames = sentSoFar();
    ASSERT_GE (frames.size(), 3u);
    EXPECT_GE (frames[0].first - clickedAt, (double) DeviceConnection::greetingDelayMs);
    EXPECT_EQ (frames[0].second, buildVersionRequestFrame());
    EXPECT_EQ (frames[1].second, buildDumpRequestFrame());
    EXPECT_EQ (frames[2].second, buildVersionRequestFrame()); // the first keep-alive
}

TEST_F (ConnectionTest, CancellingTheSearchClosesThePortsAndStopsTheTimeOut)
{
    VirtualMidiPorts ports;
    SimulatedInstrument::Options options;
    // Without the acknowledge the dump never ends, so the search stays open until it is cancelled.
    options.sendAcknowledge = false;
    SimulatedInstrument instrument (ports, options);
    MainComponent editor (ports);
    BoxWatcher boxes (editor.getMessageBoxes());

    editor.getHeader().connectButton.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return boxes.currentMessage() == Texts::searching; }));
    test::pump (300);

    msgbox_test::pressButton (editor.getMessageBoxes(), "Cancel");
    ASSERT_TRUE (test::runUntil ([&] { return editor.getMessageBoxes().getCurrentMessageBox() == nullptr; }));
    expectDisconnected (editor);

    // A late acknowledge no longer connects, and the stopped time-out shows nothing.
    instrument.sendFrame (FrameBytes { 0xF0, 0x7D, 0x1E, 0x00, 0x00, 0x38, 0xF7 });
    test::pump (4300);
    EXPECT_FALSE (boxes.failureShown());
    expectDisconnected (editor);
}

TEST_F (ConnectionTest, TheDumpMustEndWithinFourSecondsOfTheFirstRequest)
{
    struct Case
    {
        int acknowledgeAfterMs;
        bool connects;
    };

    // The two delays lie on either side of the 4000 ms limit, 100 ms below it and 150 ms above it,
    // which leaves room for threads that wake a little late.
    for (auto c : { Case { 3900, true }, Case { 4150, false } })
    {
        SCOPED_TRACE (c.acknowledgeAfterMs);
        VirtualMidiPorts ports;
        SimulatedInstrument::Options options;
        options.sendAcknowledge = false;
        SimulatedInstrument instrument (ports, options);
        MainComponent editor (ports);
        BoxWatcher boxes (editor.getMessageBoxes());

        // The first VersionRequest leaves on the message thread right after the time-out starts;
        // the instrument answers from a thread of its own, as a real one would.
        std::atomic<double> firstRequestAt { 0.0 }, acknowledgedAt { 0.0 };
        std::thread acknowledger;
        instrument.setFrameListener (
            [&] (const SimulatedInstrument::RecordedFrame& frame)
            {
                // Only the first request may start the thread. Later keep-alives carry the same
                // bytes, and assigning to a std::thread that is still joinable ends the program.
                if (frame.bytes != buildVersionRequestFrame() || firstRequestAt.load() != 0.0)
                    return;

                firstRequestAt = juce::Time::getMillisecondCounterHiRes();
                // The due time is computed here and captured by value: a request at 10000 ms with
                // a delay of 3900 gives 13900, however long the thread takes to start.
                acknowledger = std::thread (
                    [&, due = firstRequestAt.load() + c.acknowledgeAfterMs]
                    {
                        while (juce::Time::getMillisecondCounterHiRes() < due)
                            juce::Thread::sleep (1);

                        // Stored just before the frame is sent, so a non-zero value does not yet
                        // mean that it has gone out. The join below makes sure of that.
                        acknowledgedAt = juce::Time::getMillisecondCounterHiRes();
                        instrument.sendFrame (FrameBytes { 0xF0, 0x7D, 0x1E, 0x00, 0x00, 0x38, 0xF7 });
                    });
            });

        editor.getHeader().connectButton.triggerClick();
        ASSERT_TRUE (test::runUntil ([&] { return acknowledgedAt.load() > 0.0; }, 6000));
        acknowledger.join();

        // The result is ignored on purpose: the expectations below decide, and they also print how
        // late the acknowledge really was.
        test::runUntil ([&] { return editor.getLinkState().connected || boxes.failureShown(); });
        // Gives an acknowledge that came after the time-out the chance to connect wrongly, so that
        // the late case really tests that it does not.
        test::pump (200);
        // The keep-alives go on while connected, and the listener refers to locals that are
        // destroyed before the instrument, so it has to be removed first.
        instrument.setFrameListener (nullptr);

        EXPECT_EQ (editor.getLinkState().connected, c.connects)
            << "acknowledge sent " << acknowledgedAt.load() - firstRequestAt.load() << " ms after the request";
        EXPECT_EQ (boxes.failureShown(), ! c.connects);

        if (! c.connects)
        {
            EXPECT_EQ (boxes.seen.back().message, Texts::noData);
            expectDisconnected (editor);
        }
    }
}

TEST_F (ConnectionTest, KeepAlivePingsEveryTwoAndAHalfSecondsAndASilentInstrumentEndsTheLink)
{
    VirtualMidiPorts ports;
    SimulatedInstrument::Options options;
    options.silentAfterPings = 2; // the greeting and the connected state's request
    SimulatedInstrument instrument (ports, options);
    MainComponent editor (ports);
    BoxWatcher boxes (editor.getMessageBoxes());

    editor.getHeader().connectButton.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return editor.getLinkState().connected; }));
    const auto connectedAt = juce::Time::getMillisecondCounterHiRes();
    const auto requestsAtConnection = countFrames (instrument, buildVersionRequestFrame());
    EXPECT_EQ (requestsAtConnection, 2);

    // One period of 2500 ms plus 200 ms of slack: the first tick is past and the second, at 5000
    // ms, is still far off, so exactly one more request is expected.
    test::pump (2700);
    EXPECT_EQ (countFrames (instrument, buildVersionRequestFrame()), requestsAtConnection + 1);

    // The keep-alive's request goes unanswered: the tick at 5 s finds it so and ends the link.
    // The editor looks for the instrument again, which the header says; its ports never went
    // away, so it only waits.
    ASSERT_TRUE (test::runUntil ([&] { return editor.getAutoReconnect().isReconnecting(); }, 6000));
    // The tick at 2500 ms sends the third request, which the instrument ignores because it answers
    // only two. The tick at 5000 ms finds no reply. The tolerance covers timer delays and the
    // polling of runUntil().
    EXPECT_NEAR (juce::Time::getMillisecondCounterHiRes() - connectedAt, 5000.0, 400.0);
    EXPECT_FALSE (editor.getLinkState().connected);
    EXPECT_EQ (editor.getHeader().headerModelLabel.getText(), "Reconnecting...");
    test::pump (1200);
    EXPECT_FALSE (editor.getConnection().hasOpenPorts());
    EXPECT_FALSE (boxes.failureShown());

    // Stopping the looking reports the loss as a lost link with reconnecting off does.
    editor.getAutoReconnect().cancel();
    // Checked without waiting: the failure box is modal, so the watcher has already seen it and
    // pressed "OK" by the time cancel() returns.
    ASSERT_TRUE (boxes.failureShown());
    EXPECT_EQ (boxes.seen.back().message, Texts::linkLost);
    EXPECT_EQ (editor.getMessageBoxes().getCurrentMessageBox(), nullptr);
    expectDisconnected (editor);
    // Still only the one unanswered request: neither the search for the instrument nor its
    // cancellation sent another.
    EXPECT_EQ (countFrames (instrument, buildVersionRequestFrame()), requestsAtConnection + 1);
}

TEST_F (ConnectionTest, DisconnectingClosesThePortsQuietlyAndASecondConnectReplacesTheImage)
{
    VirtualMidiPorts ports;
    SimulatedInstrument instrument (ports);
    MainComponent editor (ports);
    BoxWatcher boxes (editor.getMessageBoxes());

    editor.getHeader().connectButton.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return editor.getLinkState().connected; }));
    // Kept so that the second dump can be shown to replace the names; if it appended them, the
    // list would have grown.
    const auto namesAfterFirst = editor.getDeviceImage().vibratoChorusNames.size();

    ASSERT_TRUE (instrument.waitUntilIdle());
    // Cleared only once the instrument is idle, so that no frame from the connected time can land
    // in the fresh recording.
    instrument.clearRecording();
    // The same button disconnects while the link is up.
    editor.getHeader().connectButton.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return ! editor.getConnection().hasOpenPorts(); }));
    // Longer than the keep-alive period of two and a half seconds, so a timer left running would
    // have sent at least one request.
    test::pump (3000);

    expectDisconnected (editor);
    EXPECT_TRUE (instrument.getRecording().empty()); // nothing said on leaving, no more pings

    // Changed while the link is closed, so the editor can learn of it only from the dump of the
    // next connect.
    instrument.editMemory (
        [] (DeviceImage& memory)
        {
            memory.reverbPresets[3][2] = 99;
            memory.vibratoChorusNames.set (4, "Renamed");
        });

    editor.getHeader().connectButton.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return editor.getLinkState().connected; }));
    ASSERT_TRUE (instrument.waitUntilIdle());

    EXPECT_EQ (editor.getDeviceImage().vibratoChorusNames.size(), namesAfterFirst);
    EXPECT_EQ (editor.getDeviceImage().vibratoChorusNames[4], "Renamed");
    EXPECT_TRUE (holdsTheInstrumentsMemory (editor, instrument));
    EXPECT_FALSE (boxes.failureShown());
}

TEST_F (ConnectionTest, ThePlayersChangesReachTheDispatchAndNothingIsSentBack)
{
    VirtualMidiPorts ports;
    SimulatedInstrument instrument (ports);
    MainComponent editor (ports);
    BoxWatcher boxes (editor.getMessageBoxes());

    std::vector<std::pair<MessageKind, int>> handled;
    editor.onMessageHandled = [&] (MessageKind kind, int value) { handled.emplace_back (kind, value); };

    editor.getHeader().connectButton.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return editor.getLinkState().connected; }));
    ASSERT_TRUE (instrument.waitUntilIdle());
    test::pump (50);

    // A complete connect reports exactly one message here. It is cleared along with the recording,
    // so that what follows comes from the player's changes alone.
    ASSERT_EQ (handled.size(), 1u);
    EXPECT_EQ (handled[0].first, MessageKind::DumpComplete);
    handled.clear();
    instrument.clearRecording();

    instrument.playerChangeGlobal (38, 7);
    instrument.playerChangeEffectGlobals ({ 1, 3, 4, 70, 80, 5 });
    instrument.playerChangeContactMapSelection (1);
    ASSERT_TRUE (test::runUntil ([&] { return handled.size() == 3; }));

    EXPECT_EQ (handled[0], std::make_pair (MessageKind::GlobalChanged, 38));
    EXPECT_EQ (handled[1], std::make_pair (MessageKind::EffectGlobalsChanged, 0));
    // The number reported need not be the place in the image: this message carries 15, while the
    // new value is found at extendedSettings[69]. For GlobalChanged both are 38.
    EXPECT_EQ (handled[2], std::make_pair (MessageKind::ExtendedSettingChanged, 15));
    EXPECT_EQ (editor.getDeviceImage().globalSettings[38], 7);
    EXPECT_EQ (editor.getDeviceImage().globalSettings[35], 70);
    EXPECT_EQ (editor.getDeviceImage().extendedSettings[69], 1);

    ASSERT_TRUE (instrument.waitUntilIdle());
    // Keep-alive requests may fall into this period and are allowed. Any other frame sent to the
    // instrument would mean that the editor echoed a change back.
    for (const auto& frame : instrument.getRecording())
        if (frame.direction == SimulatedInstrument::Direction::toInstrument)
            EXPECT_EQ (frame.bytes, buildVersionRequestFrame()) << test::hex (frame.bytes);
}

TEST_F (ConnectionTest, ASearchCancelledJustAsTheDumpEndsStaysClosed)
{
    VirtualMidiPorts ports;
    SimulatedInstrument::Options options;
    options.sendAcknowledge = false; // the test ends the dump itself
    SimulatedInstrument instrument (ports, options);
    MainComponent editor (ports);
    BoxWatcher boxes (editor.getMessageBoxes());

    // Starts as true so that the later ASSERT_FALSE can pass only if the handler ran and found the
    // ports closed.
    bool portsOpenAtDumpComplete = true;
    std::vector<MessageKind> handled;
    editor.onMessageHandled = [&] (MessageKind kind, int)
    {
        handled.push_back (kind);
        portsOpenAtDumpComplete = editor.getConnection().hasOpenPorts();
    };

    editor.getHeader().connectButton.triggerClick();
    ASSERT_TRUE (test::runUntil (
        [&] {
            return boxes.currentMessage() == Texts::searching && countFrames (instrument, buildDumpRequestFrame()) == 1;
        }));
    ASSERT_TRUE (instrument.waitUntilIdle());
    test::pump (200); // the dump is stored; only its end is missing

    // The dump's end reaches the message queue just before the user's click on "Cancel" is
    // handled, so the dump-complete that it announces waits behind the cancellation.
    instrument.sendFrame (FrameBytes { 0xF0, 0x7D, 0x1E, 0x00, 0x00, 0x38, 0xF7 });
    // Nothing from here to the click may pump messages, or the end of the dump would be handled
    // before the cancellation and the order under test would be lost.
    ASSERT_TRUE (instrument.waitUntilIdle());
    auto* box = editor.getMessageBoxes().getCurrentMessageBox();
    ASSERT_NE (box, nullptr);
    auto* cancel = msgbox_test::buttonWithText (*box, "Cancel");
    ASSERT_NE (cancel, nullptr);
    // Handled before it returns, and so ahead of everything in the queue. A triggerClick() would
    // be posted behind the end of the dump.
    clickThroughPeer (*box, *cancel);
    instrument.clearRecording();

    ASSERT_TRUE (test::runUntil ([&] { return ! handled.empty(); }));
    test::pump (100);
    ASSERT_EQ (handled, std::vector<MessageKind> { MessageKind::DumpComplete });
    ASSERT_FALSE (portsOpenAtDumpComplete) << "the cancellation was not handled first";

    expectDisconnected (editor);
    EXPECT_TRUE (editor.getHeader().connectionLamp.getImage() == EmbeddedAssets::lampDisconnected());
    EXPECT_EQ (editor.getMessageBoxes().getCurrentMessageBox(), nullptr);

    // No keep-alive runs on the closed link: no "connection lost" box, nothing sent.
    test::pump (3000);
    EXPECT_FALSE (boxes.failureShown());
    // The single entry is the search box, so neither the cancellation nor the late dump-complete
    // brought up another.
    EXPECT_EQ (boxes.seen.size(), 1u);
    expectDisconnected (editor);
    ASSERT_TRUE (instrument.waitUntilIdle());
    EXPECT_TRUE (instrument.getRecording().empty());
}

TEST_F (ConnectionTest, ARejectionJudgedInAnEndedSearchLeavesTheNewSearchAlone)
{
    VirtualMidiPorts ports;
    SimulatedInstrument::Options options;
    options.firmwareMinor = 3;  // 1.03: refused
    options.replyDelayMs = 300; // time to stop handling messages once the greeting is out
    SimulatedInstrument instrument (ports, options);
    MainComponent editor (ports);
    editor.addToDesktop (0);
    editor.setVisible (true);
    test::pump (50);
    BoxWatcher boxes (editor.getMessageBoxes());

    clickThroughPeer (editor, editor.getHeader().connectButton);
    auto* box = editor.getMessageBoxes().getCurrentMessageBox();
    ASSERT_NE (box, nullptr);
    ASSERT_EQ (msgbox_test::messageOf (*box), Texts::searching);

    // The old instrument's reply is in, waiting to be handled; before the rejection it leads to
    // is handled, the user cancels the search and connects again to an instrument that has been
    // updated meanwhile. The greeting goes out from the message loop after the port's pause;
    // from then on the loop is held until the reply is in.
    const auto greeted = [&]
    {
        for (const auto& frame : instrument.getRecording())
            if (frame.direction == SimulatedInstrument::Direction::toInstrument)
                return true;
        return false;
    };
    // Stops pumping as soon as the greeting has been recorded. The reply delay of 300 ms leaves
    // time to reach the sleeping loop below before the answer arrives.
    ASSERT_TRUE (test::runUntil (greeted));

    // Sleeps instead of pumping, which holds the message loop so that the reply stays unhandled.
    // It gives up after 500 rounds of 10 ms, about 5 s.
    for (int i = 0; i < 500 && instrument.getVersionRequestsAnswered() == 0; ++i)
        juce::Thread::sleep (10);
    ASSERT_EQ (instrument.getVersionRequestsAnswered(), 1);
    ASSERT_TRUE (instrument.waitUntilIdle());
    auto* cancel = msgbox_test::buttonWithText (*box, "Cancel");
    ASSERT_NE (cancel, nullptr);
    clickThroughPeer (*box, *cancel);
    // Posting places the second connect behind what is already queued. The old reply is taken
    // first, and the rejection it leads to then finds the new search already open.
    juce::MessageManager::callAsync (
        [&]
        {
            // Set before the click, so that the new greeting is answered with 1.05 and a
            // connection can only come from the second search.
            options.firmwareMinor = 5;
            instrument.setOptions (options);
            clickThroughPeer (editor, editor.getHeader().connectButton);
        });

    std::vector<MessageKind> handled;
    // Set after the posting but before messages are pumped again, so no handled message is missed.
    editor.onMessageHandled = [&] (MessageKind kind, int) { handled.push_back (kind); };
    ASSERT_TRUE (test::runUntil ([&] { return ! handled.empty(); }));
    ASSERT_EQ (handled.front(), MessageKind::VersionRejected);

    // The rejection belonged to the cancelled search: the new one goes on and connects.
    EXPECT_NE (boxes.currentMessage(), DeviceConnection::firmwareTooOldText());
    ASSERT_TRUE (test::runUntil ([&] { return editor.getLinkState().connected; }));
    EXPECT_EQ (editor.getHeader().headerFirmwareLabel.getText(), "rel. 1.05");
    EXPECT_EQ (editor.getMessageBoxes().getCurrentMessageBox(), nullptr);
    EXPECT_FALSE (boxes.failureShown());
}

TEST_F (ConnectionTest, ADumpCompleteWhileConnectedLeavesAnotherBoxOnScreen)
{
    VirtualMidiPorts ports;
    SimulatedInstrument instrument (ports);
    MainComponent editor (ports);
    editor.getHeader().connectButton.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return editor.getLinkState().connected; }));
    test::pump (100);

    // A question is on screen when the instrument ends a dump of its own accord; the question is
    // answered by the user, not by the dump.
    bool dumpHandled = false;
    // The |= keeps the flag set when a message of another kind follows the dump-complete.
    editor.onMessageHandled = [&] (MessageKind kind, int) { dumpHandled |= kind == MessageKind::DumpComplete; };
    // Registered beforehand because showMessageBox() below does not return until the box is
    // answered. The callback runs inside that modal wait.
    msgbox_test::whenShown (
        [&]
        {
            instrument.sendFrame (FrameBytes { 0xF0, 0x7D, 0x1E, 0x00, 0x00, 0x38, 0xF7 });
            ASSERT_TRUE (test::runUntil ([&] { return dumpHandled; }));
            // Time for a box that is closed with a delay to disappear, so the check does not pass
            // too early.
            test::pump (100);
            EXPECT_NE (editor.getMessageBoxes().getCurrentMessageBox(), nullptr) << "the dump closed the question";
            msgbox_test::pressButton (editor.getMessageBoxes(), "Cancel");
        });
    const auto answer =
        editor.getMessageBoxes().showMessageBox ("Tavelle Ember Editor", "  A question  ", "OK", 1, "Cancel", 2);

    // 2 is the value given to "Cancel", so the answer came from the press in the callback and not
    // from "OK".
    EXPECT_EQ (answer, 2);
    EXPECT_TRUE (editor.getLinkState().connected);
}
