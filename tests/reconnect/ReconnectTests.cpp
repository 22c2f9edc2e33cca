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
        script.then ([this] { return boxSays (DeviceConnection::Texts::linkLost); },
                     [this, powerCycle]
                     {
                         headerWhileLost = editor->getHeader().headerModelLabel.getText();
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
    EXPECT_LT (connectedAt - replugAt, 2000.0);
    EXPECT_TRUE (editor->getLinkState().connected);
    EXPECT_EQ (box(),
               nullptr); // the lost-link box gave way to the search, which closed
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

TEST_F (ReconnectTest, TheSettingAndCancelStopTheLooking)
{
    auto& commands = editor->getCommands();
    EXPECT_EQ (commands.keysText (EditorCommandIds::reconnectAutomatically), "");
    ASSERT_TRUE (editor->getSettings().reconnectAutomatically);

    connectToInstrument();
    UserScript script;
    script.then ([this] { return boxSays (DeviceConnection::Texts::linkLost); },
                 [this]
                 {
                     headerWhileLost = editor->getHeader().headerModelLabel.getText();
                     msgbox_test::pressButton (editor->getMessageBoxes(), "OK");
                 });
    instrument->unplug();
    ASSERT_TRUE (test::runUntil ([&] { return script.finished() && box() == nullptr; }, 15000));

    // Still looking once the box is gone; Cancel in the header, with the mouse,
    // stops it.
    EXPECT_EQ (headerWhileLost, AutoReconnect::Texts::reconnecting);
    EXPECT_EQ (editor->getHeader().headerModelLabel.getText(), AutoReconnect::Texts::reconnecting);
    auto& cancel = editor->getAutoReconnect().getCancelButton();
    ASSERT_TRUE (cancel.isShowing());
    click (cancel);
    EXPECT_FALSE (editor->getAutoReconnect().isReconnecting());
    EXPECT_FALSE (cancel.isShowing());
    EXPECT_TRUE (editor->getHeader().headerModelLabel.getText().isEmpty());
    instrument->replug();
    test::pump (2500);
    EXPECT_FALSE (editor->getLinkState().connected);
    EXPECT_FALSE (editor->getConnection().hasOpenPorts());

    // Off: a lost link is only reported.
    ASSERT_TRUE (commands.run (EditorCommandIds::reconnectAutomatically));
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
