// Back up, restore and check against the simulated instrument through the real boxes and
// dialogs: the whole memory round trip, damaged files refused with nothing sent, lost frames
// found and sent again, the instrument's values kept, a check that leaves the pages alone, the
// check after storing (named presets and model settings), and the backups written at each
// connect beside the player's own.

#include <unistd.h>

#include "app/DemoOptions.h"
#include "backup/BackupChooser.h"
#include "backup/BackupFile.h"
#include "pages/EffectsPage.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "presets/PresetTestSupport.h"
#include "state/Conversions.h"

using namespace presets_test;

namespace
{
// Fixture for tests that drive the editor's backup service against the simulated instrument. A
// test queues its answers in a UserScript or a BoxAnswerer first, then starts a flow, because the
// boxes come up while the flow is running. What the boxes said is collected in messages, what the
// editor sent is read back from the instrument's recording.
class BackupFlowTest : public PresetFixture
{
protected:
    BackupFlowTest()
    {
        folder.createDirectory();
        // Stands in for the file dialog: the request is recorded and the test's nextChoice is
        // returned at once. Tests that want a real dialog assign chooseFile again after this.
        backups().chooseFile = [this] (const PresetFileRequest& request)
        {
            requests.push_back (request);
            return nextChoice;
        };
    }

    BackupService& backups() { return editor->getBackups(); }

    // The cast is to a reference, so a page of another type at this index throws instead of
    // handing back a null pointer.
    ModelSettingsPage& modelPage() { return dynamic_cast<ModelSettingsPage&> (editor->getPage (modelSettingsPage)); }
    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }

    /** Twelve values typed into the model page's sliders: twelve frames. */
    void typeTwelveModelValues()
    {
        const char* values[] { "-7.5", "-3.3", "-4.4", "5.5", "-1.1", "-2.2",
                               "-3.1", "-4.2", "-5.3", "1.4", "2.3",  "0.7" };
        // Slider rows, paired by index with the values above; rows 1, 4, 6 and 7 are left out. The
        // lost frame test counts on the order: the seventh value, -3.1, goes into row 10. Both
        // arrays must stay twelve long to match the loop.
        const int rows[] { 0, 2, 3, 5, 8, 9, 10, 11, 12, 13, 14, 15 };

        for (int i = 0; i < 12; ++i)
            pages_test::typeInto (modelPage().sliders[(size_t) rows[i]], values[i]);
    }

    /** The message box on screen, once it shows, answered with the button; its message returned. */
    juce::String answerNextBox (UserScript& script, const juce::String& button)
    {
        // Shared between the queued step and the messages list, since the step runs long after
        // this method has returned.
        auto seen = std::make_shared<juce::String>();
        // The box that has this button: the one before may still be on its way out.
        script.then (
            [this, button] {
                return box() != nullptr && box()->isShowing()
                       && msgbox_test::buttonWithText (*box(), button) != nullptr;
            },
            [this, button, seen]
            {
                *seen = msgbox_test::messageOf (*box());
                msgbox_test::pressButton (editor->getMessageBoxes(), button);
            });
        // The slot is added when the answer is queued, not when the box appears. message (i)
        // therefore follows the order of the answerNextBox calls, and a box that never came leaves
        // an empty string in its slot.
        messages.push_back (seen);
        return {};
    }

    // Null while no box is up, so the scripts test it before they ask whether the box is showing.
    CustomAlertWindow* box() { return editor->getMessageBoxes().getCurrentMessageBox(); }

    /** Backups as earlier connects named them, "Tavelle Ember 2020-01-01 00-00-SS.syx", oldest first. */
    static bool writeEarlierConnectBackups (const juce::File& folder, int count)
    {
        // The number becomes the seconds of the name, padded to two digits so that sorting by name
        // is sorting by age: 5 gives "00-00-05". The content is no valid backup; the tests that
        // use these files look at whether they exist.
        for (int i = 0; i < count; ++i)
            if (! folder
                      .getChildFile ("Tavelle Ember 2020-01-01 00-00-" + juce::String (i).paddedLeft ('0', 2) + ".syx")
                      .replaceWithText ("old"))
                return false;

        return true;
    }

    /** A key as the keyboard delivers it to the editor's window, wherever the focus is. */
    void pressWindowKey (int code, int modifiers)
    {
        // Guards the calls below against a window that is not on the desktop. A fatal failure in a
        // helper leaves the helper alone; the test that called it goes on.
        ASSERT_NE (editor->getPeer(), nullptr);
        editor->getPeer()->handleKeyPress (juce::KeyPress (code, juce::ModifierKeys (modifiers), 0));
        test::pump (30);
    }

    /** A press and release of the left button on the component, through its window. */
    void clickThroughPeer (juce::Component& c)
    {
        const auto centre = c.getLocalBounds().getCentre().toFloat();
        // Event times are made up here: at least two seconds after the previous press, so that two
        // clicks in a row are not taken for a double-click, and never behind the real clock.
        mouseClock = std::max (mouseClock + 2000, juce::Time::currentTimeMillis());
        test::mouseThroughPeer (c, centre, juce::ModifierKeys::leftButtonModifier, mouseClock);
        test::mouseThroughPeer (c, centre, {}, mouseClock + 30);
    }

    void disconnect()
    {
        // triggerClick posts the click and returns before it is handled, so the state is waited
        // for. The editor must be connected when this is called.
        editor->getHeader().connectButton.triggerClick();
        ASSERT_TRUE (test::runUntil ([this] { return ! editor->getLinkState().connected; }));
    }

    // The event time of the latest simulated press. Later presses are counted on from it, which
    // keeps mouse times rising within a test.
    juce::int64 mouseClock = 0;

    // An index beyond the queued answers gives a readable text, so that a failing expectation
    // prints it instead of reading outside the vector.
    juce::String message (size_t i) { return i < messages.size() ? *messages[i] : juce::String ("(none)"); }

    std::vector<std::shared_ptr<juce::String>> messages;
};

/** The framework's own file dialog on screen: its file name box. */
juce::TextEditor* fileNameBoxOfDialog()
{
    // Index 0 is the modal component in front. The cast gives null for another kind of modal
    // window, which callers treat as "not yet", so this can be polled as a script's condition.
    auto* window =
        dynamic_cast<juce::FileChooserDialogBox*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));

    if (window == nullptr || ! window->isShowing())
        return nullptr;

    juce::TextEditor* nameBox = nullptr;
    // Walks the whole tree, but accepts a text editor only as a direct child of the file browser.
    // Editors nested deeper, as inside a combo box, are not matched. It is a std::function because
    // the lambda calls itself by name.
    std::function<void (juce::Component&)> find = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (auto* browser = dynamic_cast<juce::FileBrowserComponent*> (child))
                for (auto* grandChild : browser->getChildren())
                    if (auto* e = dynamic_cast<juce::TextEditor*> (grandChild))
                        nameBox = e;
            find (*child);
        }
    };
    find (*window);
    // Still null if the dialog is showing but holds no such editor; the polling script then simply
    // asks again.
    return nameBox;
}
} // namespace

//==============================================================================
TEST_F (BackupFlowTest, BackUpThenRestoreThroughTheRealDialogsWithTheKeyboard)
{
    // The steps below look for the framework's own dialog among the modal components. A dialog of
    // the operating system would not be there, and the script would wait in vain.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the operating system's dialog is not driven here";

    // What an instrument may report and the editor writes into a backup as it is: a name with
    // characters outside the printable ones, a contact key that is no order of the nine contacts.
    instrument->editMemory (
        [] (DeviceImage& memory)
        {
            memory.reverbNames.set (1,
                                    juce::String::charToString (1) + "Tab\there" + juce::String::charToString (0x7F));
            // Nine equal entries: a map that assumed a permutation of the contacts would lose this
            // when written and read back.
            for (int i = 0; i < (int) ContactKey::size; ++i)
                memory.contactMaps[0].keys[3][i] = 1;
        });
    connectToInstrument();
    backups().chooseFile = choosePresetFile;
    // The reference for the whole test: the file's frames, the restored instrument and the
    // editor's image are all compared with this copy.
    const auto atBackup = instrument->getMemory();
    const auto target = folder.getChildFile ("My Ember");
    juce::String suggested;
    juce::TextEditor* nameBox = nullptr;

    // Back up: the memory is read with a progress box, then the save dialog suggests a name in
    // the Backups folder; the full path is typed and taken with Return.
    {
        UserScript script;
        // The condition also stores the box it finds for the later steps. Taking the focus and
        // typing are separate steps because the focus may arrive later, and keys typed before that
        // would go elsewhere.
        script
            .then ([&] { return (nameBox = fileNameBoxOfDialog()) != nullptr; },
                   [&]
                   {
                       suggested = nameBox->getText();
                       nameBox->grabKeyboardFocus();
                   })
            .then ([&] { return nameBox->hasKeyboardFocus (false); },
                   [&]
                   {
                       // Selects the suggested name, so that the typed path replaces it instead of
                       // being added to it.
                       pressKey (juce::KeyPress ('a', juce::ModifierKeys::ctrlModifier, 0));
                       type (target.getFullPathName());
                       pressReturn();
                   });

        answerNextBox (script, "OK");

        backups().backUpInstrument();
        ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }));
    }

    EXPECT_TRUE (suggested.startsWith ("Tavelle Ember 20") && suggested.endsWith (".syx")) << suggested;
    // The path was typed without an extension; the saved file is expected to have gained ".syx".
    const auto file = target.withFileExtension (".syx");
    EXPECT_EQ (message (0),
               "  The instrument's memory is backed up as \"My Ember.syx\"  \n  in " + folder.getFullPathName()
                   + ".  ");
    const auto contents = BackupFile::read (file);
    ASSERT_TRUE (contents.isValid()) << contents.problem;
    // Compared as frames, so the control characters in the name and the repeated contacts must
    // have reached the file unchanged.
    EXPECT_EQ (contents.frames, BackupFile::framesFor (atBackup));
    EXPECT_EQ (editsSent(), std::vector<FrameBytes> { buildDumpRequestFrame() }) << "a back up sends only its request";

    // A dozen values changed on two pages.
    typeTwelveModelValues();
    // The synchronous notifications make the page and its preset change before the next line types
    // into the sliders.
    editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    reverb().getPresetSelector().setSelectedId (1, juce::sendNotificationSync);
    pages_test::typeInto (reverb().getSlider (ReverbPage::timeRow), "2.4");
    pages_test::typeInto (reverb().getSlider (ReverbPage::highGainRow), "-6.5");
    // Edits travel to the instrument on their own time. Without the wait, the comparison below
    // could see a memory that has taken in part of them.
    instrument->waitUntilIdle();
    // Guards the test itself: if nothing had changed, the restore would pass without having done
    // anything.
    ASSERT_NE (instrument->getMemory(), atBackup);
    forgetFramesSent();

    // Restore: the same file typed into the open dialog, the summary answered, the report read.
    {
        UserScript script;
        script
            .then ([&] { return (nameBox = fileNameBoxOfDialog()) != nullptr; }, [&] { nameBox->grabKeyboardFocus(); })
            .then ([&] { return nameBox->hasKeyboardFocus (false); },
                   [&]
                   {
                       type (file.getFullPathName());
                       pressReturn();
                   });
        // The question and then the report. They become messages 1 and 2, since the back up's box
        // took slot 0.
        answerNextBox (script, "Restore");
        answerNextBox (script, "OK");

        backups().restoreInstrument();
        ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }));
    }

    EXPECT_EQ (message (1),
               "  This backup holds 6 model settings, 18 custom presets, the contact map, 18 settings.  \n"
               "  File: \"My Ember.syx\", saved "
                   + file.getLastModificationTime().formatted ("%Y-%m-%d %H:%M")
                   + ".  \n"
                     "  It replaces the instrument's unstored edits  \n  and its stored presets.  \n"
                     "  Send it to the instrument?  ");
    EXPECT_EQ (message (2), "  The instrument now holds the backup.  ");

    instrument->waitUntilIdle();
    EXPECT_TRUE (instrument->getMemory() == atBackup);
    // The restore has to show in three places: the instrument's memory, the editor's own image,
    // and the reverb page, whose selector must stand at the preset the restored settings name.
    EXPECT_EQ (compareMemories (editor->getDeviceImage(), atBackup).size(), 0u);
    EXPECT_EQ (reverb().getPresetSelector().getSelectedItemIndex(), (int) atBackup.globalSettings[38]);

    // The file's frames went out byte for byte, at least a millisecond apart, then one request
    // for the check.
    std::vector<FrameBytes> restored;
    // Runs parallel to restored, one time for each frame kept.
    std::vector<double> times;
    for (const auto& frame : instrument->getRecording())
    {
        // Version requests are no part of a restore and are left out, or the count and the byte
        // comparison below would not match.
        if (frame.direction == SimulatedInstrument::Direction::toInstrument
            && frame.bytes != buildVersionRequestFrame())
        {
            restored.push_back (frame.bytes);
            times.push_back (frame.timeMs);
        }
    }

    // One more than the file's frames, for the dump request of the closing check. This must stop
    // the test on a mismatch, because the loop below indexes times by the file's frame count.
    ASSERT_EQ (restored.size(), contents.frames.size() + 1);
    EXPECT_EQ (restored.back(), buildDumpRequestFrame());
    // With the request taken off, what remains must equal the file frame by frame and in the same
    // order.
    restored.pop_back();
    EXPECT_EQ (restored, contents.frames);
    for (size_t i = 1; i < contents.frames.size(); ++i)
        EXPECT_GE (times[i] - times[i - 1], 0.9) << "frame " << i;
}

// Each damaged file is derived from one good backup, so that a single fault is left for the reader
// to find and the refusal can name it exactly. Refused means a box with the reason, no edit frame
// sent and the connection still up.
TEST_F (BackupFlowTest, ADamagedFileIsRefusedWithNothingSent)
{
    connectToInstrument();
    const auto good = BackupFile::bytesOf (BackupFile::framesFor (instrument->getMemory()));

    const auto huge = folder.getChildFile ("huge.syx");
    ASSERT_TRUE (huge.replaceWithData (good.getData(), good.getSize()));
    // truncate also lengthens a file, filling it with zero bytes. The file begins with valid
    // frames, so its size is what has to be refused, and within the time limit below.
    ASSERT_EQ (truncate (huge.getFullPathName().toRawUTF8(), 50 * 1024 * 1024), 0);

    juce::MemoryBlock foreign (good);
    // Byte 0 starts the system exclusive frame and byte 1 begins the manufacturer's ID. The
    // message still names byte 0, since it gives the place where the frame starts, not the byte
    // that is wrong.
    static_cast<uint8_t*> (foreign.getData())[1] = 0x41;

    struct Case
    {
        const char* what;
        juce::File file;
        juce::String reason; // after the preset dialogs' words
    };

    // The last frame, cut before its end, starts where the others end.
    const auto whole = BackupFile::framesFor (instrument->getMemory());
    // Leaving off one byte removes the last frame's end but not its start, so its offset is the
    // full size less that frame's length. In the messages frames count from 1 and bytes from 0:
    // the first frame is "Frame 1, at byte 0".
    const auto lastStart = good.getSize() - whole.back().size();

    const Case cases[] {
        { "cut frame",
          folder.getChildFile ("cut.syx"),
          "Frame " + juce::String ((int) whole.size()) + ", at byte " + juce::String ((int) lastStart)
              + " of the file: a frame cut short." },
        { "foreign manufacturer",
          folder.getChildFile ("foreign.syx"),
          "Frame 1, at byte 0 of the file: a frame of another maker or family." },
        { "empty", folder.getChildFile ("empty.syx"), "The file is empty." },
        { "50 MB", huge, "The file is too large." },
        // The editor names and writes the custom presets 0 and 1 only; a factory preset is the
        // instrument's own.
        { "a factory preset named",
          folder.getChildFile ("factory.syx"),
          "Frame " + juce::String ((int) whole.size() + 1) + ", at byte " + juce::String ((int) good.getSize())
              + " of the file: command 0x3B at an address the editor does not write." },
    };

    juce::MemoryBlock factory (good);
    // A well-formed frame added behind a whole backup, naming preset 5. It is therefore frame
    // whole.size() + 1 and starts at byte good.getSize(), just where the good data ended.
    const auto factoryName = buildNameCommandFrame (CommandCode::ReverbPresetSetName, 0, 5, "Hall");
    factory.append (factoryName.data(), factoryName.size());
    // The files are written by their index in the table above, so the order of the cases must be
    // kept: 0 is cut, 1 foreign, 2 empty, 4 the factory preset. The large one, 3, is written
    // already.
    ASSERT_TRUE (cases[4].file.replaceWithData (factory.getData(), factory.getSize()));

    ASSERT_TRUE (cases[0].file.replaceWithData (good.getData(), good.getSize() - 1));
    ASSERT_TRUE (cases[1].file.replaceWithData (foreign.getData(), foreign.getSize()));
    ASSERT_TRUE (cases[2].file.create());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        nextChoice = c.file;
        // Taken before the flow starts. The difference of the two unsigned counters stays right
        // even if the counter wraps in between.
        const auto started = juce::Time::getMillisecondCounter();
        // Has to exist before the restore starts, as the box is answered while restoreInstrument
        // is still running; the expectations follow directly after that call.
        pages_test::BoxAnswerer answer (editor->getMessageBoxes(), "OK");
        backups().restoreInstrument();

        EXPECT_TRUE (answer.answered);
        EXPECT_EQ (answer.message, "  The selected file is not valid.  \n  " + c.reason + "  ");
        EXPECT_LT (juce::Time::getMillisecondCounter() - started, 2000u);
        EXPECT_TRUE (editsSent().empty());
        EXPECT_TRUE (editor->getLinkState().connected);
    }
}

// With every seventh frame dropped, twelve edits lose exactly one. The check has to find that one
// difference, send the editor's value again and then report that both sides agree.
TEST_F (BackupFlowTest, ACheckFindsTheFramesACableLostAndSendsThemAgain)
{
    connectToInstrument();
    auto options = instrument->getOptions();
    options.dropEveryNth = 7;
    instrument->setOptions (options);

    typeTwelveModelValues();
    // The recording includes the frame the instrument dropped, so all twelve are counted although
    // eleven took effect.
    ASSERT_EQ (editsSent().size(), 12u);

    UserScript script;
    answerNextBox (script, "Send the Editor's Values");
    answerNextBox (script, "OK");
    backups().checkInstrument();
    ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }));

    // rows[6] in typeTwelveModelValues is 10, hence this parameter and the value -3.1 in the
    // report.
    const auto drawbar = ModelSettingsPage::parameters[10]; // the seventh value typed
    EXPECT_TRUE (message (0).startsWith ("  The instrument holds other values than the editor shows:  \n"));
    EXPECT_TRUE (message (0).contains (editor->getDeviceImage().organModelNames[2] + ": " + drawbar.caption
                                       + " -3.1 dB in the editor, "))
        << message (0);
    // A heading line and one line for the difference. A third line would mean that another value
    // was lost or wrongly reported.
    EXPECT_EQ (juce::StringArray::fromLines (message (0)).size(), 2) << "one lost value";
    EXPECT_EQ (message (1), "  The instrument holds exactly what the editor shows.  ");
    EXPECT_EQ (instrument->getMemory().modelSettings, editor->getDeviceImage().modelSettings);
}

// The other answer to a difference: the editor takes over the instrument's value, shows it on the
// page, and sends nothing beyond the request that read the memory.
TEST_F (BackupFlowTest, KeepingTheInstrumentsValuesShowsThemAndSendsNothing)
{
    connectToInstrument();
    editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    reverb().getPresetSelector().setSelectedId (2, juce::sendNotificationSync);
    forgetFramesSent();
    // Taken after the preset was selected, since selecting may change the image too.
    const auto before = editor->getDeviceImage();

    // Changes the simulated memory behind the editor's back, so the check is what brings the
    // difference to light. The byte 31 is the reverb time shown as 2.4.
    instrument->editMemory ([] (DeviceImage& m) { m.reverbPresets[1][1] = 31; });

    UserScript script;
    juce::String seen;
    // Written out instead of using answerNextBox, because the editor's image has to be examined
    // while the question is still open: what was read may not replace it before the answer.
    script.then ([this] { return box() != nullptr && box()->isShowing(); },
                 [&]
                 {
                     // Nothing changed in the editor while it read.
                     EXPECT_TRUE (editor->getDeviceImage() == before);
                     seen = msgbox_test::messageOf (*box());
                     msgbox_test::pressButton (editor->getMessageBoxes(), "Keep the Instrument's");
                 });
    backups().checkInstrument();
    ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }));

    EXPECT_TRUE (seen.contains (": Reverb Time " + juce::String (fromMidiValue (before.reverbPresets[1][1]), 1)
                                + " in the editor, 2.4 in the instrument"))
        << seen;
    EXPECT_EQ (editor->getDeviceImage().reverbPresets[1], instrument->getMemory().reverbPresets[1]);
    // The report shows one decimal, so half a step of that decimal is allowed either way.
    EXPECT_NEAR (reverb().getSlider (ReverbPage::timeRow).getValue(), 2.4, 0.05);
    EXPECT_EQ (hexAll (editsSent()), hexAll ({ buildDumpRequestFrame() }));
}

// Cancels a check in the middle of its read. The memory was made to differ beforehand, so a dump
// applied in whole or in part would show in the editor's image.
TEST_F (BackupFlowTest, TheReadCanBeCancelledWithEscapeAndChangesNothing)
{
    instrument->setOptions (
        []
        {
            SimulatedInstrument::Options o;
            // Slows the dump down, so that the progress box stays up long enough for the script to
            // find it and press Escape.
            o.dumpBytesPerSecond = 20000;
            return o;
        }());
    connectToInstrument();
    instrument->editMemory ([] (DeviceImage& m) { m.reverbPresets[0][1] = 5; });
    const auto before = editor->getDeviceImage();

    UserScript script;
    script.then (
        [this] { return backups().getReader().getProgressBox() != nullptr; },
        [this]
        { msgbox_test::pressKey (backups().getReader().getProgressBox()->getWindow(), juce::KeyPress::escapeKey); });
    backups().checkInstrument();
    // Asserted without waiting: checkInstrument returns once the read has ended, and here the
    // script's Escape is what ends it.
    ASSERT_TRUE (script.finished());

    // The rest of the dump goes nowhere.
    instrument->waitUntilIdle();
    // Gives frames still under way the time to arrive and be handled; comparing at once could miss
    // a late change.
    test::pump (100);
    EXPECT_TRUE (editor->getDeviceImage() == before);
    EXPECT_EQ (box(), nullptr);
}

// Stores a custom preset once with a sound connection and once with lost frames. The success text
// may appear only if the read after the store agrees; otherwise the differences take its place.
TEST_F (BackupFlowTest, AStoreIsCheckedWhenTheSettingIsOn)
{
    connectToInstrument();
    editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    reverb().getPresetSelector().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_TRUE (backups().isCheckAfterStoringOn());

    struct Case
    {
        const char* name;
        // 0 drops nothing and 1 drops every frame the option applies to. The read itself must
        // still get through, or there would be no comparison to report.
        int dropEvery;
        const char* expected;
    };

    const Case cases[] {
        { "Kept", 0, "  Custom preset has been stored successfully.  " },
        { "Lost",
          1,
          "  The instrument holds other values than the editor shows:  \nReverb, Custom2: Name \"Lost\" in the editor" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto options = instrument->getOptions();
        options.dropEveryNth = c.dropEvery;
        instrument->setOptions (options);

        UserScript script;
        answerStoreDialog (script, reverb().getStoreButton(), juce::String (c.name), true);
        // Starts the list again, so that message (0) is this case's box and not the one of the
        // case before.
        messages.clear();
        // The two outcomes bring different boxes: the success box has OK, while the report of
        // differences is left with Close, which sends nothing again.
        answerNextBox (script, c.dropEvery == 0 ? "OK" : "Close");
        clickAndRun (reverb().getStoreButton());
        ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }));
        // Compared by its beginning, because the report goes on with the instrument's own value
        // after this text.
        EXPECT_TRUE (message (0).startsWith (c.expected)) << message (0);
    }

    // Off: the success box at once, without a read.
    backups().setCheckAfterStoring (false);
    forgetFramesSent();
    pages_test::BoxAnswerer answer (editor->getMessageBoxes(), "OK");
    UserScript script;
    answerStoreDialog (script, reverb().getStoreButton(), juce::String ("Off"), true);
    clickAndRun (reverb().getStoreButton());
    ASSERT_TRUE (test::runUntil ([&] { return script.finished() && answer.answered; }));
    EXPECT_EQ (answer.message, "  Custom preset has been stored successfully.  ");
    // The command is byte 3 of a frame, and 0x38 is the one that reads the memory.
    for (const auto& frame : framesSent())
        EXPECT_NE (frame[3], 0x38) << "no read when the check is off";
}

// Worked through: 25 earlier backups and the new one make 26, so the six oldest, seconds 00 to 05,
// have to go. The file ending in 00-00-05 is the last of those six, which is why it is the one
// looked for.
TEST_F (BackupFlowTest, EachConnectWritesABackupAndKeepsTheNewestTwenty)
{
    const auto backupsFolder = backups().getConnectBackupFolder();
    ASSERT_TRUE (backupsFolder.createDirectory());

    ASSERT_TRUE (writeEarlierConnectBackups (backupsFolder, 25));

    ASSERT_TRUE (backupsFolder.getChildFile ("mine.syx").replaceWithText ("not ours"));

    connectToInstrument();
    // The backup is not finished when the connect returns. Counting files before this wait could
    // miss the new one or see old ones not yet deleted.
    backups().waitForConnectBackup();

    auto files = backupsFolder.findChildFiles (juce::File::findFiles, false, "Tavelle Ember *.syx");
    EXPECT_EQ (files.size(), 20);
    EXPECT_TRUE (backupsFolder.getChildFile ("mine.syx").existsAsFile());
    EXPECT_FALSE (backupsFolder.getChildFile ("Tavelle Ember 2020-01-01 00-00-05.syx").exists());

    // Names hold the date and time from the largest unit to the smallest, so sorting by path puts
    // the newest last.
    std::sort (files.begin(), files.end());
    const auto newest = BackupFile::read (files.getLast());
    ASSERT_TRUE (newest.isValid()) << newest.problem;
    EXPECT_EQ (newest.frames, BackupFile::framesFor (instrument->getMemory()));
    EXPECT_TRUE (backupsFolder.isAChildOf (editor->getSettings().getSettingsFile().getParentDirectory()));
}

// The folder is shared with the player, so making room must not go by place or by a loose match of
// the name. Two connects are made, because the second one prunes a folder into which the player
// has saved something since the first.
TEST_F (BackupFlowTest, TheConnectBackupsDeleteOnlyTheFilesTheyWrote)
{
    const auto backupsFolder = backups().getConnectBackupFolder();
    ASSERT_TRUE (backupsFolder.createDirectory());

    // Backups of earlier connects, and the player's own files, older than any of them: the name
    // Back Up suggests among them.
    ASSERT_TRUE (writeEarlierConnectBackups (backupsFolder, 25));

    // Names close to the connect backups' form: without seconds, numbered, with a word behind the
    // seconds, and with free text instead of a date. Those dated 2019 sort before all earlier
    // connect backups, so pruning by name alone would take them first.
    juce::StringArray players { BackupService::suggestedFileName (juce::Time (2019, 5, 4, 18, 30, 0, 0, true)),
                                "Tavelle Ember 2019-06-04 18-30 (2).syx",
                                "Tavelle Ember 2019-06-04 18-30-00 copy.syx",
                                "Tavelle Ember before the gig.syx" };
    // Pins the suggested form. juce::Time counts months from 0, so month 5 is June, and the name
    // has no seconds, unlike a connect backup's.
    ASSERT_EQ (players[0], "Tavelle Ember 2019-06-04 18-30.syx");

    for (const auto& name : players)
        ASSERT_TRUE (backupsFolder.getChildFile (name).replaceWithText ("the player's"));

    connectToInstrument();
    backups().waitForConnectBackup();

    // Saved by the player after that, even under the connect backups' own name form.
    const juce::String sameForm ("Tavelle Ember 2019-01-01 00-00-00.syx");
    // The 25 files above were there before the first connect and may be pruned. This one has the
    // same form and an older date but appears between two connects, so the form of the name alone
    // cannot decide.
    ASSERT_TRUE (backupsFolder.getChildFile (sameForm).replaceWithText ("the player's"));
    players.add (sameForm);

    disconnect();
    connectToInstrument();
    backups().waitForConnectBackup();

    for (const auto& name : players)
        EXPECT_EQ (backupsFolder.getChildFile (name).loadFileAsString(), "the player's") << name;

    juce::Array<juce::File> own;
    for (const auto& file : backupsFolder.findChildFiles (juce::File::findFiles, false, "*.syx"))
        if (! players.contains (file.getFileName()))
            own.add (file);

    // The limit applies to the editor's own backups; the player's five files do not use up any of
    // it.
    EXPECT_EQ (own.size(), BackupService::connectBackupsKept);
    EXPECT_FALSE (backupsFolder.getChildFile ("Tavelle Ember 2020-01-01 00-00-05.syx").exists());

    std::sort (own.begin(), own.end());
    const auto newest = BackupFile::read (own.getLast());
    ASSERT_TRUE (newest.isValid()) << newest.problem;
    EXPECT_EQ (newest.frames, BackupFile::framesFor (instrument->getMemory()));
}

// A check compares and reports, and closing the report must change nothing: not the image, not the
// page, not the record its rows edit. Everything is done through the window, with the shortcut and
// a mouse click.
TEST_F (BackupFlowTest, ACheckFromItsKeysLeavesThePagesAsTheyWereWhenClosed)
{
    connectToInstrument();
    // commandModifier is Ctrl on Linux and Windows and the Command key on macOS, so the shortcuts
    // follow the platform.
    const int ctrl = juce::ModifierKeys::commandModifier;
    pressWindowKey ('3', ctrl);
    auto& effects = dynamic_cast<EffectsPage&> (editor->getPage (effectsPage));
    ASSERT_TRUE (test::runUntil ([&] { return effects.isShowing(); }));

    // The instrument reports Overdrive, Custom 2 and the page shows it; its memory then holds
    // another choice that the editor never heard of.
    const auto overdrive = 1;
    instrument->playerChangeEffectGlobals ({ 1, (uint8_t) overdrive, 1, 64, 64, 0 });
    // Used three times: to wait for the instrument's report, while the check's box is open, and
    // after it has closed. It includes visibility, since a selector can hold the right index while
    // hidden.
    const auto showsCustom2OfOverdrive = [&]
    {
        return effects.getCategorySelector().getSelectedItemIndex() == overdrive
               && effects.getPresetSelector (overdrive).getSelectedItemIndex() == 1
               && effects.getPresetSelector (overdrive).isShowing();
    };
    ASSERT_TRUE (test::runUntil (showsCustom2OfOverdrive));
    instrument->editMemory (
        [] (DeviceImage& m)
        {
            // Entry 33 is the effect category and 34 goes with it. Changed directly in memory,
            // unlike the report above, so nothing tells the page.
            m.globalSettings[33] = 2;
            m.globalSettings[34] = 0;
        });

    // Ctrl+Shift+K; the report is read and closed with a click on its Close button.
    UserScript script;
    juce::String report;
    // Starts as false, so a script that never gets to the box cannot pass for a page that stayed
    // unchanged.
    bool shownWhileReported = false;
    script.then ([this] { return box() != nullptr && box()->isShowing(); },
                 [&]
                 {
                     report = msgbox_test::messageOf (*box());
                     shownWhileReported = showsCustom2OfOverdrive();

                     if (auto* close = msgbox_test::buttonWithText (*box(), "Close"))
                         clickThroughPeer (*close);
                     else
                         msgbox_test::pressButton (editor->getMessageBoxes(), "Close"); // fails, closing the box
                 });
    pressWindowKey ('k', ctrl | juce::ModifierKeys::shiftModifier);
    // Also waits for the box to be gone, since it may close a little after the click has been
    // delivered.
    ASSERT_TRUE (test::runUntil ([&] { return script.finished() && box() == nullptr; }, 10000));

    EXPECT_TRUE (report.contains ("Effect Category Overdrive in the editor, Phaser/Flanger in the instrument"))
        << report;
    EXPECT_TRUE (shownWhileReported);
    EXPECT_TRUE (showsCustom2OfOverdrive());
    EXPECT_EQ (editor->getDeviceImage().globalSettings[33], overdrive);

    // The same row still edits the record it shows.
    auto* drive = effects.findRow (overdrive, "Drive  [AMOUNT]");
    ASSERT_NE (drive, nullptr);
    ASSERT_TRUE (drive->slider->isShowing());
    forgetFramesSent();
    pages_test::typeInto (*drive->slider, "9.9");
    // The frame is compared in full because it carries the address of the record edited. Had the
    // check moved the page to the instrument's choice, the same typing would have gone to another
    // address.
    EXPECT_EQ (hexAll (editsSent()), std::vector<std::string> { "F0 7D 1E 2B 01 01 01 7E F7" });
}

// Checks the model page's store by mouse and by key, with and without lost frames, and then with
// the setting off. The frames sent are compared exactly, which shows that the store goes first and
// a single read follows it.
TEST_F (BackupFlowTest, TheModelSettingsStoreIsCheckedWhenTheSettingIsOn)
{
    connectToInstrument();
    const int ctrl = juce::ModifierKeys::commandModifier;
    pressWindowKey ('1', ctrl);
    ASSERT_TRUE (test::runUntil ([&] { return modelPage().storeButton.isShowing(); }));
    const auto model = editor->getSelection().currentModel;
    // Built with the model the editor has selected, so the expectation holds whichever model that
    // is.
    const auto storeFrame = buildByteCommandFrame (CommandCode::ModelSettingsStore, 0, (uint8_t) model, 0, 0);

    struct Case
    {
        const char* what;
        bool byKey; // Ctrl+S, or a click on the page's Store button
        int dropEvery;
        const char* answer;
        juce::String expected;
    };

    const Case cases[] {
        { "clicked, kept", false, 0, "OK", ModelSettingsPage::Texts::stored },
        { "Ctrl+S, lost",
          true,
          1,
          "Close",
          "  The instrument holds other values than the editor shows:  \nModel Settings, "
              + editor->getDeviceImage().organModelNames[model] + ": " },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto options = instrument->getOptions();
        options.dropEveryNth = c.dropEvery;
        instrument->setOptions (options);
        // The options are set before typing, so in the second case the edit itself is lost: the
        // instrument keeps -3.3 from the first case while the editor shows -4.4. Typing the same
        // value twice would leave no difference to report.
        pages_test::typeInto (modelPage().sliders[2], c.dropEvery == 0 ? "-3.3" : "-4.4");
        // Forgets the edit just typed, so that the list compared at the end holds just the store
        // and the read.
        forgetFramesSent();

        // The flow's one box answered; a box without that button fails the test and is closed.
        UserScript script;
        juce::String seen;
        script.then ([this] { releaseMouse (modelPage().storeButton); })
            .then ([this] { return box() != nullptr && box()->isShowing(); },
                   [this, &seen, &c]
                   {
                       seen = msgbox_test::messageOf (*box());
                       msgbox_test::pressButton (editor->getMessageBoxes(), c.answer);
                   });

        if (c.byKey)
            pressWindowKey ('s', ctrl);
        else
            clickAndRun (modelPage().storeButton);

        ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }, 10000));
        EXPECT_TRUE (seen.startsWith (c.expected)) << seen;
        EXPECT_EQ (hexAll (editsSent()), hexAll ({ storeFrame, buildDumpRequestFrame() }));
    }

    // Off: the page's own box at once, without a read.
    auto options = instrument->getOptions();
    // The last case left the instrument dropping every frame; the part below needs a connection
    // that loses nothing.
    options.dropEveryNth = 0;
    instrument->setOptions (options);
    backups().setCheckAfterStoring (false);
    forgetFramesSent();
    pages_test::BoxAnswerer answer (editor->getMessageBoxes(), "OK");
    pressWindowKey ('s', ctrl);
    ASSERT_TRUE (test::runUntil ([&] { return answer.answered; }));
    EXPECT_EQ (answer.message, ModelSettingsPage::Texts::stored);
    // The store alone: no dump request may follow when the setting is off.
    EXPECT_EQ (hexAll (editsSent()), hexAll ({ storeFrame }));
}

TEST (DemoOptionsDropEvery, ReadsTheNumber)
{
    DemoOptions options;
    juce::String error;
    ASSERT_TRUE (parseDemoOptions ({ "--drop-every", "7" }, options, error)) << error;
    EXPECT_EQ (options.instrument.dropEveryNth, 7);
    // A word that is no number has to be refused. Read as 0 it would quietly turn the dropping
    // off.
    EXPECT_FALSE (parseDemoOptions ({ "--drop-every", "x" }, options, error));
}

TEST_F (BackupFlowTest, CheckAfterStoringIsOnByDefaultAndRemembered)
{
    EXPECT_TRUE (backups().isCheckAfterStoringOn());
    backups().setCheckAfterStoring (false);

    // The settings are written when the editor closes and read when the next one opens.
    editor = nullptr;
    editor = std::make_unique<MainComponent> (ports);
    EXPECT_FALSE (editor->getBackups().isCheckAfterStoringOn());
}

// Escape stops a restore halfway, and the report must give the true number of frames sent. The
// recording supplies that number, so the text is checked against what the instrument was sent.
TEST_F (BackupFlowTest, ACancelledRestoreSaysHowFarItGot)
{
    connectToInstrument();
    nextChoice = folder.getChildFile ("Whole.syx");
    ASSERT_TRUE (BackupFile::write (nextChoice, instrument->getMemory()));
    const auto total = BackupFile::read (nextChoice).frames.size();
    forgetFramesSent();

    UserScript script;
    answerNextBox (script, "Restore");
    // Waits until more than twenty frames are out, so that the cancel falls into the sending and
    // not before it. This step takes no slot in messages, which is why the report is message 1.
    script.then ([this] { return backups().getSendingBox() != nullptr && editsSent().size() > 20; },
                 [this] { msgbox_test::pressKey (backups().getSendingBox()->getWindow(), juce::KeyPress::escapeKey); });
    answerNextBox (script, "OK");
    backups().restoreInstrument();
    ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }));

    // The count would include a dump request, so its match with the report also shows that no
    // check was started after the cancel.
    const auto sent = editsSent().size();
    EXPECT_GT (sent, 20u);
    EXPECT_LT (sent, total);
    EXPECT_EQ (message (1),
               "  Restore cancelled: " + juce::String ((int) sent) + " of " + juce::String ((int) total)
                   + " frames were sent.  ");
}

// The question is the player's last chance to notice the wrong file, so its whole text is
// compared, for a whole backup and for one cut short. It is cancelled both times and nothing may
// be sent, not even a request.
TEST_F (BackupFlowTest, TheRestoreQuestionNamesTheFileItsDateWhatItReplacesAndWhatACutBackupLacks)
{
    connectToInstrument();
    const auto whole = BackupFile::framesFor (instrument->getMemory());
    // The cases below give frame counts as plain numbers. If the layout of a backup changes, the
    // test stops here instead of failing with puzzling texts.
    ASSERT_EQ (whole.size(), 334u);
    const auto saved = juce::Time (2024, 4, 1, 18, 30); // 1 May 2024, 18:30

    struct Case
    {
        const char* name;
        size_t frames;
        const char* holds;
        // Names the kinds that are absent or incomplete. The contact map stands in both texts of
        // the cut file, because 133 frames hold a part of it but not all.
        const char* lacks; // empty for a whole backup
    };

    // Cut at a frame boundary, as a copy or a transfer that stopped early leaves a file.
    const Case cases[] {
        { "Evening Set.syx", 334, "6 model settings, 18 custom presets, the contact map, 18 settings", "" },
        { "Cut Short.syx",
          133,
          "18 custom presets, the contact map",
          "6 model settings, the contact map, 18 settings" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        nextChoice = folder.getChildFile (c.name);
        // Takes whole frames from the front, so every frame in the shortened file is valid and the
        // reader has nothing to refuse; what is missing shows up only in the question.
        const auto bytes = BackupFile::bytesOf ({ whole.begin(), whole.begin() + (std::ptrdiff_t) c.frames });
        ASSERT_TRUE (nextChoice.replaceWithData (bytes.getData(), bytes.getSize()));
        // Has to come after the write, which would set the time to now. The question shows this
        // time as the file's date.
        ASSERT_TRUE (nextChoice.setLastModificationTime (saved));
        forgetFramesSent();

        // Ctrl+Shift+O on the window; the question cancelled with its button.
        pages_test::BoxAnswerer answer (editor->getMessageBoxes(), "Cancel");
        pressWindowKey ('o', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier);
        ASSERT_TRUE (test::runUntil ([&] { return answer.answered; }));

        juce::String expected;
        expected << "  This backup holds " << c.holds << ".  \n";
        // The sentence about missing parts appears for the cut file alone; a whole backup goes
        // straight on to the file's name.
        if (juce::String (c.lacks).isNotEmpty())
            expected << "  It is not whole: it lacks " << c.lacks << ", which stay as the instrument holds them.  \n";
        expected << "  File: \"" << c.name << "\", saved 2024-05-01 18:30.  \n"
                 << "  It replaces the instrument's unstored edits  \n  and its stored presets.  \n"
                 << "  Send it to the instrument?  ";
        EXPECT_EQ (answer.message, expected);
        EXPECT_TRUE (editsSent().empty());
    }
}

// Opens the list that joins both backup folders, reads its rows and picks one by double-click. The
// question that follows proves which file was taken, and cancelling it keeps the instrument
// untouched.
TEST_F (BackupFlowTest, RestoreListsThePlayersOwnBackupsFirstThenThoseMadeAtEachConnect)
{
    connectToInstrument();
    backups().waitForConnectBackup();
    // Exactly one connect backup must be there, because the list is expected to have three rows:
    // this one and the player's two.
    ASSERT_EQ (backups().getConnectBackupFolder().findChildFiles (juce::File::findFiles, false, "*.syx").size(), 1);

    // Two of the player's own, where Back Up saves them.
    const auto own = BackupService::getBackupFolder();
    ASSERT_TRUE (own.createDirectory());
    const auto sunday = own.getChildFile ("Sunday.syx"), monday = own.getChildFile ("Monday.syx");
    ASSERT_TRUE (BackupFile::write (sunday, instrument->getMemory()));
    ASSERT_TRUE (BackupFile::write (monday, instrument->getMemory()));
    // Months count from 0, so this is 5 May 2024, the date the question has to show for the chosen
    // file.
    ASSERT_TRUE (sunday.setLastModificationTime (juce::Time (2024, 4, 5, 10, 0)));
    ASSERT_TRUE (monday.setLastModificationTime (juce::Time (2024, 4, 6, 10, 0)));

    // The dialog the player meets, not the fixture's stand-in.
    backups().chooseFile = [this] (const PresetFileRequest& request)
    { return backups().chooseFromBothFolders (request); };

    // Set by the script's condition and used by its action. It belongs to the dialog and must not
    // be touched once that has closed.
    BackupChooser::ListComponent* list = nullptr;
    juce::StringArray listed;
    UserScript script;
    script.then (
        [&]
        {
            auto* modal = juce::Component::getCurrentlyModalComponent();
            auto* dialog = dynamic_cast<juce::DialogWindow*> (modal);
            // No modal component, another kind of window or other content all end in null here, so
            // the condition just keeps waiting.
            list = dialog != nullptr ? dynamic_cast<BackupChooser::ListComponent*> (dialog->getContentComponent())
                                     : nullptr;
            return list != nullptr && list->isShowing();
        },
        [&]
        {
            // Copied into strings now, since the entries go away with the dialog and are compared
            // after the flow has ended.
            for (const auto& entry : list->getEntries())
                listed.add (entry.file.getFileName() + " | " + BackupChooser::kindOf (entry));

            // A double-click on Sunday's row.
            auto& box = list->getList();
            // Row 1 is the second row. The position is asked for relative to the list box, because
            // that is the component the mouse events are given for.
            const auto centre = box.getRowPosition (1, true).getCentre().toFloat();
            for (int click = 0; click < 2; ++click)
            {
                // The first press comes two seconds after any earlier one and the second 60 ms
                // after the first, close enough to count as a double-click. The release at 20 ms
                // lies between them, so the events stay in order.
                mouseClock = std::max (mouseClock + (click == 0 ? 2000 : 60), juce::Time::currentTimeMillis());
                test::mouseThroughPeer (box, centre, juce::ModifierKeys::leftButtonModifier, mouseClock);
                test::mouseThroughPeer (box, centre, {}, mouseClock + 20);
            }
        });
    answerNextBox (script, "Cancel");

    pressWindowKey ('o', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier);
    ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }));

    // Stops the test on another number of rows, as the lines below index all three.
    ASSERT_EQ (listed.size(), 3) << listed.joinIntoString ("\n");
    EXPECT_EQ (listed[0], "Monday.syx | Your backup");
    EXPECT_EQ (listed[1], "Sunday.syx | Your backup");
    EXPECT_TRUE (listed[2].startsWith ("Tavelle Ember 20") && listed[2].endsWith (".syx | Made at connect"))
        << listed[2];
    EXPECT_TRUE (message (0).contains ("  File: \"Sunday.syx\", saved 2024-05-05 10:00.  \n")) << message (0);
    EXPECT_TRUE (editsSent().empty());
}
