// The backup file: what it holds, read back by an independent reader of standard SysEx files,
// played into a fresh simulated instrument, whatever the instrument reported given back exactly,
// and tables of damaged files and of frames the editor never writes, each refused whole.

#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>

#include "backup/BackupFile.h"
#include "device/DeviceTestLink.h"
#include "sim/SimulatedInstrument.h"
#include "state/EffectAmountRate.h"

namespace
{
/** A player's months of work: every custom preset, model, setting and the contact map changed
    from what a fresh simulated instrument holds. */
DeviceImage editedMemory()
{
    // Starting from the fresh simulated memory matters: the backup carries only part of an image,
    // so the rest, such as the factory presets, must already equal what a fresh instrument holds
    // for a restored memory to compare equal.
    auto memory = createSimulatedMemory();

    // Presets 0 and 1 of each kind are the custom ones; factory presets begin at 2 and must stay
    // untouched here, since no backup frame would carry a change to them.
    for (int preset = 0; preset < 2; ++preset)
    {
        memory.reverbPresets[(size_t) preset][1] = (uint8_t) (11 + preset);
        memory.rotaryAmpPresets[(size_t) preset][7] = (uint8_t) (21 + preset);
        // The two presets get 7.25 and 8.25, which a float holds exactly, so an exact comparison
        // after the round trip is fair.
        memory.vibratoChorusPresets[(size_t) preset].setValue (3, 7.25f + (float) preset);
        memory.vibratoChorusNames.set (preset, "Vib " + juce::String (preset));

        // Each value depends on its category and each name on category and preset, so a frame that
        // lands in the wrong place shows up. Category 5, preset 1 is named "Fx11".
        for (int category = 0; category < DeviceCounts::effectCategories; ++category)
        {
            memory.effectPresets[(size_t) category][(size_t) preset][1] = (uint8_t) (30 + category);
            memory.effectNames[(size_t) category].set (preset, "Fx" + juce::String (category * 2 + preset));
        }
    }

    memory.reverbNames.set (1, "Hall & Room (2)");
    // This name has 19 characters, the longest that fits: the field has 20 bytes and the last is
    // needed for the zero that ends the name.
    memory.rotaryAmpNames.set (0, "Nineteen characters");
    memory.contactMapNames.set (0, "Swapped");
    // Swapping two contacts keeps each key a rearrangement of its own contacts. One key is changed
    // in each of the two maps, the second being key 60, the last of 61.
    std::swap (memory.contactMaps[0].keys[3][0], memory.contactMaps[0].keys[3][8]);
    std::swap (memory.contactMaps[1].keys[60][1], memory.contactMaps[1].keys[60][2]);

    for (int model = 0; model < DeviceCounts::organModels; ++model)
        memory.modelSettings[(size_t) model].setValue (5, 1000.0f + (float) model);

    // Settings 33 and 34 choose the current effect, here category 2 and its preset 1, a custom
    // one. The others get the parity of their index: 35 gives 105 % 2 = 1 and 38 gives 114 % 2 =
    // 0.
    for (auto index : BackupFile::editedGlobalSettings)
        memory.globalSettings[index] = (uint8_t) (index == 33 ? 2 : index == 34 ? 1 : (index * 3) % 2);

    // After the effect choice, as the player turned it: the instrument keeps the current preset's
    // AMOUNT and RATE bytes equal to the settings.
    memory.globalSettings[35] = 99;
    // These calls write into the preset that settings 33 and 34 choose, so they must come after
    // the loops above. As that preset is custom, its changed record is part of the backup.
    EffectAmountRate::recordFollowsSetting (memory, 35);
    EffectAmountRate::recordFollowsSetting (memory, 36);
    memory.extendedSettings[DeviceCounts::contactMapSelectionByte] = 1;
    return memory;
}

/** An independent reader of standard SysEx files: splits at F0 and F7 only. */
std::vector<FrameBytes> splitSysex (const juce::MemoryBlock& bytes)
{
    // Frames keep their F0 and F7, so they can be compared directly with those of the editor's own
    // reader.
    std::vector<FrameBytes> frames;
    const auto* data = static_cast<const uint8_t*> (bytes.getData());
    FrameBytes current;

    for (size_t i = 0; i < bytes.getSize(); ++i)
    {
        // A start byte drops whatever was collected before it, so a frame always begins at the
        // latest F0.
        if (data[i] == 0xF0)
            current.clear();

        current.push_back (data[i]);

        // The exchange moves the finished frame out and leaves an empty one behind. Whatever is in
        // current after the loop therefore follows the last F7, which the check below relies on.
        if (data[i] == 0xF7)
            frames.push_back (std::exchange (current, {}));
    }

    EXPECT_TRUE (current.empty()) << "bytes after the last frame";
    return frames;
}

/** The outbound catalogue as the protocol lists it: payload lengths per command. */
int catalogueLength (uint8_t code, uint8_t a1)
{
    // The lengths leave out the seven bytes each frame has: F0, two identifying bytes, the
    // command, two address bytes and F7. They are written out here rather than taken from the
    // editor's code, so the test does not check the editor against itself.
    switch (code)
    {
        case 0x0A:
        case 0x0F:
        case 0x1D:
        case 0x1E:
        case 0x25:
        case 0x2B:
        case 0x2C:
        case 0x32:
        case 0x33:
        case 0x36:
        case 0x42:
            return 2;
        case 0x1C:
            return 9;
        case 0x23:
            return 115;
        case 0x24:
        case 0x35:
            return 5;
        case 0x2A:
            // An effect record's length depends on its category, which is the first address byte:
            // category 1 has 10 bytes. The remainder keeps the index within the six entries
            // whatever byte comes in.
            return std::array<int, 6> { 9, 10, 12, 8, 8, 7 }[a1 % 6];
        case 0x31:
            return 41;
        case 0x3A:
        case 0x3B:
        case 0x3C:
        case 0x3D:
        case 0x3F:
            return 20;
        case 0x41:
            return 9;
        default:
            // No payload has a negative length, so an unlisted command fails the comparison in the
            // caller.
            return -1;
    }
}

std::string hexOf (const FrameBytes& frame)
{
    return juce::String::toHexString (frame.data(), (int) frame.size()).toUpperCase().toStdString();
}

// A file of the same name is replaced, which lets a table of cases reuse one name.
juce::File writeFile (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& bytes)
{
    auto file = folder.getChildFile (name);
    EXPECT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    return file;
}

// Taking int lets callers mix literals such as 0xF0 with int arguments in one braced list without
// narrowing errors; each value is then cut to its low eight bits.
juce::MemoryBlock block (std::initializer_list<int> bytes)
{
    juce::MemoryBlock result;
    for (auto b : bytes)
    {
        const auto byte = (uint8_t) b;
        result.append (&byte, 1);
    }
    return result;
}

// Gives each test its own directory. The temporary file only supplies an unused name, under which
// the constructor makes a folder; the destructor removes it with everything in it.
struct BackupFileTest : public ::testing::Test
{
    BackupFileTest() { folder.createDirectory(); }
    ~BackupFileTest() override { folder.deleteRecursively(); }

    // Must be declared before folder, whose initialiser reads the name from it.
    juce::TemporaryFile temporary;
    juce::File folder { temporary.getFile() };
};
} // namespace

TEST_F (BackupFileTest, AnIndependentReaderAcceptsEveryFrameInTheIssuesOrder)
{
    const auto memory = editedMemory();
    const auto file = folder.getChildFile ("Tavelle Ember 2026-12-13 22-00.syx");
    ASSERT_TRUE (BackupFile::write (file, memory));

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto frames = splitSysex (bytes);

    // 18 custom presets of name, record and store; the contact map's name, 122 keys and store;
    // six models of 22 values and a store; 17 settings and the contact-map selection.
    const size_t expected = 18 * 3 + (1 + 122 + 1) + 6 * 23 + 18;
    // This stops the test on a wrong count, because the indices below reach 178. The sum is 54 +
    // 124 + 138 + 18 = 334 frames.
    ASSERT_EQ (frames.size(), expected);

    for (const auto& frame : frames)
    {
        ASSERT_GE (frame.size(), 7u);
        EXPECT_EQ (frame[1], 0x7D);
        EXPECT_EQ (frame[2], 0x1E);
        EXPECT_EQ ((int) frame.size() - 7, catalogueLength (frame[3], frame[4])) << hexOf (frame);
        // The range leaves out the first and last byte: F0 and F7 are the only bytes of a frame
        // that may have the top bit set.
        EXPECT_TRUE (std::all_of (frame.begin() + 1, frame.end() - 1, [] (uint8_t b) { return b < 0x80; }));
    }

    // The order: custom presets first (the first a vibrato/chorus name), then the contact map,
    // the models and the settings, the map selection last; no factory preset anywhere.
    EXPECT_EQ (frames.front()[3], 0x3C);
    // Each preset takes three frames, so frame 3 is the name of the second vibrato/chorus preset.
    EXPECT_EQ (frames[3][3], 0x3C);
    // Frame 54 is the map's name, 55 to 176 are its 122 keys, 177 is its store and 178 the first
    // model value.
    EXPECT_EQ (frames[18 * 3][3], 0x3F);
    EXPECT_EQ (frames[18 * 3 + 123][3], 0x42);
    EXPECT_EQ (frames[18 * 3 + 124][3], 0x35);
    EXPECT_EQ (frames.back()[3], 0x0F);

    // The commands left out here use the second address byte for something other than a preset
    // number. For the rest it is the preset, and only 0 and 1 are custom.
    for (const auto& frame : frames)
        if (frame[3] != 0x35 && frame[3] != 0x36 && frame[3] != 0x0A && frame[3] != 0x0F && frame[3] != 0x41
            && frame[3] != 0x3F && frame[3] != 0x42)
            EXPECT_LT (frame[5], 2) << "a factory preset: " << hexOf (frame);

    // The editor's own reader takes it and says what it holds.
    const auto contents = BackupFile::read (file);
    ASSERT_TRUE (contents.isValid()) << contents.problem;
    EXPECT_EQ (contents.frames, frames);
    // The 18 settings are the 17 global ones and the contact-map selection.
    EXPECT_EQ (BackupFile::summarise (contents.frames),
               "6 model settings, 18 custom presets, the contact map, 18 settings");
}

TEST_F (BackupFileTest, RestoringIntoAFreshInstrumentGivesTheSameMemory)
{
    const auto memory = editedMemory();
    // The frames pass through a real file and the reader, so what is sent below is what a player's
    // restore would send.
    const auto contents =
        BackupFile::read (writeFile (folder, "b.syx", BackupFile::bytesOf (BackupFile::framesFor (memory))));
    ASSERT_TRUE (contents.isValid()) << contents.problem;

    VirtualMidiPorts ports;
    SimulatedInstrument instrument (ports);
    // If the instrument already held this memory, the comparison at the end would prove nothing.
    ASSERT_NE (instrument.getMemory(), memory);

    DeviceTestLink link;
    ASSERT_TRUE (link.open (ports, SimulatedInstrument::inputPortName, SimulatedInstrument::outputPortName));

    // The image follows the frames as the editor's does.
    auto image = createSimulatedMemory();

    // Each frame goes two ways, over the link to the instrument and straight into the image. Both
    // must end at the same memory, or the editor would show something else than the instrument
    // holds.
    for (const auto& frame : contents.frames)
    {
        link.sender.sendFrame (frame);
        BackupFile::applyToImage (frame, image);
    }

    // The last frames may still be on their way when the loop ends, so the memory is read only
    // once the instrument is idle.
    ASSERT_TRUE (instrument.waitUntilIdle());
    link.close();

    EXPECT_TRUE (instrument.getMemory() == memory);
    EXPECT_TRUE (image == memory);

    // The store commands kept every custom preset and model.
    const auto stored = instrument.getStoredPresets();
    // Stored presets are kept apart from the working memory compared above, so a lost store
    // command would show only here. Effect category 5 is the last one.
    EXPECT_EQ (stored.reverbPresets[1], memory.reverbPresets[1]);
    EXPECT_EQ (stored.effectPresets[5][0], memory.effectPresets[5][0]);
    EXPECT_EQ (stored.modelSettings, memory.modelSettings);
    EXPECT_EQ (stored.contactMaps, memory.contactMaps);
}

TEST_F (BackupFileTest, ADamagedFileIsRefusedWhole)
{
    const auto good = BackupFile::bytesOf (BackupFile::framesFor (editedMemory()));
    // Appends one frame to a copy of a complete, valid file. The cases built this way differ from
    // a good backup only at the end, so they show that the good frames before it are not accepted
    // either.
    const auto withFrame = [&good] (const juce::MemoryBlock& frame)
    {
        auto bytes = good;
        bytes.append (frame.getData(), frame.getSize());
        return bytes;
    };

    // The last frame has nine bytes; without its final three it has no F7 and never closes.
    juce::MemoryBlock cut (good.getData(), good.getSize() - 3);
    juce::MemoryBlock longName = block ({ 0xF0, 0x7D, 0x1E, 0x3B, 0x00, 0x01 });
    for (int i = 0; i < 25; ++i)
        longName.append ("N", 1);
    longName.append ("\xF7", 1);
    // Twenty characters give the frame its right length but leave no zero to end the name, so a
    // length check alone would let it pass. The 25 characters above fail by length.
    juce::MemoryBlock fullName = block ({ 0xF0, 0x7D, 0x1E, 0x3B, 0x00, 0x01 });
    for (int i = 0; i < 20; ++i)
        fullName.append ("N", 1);
    fullName.append ("\xF7", 1);

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };

    // Several cases change one thing in a frame that is otherwise accepted: address 0x26 is
    // setting 38, which the table of accepted frames further down writes as well. Such a refusal
    // can then only come from the changed byte.
    const Case cases[] {
        { "cut frame", cut },
        { "foreign manufacturer", withFrame (block ({ 0xF0, 0x41, 0x1E, 0x0A, 0x00, 0x26, 0x00, 0x01, 0xF7 })) },
        { "another family", withFrame (block ({ 0xF0, 0x7D, 0x1F, 0x0A, 0x00, 0x26, 0x00, 0x01, 0xF7 })) },
        { "inbound-only command",
          withFrame (block ({ 0xF0, 0x7D, 0x1E, 0x1B, 0x00, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xF7 })) },
        { "a request", withFrame (block ({ 0xF0, 0x7D, 0x1E, 0x38, 0x00, 0x00, 0x00, 0x00, 0xF7 })) },
        { "address out of range", withFrame (block ({ 0xF0, 0x7D, 0x1E, 0x0A, 0x00, 136, 0x00, 0x01, 0xF7 })) },
        { "reverb preset 20", withFrame (block ({ 0xF0, 0x7D, 0x1E, 0x1E, 0x00, 20, 0x00, 0x00, 0xF7 })) },
        { "byte 0x80", withFrame (block ({ 0xF0, 0x7D, 0x1E, 0x0A, 0x00, 0x26, 0x00, 0x80, 0xF7 })) },
        { "a name of 25 characters", withFrame (longName) },
        { "a name of 20 characters", withFrame (fullName) },
        { "wrong length", withFrame (block ({ 0xF0, 0x7D, 0x1E, 0x0A, 0x00, 0x26, 0x00, 0xF7 })) },
        { "bytes between frames", withFrame (block ({ 0x0A })) },
        { "an empty file", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto contents = BackupFile::read (writeFile (folder, "damaged.syx", c.bytes));
        // A refusal must give a reason and no frames at all, so a caller cannot send the good part
        // of a damaged file.
        EXPECT_FALSE (contents.isValid());
        EXPECT_TRUE (contents.problem.isNotEmpty());
        EXPECT_TRUE (contents.frames.empty());
    }

    // A file of 50 MB is refused by its size, before anything is read.
    const auto huge = folder.getChildFile ("huge.syx");
    ASSERT_TRUE (huge.replaceWithData (good.getData(), good.getSize()));
    // Truncating to a larger size extends the file with zeros, without writing 50 MB. The exact
    // message below shows that the size was the reason, not the zeros after the last frame.
    ASSERT_EQ (truncate (huge.getFullPathName().toRawUTF8(), 50 * 1024 * 1024), 0);
    const auto contents = BackupFile::read (huge);
    EXPECT_EQ (contents.problem, "the file is too large");
    EXPECT_TRUE (contents.frames.empty());
}

TEST_F (BackupFileTest, WhatTheInstrumentReportsComesBackExactly)
{
    // Names and contact keys as an instrument may report them, values that are no number: the
    // backup written of them is read back whole and restores the very same memory.
    struct Case
    {
        const char* what;
        std::function<void (DeviceImage&)> change;
    };

    const auto key = [] (std::array<uint8_t, ContactKey::size> bytes)
    {
        ContactKey contacts;
        contacts.bytes = bytes;
        return contacts;
    };

    // These are values the player never typed but the instrument may hold. Nineteen times 0x1F is
    // a name of full length; the first key names contact 0 twice and leaves out 8; the next goes
    // up to 0x7F, the largest data byte. The special numbers are partly set through their bits,
    // because passing them as floats need not keep the exact pattern.
    const Case cases[] {
        { "names with control characters and DEL",
          [] (DeviceImage& m)
          {
              m.reverbNames.set (0, juce::String::charToString (1) + "Tab\there" + juce::String::charToString (0x7F));
              m.effectNames[3].set (1, juce::String::repeatedString (juce::String::charToString (0x1F), 19));
              m.contactMapNames.set (0, juce::String::charToString (0x7F));
          } },
        { "keys in no order of the nine contacts",
          [key] (DeviceImage& m)
          {
              m.contactMaps[0].keys[0] = key ({ 0, 0, 1, 2, 3, 4, 5, 6, 7 });
              m.contactMaps[1].keys[60] = key ({ 0x7F, 9, 12, 0x40, 0, 0, 0, 0, 0x7F });
              m.contactMaps[1].keys[30] = key ({});
          } },
        { "values that are no number",
          [] (DeviceImage& m)
          {
              m.modelSettings[2].bits[0] = 0x7FC00001; // not a number
              m.modelSettings[5].setValue (21, -std::numeric_limits<float>::infinity());
              m.vibratoChorusPresets[1].bits[4] = 0xFFC00000;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto memory = editedMemory();
        c.change (memory);

        const auto file = folder.getChildFile ("reported.syx");
        ASSERT_TRUE (BackupFile::write (file, memory));
        const auto contents = BackupFile::read (file);
        ASSERT_TRUE (contents.isValid()) << contents.problem;
        // Comparing frames shows that the file lost nothing; the restore below shows that applying
        // them loses nothing.
        EXPECT_EQ (contents.frames, BackupFile::framesFor (memory));

        auto restored = createSimulatedMemory();
        for (const auto& frame : contents.frames)
            BackupFile::applyToImage (frame, restored);

        // This can hold for the last case only if values are compared by their bits, as a NaN is
        // never equal to itself.
        EXPECT_TRUE (restored == memory);
    }
}

TEST_F (BackupFileTest, OnlyWhatTheEditorWritesIsAccepted)
{
    const auto good = BackupFile::bytesOf (BackupFile::framesFor (editedMemory()));
    // Builds a name frame of the right length. Growing the field with zeros ends and pads a short
    // name, so a case controls exactly which bytes follow the end: A, 0, B leaves a B behind the
    // zero and is refused.
    const auto name = [] (int command, int a1, int a2, std::initializer_list<int> characters)
    {
        auto frame = block ({ 0xF0, 0x7D, 0x1E, command, a1, a2 });
        auto field = block (characters);
        field.ensureSize (NameField::size, true);
        frame.append (field.getData(), NameField::size);
        frame.append ("\xF7", 1);
        return frame;
    };
    // Fills the payload with 0x05, a legal data byte. With the right length for its command, such
    // a frame is judged by its preset number: effect category 1 is refused for preset 2 and
    // accepted for preset 1.
    const auto data = [] (int command, int a1, int a2, int length)
    {
        auto frame = block ({ 0xF0, 0x7D, 0x1E, command, a1, a2 });
        for (int i = 0; i < length; ++i)
            frame.append ("\x05", 1);
        frame.append ("\xF7", 1);
        return frame;
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock frame;
        bool accepted;
    };

    // A model value is 32 bits in five bytes of seven, lowest first, so the fifth may use four
    // bits only. There 0x10 would be bit 32 and is refused, while 1, 0, 0, 0x7E, 0x07 gives
    // 0x7FC00001, a NaN, and is accepted. A single value of a factory effect is accepted although
    // the whole record is not.
    const Case cases[] {
        // Factory presets: the editor never names, writes whole or stores them.
        { "a factory reverb named", name (0x3B, 0, 2, { 'F' }), false },
        { "a factory effect named", name (0x3A, 5, 19, { 'F' }), false },
        { "a factory vibrato/chorus written", data (0x23, 0, 2, 115), false },
        { "a factory rotary/amp written", data (0x31, 0, 29, 41), false },
        { "a factory effect written", data (0x2A, 1, 2, 10), false },
        { "a factory reverb written", data (0x1C, 0, 19, 9), false },
        { "a factory reverb stored", block ({ 0xF0, 0x7D, 0x1E, 0x1E, 0x00, 2, 0, 0, 0xF7 }), false },
        { "a factory effect stored", block ({ 0xF0, 0x7D, 0x1E, 0x2C, 0x02, 7, 0, 0, 0xF7 }), false },
        { "a factory rotary/amp stored", block ({ 0xF0, 0x7D, 0x1E, 0x33, 0x00, 2, 0, 0, 0xF7 }), false },
        { "a factory vibrato/chorus stored", block ({ 0xF0, 0x7D, 0x1E, 0x25, 0x00, 9, 0, 0, 0xF7 }), false },
        { "a setting no page edits", block ({ 0xF0, 0x7D, 0x1E, 0x0A, 0x00, 100, 0, 1, 0xF7 }), false },
        { "a name with bytes after its end", name (0x3B, 0, 1, { 'A', 0, 'B' }), false },
        { "a packed value out of form", block ({ 0xF0, 0x7D, 0x1E, 0x35, 0x00, 0x00, 0, 0, 0, 0, 0x10, 0xF7 }), false },

        // What the editor itself sends: custom presets, edits of a factory preset's working copy,
        // and whatever the instrument reported.
        { "a custom effect written", data (0x2A, 1, 1, 10), true },
        { "a custom reverb stored", block ({ 0xF0, 0x7D, 0x1E, 0x1E, 0x00, 1, 0, 0, 0xF7 }), true },
        { "a factory reverb's value", block ({ 0xF0, 0x7D, 0x1E, 0x1D, 0x05, 1, 0, 0x40, 0xF7 }), true },
        { "a factory effect's value", block ({ 0xF0, 0x7D, 0x1E, 0x2B, 0x01, 7, 1, 0x40, 0xF7 }), true },
        { "the reverb preset setting", block ({ 0xF0, 0x7D, 0x1E, 0x0A, 0x00, 38, 0, 5, 0xF7 }), true },
        { "a name with control characters", name (0x3B, 0, 1, { 1, 'A', 0x7F, 0x1F }), true },
        { "a key in no contact order",
          block ({ 0xF0, 0x7D, 0x1E, 0x41, 0x00, 0x00, 0, 0, 1, 2, 3, 4, 5, 6, 7, 0xF7 }),
          true },
        { "a value that is no number",
          block ({ 0xF0, 0x7D, 0x1E, 0x35, 0x00, 0x00, 1, 0, 0, 0x7E, 0x07, 0xF7 }),
          true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto bytes = good;
        bytes.append (c.frame.getData(), c.frame.getSize());
        // This overload reads from memory, so no file is needed for each case.
        const auto contents = BackupFile::read (static_cast<const uint8_t*> (bytes.getData()), bytes.getSize());
        EXPECT_EQ (contents.isValid(), c.accepted) << contents.problem;
        EXPECT_EQ (contents.problem.isEmpty(), c.accepted);
    }
}

TEST_F (BackupFileTest, AFailedWriteLeavesNoFile)
{
    // The parent folder does not exist, so the file cannot be opened for writing.
    const auto target = folder.getChildFile ("missing folder").getChildFile ("b.syx");
    EXPECT_FALSE (BackupFile::write (target, editedMemory()));
    EXPECT_FALSE (target.exists());
    // Searching for files of any name also finds a temporary file left behind by the attempt.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, true).size(), 0);
}
