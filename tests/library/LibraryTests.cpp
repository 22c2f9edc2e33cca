// The library as a player meets it: opened with Ctrl+L through the editor's window beside the
// editor connected to the simulated instrument on its own thread, its rows worked with real key
// and mouse events through its window. An audition run sends Open's frames for each preset and
// Escape the frames that bring back the preset before it, the instrument's memory following
// the image each time; a preset heard from a backup, a store, a drop, a delete into the trash,
// damaged files greyed and never loaded.

#include "backup/BackupFile.h"
#include "commands/EditorCommandIds.h"
#include "library/LibraryWindow.h"
#include "pages/ReverbPage.h"
#include "presets/PresetTestSupport.h"

using namespace presets_test;

namespace
{
// A preset's worth of bytes that a seed makes recognisable. Byte 0 is seed * 11, so seeds 1, 2 and
// 3 begin with 11, 22 and 33, and no test can take one file's content for another's.
juce::MemoryBlock reverbBytes (int seed)
{
    juce::MemoryBlock block ((size_t) ReverbPreset::size, true);
    // The mask keeps each byte within 0 to 0x7F, the range a MIDI data byte can hold: a sum of 129
    // wraps to 1. Without it the later bytes of a preset could pass 0x7F, as the 0x90 of the
    // damaged file does.
    for (int i = 0; i < ReverbPreset::size; ++i)
        static_cast<uint8_t*> (block.getData())[i] = (uint8_t) ((i * 5 + seed * 11) & 0x7F);
    return block;
}

// Adds the library's window to the preset fixture. The usual order in a test is files first, then
// connectToInstrument, showCustomReverb and openLibrary, so that the scan finds the files and the
// library opens on the reverb kind with the first custom preset as its target.
class LibraryTest : public PresetFixture
{
protected:
    // The folder is made here because one test opens the library before it has written a file, and
    // the scan then still has a folder to read.
    LibraryTest()
    {
        editor->getBackups().setCheckAfterStoring (false);
        presetsFolder.createDirectory();
    }

    // JUCE keeps the current modifiers in a static, so a button or key left down by simulated
    // events would otherwise carry over into the next test of the same process.
    ~LibraryTest() override { juce::ModifierKeys::currentModifiers = {}; }

    // Initialised after the base fixture has been constructed and before the constructor's body
    // creates the folder, so the default path is asked for only once the fixture is set up.
    juce::File presetsFolder { EditorSettings::getDefaultPresetFolder() };

    // Writes or overwrites a file, making its parent folders first, so a path such as "Rooms/B
    // Room.tre" needs no preparation. A failed write marks the test as failed but still returns
    // the file.
    juce::File writeFile (const juce::File& file, const juce::MemoryBlock& content)
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithData (content.getData(), content.getSize()));
        return file;
    }

    // The cast is to a reference, so a page of another type throws std::bad_cast instead of
    // handing out a null pointer.
    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }

    /** The reverb page with its first custom preset shown, as the player chooses it. */
    void showCustomReverb()
    {
        editor->getPeer()->handleKeyPress (juce::KeyPress ('5', juce::ModifierKeys::commandModifier, 0));
        test::pump (30);
        // The synchronous notification runs the selector's listeners before the call returns.
        // Whatever frames the choice causes are then dropped, so that a test counts only what
        // comes after this helper.
        reverb().getPresetSelector().setSelectedId (1, juce::sendNotificationSync);
        forgetFramesSent();
    }

    void openLibrary()
    {
        // The backup of each connect is listed too: it is written before the library opens.
        editor->getBackups().waitForConnectBackup();
        editor->getPeer()->handleKeyPress (juce::KeyPress ('l', juce::ModifierKeys::commandModifier, 0));
        // Two waits in this order: library() goes through the window's pointer, so it may be asked
        // about the scan only once that pointer is set. The scan gets a much longer limit than the
        // window.
        ASSERT_TRUE (test::runUntil ([this] { return editor->getLibrary() != nullptr; }));
        ASSERT_TRUE (test::runUntil ([this] { return ! library().isScanning(); }, 20000));
    }

    // Valid only while the library is open: getLibrary() is null before the opening and again
    // after the closing, and this dereferences it unchecked. Take it afresh after reopening
    // instead of keeping the reference.
    LibraryWindow& window() { return *editor->getLibrary(); }
    LibraryComponent& library() { return window().getLibrary(); }

    /** A click of the left button at a point of a component of the library's window. */
    void clickAt (juce::Component& c, juce::Point<float> where, int clicks = 1)
    {
        test::clicksThroughPeer (c, where, clicks, clock);
        test::pump (30);
    }

    void clickOn (juce::Component& c) { clickAt (c, c.getLocalBounds().getCentre().toFloat()); }

    /** A click that leaves the handling to the loop that runs (inside a flow's modal loop). */
    void press (juce::Component& c)
    {
        // JUCE tells double clicks by the time between presses. Two seconds on the event clock
        // keep this press apart from the one before it, and the release follows 20 ms later.
        clock += 2000;
        test::mouseThroughPeer (c,
                                c.getLocalBounds().getCentre().toFloat(),
                                juce::ModifierKeys::leftButtonModifier,
                                clock);
        clock += 20;
        // Empty modifiers mean that no button is down, which makes this event the release. Nothing
        // is pumped here, unlike in clickAt, since the modal loop already running takes the
        // events.
        test::mouseThroughPeer (c, c.getLocalBounds().getCentre().toFloat(), {}, clock);
    }

    /** Clicks the row, which gives the list the keyboard (the window first taken to the front). */
    void clickRow (int row, int clicks = 1)
    {
        // Fronting, focus, scrolling and the pump come before the row's position is read, because
        // scrolling moves the row. Only the height is taken from the row's centre; x stays at 60,
        // near the left edge, however wide the row is.
        auto& table = library().getTable();
        window().toFront (true);
        test::runUntil ([this] { return window().getPeer()->isFocused(); }, 3000);
        table.scrollToEnsureRowIsOnscreen (row);
        test::pump (20);
        clickAt (table, table.getRowPosition (row, true).getCentre().toFloat().withX (60.0f), clicks);
        EXPECT_TRUE (table.isRowSelected (row));
    }

    // The peer passes a key to whichever component has the focus, so a test calls clickRow first
    // when the key is meant for the list.
    void pressOnLibrary (const juce::KeyPress& key)
    {
        window().getPeer()->handleKeyPress (key);
        test::pump (30);
    }

    /** The rows of preset files (not of presets in backups). */
    int fileRows()
    {
        // Connecting writes a backup whose presets are listed as well, so getNumShown() would
        // count more than the files a test wrote. Tests that never connect can use getNumShown()
        // directly.
        int rows = 0;
        for (int row = 0; row < library().getNumShown(); ++row)
            rows += library().getShown (row).inBackup ? 0 : 1;
        return rows;
    }

    // The first row with exactly this name, or -1. Sorting, filtering and rescanning move rows, so
    // look the row up again after each of them. Two entries of one name cannot be told apart here;
    // rowOf finds a row by its file.
    int rowNamed (const juce::String& name)
    {
        for (int row = 0; row < library().getNumShown(); ++row)
            if (library().getShown (row).name == name)
                return row;
        return -1;
    }

    /** The frames the Open flow sends for the shown custom reverb: the name, then the record. */
    std::vector<FrameBytes> openFramesNow (const juce::String& name)
    {
        // Built from the image as it is at the call, so call it after the load has landed. It
        // shows that the frames agree with the image, not that the image is right; tests therefore
        // also compare the image with the file's bytes, name or earlier record.
        const PresetSlot slot { reverbKind, 0 };
        std::vector<FrameBytes> frames { buildNameCommandFrame (CommandCode::ReverbPresetSetName, 0, 0, name) };
        for (auto& f : presetRecordFrames (editor->getDeviceImage(), slot))
            frames.push_back (f);
        return frames;
    }

    /** The instrument's working memory holds the image's custom reverb and its name. */
    void expectMemoryIsImage()
    {
        // The simulated instrument works on its own thread. Without this wait its memory could be
        // read before it has taken the last frames, and the comparison would fail by chance.
        instrument->waitUntilIdle();
        const auto memory = instrument->getMemory();
        const auto& image = editor->getDeviceImage();
        EXPECT_EQ (memory.reverbPresets[0], image.reverbPresets[0]);
        EXPECT_EQ (memory.reverbNames[0], image.reverbNames[0]);
    }

    // The time given to simulated mouse events, in milliseconds. It must only move forward, since
    // JUCE works out click counts from the differences between event times.
    juce::int64 clock = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F (LibraryTest, AnAuditionRunByKeysSendsOpensFramesAndEscapeBringsBackThePresetBefore)
{
    const auto a = writeFile (presetsFolder.getChildFile ("A Hall.tre"), reverbBytes (1));
    const auto b = writeFile (presetsFolder.getChildFile ("Rooms/B Room.tre"), reverbBytes (2));
    const auto c = writeFile (presetsFolder.getChildFile ("C Plate.tre"), reverbBytes (3));
    // Only 0x90 is out of range here; the other bytes are small. That makes the value, and not
    // something else about the file, the reason shown in the list.
    writeFile (presetsFolder.getChildFile ("D Broken.tre"), bytesOf ({ 1, 2, 0x90, 4, 5, 6, 7, 8, 9 }));
    // A wah file, there to be left out: five files are written, but the reverb filter leaves four
    // rows.
    writeFile (presetsFolder.getChildFile ("Wah One.twa"), juce::MemoryBlock (8, true));

    connectToInstrument();
    showCustomReverb();

    EXPECT_EQ (editor->getCommands().menuTextOf (EditorCommandIds::library), "Library...");
    EXPECT_EQ (editor->getCommands().keysText (EditorCommandIds::library), "Ctrl+L");
    openLibrary();
    EXPECT_EQ (window().getName(), "Library");
    EXPECT_TRUE (window().isResizable());

    // At first the shown page's kind; a damaged file greyed with its reason.
    EXPECT_EQ (library().getKindFilter(), (int) reverbKind);
    ASSERT_EQ (fileRows(), 4);
    ASSERT_EQ (rowNamed ("A Hall"), 0);
    // The list is sorted by name across folders: "B Room" comes between "A Hall" and "C Plate"
    // although it lies in a subfolder, which shows only in its place column.
    EXPECT_EQ (library().getShown (1).name, "B Room");
    EXPECT_EQ (library().getShown (1).where, "Presets/Rooms");
    const auto broken = rowNamed ("D Broken");
    ASSERT_GE (broken, 0);
    EXPECT_TRUE (library().isGreyed (broken));
    EXPECT_EQ (library().getShown (broken).problem, "The file holds values the instrument cannot take");
    EXPECT_FALSE (library().isGreyed (0));

    // The image is held by reference and follows every later load, while the name and the record
    // below are copies that keep the state before the run for the check after Escape.
    const auto& image = editor->getDeviceImage();
    const auto nameBefore = image.reverbNames[0];
    const auto recordBefore = image.reverbPresets[0];
    const auto stepsBefore = editor->getHistory().getNumUndoSteps();

    // Return on the first row, Down and Return, Down and Return.
    ASSERT_EQ (rowNamed ("C Plate"), 2);
    clickRow (0);
    std::vector<std::vector<FrameBytes>> heard;
    const juce::File files[] { a, b, c };

    // Row i holds files[i], made with seed i + 1, so one Down before each Return but the first
    // walks the three files in order. The frames are forgotten at the end of each pass, so the
    // wait for two of them cannot be met by an earlier load.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (files[i].getFileName());
        if (i > 0)
            pressOnLibrary (juce::KeyPress (juce::KeyPress::downKey));
        pressOnLibrary (juce::KeyPress (juce::KeyPress::returnKey));
        const auto name = files[i].getFileNameWithoutExtension();
        ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
        EXPECT_EQ (presetFileBytes (image, { reverbKind, 0 }), reverbBytes (i + 1));
        EXPECT_EQ (image.reverbNames[0], name);
        EXPECT_EQ (hexAll (editsSent()), hexAll (openFramesNow (name)));
        // Kept for the end of the test, where the same files go through the page's own Open and
        // must give the same frames.
        heard.push_back (editsSent());
        expectMemoryIsImage();
        forgetFramesSent();
    }

    // The damaged row is never loaded: nothing is sent.
    clickRow (broken);
    pressOnLibrary (juce::KeyPress (juce::KeyPress::returnKey));
    // There is no event to wait for when nothing should happen, so the message loop gets some time
    // in which a wrong frame could still turn up.
    test::pump (50);
    EXPECT_TRUE (editsSent().empty());
    EXPECT_TRUE (library().getStatusText().contains ("cannot take")) << library().getStatusText();
    // A refused file does not end the run: Escape must still lead back to the preset heard before
    // the first Return, not to "C Plate".
    EXPECT_TRUE (library().isAuditioning());

    // Escape: the preset before the run, frames included, as one step taken back.
    pressOnLibrary (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
    EXPECT_EQ (image.reverbPresets[0], recordBefore);
    EXPECT_EQ (image.reverbNames[0], nameBefore);
    EXPECT_EQ (hexAll (editsSent()), hexAll (openFramesNow (nameBefore)));
    expectMemoryIsImage();
    // Three loads and one Escape leave the count where it was, and the redo that remains shows
    // that the run was undone rather than covered by a new step.
    EXPECT_EQ (editor->getHistory().getNumUndoSteps(), stepsBefore);
    EXPECT_TRUE (editor->getHistory().canRedo());
    EXPECT_FALSE (library().isAuditioning());

    // What the library sent for each file is what the page's Open sends for it.
    for (int i = 0; i < 3; ++i)
    {
        forgetFramesSent();
        // Set before the call because Open takes its file from here instead of from a real file
        // dialog.
        nextChoice = files[i];
        presets().openPreset ({ [] {
                                   return PresetSlot { reverbKind, 0 };
                               },
                                reverb().getPresetSelector(),
                                [] {} },
                              reverb().getOpenButton());
        test::pump (30);
        EXPECT_EQ (hexAll (editsSent()), hexAll (heard[(size_t) i])) << files[i].getFileName();
    }
}

TEST_F (LibraryTest, AFileChangedSinceListedIsReadAgainAndTheIndexSparesTheSecondScan)
{
    const auto a = writeFile (presetsFolder.getChildFile ("A Hall.tre"), reverbBytes (1));
    writeFile (presetsFolder.getChildFile ("B Room.tre"), reverbBytes (2));
    connectToInstrument();
    showCustomReverb();
    openLibrary();
    ASSERT_EQ (fileRows(), 2);
    ASSERT_EQ (rowNamed ("A Hall"), 0);
    ASSERT_FALSE (library().isGreyed (0));

    // Damaged after it was listed: read again at Return, greyed, nothing sent.
    writeFile (a, bytesOf ({ 0x80, 1, 2 }));
    // The rewrite can fall so close to the first write that both carry the same time. Five seconds
    // ahead, the file's time differs from the listed one for certain.
    a.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (5));
    clickRow (0);
    pressOnLibrary (juce::KeyPress (juce::KeyPress::returnKey));
    test::pump (50);
    EXPECT_TRUE (editsSent().empty());
    EXPECT_TRUE (library().isGreyed (0));
    EXPECT_TRUE (library().getStatusText().contains ("3 bytes")) << library().getStatusText();

    // Beside the editor, covering none of it where the screen has room; the place is kept.
    const auto editorArea = editor->getScreenBounds();
    const auto screen = juce::Desktop::getInstance().getDisplays().getDisplayForRect (editorArea)->userArea;
    const auto covered = window().getScreenBounds().getIntersection (editorArea);
    // With an editor 1200 wide and a library 700 wide, a screen of 1920 has room for both (1900)
    // and no overlap is allowed. With an editor of 1300 it has not (2000), and the library may
    // then hide less than half its own area behind or over the editor.
    if (screen.getWidth() >= editorArea.getWidth() + window().getWidth())
        EXPECT_TRUE (covered.isEmpty());
    else
        EXPECT_LT (covered.getWidth() * covered.getHeight(), window().getWidth() * window().getHeight() / 2);
    // Moved and resized to bounds the library would hardly choose by itself, so that the check
    // after reopening cannot pass on the default place.
    window().setBounds (window().getBounds().translated (-7, 5).withWidth (700));
    const auto placed = window().getBounds();

    // A second opening takes the unchanged files from the index, at the place kept.
    window().closeButtonPressed();
    // The close is waited for, because until the pointer is null the calls below could still reach
    // the old window.
    ASSERT_TRUE (test::runUntil ([this] { return editor->getLibrary() == nullptr; }));
    editor->showLibrary();
    ASSERT_TRUE (test::runUntil ([this] { return ! library().isScanning(); }, 20000));
    EXPECT_EQ (editor->getSettings().libraryWindowBounds, placed.toString());
    EXPECT_EQ (window().getBounds(), placed);
    EXPECT_EQ (fileRows(), 2);
    EXPECT_TRUE (library().isGreyed (rowNamed ("A Hall")));
}

TEST_F (LibraryTest, APresetFromABackupLoadsAloneUnderItsNameAndTheDoubleClickPlaysIt)
{
    connectToInstrument();

    // A backup whose second custom reverb is "Old Hall".
    auto memory = editor->getDeviceImage();
    memory.reverbNames.set (1, "Old Hall");
    std::memcpy (memory.reverbPresets[1].bytes.data(), reverbBytes (7).getData(), (size_t) ReverbPreset::size);
    // Written into the backup folder before the library opens, so that its first scan already
    // finds it.
    const auto backup = BackupService::getBackupFolder().getChildFile ("Tavelle Ember 2026-01-02 10-00.syx");
    backup.getParentDirectory().createDirectory();
    ASSERT_TRUE (BackupFile::write (backup, memory));

    showCustomReverb();
    openLibrary();
    const auto row = rowNamed ("Old Hall");
    ASSERT_GE (row, 0);
    EXPECT_TRUE (library().getShown (row).inBackup);
    EXPECT_EQ (library().getShown (row).where, "Backups");

    clickRow (row, 2);
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
    // The wait above ends at the second frame. This pump lets any further ones arrive, so that the
    // exact comparison below would catch them.
    test::pump (50);
    const auto& image = editor->getDeviceImage();
    // The preset sat in the backup's second slot but lands in the first, the one shown on the
    // page: the target comes from the page, not from the backup.
    EXPECT_EQ (presetFileBytes (image, { reverbKind, 0 }), reverbBytes (7));
    EXPECT_EQ (image.reverbNames[0], "Old Hall");
    // Only the preset's name and record: nothing else of the backup.
    EXPECT_EQ (hexAll (editsSent()), hexAll (openFramesNow ("Old Hall")));
    expectMemoryIsImage();
}

TEST_F (LibraryTest, StoreFromTheLibraryStoresTheLoadedPresetUnderItsName)
{
    writeFile (presetsFolder.getChildFile ("Loud Hall.tre"), reverbBytes (4));
    connectToInstrument();
    showCustomReverb();
    openLibrary();
    clickRow (rowNamed ("Loud Hall"));
    pressOnLibrary (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
    forgetFramesSent();

    // The script and the box answerer must be in place before the Store button is clicked, because
    // the dialog runs its own loop inside that click. For the same reason the script uses press
    // and not clickOn.
    UserScript script;
    script.then ([this] { return dialogShown(); }, [this] { seenInDialog = dialogTexts(); })
        .then ([this] { press (dialog().storeConfirmButton); });
    pages_test::BoxAnswerer box (editor->getMessageBoxes(), "OK");
    clickOn (library().getStoreButton());
    ASSERT_TRUE (test::runUntil ([&] { return script.finished() && box.answered; }, 10000));
    test::pump (30);

    EXPECT_TRUE (seenInDialog.endsWith ("| Loud Hall")) << seenInDialog;
    // The name and the store command only: the record already went to the instrument with Return,
    // and those frames were forgotten before the click.
    EXPECT_EQ (hexAll (editsSent()),
               hexAll ({ buildNameCommandFrame (CommandCode::ReverbPresetSetName, 0, 0, "Loud Hall"),
                         buildByteCommandFrame (CommandCode::ReverbPresetStore, 0, 0, 0, 0) }));
    // The stored presets are kept apart from the working memory that expectMemoryIsImage reads, so
    // this is what shows that the store command took effect.
    EXPECT_EQ (instrument->getStoredPresets().reverbPresets[0], editor->getDeviceImage().reverbPresets[0]);
    // Storing ends the run, unlike a refused file.
    EXPECT_FALSE (library().isAuditioning());
}

TEST_F (LibraryTest, AFileDroppedOntoTheWindowOpensIntoTheShownPreset)
{
    const auto dropped = writeFile (folder.getChildFile ("Dropped Hall.tre"), reverbBytes (5));
    connectToInstrument();
    showCustomReverb();
    openLibrary();

    juce::ComponentPeer::DragInfo drag;
    drag.files.add (dropped.getFullPathName());
    // The peer expects a position in the window's own coordinates, so the table's centre is
    // converted from the table's.
    drag.position = window().getLocalPoint (&library().getTable(), library().getTable().getLocalBounds().getCentre());
    auto* peer = window().getPeer();
    EXPECT_TRUE (peer->handleDragMove (drag));
    EXPECT_TRUE (peer->handleDragDrop (drag));
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
    test::pump (30);

    EXPECT_EQ (editor->getDeviceImage().reverbNames[0], "Dropped Hall");
    EXPECT_EQ (hexAll (editsSent()), hexAll (openFramesNow ("Dropped Hall")));
    expectMemoryIsImage();
    EXPECT_EQ (editor->getSettings().recentFiles[0], dropped.getFullPathName());
    EXPECT_EQ (editor->getCommands().menuTextOf (EditorCommandIds::openRecentFirst), "Dropped Hall.tre");
}

TEST_F (LibraryTest, DeleteMovesTheFileToTheTrash)
{
    const auto doomed = writeFile (presetsFolder.getChildFile ("Doomed.tre"), reverbBytes (6));
    // Made beforehand so that the test does not depend on a home folder that already has a trash.
    // JUCE expands the leading ~ to the user's home.
    const auto trash = juce::File ("~/.local/share/Trash/files");
    ASSERT_TRUE (trash.createDirectory());
    showCustomReverb();
    openLibrary();
    // Without a connection there is no connect backup in the list, so the plain count is exact:
    // one before the delete and none after.
    ASSERT_EQ (library().getNumShown(), 1);

    clickRow (0);
    clickOn (library().getDeleteButton());
    EXPECT_FALSE (doomed.exists());
    EXPECT_TRUE (trash.getChildFile ("Doomed.tre").existsAsFile());
    EXPECT_EQ (presets_test::contentsOf (trash.getChildFile ("Doomed.tre")), reverbBytes (6));
    ASSERT_TRUE (test::runUntil ([this] { return ! library().isScanning(); }, 20000));
    EXPECT_EQ (library().getNumShown(), 0);
}

TEST_F (LibraryTest, PlayOnSelectLoadsAtEachChangeAndCtrlZTakesTheRunBack)
{
    writeFile (presetsFolder.getChildFile ("A Hall.tre"), reverbBytes (1));
    writeFile (presetsFolder.getChildFile ("B Room.tre"), reverbBytes (2));
    connectToInstrument();
    showCustomReverb();
    const auto recordBefore = editor->getDeviceImage().reverbPresets[0];
    const auto nameBefore = editor->getDeviceImage().reverbNames[0];
    openLibrary();

    clickOn (library().getPlayOnSelect());
    EXPECT_TRUE (library().getPlayOnSelect().getToggleState());
    // Selecting is enough here. No Return is pressed, so the frames waited for below can come only
    // from the change of row.
    clickRow (rowNamed ("A Hall"));
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
    EXPECT_EQ (hexAll (editsSent()), hexAll (openFramesNow ("A Hall")));
    forgetFramesSent();

    pressOnLibrary (juce::KeyPress (juce::KeyPress::downKey));
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
    EXPECT_EQ (hexAll (editsSent()), hexAll (openFramesNow ("B Room")));
    expectMemoryIsImage();
    forgetFramesSent();

    // Pressed once after two loads, and in the library's window. It brings back the record from
    // before "A Hall", not "A Hall" itself, so the run counts as one step here too.
    pressOnLibrary (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0));
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
    EXPECT_EQ (editor->getDeviceImage().reverbPresets[0], recordBefore);
    EXPECT_EQ (editor->getDeviceImage().reverbNames[0], nameBefore);
    EXPECT_EQ (hexAll (editsSent()), hexAll (openFramesNow (nameBefore)));
    expectMemoryIsImage();
}

TEST_F (LibraryTest, AnExportIsTheNameThenTheRecordAndOpensLikeAPresetFileWhenDroppedOnTheEditor)
{
    writeFile (presetsFolder.getChildFile ("Warm Hall.tre"), reverbBytes (8));
    connectToInstrument();
    showCustomReverb();
    openLibrary();

    const auto exported = presetsFolder.getChildFile ("Warm Hall.syx");
    std::vector<PresetFileRequest> asked;
    // Stands in for the file dialog: it keeps each request for the checks below and answers at
    // once with the path of the export.
    library().chooseFile = [&] (const PresetFileRequest& request)
    {
        asked.push_back (request);
        return exported;
    };
    clickRow (rowNamed ("Warm Hall"));
    clickOn (library().getExportButton());
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_TRUE (asked[0].saving);
    EXPECT_EQ (asked[0].fileName, "Warm Hall.syx");

    // The frames the library's Return sends for the file, back to back.
    DeviceImage loaded;
    ASSERT_TRUE (loadPresetFileBytes (loaded, { reverbKind, 0 }, reverbBytes (8)));
    std::vector<FrameBytes> expected { buildNameCommandFrame (CommandCode::ReverbPresetSetName, 0, 0, "Warm Hall") };
    for (auto& f : presetRecordFrames (loaded, { reverbKind, 0 }))
        expected.push_back (f);
    EXPECT_EQ (contentsOf (exported), BackupFile::bytesOf (expected));

    // Dropped onto the editor's window, it opens into the shown preset as the file would.
    writeFile (presetsFolder.getChildFile ("Warm Hall.tre"), reverbBytes (9));
    forgetFramesSent();
    juce::ComponentPeer::DragInfo drag;
    drag.files.add (exported.getFullPathName());
    drag.position = { 500, 400 };
    EXPECT_TRUE (editor->getPeer()->handleDragMove (drag));
    EXPECT_TRUE (editor->getPeer()->handleDragDrop (drag));
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
    test::pump (30);
    EXPECT_EQ (presetFileBytes (editor->getDeviceImage(), { reverbKind, 0 }), reverbBytes (8));
    EXPECT_EQ (hexAll (editsSent()), hexAll (expected));
    expectMemoryIsImage();

    // The export is listed as a preset of its own beside its file.
    library().rescan();
    ASSERT_TRUE (test::runUntil ([this] { return ! library().isScanning(); }, 20000));
    // Still one, because the export's row counts as a preset in a backup, which fileRows leaves
    // out. Both rows are called "Warm Hall", so the next lookup goes by file and not by name.
    EXPECT_EQ (fileRows(), 1);
    const auto row = library().rowOf (exported);
    ASSERT_GE (row, 0);
    EXPECT_EQ (library().getShown (row).name, "Warm Hall");
}

TEST_F (LibraryTest, TheKindSearchAndColumnsNarrowAndSortTheList)
{
    writeFile (presetsFolder.getChildFile ("Zeta Hall.tre"), reverbBytes (1));
    writeFile (presetsFolder.getChildFile ("Alpha Hall.tre"), reverbBytes (2));
    writeFile (presetsFolder.getChildFile ("Gamma Room.tre"), reverbBytes (3));
    writeFile (presetsFolder.getChildFile ("Funky.twa"), bytesOf ({ 1, 2, 3, 4, 5, 6, 7, 8 }));
    // Three days back makes "Alpha Hall" the oldest beyond doubt; the files are written too close
    // together for their own times to order them reliably.
    presetsFolder.getChildFile ("Alpha Hall.tre")
        .setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::days (3));
    showCustomReverb();
    openLibrary();

    ASSERT_EQ (fileRows(), 3);
    EXPECT_EQ (library().getShown (0).name, "Alpha Hall");
    EXPECT_EQ (library().getShown (2).name, "Zeta Hall");

    // The date column with the mouse: the oldest first.
    auto& header = library().getTable().getHeader();
    const auto dateAt = header.getColumnPosition (header.getIndexOfColumnId (LibraryComponent::dateColumn, true));
    clickAt (header, dateAt.getCentre().toFloat());
    EXPECT_EQ (header.getSortColumnId(), (int) LibraryComponent::dateColumn);
    EXPECT_EQ (library().getShown (0).name, "Alpha Hall");
    // A second click on the same column turns the order round, so the oldest file moves from the
    // first row to the last.
    clickAt (header, dateAt.getCentre().toFloat());
    EXPECT_EQ (library().getShown (library().getNumShown() - 1).name, "Alpha Hall");

    // Typed into the search field: every word is found.
    auto& field = library().getSearchField();
    ASSERT_TRUE (test::clickForTheKeyboard (window(), field, [&] { clickOn (field); }));
    // The words are matched in any order, regardless of case and as parts of words: "Zeta Hall"
    // has both "hall" and "z", "Alpha Hall" lacks the "z" and "Gamma Room" lacks both.
    type ("hall z");
    test::pump (30);
    ASSERT_EQ (library().getNumShown(), 1);
    EXPECT_EQ (library().getShown (0).name, "Zeta Hall");

    // Every kind: the wah file too.
    field.clear();
    library().setKindFilter (-1);
    EXPECT_GE (rowNamed ("Funky"), 0);
    EXPECT_EQ (library().getShown (rowNamed ("Funky")).kind, (int) firstEffectKind + 3);
    EXPECT_EQ (library().getKindBox().getText(), "All Kinds");
}

TEST_F (LibraryTest, RenameAndNewFolderTakeTheNamesTypedAndTheListFollows)
{
    const auto file = writeFile (presetsFolder.getChildFile ("Old Name.tre"), reverbBytes (1));
    showCustomReverb();
    openLibrary();

    std::vector<juce::String> asked;
    // The lambda below holds this by reference, so assigning a new text later changes the next
    // answer without replacing the lambda. The slash is there on purpose: it is dropped from the
    // name instead of being taken as a folder "New".
    juce::String answer = "New/Name";
    library().askName = [&] (const juce::String& title, const juce::String& initial)
    {
        asked.push_back (title + " | " + initial);
        return answer;
    };

    clickRow (rowNamed ("Old Name"));
    clickOn (library().getRenameButton());
    EXPECT_EQ (asked.back(), "Rename | Old Name");
    EXPECT_FALSE (file.exists());
    EXPECT_TRUE (presetsFolder.getChildFile ("NewName.tre").existsAsFile());
    ASSERT_TRUE (test::runUntil ([this] { return ! library().isScanning(); }, 20000));
    EXPECT_GE (rowNamed ("NewName"), 0);

    answer = "Jazz";
    clickRow (rowNamed ("NewName"));
    clickOn (library().getNewFolderButton());
    EXPECT_EQ (asked.back(), "New Folder | New Folder");
    EXPECT_TRUE (presetsFolder.getChildFile ("Jazz").isDirectory());
}

TEST_F (LibraryTest, ABackupDroppedGoesToTheRestoreFlowAndOpenRecentOpensAgain)
{
    connectToInstrument();
    showCustomReverb();
    const auto backup = folder.getChildFile ("Whole.syx");
    ASSERT_TRUE (BackupFile::write (backup, editor->getDeviceImage()));
    openLibrary();

    // The restore question comes; Cancel sends nothing.
    pages_test::BoxAnswerer box (editor->getMessageBoxes(), "Cancel");
    juce::ComponentPeer::DragInfo drag;
    drag.files.add (backup.getFullPathName());
    drag.position = window().getLocalPoint (&library().getTable(), library().getTable().getLocalBounds().getCentre());
    EXPECT_TRUE (window().getPeer()->handleDragDrop (drag));
    ASSERT_TRUE (test::runUntil ([&] { return box.answered; }));
    EXPECT_EQ (box.title, "Tavelle Ember Editor");
    EXPECT_TRUE (box.message.contains ("Whole.syx")) << box.message;
    test::pump (50);
    EXPECT_TRUE (editsSent().empty());

    // A preset file from Open Recent, as the menu runs it.
    const auto recent = writeFile (folder.getChildFile ("Recent Hall.tre"), reverbBytes (4));
    editor->openDroppedFile (recent);
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
    // Cleared so that the later run of the Open Recent command has to send its own frames to be
    // seen.
    forgetFramesSent();
    pages_test::BoxAnswerer again (editor->getMessageBoxes(), "Cancel");
    editor->openDroppedFile (backup);
    EXPECT_TRUE (again.answered);
    // A cancelled restore still counts as opened: the backup goes to the front and the preset file
    // moves to second place, which is the menu entry openRecentFirst + 1.
    EXPECT_EQ (editor->getSettings().recentFiles[0], backup.getFullPathName());
    EXPECT_EQ (editor->getSettings().recentFiles[1], recent.getFullPathName());
    EXPECT_EQ (editor->getCommands().menuTextOf (EditorCommandIds::openRecentFirst + 1), "Recent Hall.tre");
    EXPECT_TRUE (editor->getCommands().run (EditorCommandIds::openRecentFirst + 1));
    ASSERT_TRUE (test::runUntil ([&] { return editsSent().size() >= 2; }));
    EXPECT_EQ (hexAll (editsSent()), hexAll (openFramesNow ("Recent Hall")));
}

TEST_F (LibraryTest, SaveAsWritesTheShownPresetWhereTheSaveFlowChoosesAndListsIt)
{
    showCustomReverb();
    openLibrary();
    // Given without an extension; the save flow adds ".tre", as the file looked for below shows.
    nextChoice = presetsFolder.getChildFile ("Saved Here");
    clickOn (library().getSaveAsButton());
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_TRUE (requests[0].saving);
    EXPECT_EQ (requests[0].title, "Save File");
    const auto saved = presetsFolder.getChildFile ("Saved Here.tre");
    EXPECT_EQ (contentsOf (saved), presetFileBytes (editor->getDeviceImage(), { reverbKind, 0 }));
    ASSERT_TRUE (test::runUntil ([this] { return ! library().isScanning(); }, 20000));
    EXPECT_GE (rowNamed ("Saved Here"), 0);
}

TEST (LibrarySettings, TheLastTenFilesAndTheWindowsPlaceComeBackAtTheNextStart)
{
    // Declared before the ports and the editors, so it is in place when they start and is
    // destroyed after them.
    test::TemporaryHome home;
    VirtualMidiPorts ports;

    {
        MainComponent editor (ports);
        // Twelve files leave the last ten, 11 down to 2. Adding 5 again moves it to the front: 5,
        // 11, 10, 9, 8, 7, 6, 4, 3, 2. Had it been entered twice, "Preset 2" would have dropped
        // out and index 9 would be "Preset 3".
        for (int i = 0; i < 12; ++i)
            editor.getSettings().addRecentFile (home.folder.getChildFile ("Preset " + juce::String (i) + ".tre"));
        // Opened again: first, once.
        editor.getSettings().addRecentFile (home.folder.getChildFile ("Preset 5.tre"));
        editor.getSettings().libraryWindowBounds = "10 20 700 400";
    }

    MainComponent again (ports);
    const auto& recent = again.getSettings().recentFiles;
    ASSERT_EQ (recent.size(), 10);
    EXPECT_EQ (recent[0], home.folder.getChildFile ("Preset 5.tre").getFullPathName());
    EXPECT_EQ (recent[1], home.folder.getChildFile ("Preset 11.tre").getFullPathName());
    EXPECT_EQ (recent[9], home.folder.getChildFile ("Preset 2.tre").getFullPathName());
    EXPECT_EQ (again.getSettings().libraryWindowBounds, "10 20 700 400");
    EXPECT_EQ (again.getCommands().menuTextOf (EditorCommandIds::openRecentFirst + 9), "Preset 2.tre");
}
