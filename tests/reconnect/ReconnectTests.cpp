// Reconnecting by itself, as a player meets it: the instrument's ports pulled
// while connected and put back, with the simulated instrument on its own
// thread. The editor finds them again without a click; when the instrument was
// switched off meanwhile, the changes it lost are listed and Send puts them
// back.

#include "commands/EditorCommandIds.h"
#include "controls/MessageBoxTestHelpers.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "presets/PresetTestSupport.h"
#include "reconnect/AutoReconnect.h"

using presets_test::UserScript;

namespace
{
class ReconnectTest : public presets_test::PresetFixture
{
protected:
    CustomAlertWindow* box() { return editor->getMessageBoxes().getCurrentMessageBox(); }

    bool boxSays (const juce::String& text)
    {
        return box() != nullptr && box()->isShowing() && msgbox_test::messageOf (*box()).startsWith (text);
    }

    bool boxHasButton (const juce::String& text)
    {
        return box() != nullptr && box()->isShowing() && msgbox_test::buttonWithText (*box(), text) != nullptr;
    }

    /** Pulls the instrument's ports, lets the power cycle happen if asked, and
     puts them back once the editor has found the link lost; the time they came
     back is returned in replugAt. */
    void unplugAndReplug (UserScript& script, bool powerCycle)
    {
        script.then ([this] { return editor->getAutoReconnect().isReconnecting(); },
                     [this, powerCycle]
                     {
                         headerWhileLost = editor->getHeader().headerModelLabel.getText();
                         boxWhileLost = box() != nullptr;
                         if (powerCycle)
                             instrument->powerCycle();
                         instrument->replug();
                         replugAt = juce::Time::getMillisecondCounterHiRes();
                     });

        instrument->unplug();
    }

    /** The instrument's memory equals the editor's image. The model choice's copies in settings 22
        and 23 are kept by the editor for itself at every connect and never sent, so they are left out. */
    bool holdsTheEditorsImage()
    {
        instrument->waitUntilIdle();
        auto memory = instrument->getMemory();
        const auto& shown = editor->getDeviceImage();
        for (auto index : { ModelSettingsPage::modelGroupCopyIndex, ModelSettingsPage::modelNumberCopyIndex })
            memory.globalSettings[index] = shown.globalSettings[index];
        return memory == shown;
    }

    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }

    double replugAt = 0.0, connectedAt = 0.0;
    juce::String headerWhileLost;
    bool boxWhileLost = true;
    bool lookingAfterLoss = true;
};
} // namespace

TEST_F (ReconnectTest, ThePortsBackTheEditorConnectsWithoutAClick)
{
    connectToInstrument();
    editor->getConnection().onConnectionStateChanged = [this] (bool on)
    {
        if (on)
            connectedAt = juce::Time::getMillisecondCounterHiRes();
    };

    UserScript script;
    unplugAndReplug (script, false);

    ASSERT_TRUE (test::runUntil ([&] { return replugAt > 0.0 && connectedAt > replugAt; }, 20000));
    EXPECT_EQ (headerWhileLost, AutoReconnect::Texts::reconnecting);
    EXPECT_FALSE (boxWhileLost); // the header tells of the loss
    EXPECT_LT (connectedAt - replugAt, 2000.0);
    EXPECT_TRUE (editor->getLinkState().connected);
    EXPECT_EQ (box(), nullptr); // the search's box closed
    EXPECT_TRUE (editor->getHeader().headerModelLabel.getText() != AutoReconnect::Texts::reconnecting);

    // Nothing was lost: no question; the pages show the instrument's memory.
    test::pump (200);
    EXPECT_EQ (box(), nullptr);
    instrument->waitUntilIdle();
    EXPECT_TRUE (holdsTheEditorsImage());
}

/** Send puts the lost changes back; Don't Send takes the instrument's memory as it is. */
class LostChangesTest : public ReconnectTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P (LostChangesTest, ChangesLostInAPowerCycleAreListedAndTheAnswerIsFollowed)
{
    const auto send = GetParam();
    connectToInstrument();
    editor->getConnection().onConnectionStateChanged = [this] (bool on)
    {
        if (on)
            connectedAt = juce::Time::getMillisecondCounterHiRes();
    };

    // Two edits the instrument takes into its working memory, not stored.
    editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    reverb().getPresetSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
    reverb().getSlider (ReverbPage::timeRow).setValue (9.0, juce::sendNotificationSync);
    reverb().getSlider (ReverbPage::dampingRow).setValue (1.0, juce::sendNotificationSync);
    instrument->waitUntilIdle();
    const auto edited = editor->getDeviceImage().reverbPresets[0];
    const auto stored = instrument->getStoredPresets().reverbPresets[0];
    ASSERT_EQ (instrument->getMemory().reverbPresets[0], edited);
    ASSERT_NE (stored, edited);

    UserScript script;
    juce::String asked;
    unplugAndReplug (script, true);
    script.then ([this] { return boxHasButton (AutoReconnect::Texts::send); },
                 [this, &asked, send]
                 {
                     asked = msgbox_test::messageOf (*box());
                     msgbox_test::pressButton (editor->getMessageBoxes(),
                                               send ? AutoReconnect::Texts::send : AutoReconnect::Texts::dontSend);
                 });

    if (send)
        script.then ([this] { return boxSays (BackupService::Texts::holdsExactly); },
                     [this] { msgbox_test::pressButton (editor->getMessageBoxes(), BackupService::Texts::ok); });

    ASSERT_TRUE (test::runUntil ([&] { return script.finished() && box() == nullptr; }, 30000)) << asked;
    EXPECT_LT (connectedAt - replugAt, 2000.0);

    EXPECT_TRUE (asked.startsWith (AutoReconnect::lostChangesText (2))) << asked;
    EXPECT_TRUE (asked.contains ("Reverb Time")) << asked;
    EXPECT_TRUE (asked.contains ("HiDamp")) << asked;

    test::pump (100);
    EXPECT_EQ (editor->getDeviceImage().reverbPresets[0], send ? edited : stored);
    EXPECT_TRUE (holdsTheEditorsImage());
}

INSTANTIATE_TEST_SUITE_P (SendOrNot,
                          LostChangesTest,
                          ::testing::Bool(),
                          [] (const auto& info) { return info.param ? "Send" : "DontSend"; });

TEST_F (ReconnectTest, TheLostChangesAreSentPacedAndInOrder)
{
    connectToInstrument();

    // The whole first contact map changed in the editor and lost by the instrument.
    auto& edited = editor->getDeviceImage().contactMaps[0];
    for (auto& key : edited.keys)
        std::reverse (key.bytes.begin(), key.bytes.end());
    const auto stored = instrument->getStoredPresets().contactMaps[0];

    std::vector<FrameBytes> expected;
    for (int key = 0; key < ContactMapPreset::numKeys; ++key)
        if (edited.keys[(size_t) key] != stored.keys[(size_t) key])
            expected.push_back (buildContactKeyFrame (0, (uint8_t) key, edited.keys[(size_t) key]));
    ASSERT_GT (expected.size(), 50u);

    UserScript script;
    unplugAndReplug (script, true);
    script
        .then ([this] { return boxHasButton (AutoReconnect::Texts::send); },
               [this] { msgbox_test::pressButton (editor->getMessageBoxes(), AutoReconnect::Texts::send); })
        .then ([this] { return boxSays (BackupService::Texts::holdsExactly); },
               [this] { msgbox_test::pressButton (editor->getMessageBoxes(), BackupService::Texts::ok); });
    ASSERT_TRUE (test::runUntil ([&] { return script.finished() && box() == nullptr; }, 30000));

    std::vector<SimulatedInstrument::RecordedFrame> keysSent;
    for (const auto& frame : instrument->getRecording())
        if (frame.direction == SimulatedInstrument::Direction::toInstrument && frame.bytes.size() > 3
            && frame.bytes[3] == (uint8_t) CommandCode::ContactMapKeyWrite)
            keysSent.push_back (frame);

    ASSERT_EQ (keysSent.size(), expected.size());
    for (size_t i = 0; i < keysSent.size(); ++i)
    {
        EXPECT_EQ (keysSent[i].bytes, expected[i]) << "frame " << i;
        if (i > 0)
            EXPECT_GE (keysSent[i].timeMs - keysSent[i - 1].timeMs, 1.0) << "frame " << i;
    }

    EXPECT_TRUE (holdsTheEditorsImage());
}

/** While looking, the header is the message and its Cancel takes real clicks; the lost-link box
    comes only when the player stops the looking, by the header's Cancel or by turning it off. */
TEST_F (ReconnectTest, TheHeaderTellsOfTheLossUntilThePlayerStopsLooking)
{
    auto& commands = editor->getCommands();
    EXPECT_EQ (commands.keysText (EditorCommandIds::reconnectAutomatically), "");
    ASSERT_TRUE (editor->getSettings().reconnectAutomatically);

    auto& header = editor->getHeader();
    auto& cancel = editor->getAutoReconnect().getCancelButton();
    const std::function<void()> stopWays[] { [&] { click (cancel); },
                                             [&] { commands.run (EditorCommandIds::reconnectAutomatically); } };

    for (const auto& stop : stopWays)
    {
        connectToInstrument();
        ASSERT_EQ (header.headerFirmwareLabel.getText(), "rel. 1.05");

        // A box before the player stops the looking is a fault; it is answered so the test goes on.
        bool stopping = false, boxWhileLooking = false;
        UserScript guard;
        guard.then ([&] { return ! stopping && box() != nullptr && box()->isShowing(); },
                    [&]
                    {
                        boxWhileLooking = true;
                        msgbox_test::pressButton (editor->getMessageBoxes(), "OK");
                    });
        instrument->unplug();
        ASSERT_TRUE (test::runUntil ([&] { return editor->getAutoReconnect().isReconnecting(); }, 15000));

        // A look or two for the ports, and still no box.
        ASSERT_TRUE (test::runUntil ([&] { return editor->getConnection().instrumentPortsListed() == false; }));
        test::pump (AutoReconnect::lookEveryMs + 200);
        EXPECT_FALSE (boxWhileLooking);
        EXPECT_EQ (box(), nullptr);
        EXPECT_EQ (header.headerModelLabel.getText(), AutoReconnect::Texts::reconnecting);
        ASSERT_TRUE (cancel.isShowing());
        EXPECT_FALSE (cancel.getBounds().intersects (header.headerFirmwareLabel.getBounds()));
        EXPECT_FALSE (cancel.getBounds().intersects (header.headerModelLabel.getBounds()));
        EXPECT_EQ (editor->getComponentAt (editor->getLocalPoint (&cancel, cancel.getLocalBounds().getCentre())),
                   &cancel);

        // Stopped: the box says what the header said, as with reconnecting off.
        juce::String title, said;
        UserScript script;
        script.then ([this] { return box() != nullptr && box()->isShowing(); },
                     [&]
                     {
                         title = box()->getName();
                         said = msgbox_test::messageOf (*box());
                         msgbox_test::pressButton (editor->getMessageBoxes(), "OK");
                     });
        stopping = true;
        stop();
        ASSERT_TRUE (test::runUntil ([&] { return script.finished() && box() == nullptr; }, 15000));
        EXPECT_EQ (title, DeviceConnection::Texts::failureTitle);
        EXPECT_EQ (said, DeviceConnection::Texts::linkLost);
        EXPECT_FALSE (editor->getAutoReconnect().isReconnecting());
        EXPECT_FALSE (cancel.isShowing());
        EXPECT_TRUE (header.headerModelLabel.getText().isEmpty());

        instrument->replug();
        ASSERT_TRUE (test::runUntil ([&] { return editor->getConnection().instrumentPortsListed(); }));
        test::pump (AutoReconnect::lookEveryMs + 500);
        EXPECT_FALSE (editor->getLinkState().connected);
        EXPECT_FALSE (editor->getConnection().hasOpenPorts());
    }

    // Off: a lost link is only reported.
    EXPECT_FALSE (editor->getSettings().reconnectAutomatically);
    connectToInstrument();
    UserScript again;
    again.then ([this] { return boxSays (DeviceConnection::Texts::linkLost); },
                [this]
                {
                    lookingAfterLoss = editor->getAutoReconnect().isReconnecting();
                    msgbox_test::pressButton (editor->getMessageBoxes(), "OK");
                });
    instrument->unplug();
    ASSERT_TRUE (test::runUntil ([&] { return again.finished() && box() == nullptr; }, 15000));
    EXPECT_FALSE (lookingAfterLoss);
}
