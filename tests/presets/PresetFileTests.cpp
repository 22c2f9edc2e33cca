// Preset files and the contact map reset: every kind saved and opened through the file dialog
// seam with the simulated instrument connected or not, the files and frames compared byte for
// byte, every refusal, and one save through the framework's own dialog window.

#include <unistd.h>

#include "PresetTestSupport.h"
#include "pages/ReverbPage.h"
#include "pages/VibratoChorusPage.h"

using namespace presets_test;

namespace
{
// The loops count from 0 to this and cast to PresetFileKind, so a kind added to the format is
// covered as soon as sampleFile can make content that the load accepts.
constexpr int allKinds = numPresetFileKinds;

/** A page of any kind, as the pages hand themselves to the flows. */
struct TestPage
{
    explicit TestPage (PresetSlot shown)
        : slot (shown)
    {
    }

    // The flow asks for this through a lambda when it runs, so it is the slot that a save reads
    // and an open fills.
    PresetSlot slot;
    juce::ComboBox selector;
    juce::ImageButton button;
    // Counts the calls of the refresh callback. The tests expect one after a load or a reset, and
    // none after a refusal.
    int refreshes = 0;
    // Declared last because its initializer uses the selector above. The lambdas capture this, so
    // a page has to stay where it was built for as long as a flow may run.
    PresetPage flows { [this] { return slot; }, selector, [this] { ++refreshes; } };
};

/** Distinct content for every kind that the instrument can take: bytes below 0x80, finite
    values, contact orders. */
juce::MemoryBlock sampleFile (PresetFileKind kind, int seed)
{
    // The length comes from the kind's own table entry, so the block is exactly one full record
    // and no zero filling is needed when it is loaded.
    const auto length = presetKindInfo (kind).length;
    juce::MemoryBlock block ((size_t) length, true);
    auto* b = static_cast<uint8_t*> (block.getData());

    for (int i = 0; i < length; ++i)
    {
        if (kind == vibratoChorusKind)
        {
            // The integer division gives the four bytes of one entry the same value. With seed 0,
            // entry 2 is 1.5, whose pattern 0x3FC00000 is stored at bytes 8 to 11 as 00 00 C0 3F.
            const float value = (float) (i / 4) * 0.75f - (float) seed;
            uint32_t bits;
            std::memcpy (&bits, &value, 4);
            // Shifting the pattern puts the lowest byte first on any host, where copying the float
            // straight into the block would follow the host's byte order.
            b[i] = (uint8_t) (bits >> (8 * (i % 4)));
        }
        else if (kind == contactMapKind)
        {
            // Key k starts at byte 9k and holds 0 to 8 rotated by k + seed, so each contact
            // appears exactly once. With seed 0, key 1 (bytes 9 to 17) is 1, 2, 3, 4, 5, 6, 7, 8,
            // 0. Without the i / 9 term all keys would be alike, and keys loaded in the wrong
            // order would go unnoticed.
            b[i] = (uint8_t) ((i + seed + i / 9) % 9);
        }
        else
        {
            // The mask keeps the top bit clear, which a record sent as plain data bytes needs. The
            // step of 7 makes neighbouring bytes differ, so a shifted record shows up.
            b[i] = (uint8_t) ((i * 7 + seed) & 0x7F);
        }
    }

    return block;
}

class PresetFileTest : public PresetFixture
{
protected:
    // Gives the dialogs a known starting folder, which the save test finds again in the request.
    // The editor and the folder already exist, as the base class is built first.
    PresetFileTest() { editor->getSettings().currentDirectory = folder; }

    // A cast to a reference throws when the page is of another type, so a wrong page index stops
    // the test at once instead of handing back a null.
    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }
    VibratoChorusPage& vibratoChorus()
    {
        return dynamic_cast<VibratoChorusPage&> (editor->getPage (vibratoChorusPage));
    }

    juce::File write (const juce::String& name, const juce::MemoryBlock& content)
    {
        // EXPECT rather than ASSERT, because an ASSERT can't return from a function that has a
        // result. With empty content replaceWithData leaves no file at all, which the Folder.tre
        // case below starts from.
        auto file = folder.getChildFile (name);
        EXPECT_TRUE (file.replaceWithData (content.getData(), content.getSize()));
        return file;
    }

    /** Opens the file into the test page; the box the flow shows, if any, is answered with OK
        and its message returned. */
    juce::String open (TestPage& page, const juce::File& file)
    {
        // The fixture's chooser returns this in place of a dialog, so it has to be set before the
        // flow starts.
        nextChoice = file;
        // Has to be in place before openPreset, because the flow may show its box before that call
        // returns.
        pages_test::BoxAnswerer box (editor->getMessageBoxes(), "OK");
        presets().openPreset (page.flows, page.button);
        test::pump (20);
        // An empty result means that no box was answered, which is how the callers recognise a
        // load that went through.
        return box.answered ? box.message : juce::String();
    }

    /** The frames an open of the slot sends when connected: the name, then the record. */
    std::vector<FrameBytes> openFrames (PresetSlot slot, const juce::String& name)
    {
        // The records are taken from the editor's image as it is now, so call this after the open.
        // It shows that the frames match the image; that the image matches the file has to be
        // checked separately.
        const auto& image = editor->getDeviceImage();
        const auto address = storeAddressOf (slot);
        const auto& info = presetKindInfo (slot.kind);
        std::vector<FrameBytes> frames { buildNameCommandFrame (info.nameCommand, address.a1, address.a2, name) };

        // Vibrato/chorus presets and contact maps have frame builders of their own. A contact map
        // travels as one frame per key, so with the name it makes 62 frames; the remaining kinds
        // go out as a single frame with the same bytes as their file.
        if (slot.kind == vibratoChorusKind)
            frames.push_back (buildVibratoChorusPresetFrame ((uint8_t) slot.preset,
                                                             image.vibratoChorusPresets[(size_t) slot.preset]));
        else if (slot.kind == contactMapKind)
            for (int k = 0; k < ContactMapPreset::numKeys; ++k)
                frames.push_back (buildContactKeyFrame ((uint8_t) slot.preset,
                                                        (uint8_t) k,
                                                        image.contactMaps[(size_t) slot.preset].keys[(size_t) k]));
        else
        {
            const auto bytes = presetFileBytes (image, slot);
            frames.push_back (buildDataCommandFrame (info.writeCommand,
                                                     address.a1,
                                                     address.a2,
                                                     static_cast<const uint8_t*> (bytes.getData()),
                                                     (int) bytes.getSize()));
        }

        return frames;
    }
};
} // namespace

//==============================================================================
TEST_F (PresetFileTest, SaveWritesTheShownRecordOfEveryKindByteForByte)
{
    auto& image = editor->getDeviceImage();

    for (int k = 0; k < allKinds; ++k)
    {
        const auto kind = (PresetFileKind) k;
        SCOPED_TRACE (presetFileExtension (kind));
        // Uses the second preset, so a flow that ignored the slot and took the first would write
        // the wrong bytes.
        const PresetSlot slot { kind, 1 };
        const auto content = sampleFile (kind, k);
        // Puts the content into the image directly, without the open flow, so a failure below
        // belongs to the save alone.
        ASSERT_TRUE (loadPresetFileBytes (image, slot, content));

        TestPage page (slot);
        // The list grows with each dialog asked for. Emptied here, it shows that this save asked
        // exactly once.
        requests.clear();
        // Chosen without an extension; the file is looked for below under the name with the kind's
        // extension added.
        nextChoice = folder.getChildFile ("Saved " + juce::String (k));
        presets().savePreset (page.flows, page.button);

        ASSERT_EQ (requests.size(), 1u);
        EXPECT_TRUE (requests[0].saving);
        EXPECT_EQ (requests[0].title, "Save File");
        EXPECT_EQ (requests[0].startDirectory, folder);
        EXPECT_EQ (requests[0].pattern, "*" + presetFileExtension (kind));

        const auto file = folder.getChildFile ("Saved " + juce::String (k) + presetFileExtension (kind));
        EXPECT_EQ (contentsOf (file), content);
    }

    // The values as little-endian 32-bit patterns, whatever the host: 1.0 and -2.5.
    image.vibratoChorusPresets[0].setValue (0, 1.0f);
    // Negative, so that the sign bit, which lands in the last of the four bytes, is checked as
    // well.
    image.vibratoChorusPresets[0].setValue (1, -2.5f);
    TestPage page ({ vibratoChorusKind, 0 });
    nextChoice = folder.getChildFile ("Endian.tvc");
    presets().savePreset (page.flows, page.button);
    const auto saved = contentsOf (nextChoice);
    // 23 values of 4 bytes each. The size has to be right before the first 8 bytes are read below.
    ASSERT_EQ (saved.getSize(), 92u);
    // 1.0 is 0x3F800000 and -2.5 is 0xC0200000, each written lowest byte first.
    EXPECT_EQ (juce::MemoryBlock (saved.getData(), 8), bytesOf ({ 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0 }));
}

TEST_F (PresetFileTest, SaveForcesTheExtensionAndAsksBeforeReplacingAnotherFile)
{
    // Taken once for the whole test, since saving is not meant to change the image.
    const auto record = presetFileBytes (editor->getDeviceImage(), { reverbKind, 0 });
    TestPage page ({ reverbKind, 0 });

    struct Case
    {
        const char* chosen;
        const char* written;
    };

    // What follows the last dot is replaced, whichever kind's extension it is, and earlier dots
    // stay: two.dots.tvc becomes two.dots.tre. An upper-case extension is rewritten in lower case.
    const Case cases[] {
        { "Plain", "Plain.tre" },
        { "Typed.txt", "Typed.tre" },
        { "Upper.TRE", "Upper.tre" },
        { "two.dots.tvc", "two.dots.tre" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        nextChoice = folder.getChildFile (c.chosen);
        presets().savePreset (page.flows, page.button);
        EXPECT_EQ (contentsOf (folder.getChildFile (c.written)), record);
        // No file may appear under the name as it was chosen. The second condition would excuse a
        // row whose two names are the same.
        EXPECT_FALSE (folder.getChildFile (c.chosen).existsAsFile() && juce::String (c.chosen) != c.written);
    }

    // A cancelled dialog changes nothing, not even the folder.
    editor->getSettings().currentDirectory = folder.getParentDirectory();
    // An empty file is what the chooser returns for a cancelled dialog.
    nextChoice = juce::File();
    presets().savePreset (page.flows, page.button);
    EXPECT_EQ (editor->getSettings().currentDirectory, folder.getParentDirectory());

    // The name the dialog did not warn about exists: asked first, replaced only on OK.
    const auto other = folder.getChildFile ("Other");
    // A folder of its own, so that the change of the current directory can be seen.
    ASSERT_TRUE (other.createDirectory());
    const auto existing = write ("Other/Kept.tre", bytesOf ({ 1, 2, 3 }));

    // Cancel has to come first: it needs the old three bytes still in place, and OK overwrites
    // them.
    for (const auto* answer : { "Cancel", "OK" })
    {
        SCOPED_TRACE (answer);
        // Kept.txt does not exist, so a dialog would have had nothing to warn about. The clash
        // appears only once the extension has become .tre.
        nextChoice = other.getChildFile ("Kept.txt");
        pages_test::BoxAnswerer box (editor->getMessageBoxes(), answer);
        presets().savePreset (page.flows, page.button);

        EXPECT_TRUE (box.answered);
        EXPECT_EQ (box.title, "Tavelle Ember Editor");
        EXPECT_EQ (box.message, "  A file named \"Kept.tre\" already exists. Do you want to replace it?  ");
        EXPECT_EQ (box.buttons, (std::vector<msgbox_test::ButtonSeen> { { "OK", 1 }, { "Cancel", 2 } }));
        EXPECT_EQ (contentsOf (existing), juce::String (answer) == "OK" ? record : bytesOf ({ 1, 2, 3 }));
        // The folder counts as chosen once the dialog returns a file, so it is remembered even
        // when the replacement is then declined.
        EXPECT_EQ (editor->getSettings().currentDirectory, other);
    }
}

TEST_F (PresetFileTest, AFailedWriteIsReportedAndLeavesNothingBehind)
{
    // A folder nobody may write into; the superuser passes every permission check, but not
    // the kernel's own file system.
    auto locked = folder.getChildFile ("Locked");
    ASSERT_TRUE (locked.createDirectory());
    ASSERT_TRUE (locked.setReadOnly (true));
    // From here on locked may be /proc, which refuses new files even to the superuser. The path
    // for the save is built from it afterwards, so this has to come first.
    if (geteuid() == 0)
        locked = juce::File ("/proc");

    TestPage page ({ reverbKind, 1 });
    nextChoice = locked.getChildFile ("Hall.tre");
    pages_test::BoxAnswerer box (editor->getMessageBoxes(), "OK");
    presets().savePreset (page.flows, page.button);

    EXPECT_TRUE (box.answered);
    EXPECT_EQ (box.title, "Tavelle Ember Editor");
    EXPECT_EQ (box.message, "  The file could not be saved.  ");
    EXPECT_EQ (box.buttons, (std::vector<msgbox_test::ButtonSeen> { { "OK", 1 } }));
    EXPECT_FALSE (nextChoice.exists());
    // The wildcards also catch a temporary file named after the target, which the exact name above
    // would miss.
    EXPECT_EQ (locked.findChildFiles (juce::File::findFiles, false, "*Hall*").size(), 0);
    // Writable again for the fixture's cleanup. It is looked up by name because locked may point
    // to /proc by now.
    folder.getChildFile ("Locked").setReadOnly (false);
}

TEST_F (PresetFileTest, OpenLoadsEveryKindNamesItAndSendsNameAndRecordWhenConnected)
{
    connectToInstrument();
    auto& image = editor->getDeviceImage();

    for (int k = 0; k < allKinds; ++k)
    {
        const auto kind = (PresetFileKind) k;
        SCOPED_TRACE (presetFileExtension (kind));
        const PresetSlot slot { kind, 1 };
        // The seed changes with the kind and differs from the save test's, so the content is not
        // simply a record of zeros or the same block each time.
        const auto content = sampleFile (kind, k + 3);
        const auto name = "Loaded " + juce::String (k);
        const auto file = write (name + presetFileExtension (kind), content);

        TestPage page (slot);
        requests.clear();
        // Leaves only the frames of this open in the list compared below.
        forgetFramesSent();
        EXPECT_EQ (open (page, file), "");

        ASSERT_EQ (requests.size(), 1u);
        EXPECT_FALSE (requests[0].saving);
        EXPECT_EQ (requests[0].title, "Open File");
        EXPECT_EQ (requests[0].pattern, "*" + presetFileExtension (kind));

        EXPECT_EQ (presetFileBytes (image, slot), content);
        EXPECT_EQ (page.refreshes, 1);
        // The name comes from the file's name without its extension.
        EXPECT_EQ (presets().getLoadedPresetName(), name);

        const auto& names = presetNamesOf (image, kind);
        // The place in the name list comes from the slot, and the selector's item ids start at 1,
        // so the entry at index 0 has id 1.
        const auto index = nameIndexOf (slot);
        EXPECT_EQ (names[index], name);
        // The page's selector starts out empty, so the flow itself has to have filled it with the
        // names.
        EXPECT_EQ (page.selector.getNumItems(), names.size());
        EXPECT_EQ (page.selector.getSelectedId(), index + 1);
        EXPECT_EQ (page.selector.getText(), name);

        EXPECT_EQ (hexAll (editsSent()), hexAll (openFrames (slot, name)));
        // Looking into the instrument's memory shows that the frames were also understood at the
        // other end, not just sent as expected.
        auto memory = instrument->getMemory();
        EXPECT_EQ (presetFileBytes (memory, slot), content);
        EXPECT_EQ (presetNamesOf (memory, kind)[index], name);
    }
}

TEST_F (PresetFileTest, OpenTakesShortLongAndOddlyNamedFiles)
{
    connectToInstrument();
    auto& image = editor->getDeviceImage();
    auto longMap = sampleFile (contactMapKind, 1);
    longMap.append (juce::MemoryBlock (51, true).getData(), 51);
    // The record is 61 keys of 9 contacts, 549 bytes, and the file is 600. The 51 extra bytes are
    // 0xFF, which is no contact number, so the file loads only if the tail is neither checked nor
    // copied.
    std::memset (static_cast<uint8_t*> (longMap.getData()) + 549, 0xFF, 51);

    struct Case
    {
        juce::String file;
        PresetFileKind kind;
        juce::MemoryBlock content;
        juce::MemoryBlock loaded;
        juce::String name; // empty: the slot keeps its name
    };

    // Short records are filled up with zeros and long ones cut. In the names the comma and the
    // accented letter are dropped, which leaves "Odd name " with its trailing space, and the long
    // name is cut after 19 characters. Three commas leave nothing, so the slot keeps its name.
    const Case cases[] {
        { "Short.tre", reverbKind, bytesOf ({ 1, 2, 3, 4, 5 }), bytesOf ({ 1, 2, 3, 4, 5, 0, 0, 0, 0 }), "Short" },
        { "Long.tcm", contactMapKind, longMap, sampleFile (contactMapKind, 1), "Long" },
        { "Mixed.TrE",
          reverbKind,
          bytesOf ({ 9, 8, 7, 6, 5, 4, 3, 2, 1 }),
          bytesOf ({ 9, 8, 7, 6, 5, 4, 3, 2, 1 }),
          "Mixed" },
        { juce::CharPointer_UTF8 ("Odd, name \xc3\xa9.tre"),
          reverbKind,
          bytesOf ({ 1 }),
          bytesOf ({ 1, 0, 0, 0, 0, 0, 0, 0, 0 }),
          "Odd name " },
        { "A very long preset name indeed.tre",
          reverbKind,
          bytesOf ({ 2 }),
          bytesOf ({ 2, 0, 0, 0, 0, 0, 0, 0, 0 }),
          "A very long preset " },
        { ",,,.tre", reverbKind, bytesOf ({ 3 }), bytesOf ({ 3, 0, 0, 0, 0, 0, 0, 0, 0 }), "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const PresetSlot slot { c.kind, 0 };
        // Copied before the open, which may change it. The reverb rows share slot 0, so the row of
        // commas has to keep the name that the row before it gave.
        const auto oldName = presetNamesOf (image, c.kind)[0];
        TestPage page (slot);
        forgetFramesSent();
        EXPECT_EQ (open (page, write (c.file, c.content)), "");

        const auto name = c.name.isEmpty() ? oldName : c.name;
        EXPECT_EQ (presetFileBytes (image, slot), c.loaded);
        EXPECT_EQ (presetNamesOf (image, c.kind)[0], name);
        // The name frame is expected even when the file gives no usable name; it then carries the
        // old one.
        EXPECT_EQ (hexAll (editsSent()), hexAll (openFrames (slot, name)));
    }
}

TEST_F (PresetFileTest, AFileThatCannotBeReadOrCouldNotTravelChangesNothing)
{
    connectToInstrument();

    auto withByte = [] (PresetFileKind kind, int index, int value)
    {
        // Starts from content that would load, so the one changed byte is the sole reason for a
        // refusal.
        auto block = sampleFile (kind, 0);
        static_cast<uint8_t*> (block.getData())[index] = (uint8_t) value;
        return block;
    };

    auto withValue = [] (int index, float value)
    {
        // Replaces one whole value, counted in floats and not in bytes; the last index is 22.
        auto block = sampleFile (vibratoChorusKind, 0);
        uint32_t bits;
        std::memcpy (&bits, &value, 4);
        for (int b = 0; b < 4; ++b)
            static_cast<uint8_t*> (block.getData())[index * 4 + b] = (uint8_t) (bits >> (8 * b));
        return block;
    };

    constexpr const char* notValid = "  The selected file is not valid.  ";
    constexpr const char* notRead = "  The selected file could not be read.  ";

    struct Case
    {
        const char* file;
        PresetFileKind kind;
        juce::MemoryBlock content;
        const char* message;
        // Runs from the chooser, after the file was written and before the flow reads it. Null
        // when the file is left alone.
        std::function<void (const juce::File&)> beforeReading;
    };

    // A wrong or absent extension is refused although the content is good. In Twice.tcm, byte 274
    // is contact 4 of key 30; it changes from 7 to 0, so that key has 0 twice and no 7. Short.tcm
    // holds one proper key, but zeros in place of the other 60 would not be contact orders, so
    // filling up, as done for a short reverb file, can't rescue it.
    const Case cases[] {
        { "Wrong.trm", reverbKind, sampleFile (reverbKind, 0), notValid, nullptr },
        { "NoDot", reverbKind, sampleFile (reverbKind, 0), notValid, nullptr },
        { "Vanished.tre",
          reverbKind,
          sampleFile (reverbKind, 0),
          notRead,
          [] (const juce::File& f) { f.deleteFile(); } },
        { "Folder.tre",
          reverbKind,
          {},
          notRead,
          [] (const juce::File& f)
          {
              // A folder with the right extension gets past the check of the name and fails only
              // when its content is read, hence the other message.
              f.deleteFile();
              f.createDirectory();
          } },
        { "High.tre", reverbKind, withByte (reverbKind, 4, 0x80), notValid, nullptr },
        { "High.tra", rotaryAmpKind, withByte (rotaryAmpKind, 40, 0xFF), notValid, nullptr },
        { "High.tdl", effectKind (5), withByte (effectKind (5), 0, 0x90), notValid, nullptr },
        { "NotANumber.tvc",
          vibratoChorusKind,
          withValue (3, std::numeric_limits<float>::quiet_NaN()),
          notValid,
          nullptr },
        { "Infinite.tvc",
          vibratoChorusKind,
          withValue (22, -std::numeric_limits<float>::infinity()),
          notValid,
          nullptr },
        { "Twice.tcm", contactMapKind, withByte (contactMapKind, 9 * 30 + 4, 0), notValid, nullptr },
        { "Short.tcm", contactMapKind, bytesOf ({ 8, 7, 6, 5, 4, 3, 2, 1, 0 }), notValid, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const PresetSlot slot { c.kind, 1 };
        TestPage page (slot);
        // Two made-up items that no name list supplies, so a selector filled again by a refused
        // open would show.
        page.selector.addItemList ({ "One", "Two" }, 1);
        page.selector.setSelectedId (2, juce::dontSendNotification);

        const auto file = write (c.file, c.content);
        // The null has to be passed on as a null: wrapped in a lambda, it would look callable to
        // the fixture and throw when called. The lambda refers to this round's file and is
        // replaced in the next round.
        beforeChoosing = c.beforeReading != nullptr ? std::function<void()> ([&] { c.beforeReading (file); }) : nullptr;
        // Cleared so that the check below can tell that a refused file still moves the current
        // directory to its folder.
        editor->getSettings().currentDirectory = juce::File();
        // A copy, not a reference, or the comparison below would hold the image against itself.
        const auto imageBefore = editor->getDeviceImage();
        forgetFramesSent();

        EXPECT_EQ (open (page, file), c.message);
        EXPECT_TRUE (editor->getDeviceImage() == imageBefore);
        EXPECT_EQ (itemsOf (page.selector), juce::StringArray ({ "1 One", "2 Two" }));
        EXPECT_EQ (page.refreshes, 0);
        EXPECT_TRUE (editsSent().empty());
        EXPECT_EQ (editor->getSettings().currentDirectory, folder);
        // Removes a folder as well as a file, and does no harm when the file has already vanished.
        file.deleteRecursively();
    }
}

//==============================================================================
TEST_F (PresetFileTest, ThePagesSaveAndOpenTheirShownPresetWithTheirButtons)
{
    auto& image = editor->getDeviceImage();

    // Not connected: the reverb page's custom preset 2 saved, a vibrato/chorus file opened into
    // the second custom preset. The empty name list is padded with what the selector shows.
    editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    // Item id 2 is the preset at index 1, which the next line fills. The synchronous notification
    // makes the page follow before the button is clicked.
    reverb().getPresetSelector().setSelectedId (2, juce::sendNotificationSync);
    image.reverbPresets[1] = { { 5, 10, 20, 40, 80, 100, 120, 127, 0 } };
    nextChoice = folder.getChildFile ("From Page");
    clickAndRun (reverb().getSaveButton());
    EXPECT_EQ (contentsOf (folder.getChildFile ("From Page.tre")), bytesOf ({ 5, 10, 20, 40, 80, 100, 120, 127, 0 }));
    // The button lights up while its flow runs and has to be off again afterwards.
    EXPECT_FALSE (reverb().getSaveButton().getToggleState());

    editor->getHeader().pageButtons[vibratoChorusPage].setToggleState (true, juce::sendNotificationSync);
    vibratoChorus().getPresetSelector().setSelectedId (2, juce::sendNotificationSync);
    auto content = sampleFile (vibratoChorusKind, 0);
    nextChoice = write ("Warm & Wide.tvc", content);
    clickAndRun (vibratoChorus().getOpenButton());

    EXPECT_EQ (presetFileBytes (image, { vibratoChorusKind, 1 }), content);
    EXPECT_EQ (image.vibratoChorusNames, juce::StringArray ({ "Custom1", "Warm & Wide" }));
    EXPECT_EQ (itemsOf (vibratoChorus().getPresetSelector()), juce::StringArray ({ "1 Custom1", "2 Warm & Wide" }));
    EXPECT_EQ (vibratoChorus().getPresetSelector().getSelectedId(), 2);
    EXPECT_FALSE (vibratoChorus().getOpenButton().getToggleState());

    // Connected: the reverb page's open sends the name and the record.
    connectToInstrument();
    editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    reverb().getPresetSelector().setSelectedId (1, juce::sendNotificationSync);
    // Drops whatever connecting, changing the page and selecting the preset have sent, so that the
    // frames of the open stand alone.
    forgetFramesSent();
    nextChoice = write ("Cathedral.tre", bytesOf ({ 2, 100, 90, 64, 64, 0, 0, 0, 0 }));
    clickAndRun (reverb().getOpenButton());

    EXPECT_EQ (hexAll (editsSent()), hexAll (openFrames ({ reverbKind, 0 }, "Cathedral")));
    EXPECT_EQ (instrument->getMemory().reverbPresets[0], image.reverbPresets[0]);
    EXPECT_EQ (reverb().getPresetSelector().getText(), "Cathedral");
    // The first byte of the opened record is 2, and the page shows it as the type with index 2, so
    // the controls were refreshed too.
    EXPECT_EQ (reverb().getTypeBox().getSelectedItemIndex(), 2);
}

TEST_F (PresetFileTest, AFullPathTypedIntoTheDialogWindowIsWhereTheFileGoes)
{
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the operating system's dialog is not driven here";

    // Puts the real chooser back in place of the fixture's, so a dialog window opens.
    presets().chooseFile = choosePresetFile;
    editor->getHeader().pageButtons[reverbPage].setToggleState (true, juce::sendNotificationSync);
    const auto target = folder.getChildFile ("Typed Path");
    juce::FileChooserDialogBox* window = nullptr;
    juce::TextEditor* nameBox = nullptr;
    // Becomes null by itself when the window is deleted, which the plain pointer above can't do;
    // the last step depends on it.
    juce::Component::SafePointer<juce::Component> shownWindow;

    // The steps are queued before the click because clickAndRun does not return until the flow has
    // ended. They run from a timer inside the dialog's modal loop.
    UserScript script;
    script.then ([&] { releaseMouse (reverb().getSaveButton()); })
        .then (
            [&]
            {
                // Asked again on each timer tick until the window is up. With nothing modal yet
                // the cast gives null, and the step waits.
                window = dynamic_cast<juce::FileChooserDialogBox*> (
                    juce::ModalComponentManager::getInstance()->getModalComponent (0));
                return window != nullptr && window->isShowing();
            },
            [&]
            {
                shownWindow = window;
                // The file name box: the browser's one direct child that is a text editor.
                std::function<void (juce::Component&)> find = [&] (juce::Component& c)
                {
                    for (auto* child : c.getChildren())
                    {
                        if (auto* b = dynamic_cast<juce::FileBrowserComponent*> (child))
                            for (auto* grandChild : b->getChildren())
                                if (auto* e = dynamic_cast<juce::TextEditor*> (grandChild))
                                    nameBox = e;
                        // Goes down through the whole tree, since the browser need not be a direct
                        // child of the window. A lambda that calls itself needs the std::function
                        // declared above.
                        find (*child);
                    }
                };
                find (*window);
                ASSERT_NE (nameBox, nullptr);
                EXPECT_EQ (window->getName(), "Save File");
                // The click gives the box the keyboard focus. The next step waits for that,
                // because typed keys go to whatever has the focus.
                click (*nameBox);
            })
        .then ([&] { return nameBox->hasKeyboardFocus (false); },
               [&]
               {
                   type (target.getFullPathName());
                   pressReturn();
               })
        .then ([&, giveUp = juce::Time::getMillisecondCounter() + 3000]
               { return shownWindow == nullptr || juce::Time::getMillisecondCounter() > giveUp; },
               [&]
               {
                   // One Return must have taken the path; a dialog still open fails the test here.
                   EXPECT_EQ (shownWindow.getComponent(), nullptr);
                   // Closes a dialog that is still open, which would otherwise keep clickAndRun
                   // from returning. The 3 seconds are counted from when the script was built, so
                   // they cover the earlier steps too.
                   juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
               });

    clickAndRun (reverb().getSaveButton());
    // The last step may still be waiting for its timer when the click returns, and it refers to
    // locals of this test.
    ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }));

    EXPECT_EQ (contentsOf (target.withFileExtension (".tre")),
               presetFileBytes (editor->getDeviceImage(), { reverbKind, 0 }));
    EXPECT_EQ (editor->getSettings().currentDirectory, folder);
    EXPECT_FALSE (reverb().getSaveButton().getToggleState());
}

//==============================================================================
TEST_F (PresetFileTest, TheContactMapIsResetOnlyWithConsent)
{
    connectToInstrument();
    auto& image = editor->getDeviceImage();
    // Each key rises from a rotated start, while the default order falls from 8 to 0, so a reset
    // has to change every key.
    const auto scrambled = sampleFile (contactMapKind, 4);

    struct Case
    {
        const char* what;
        std::function<void (MessageBoxHost&)> answer;
        bool resets;
    };

    const Case cases[] {
        { "OK", [] (MessageBoxHost& h) { msgbox_test::pressButton (h, "OK"); }, true },
        { "Cancel", [] (MessageBoxHost& h) { msgbox_test::pressButton (h, "Cancel"); }, false },
        { "replaced by another box",
          [] (MessageBoxHost& h)
          {
              // Another box takes the place of the question and is then closed, so the question
              // ends without a button pressed. The flow has to take that as a no.
              h.showMessageBox ("Tavelle Ember Editor",
                                "  Another  ",
                                "OK",
                                1,
                                {},
                                0,
                                {},
                                0,
                                [] (int, MessageBoxHost*) {});
              h.closeMessageBox();
          },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Loaded again for each row, because the OK row leaves the map in its default order.
        ASSERT_TRUE (loadPresetFileBytes (image, { contactMapKind, 1 }, scrambled));
        const auto imageBefore = image;
        TestPage page ({ contactMapKind, 1 });
        page.selector.addItemList (image.contactMapNames, 1);
        forgetFramesSent();

        juce::String title, message;
        std::vector<msgbox_test::ButtonSeen> buttons;
        // Declared after the strings its steps write to, so it is destroyed, and its timer
        // stopped, before they go.
        UserScript script;
        script.then ([&] { return editor->getMessageBoxes().getCurrentMessageBox() != nullptr; },
                     [&]
                     {
                         // Title, text and buttons are copied before the answer, which closes the
                         // box.
                         auto& box = *editor->getMessageBoxes().getCurrentMessageBox();
                         title = box.getName();
                         message = msgbox_test::messageOf (box);
                         buttons = msgbox_test::buttonSummary (box);
                         c.answer (editor->getMessageBoxes());
                     });
        presets().resetContactMap (page.flows, page.button);
        test::pump (20);

        EXPECT_EQ (title, "Reset Contact Map");
        EXPECT_EQ (message, "All key contacts will be reset to their default order. Are you sure?");
        EXPECT_EQ (buttons, (std::vector<msgbox_test::ButtonSeen> { { "OK", 1 }, { "Cancel", 2 } }));

        if (! c.resets)
        {
            EXPECT_TRUE (image == imageBefore);
            EXPECT_TRUE (editsSent().empty());
            EXPECT_EQ (page.refreshes, 0);
            continue;
        }

        for (const auto& key : image.contactMaps[1].keys)
            EXPECT_EQ (key, (ContactKey { { 8, 7, 6, 5, 4, 3, 2, 1, 0 } }));
        // The neighbouring map must stay as it was.
        EXPECT_EQ (image.contactMaps[0], imageBefore.contactMaps[0]);
        EXPECT_EQ (image.contactMapNames[0], "Custom");
        EXPECT_EQ (page.selector.getText(), "Custom");
        EXPECT_EQ (page.refreshes, 1);

        // One name and 61 keys, at least a millisecond apart.
        const auto expected = openFrames ({ contactMapKind, 1 }, "Custom");
        EXPECT_EQ (hexAll (editsSent()), hexAll (expected));
        std::vector<double> keyTimes;
        // Picks out the key writes going to the instrument by their command byte, so the name
        // frame does not count among the 61.
        for (const auto& frame : instrument->getRecording())
            if (frame.direction == SimulatedInstrument::Direction::toInstrument
                && frame.bytes[SysexFrame::commandOffset] == (uint8_t) CommandCode::ContactMapKeyWrite)
                keyTimes.push_back (frame.timeMs);
        ASSERT_EQ (keyTimes.size(), 61u);
        // Starts at 1 because each time is compared with the one before. The limit is 0.9 rather
        // than 1 to allow for small inaccuracies in the recorded times.
        for (size_t i = 1; i < keyTimes.size(); ++i)
            EXPECT_GE (keyTimes[i] - keyTimes[i - 1], 0.9) << i;
        EXPECT_EQ (instrument->getMemory().contactMaps[1], image.contactMaps[1]);
    }
}
