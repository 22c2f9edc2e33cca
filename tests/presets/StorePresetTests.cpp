// Storing named custom presets as a user does: the store button clicked with the mouse, the
// name typed into the store dialog, confirmed or cancelled with the mouse or Return, with the
// simulated instrument connected. Frames are compared byte for byte.

#include "PresetTestSupport.h"
#include "pages/ReverbPage.h"
#include "pages/VibratoChorusPage.h"

using namespace presets_test;

namespace
{
// The middle part of seenInDialog, which joins title, message and old name with " | ".
constexpr const char* storeMessage = "The custom preset will be stored into the Tavelle Ember";

class StorePresetTest : public PresetFixture
{
protected:
    // The store flow alone, with its success box: the check that may follow a store has tests of
    // its own (tests/backup).
    StorePresetTest() { editor->getBackups().setCheckAfterStoring (false); }

    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }
    VibratoChorusPage& vibratoChorus()
    {
        return dynamic_cast<VibratoChorusPage&> (editor->getPage (vibratoChorusPage));
    }

    /** Runs the store flow of the page with the script's answers; true once all has settled. */
    bool store (juce::Button& button, UserScript& script)
    {
        // The scripts in these tests begin by releasing the mouse on this button, which completes
        // the click started here.
        clickAndRun (button);
        // False on a timeout, for instance when a script step waits for a dialog that never opens.
        // A script that expects no dialog passes as soon as its steps are done, since the dialog
        // is then hidden anyway.
        return test::runUntil ([&] { return script.finished() && ! dialog().isVisible(); });
    }
};
} // namespace

//==============================================================================
TEST_F (StorePresetTest, TheDialogWaitsHiddenAboveThePages)
{
    auto& d = dialog();
    EXPECT_EQ (d.getParentComponent(), editor.get());
    // JUCE paints children in index order, so the last index is the topmost: the dialog covers the
    // pages once it is made visible.
    EXPECT_EQ (editor->getIndexOfChildComponent (&d), editor->getNumChildComponents() - 1);
    EXPECT_FALSE (d.isVisible());
    EXPECT_EQ (d.getBounds(), juce::Rectangle<int> (272, 197, 480, 320));

    // The text is compared for labels only; the two buttons carry an empty one that is not looked
    // at.
    struct Child
    {
        juce::Component& component;
        juce::Rectangle<int> bounds;
        juce::String text;
    };

    const Child children[] {
        { d.storeDialogTitle, { 6, 5, 470, 34 }, "Store Custom Preset" },
        { d.storeDialogMessage, { 20, 61, 440, 34 }, "" },
        { d.presetNameCaption, { 20, 130, 190, 25 }, "Preset Name:" },
        { d.presetNameField, { 240, 127, 190, 32 }, "Custom" },
        { d.storeConfirmButton, { 226, 208, 96, 38 }, "" },
        { d.storeCancelButton, { 352, 208, 96, 38 }, "" },
    };

    for (const auto& child : children)
    {
        EXPECT_EQ (child.component.getParentComponent(), &d);
        // isVisible reads the child's own flag and not its parent's, so it holds although the
        // dialog is hidden. isShowing would be false here.
        EXPECT_TRUE (child.component.isVisible());
        EXPECT_EQ (child.component.getBounds(), child.bounds);
        // The cast gives null for the buttons, which skips the text check for them.
        if (auto* label = dynamic_cast<juce::Label*> (&child.component))
            EXPECT_EQ (label->getText(), child.text);
    }
}

TEST_F (StorePresetTest, StoreSendsTheNameThenTheStoreCommandAndConfirms)
{
    connectToInstrument();

    struct Case
    {
        const char* what;
        int pageIndex;
        // Counted from 0, as in the name list and the frame address, while the selector's item ids
        // count from 1: preset 1 is item id 2.
        int preset;
        // In the reverb case the comma and the accented letter drop out, which leaves two spaces
        // after "Hall". "Hall  big room 1234" is then 4 + 2 + 3 + 1 + 4 + 1 + 4 = 19 characters,
        // so the 5 that follows would be the 20th.
        juce::String typed, stored;
        CommandCode nameCommand, storeCommand;
        juce::String title;
    };

    // Typed characters outside the allowed set are not inserted, and a 20th is refused.
    const Case cases[] {
        { "vibrato/chorus",
          vibratoChorusPage,
          1,
          "Warm Vib",
          "Warm Vib",
          CommandCode::VibratoChorusPresetSetName,
          CommandCode::VibratoChorusPresetStore,
          "Store Custom Vibrato/Chorus" },
        { "reverb",
          reverbPage,
          0,
          juce::CharPointer_UTF8 ("Hall, \xc3\xa9 big room 1234567890"),
          "Hall  big room 1234",
          CommandCode::ReverbPresetSetName,
          CommandCode::ReverbPresetStore,
          "Store Custom Reverb" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const bool isReverb = c.pageIndex == reverbPage;
        auto& selector = isReverb ? reverb().getPresetSelector() : vibratoChorus().getPresetSelector();
        auto& button = isReverb ? reverb().getStoreButton() : vibratoChorus().getStoreButton();
        // A reference to the live list in the image, so the same variable gives the old name
        // before the store and the new one after it.
        auto& names = isReverb ? editor->getDeviceImage().reverbNames : editor->getDeviceImage().vibratoChorusNames;

        editor->getHeader().pageButtons[(size_t) c.pageIndex].setToggleState (true, juce::sendNotificationSync);
        selector.setSelectedId (c.preset + 1, juce::sendNotificationSync);
        // A copy, taken before the store overwrites the entry; the dialog must have shown this
        // name.
        const auto oldName = names[c.preset];
        // Choosing the page and preset may itself send frames, so the record is emptied only after
        // both.
        forgetFramesSent();

        UserScript script;
        answerStoreDialog (script, button, c.typed, true);
        pages_test::BoxAnswerer box (editor->getMessageBoxes(), "OK");
        ASSERT_TRUE (store (button, script));
        // store() waits for the script and the hidden dialog but not for the success box, which
        // needs a wait of its own.
        ASSERT_TRUE (test::runUntil ([&] { return box.answered; }));
        test::pump (30);

        EXPECT_EQ (seenInDialog, c.title + " | " + storeMessage + " | " + oldName);
        EXPECT_EQ (box.title, "Tavelle Ember Editor");
        EXPECT_EQ (box.message, "  Custom preset has been stored successfully.  ");
        // Comparing the whole list also proves that the box offers no second button.
        EXPECT_EQ (box.buttons, (std::vector<msgbox_test::ButtonSeen> { { "OK", 1 } }));

        EXPECT_EQ (hexAll (editsSent()),
                   hexAll ({ buildNameCommandFrame (c.nameCommand, 0, (uint8_t) c.preset, c.stored),
                             buildByteCommandFrame (c.storeCommand, 0, (uint8_t) c.preset, 0, 0) }));
        EXPECT_EQ (names[c.preset], c.stored);
        EXPECT_EQ (selector.getItemText (c.preset), c.stored);
        // The item is renamed in place: none is added, and the selection stays on the stored slot.
        EXPECT_EQ (selector.getNumItems(), names.size());
        EXPECT_EQ (selector.getSelectedId(), c.preset + 1);
        EXPECT_FALSE (button.getToggleState());
        EXPECT_FALSE (dialog().isVisible());

        // The far end is checked too: the instrument must have taken the name into its stored
        // presets, not merely been sent it.
        const auto stored = instrument->getStoredPresets();
        EXPECT_EQ ((isReverb ? stored.reverbNames : stored.vibratoChorusNames)[c.preset], c.stored);
    }
}

TEST_F (StorePresetTest, ReturnStoresAChangedNameAndOnlyClosesTheEditorOnAnUnchangedOne)
{
    connectToInstrument();
    editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    // Item id 2 is the slot with index 1, the last address byte of the frames expected below.
    reverb().getPresetSelector().setSelectedId (2, juce::sendNotificationSync);
    forgetFramesSent();

    auto& button = reverb().getStoreButton();
    auto& field = dialog().presetNameField;
    // This flag and the list below start with values that fail the checks, so a step that never
    // ran cannot pass for a good result. The list holds one dummy frame and is therefore not
    // empty.
    bool openAfterUnchangedReturn = false;
    std::vector<FrameBytes> sentAfterUnchangedReturn { { 0 } };

    UserScript script;
    script.then ([&] { releaseMouse (button); })
        .then ([&] { return dialogShown(); }, [&] { click (field); })
        .then ([&] { return field.isBeingEdited(); }, [&] { pressReturn(); })
        .then ([&] { return ! field.isBeingEdited(); },
               [&]
               {
                   // A dialog closing wrongly, or a frame sent late, gets 50 ms to show before
                   // both are noted.
                   test::pump (50);
                   openAfterUnchangedReturn = dialogShown();
                   sentAfterUnchangedReturn = editsSent();
                   // The first Return ended the editing, so the field needs another click before
                   // it takes the new name.
                   click (field);
               })
        .then ([&] { return field.isBeingEdited(); },
               [&]
               {
                   type ("Plate 2");
                   // No click on the confirm button follows: Return on the changed name has to
                   // store by itself.
                   pressReturn();
               });

    pages_test::BoxAnswerer box (editor->getMessageBoxes(), "OK");
    ASSERT_TRUE (store (button, script));
    ASSERT_TRUE (test::runUntil ([&] { return box.answered; }));

    EXPECT_TRUE (openAfterUnchangedReturn);
    EXPECT_TRUE (sentAfterUnchangedReturn.empty());
    // The list covers the whole run, so the unchanged Return must have added nothing to this one
    // pair of frames.
    EXPECT_EQ (hexAll (editsSent()),
               hexAll ({ buildNameCommandFrame (CommandCode::ReverbPresetSetName, 0, 1, "Plate 2"),
                         buildByteCommandFrame (CommandCode::ReverbPresetStore, 0, 1, 0, 0) }));
    EXPECT_EQ (editor->getDeviceImage().reverbNames[1], "Plate 2");
}

TEST_F (StorePresetTest, NothingIsStoredWithoutConfirmationOnTheSlotStillShownWhileConnected)
{
    struct Case
    {
        const char* what;
        bool connected;
        bool confirm;
        std::function<void (StorePresetTest&)> meanwhile; // while the dialog is open
        // Tells when the editor has noticed what meanwhile did. Null where nothing happens
        // meanwhile, which also leaves out the waiting steps and turns on the comparison of the
        // selector's items.
        std::function<bool (StorePresetTest&)> settled;
        bool linkLost = false; // reported by a box of its own, which the user answers
    };

    // The unconnected case has to come first, because no case before the last one ends the link
    // and the loop only ever connects.
    const Case cases[] {
        { "not connected", false, true, nullptr, nullptr },
        { "cancelled", true, false, nullptr, nullptr },
        { "the instrument chose the other custom preset",
          true,
          true,
          [] (StorePresetTest& t) { t.instrument->playerChangeGlobal (ReverbPage::presetSetting, 1); },
          [] (StorePresetTest& t) { return t.editor->getSelection().currentReverbPreset == 1; } },
        { "the instrument chose a factory preset",
          true,
          true,
          [] (StorePresetTest& t) { t.instrument->playerChangeGlobal (ReverbPage::presetSetting, 6); },
          [] (StorePresetTest& t) { return t.editor->getSelection().currentReverbPreset == 6; } },
        { "the link was lost",
          true,
          true,
          [] (StorePresetTest& t)
          {
              auto options = t.instrument->getOptions();
              // The limit becomes the number of requests already answered, so the next one gets no
              // reply and the editor finds the link lost.
              options.silentAfterPings = t.instrument->getVersionRequestsAnswered();
              t.instrument->setOptions (options);
          },
          [] (StorePresetTest& t) { return ! t.editor->getLinkState().connected; },
          true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        if (c.connected && ! editor->getLinkState().connected)
            connectToInstrument();

        editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
        // Slot 0 is the starting point of each case, so the instrument's choice of preset 1 or 6
        // is a real change.
        reverb().getPresetSelector().setSelectedId (1, juce::sendNotificationSync);
        // A copy, as the image's own list is what a wrong store would alter.
        const auto namesBefore = editor->getDeviceImage().reverbNames;
        const auto itemsBefore = itemsOf (reverb().getPresetSelector());
        forgetFramesSent();

        auto& button = reverb().getStoreButton();
        bool dialogWasShown = false;
        UserScript script;
        // Without a connection this is the whole script: the click is completed and no dialog is
        // waited for.
        script.then ([&] { releaseMouse (button); });

        if (c.connected)
        {
            script
                .then ([&] { return dialogShown(); },
                       [&]
                       {
                           dialogWasShown = true;
                           click (dialog().presetNameField);
                       })
                .then ([&] { return dialog().presetNameField.isBeingEdited(); },
                       [&]
                       {
                           // Typed but not confirmed with Return, so the dialog is still open when
                           // the instrument acts and the button is clicked.
                           type ("Nope");
                           if (c.meanwhile != nullptr)
                               c.meanwhile (*this);
                       });

            // A lost link is reported by a box of its own, which the user answers first.
            if (c.settled != nullptr)
                script
                    .then ([&]
                           { return c.settled (*this) || editor->getMessageBoxes().getCurrentMessageBox() != nullptr; },
                           [&]
                           {
                               // The box can turn up before the settled state is seen, so this
                               // step accepts either and the next one waits for the state alone.
                               if (editor->getMessageBoxes().getCurrentMessageBox() != nullptr)
                                   msgbox_test::pressButton (editor->getMessageBoxes(), "OK");
                           })
                    .then ([&] { return c.settled (*this); }, [] {});

            // Apart from the cancelled case, the user still confirms here. Nothing may be sent
            // even so, because the slot on view or the link has changed under the dialog.
            script.then ([&] { click (c.confirm ? dialog().storeConfirmButton : dialog().storeCancelButton); });
        }

        // Answers a success box that must not come, so that the test goes on to say so.
        std::unique_ptr<pages_test::BoxAnswerer> unexpected;
        // Left out for the lost link, whose box the script answers and which would otherwise be
        // counted as a success box.
        if (! c.linkLost)
            unexpected = std::make_unique<pages_test::BoxAnswerer> (editor->getMessageBoxes(), "OK");

        ASSERT_TRUE (store (button, script));
        // The condition is never true, so this runs the full 100 ms and gives a late frame or box
        // the chance to appear. The result is meant to be ignored.
        test::runUntil ([&] { return false; }, 100);

        if (unexpected != nullptr)
            EXPECT_FALSE (unexpected->answered) << unexpected->message;

        // The dialog must open in the connected cases and stay closed in the other one.
        EXPECT_EQ (dialogWasShown, c.connected);
        EXPECT_EQ (editor->getMessageBoxes().getCurrentMessageBox(), nullptr);
        EXPECT_TRUE (editsSent().empty());
        EXPECT_EQ (editor->getDeviceImage().reverbNames, namesBefore);
        EXPECT_FALSE (button.getToggleState());
        EXPECT_FALSE (dialog().isVisible());

        if (c.settled == nullptr)
            EXPECT_EQ (itemsOf (reverb().getPresetSelector()), itemsBefore);

        // Puts the instrument back on preset 0 after the cases that moved it to 1 or 6. The wait
        // is limited to 2000 ms and its result is not checked, so a timeout does not fail the
        // test.
        instrument->playerChangeGlobal (ReverbPage::presetSetting, 0);
        test::runUntil ([&] { return editor->getSelection().currentReverbPreset == 0; }, 2000);
    }
}

TEST_F (StorePresetTest, ANameListShorterThanTheSlotShowsNoNameAndGetsTheNameOnItsOwnEntry)
{
    // Done before connecting, since the editor takes its names and selection from the instrument's
    // memory at that point.
    instrument->editMemory (
        [] (DeviceImage& memory)
        {
            memory.reverbNames = { "Only" };
            // Preset 1 is chosen while the list ends at entry 0, so the slot on view has no name.
            memory.globalSettings[ReverbPage::presetSetting] = 1;
        });
    connectToInstrument();
    editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);

    auto& button = reverb().getStoreButton();
    UserScript script;
    answerStoreDialog (script, button, juce::String ("Mine"), true);
    pages_test::BoxAnswerer box (editor->getMessageBoxes(), "OK");
    ASSERT_TRUE (store (button, script));
    ASSERT_TRUE (test::runUntil ([&] { return box.answered; }));

    // The old name is empty, so the text ends right after the separator.
    EXPECT_EQ (seenInDialog, juce::String ("Store Custom Reverb | ") + storeMessage + " | ");
    // The list grows to reach index 1, and the entry before it keeps its name.
    EXPECT_EQ (editor->getDeviceImage().reverbNames, juce::StringArray ({ "Only", "Mine" }));
    EXPECT_EQ (itemsOf (reverb().getPresetSelector()), juce::StringArray ({ "1 Only", "2 Mine" }));
    EXPECT_EQ (reverb().getPresetSelector().getSelectedId(), 2);
}

TEST_F (StorePresetTest, AStoredNameComesBackFromTheInstrumentOnTheNextConnection)
{
    connectToInstrument();
    editor->getHeader().pageButtons[vibratoChorusPage].setToggleState (true, juce::sendNotificationSync);
    vibratoChorus().getPresetSelector().setSelectedId (1, juce::sendNotificationSync);

    auto& button = vibratoChorus().getStoreButton();
    UserScript script;
    answerStoreDialog (script, button, juce::String ("Round Trip"), true);
    pages_test::BoxAnswerer box (editor->getMessageBoxes(), "OK");
    ASSERT_TRUE (store (button, script));
    ASSERT_TRUE (test::runUntil ([&] { return box.answered; }));

    // Disconnect, forget the name on this side, and read the instrument again.
    editor->getHeader().connectButton.triggerClick();
    // triggerClick only posts the click, so the link has to be seen down before the name is
    // changed and a new connection is started.
    ASSERT_TRUE (test::runUntil ([&] { return ! editor->getLinkState().connected; }));
    // Overwrites the name on this side, so that "Round Trip" can only come back from the
    // instrument.
    editor->getDeviceImage().vibratoChorusNames.set (0, "Forgotten");
    ASSERT_TRUE (connect());

    EXPECT_EQ (editor->getDeviceImage().vibratoChorusNames[0], "Round Trip");
    // The selector must have been filled again from the names read, not just the image.
    EXPECT_EQ (vibratoChorus().getPresetSelector().getItemText (0), "Round Trip");
}
