/*
 * Feeds MIDI SysEx frames to parseDeviceMessage and checks both the ParseResult it returns and the
 * DeviceImage it updates. The usual pattern copies the image, applies the expected change to the
 * copy and compares the two whole, so a write to a wrong place fails as surely as a missing one.
 * The plain tests hand frames straight to the parser. The FromTheInstrument tests send them
 * through the simulated instrument or the MIDI reassembly into virtual ports, where DeviceTestLink
 * collects them under a lock until parseInto runs on the test's thread. Frames must therefore have
 * arrived before parseInto is called.
 */
#include <gtest/gtest.h>

#include "device/DeviceParser.h"
#include "device/DeviceTestLink.h"
#include "sim/InstrumentFrames.h"
#include "sim/SimulatedInstrument.h"
#include "state/OptionLists.h"

#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>
#include <thread>

namespace juce
{
/** Name lists print as their entries in failure messages. */
inline void PrintTo (const StringArray& names, std::ostream* os)
{
    *os << "{ \"" << names.joinIntoString ("\", \"") << "\" }";
}
} // namespace juce

namespace
{
// Starts from the initialised image and gives some name lists one or two entries. The same image
// then serves for replacing a name, as with reverb entry 1, and for growing a list, as with reverb
// entry 20.
DeviceImage makeBaseImage()
{
    DeviceImage image;
    SelectionIndices selection;
    initialiseDeviceImage (image, selection);
    image.reverbNames = { "Custom 1", "Custom 2" };
    image.vibratoChorusNames = { "Custom 1", "Custom 2" };
    image.rotaryAmpNames = { "Custom 1" };
    // Fills category 5 and leaves the others as initialised. The EffectPresetName 0/0 case counts
    // on category 0 being empty, because it expects its name to be appended as the first entry.
    image.effectNames[5] = { "Delay 1" };
    image.contactMapNames = { "Custom" };
    return image;
}

// Bytes that count up from start and wrap after 127, so each is a legal SysEx data byte and
// neighbours differ. For size 136 and start 1 they run from 1 to 127, then 0, then 1 to 8.
std::vector<uint8_t> counting (int size, int start = 1)
{
    std::vector<uint8_t> bytes ((size_t) size);
    for (int i = 0; i < size; ++i)
        bytes[(size_t) i] = (uint8_t) ((start + i) % 128);
    return bytes;
}

// Builds F0 7D 1E, the command, a1, a2, the payload and F7, so an empty payload gives 7 bytes. The
// addresses are cut to eight bits, not seven: 135 goes out as 0x87, which the GlobalValue cases
// need.
FrameBytes frameOf (CommandCode code, int a1, int a2, const std::vector<uint8_t>& payload)
{
    return SysexFrame::build (code, (uint8_t) a1, (uint8_t) a2, payload.data(), (int) payload.size());
}

// Gives the fixed 20-byte field, padded with zeros and cut to 19 characters. A test that needs a
// name without a closing zero must write its payload by hand.
std::vector<uint8_t> nameBytes (const juce::String& name)
{
    const auto field = NameField::encode (name);
    return { field.begin(), field.end() };
}

// Each slot gets a different value, -3.0, -1.5, 0.0 and on upwards, so a record that comes back
// shifted or with two values swapped does not compare equal.
ModelSettings modelRecord()
{
    ModelSettings r;
    for (int i = 0; i < ModelSettings::size; ++i)
        r.setValue (i, (float) i * 1.5f - 3.0f);
    return r;
}

// Counts down from 2500 in steps of one, so each slot is distinct. Whole numbers of this size are
// exact in a float.
VibratoChorusPreset vibratoChorusRecord()
{
    VibratoChorusPreset r;
    for (int i = 0; i < VibratoChorusPreset::size; ++i)
        r.setValue (i, 2500.0f - (float) i);
    return r;
}

/** The list with the name at index, and empty names between its end and the index. */
juce::StringArray withNameAt (juce::StringArray names, int index, const juce::String& name)
{
    // StringArray::set appends when the index lies past the end, so the list must first be index
    // entries long. With two names and index 20, eighteen empty entries are added and the name
    // becomes entry 20.
    while (names.size() < index)
        names.add ({});

    names.set (index, name);
    return names;
}

// The record expected from a payload made by counting with the same start. A payload longer than
// Record::size still agrees with it in its first bytes.
template <typename Record>
Record bytesRecord (int start)
{
    Record r;
    const auto bytes = counting (Record::size, start);
    std::copy (bytes.begin(), bytes.end(), r.bytes.begin());
    return r;
}
} // namespace

// Each case is judged against a copy of its starting image changed by expectedChange. An empty
// change, as for VersionReply, states that the message is accepted and leaves the image alone.
TEST (DeviceParser, EveryInboundCommandLandsWhereItBelongsAndNowhereElse)
{
    struct Case
    {
        const char* name;
        FrameBytes frame;
        std::function<void (DeviceImage&)> expectedChange;
        // Empty for messages that are accepted but report no kind, as the name messages do here.
        std::optional<MessageKind> kind;
        // What is reported depends on the command: the address for GlobalValue and
        // ExtendedSettingValue, a1 for GlobalDump, the category for effect preset data, and 0 in
        // the other cases.
        int value;
    };

    using C = CommandCode;
    using K = MessageKind;
    // Declared before the cases because some of their lambdas capture these two records by
    // reference.
    const auto model = modelRecord();
    const auto vc = vibratoChorusRecord();

    // Many cases sit on an edge. GlobalValue 135 addresses the last of the 136 global bytes. Its
    // value is the second payload byte and the first is ignored: 0x55, 0x12 stores 0x12.
    // ExtendedSettingValue 15 lands in byte 69, so the address is not the index, yet the result
    // reports 15. In the reverb, vibrato/chorus and effect cases the name goes one entry further
    // than the data, name 20 against data 19 for reverb.
    const Case cases[] {
        { "Acknowledge of DumpRequest", frameOf (C::Acknowledge, 0, 0x38, {}), [] (auto&) {}, K::DumpComplete, 0 },
        { "VersionReply", InstrumentFrames::versionReply (2, 2, 60, 1), [] (auto&) {}, {}, 0 },
        { "EffectGlobals",
          frameOf (C::EffectGlobals, 0, 0, { 1, 2, 3, 4, 5, 6 }),
          [] (auto& i)
          {
              // The six payload bytes, 1 to 6, fill global bytes 32 to 37.
              for (int n = 0; n < 6; ++n)
                  i.globalSettings[32 + n] = (uint8_t) (n + 1);

              // The preset it names (Phaser/Flanger 4, in Phaser mode) takes its AMOUNT and RATE:
              // Feedback and LFO Speed.
              i.effectPresets[2][3][5] = 4;
              // The two cross over: the fourth payload byte, 4, goes to preset byte 5 and the
              // fifth, 5, to preset byte 4. Copying them in payload order would swap them.
              i.effectPresets[2][3][4] = 5;
          },
          K::EffectGlobalsChanged,
          0 },
        { "GlobalValue 135",
          frameOf (C::GlobalValue, 0, 135, { 0, 0x77 }),
          [] (auto& i) { i.globalSettings[135] = 0x77; },
          K::GlobalChanged,
          135 },
        { "GlobalValue 0",
          frameOf (C::GlobalValue, 9, 0, { 0x55, 0x12 }),
          [] (auto& i) { i.globalSettings[0] = 0x12; },
          K::GlobalChanged,
          0 },
        { "GlobalDump",
          frameOf (C::GlobalDump, 3, 0, counting (136)),
          [] (auto& i) { i.globalSettings = bytesRecord<GlobalSettings> (1); },
          K::GlobalsReplaced,
          3 },
        { "ExtendedSettingValue",
          frameOf (C::ExtendedSettingValue, 0, 15, { 0, 2 }),
          [] (auto& i) { i.extendedSettings[69] = 2; },
          K::ExtendedSettingChanged,
          15 },
        { "ExtendedSettingsDump",
          frameOf (C::ExtendedSettingsDump, 0, 0, counting (76, 5)),
          [] (auto& i) { i.extendedSettings = bytesRecord<ExtendedSettings> (5); },
          K::ExtendedSettingsReplaced,
          0 },
        { "ReverbPresetName replaces",
          frameOf (C::ReverbPresetName, 0, 1, nameBytes ("Hall")),
          [] (auto& i) { i.reverbNames.set (1, "Hall"); },
          {},
          0 },
        { "ReverbPresetName 20 lands on entry 20",
          frameOf (C::ReverbPresetName, 0, 20, nameBytes ("Last")),
          [] (auto& i) { i.reverbNames = withNameAt (i.reverbNames, 20, "Last"); },
          {},
          0 },
        { "ReverbPresetData 19",
          frameOf (C::ReverbPresetData, 0, 19, counting (9, 40)),
          [] (auto& i) { i.reverbPresets[19] = bytesRecord<ReverbPreset> (40); },
          K::ReverbChanged,
          0 },
        { "VibratoChorusPresetName 10",
          frameOf (C::VibratoChorusPresetName, 0, 10, nameBytes ("V3")),
          [] (auto& i) { i.vibratoChorusNames = withNameAt (i.vibratoChorusNames, 10, "V3"); },
          {},
          0 },
        { "VibratoChorusPresetData 9",
          InstrumentFrames::vibratoChorusPreset (9, vc),
          [&] (auto& i) { i.vibratoChorusPresets[9] = vc; },
          K::VibratoChorusChanged,
          0 },
        { "VibratoChorusPresetData2 0",
          InstrumentFrames::vibratoChorusPreset (0, vc, true),
          [&] (auto& i) { i.vibratoChorusPresets[0] = vc; },
          K::VibratoChorusChanged,
          0 },
        { "EffectPresetName 5/20",
          frameOf (C::EffectPresetName, 5, 20, nameBytes ("Echo")),
          [] (auto& i) { i.effectNames[5] = withNameAt (i.effectNames[5], 20, "Echo"); },
          {},
          0 },
        { "EffectPresetName 0/0",
          frameOf (C::EffectPresetName, 0, 0, nameBytes ("Ring")),
          [] (auto& i) { i.effectNames[0].add ("Ring"); },
          {},
          0 },
        { "EffectPresetData 5/19",
          frameOf (C::EffectPresetData, 5, 19, counting (16, 7)),
          [] (auto& i) { i.effectPresets[5][19] = bytesRecord<EffectPreset> (7); },
          K::EffectPresetChanged,
          5 },
        { "EffectPresetData2 3/0",
          frameOf (C::EffectPresetData2, 3, 0, counting (16, 9)),
          [] (auto& i) { i.effectPresets[3][0] = bytesRecord<EffectPreset> (9); },
          K::EffectPresetChanged,
          3 },
        { "RotaryAmpPresetName 0",
          frameOf (C::RotaryAmpPresetName, 0, 0, nameBytes ("Cab")),
          [] (auto& i) { i.rotaryAmpNames.set (0, "Cab"); },
          {},
          0 },
        { "RotaryAmpPresetData 29",
          frameOf (C::RotaryAmpPresetData, 0, 29, counting (41, 3)),
          [] (auto& i) { i.rotaryAmpPresets[29] = bytesRecord<RotaryAmpPreset> (3); },
          K::RotaryAmpChanged,
          0 },
        { "RotaryAmpPresetData2 0",
          frameOf (C::RotaryAmpPresetData2, 0, 0, counting (41, 11)),
          [] (auto& i) { i.rotaryAmpPresets[0] = bytesRecord<RotaryAmpPreset> (11); },
          K::RotaryAmpChanged,
          0 },
        { "ModelSettingsData 5",
          InstrumentFrames::modelSettings (5, model),
          [&] (auto& i) { i.modelSettings[5] = model; },
          K::ModelSettingsChanged,
          0 },
        { "VersionEntry 2", frameOf (C::VersionEntry, 0, 2, { 2, 60 }), [] (auto&) {}, {}, 0 },
        { "ModelName 2",
          frameOf (C::ModelName, 0, 2, nameBytes ("Chapel")),
          [] (auto& i) { i.organModelNames.set (2, "Chapel"); },
          {},
          0 },
        { "ContactMapName 4",
          frameOf (C::ContactMapName, 0, 4, nameBytes ("Fold")),
          [] (auto& i) {
              // The base list has one entry, so a name for entry 4 brings three empty ones with
              // it.
              i.contactMapNames = { "Custom", "", "", "", "Fold" };
          },
          {},
          0 },
        { "ContactMapData 1/60",
          frameOf (C::ContactMapData, 1, 60, { 0, 1, 2, 3, 4, 5, 6, 7, 8 }),
          [] (auto& i) { i.contactMaps[1].keys[60] = bytesRecord<ContactKey> (0); },
          {},
          0 },
        { "name without zero runs to the payload's end",
          frameOf (C::ContactMapName, 0, 0, { 'A', 'B', 'C' }),
          [] (auto& i) { i.contactMapNames.set (0, "ABC"); },
          {},
          0 },
    };

    for (auto& c : cases)
    {
        // A new image for each case keeps one case's writes out of the next.
        auto image = makeBaseImage();
        // Copied before parsing; a later copy would contain the parser's own writes and hide a
        // wrong one.
        auto expected = image;
        c.expectedChange (expected);

        const auto result = parseDeviceMessage (c.frame.data(), (int) c.frame.size(), image);

        EXPECT_TRUE (result.isAccepted()) << c.name;
        // Byte 3 of a frame is the command, after F0, 7D and 1E.
        EXPECT_EQ (result.command, (CommandCode) c.frame[3]) << c.name;
        // This catches a stray write outside the addressed record. It cannot print what differs,
        // so the case name has to identify the failure.
        EXPECT_TRUE (image == expected) << c.name;
        EXPECT_EQ (result.kind, c.kind) << c.name;
        EXPECT_EQ (result.value, c.value) << c.name;
    }
}

// The versions come back in the result, not in the image. The parts 2 and 60 combine to 2 * 100 +
// 60 = 260, and the version entry likewise returns one number, 1204.
TEST (DeviceParser, DecodesVersionReplyAndVersionEntry)
{
    auto image = makeBaseImage();

    const auto reply = InstrumentFrames::versionReply (3, 2, 60, 2);
    const auto r = parseDeviceMessage (reply.data(), (int) reply.size(), image);
    EXPECT_TRUE (r.is (CommandCode::VersionReply));
    EXPECT_EQ (r.compatibilityLevel, 3);
    EXPECT_EQ (r.firmwareVersion, 260);
    EXPECT_EQ (r.deviceModelIndex, 2);

    const auto entry = InstrumentFrames::versionEntry (1, 1204);
    const auto e = parseDeviceMessage (entry.data(), (int) entry.size(), image);
    EXPECT_TRUE (e.is (CommandCode::VersionEntry));
    EXPECT_EQ (e.versionEntryIndex, 1);
    EXPECT_EQ (e.versionEntryValue, 1204);
}

namespace
{
/** The simulated instrument's frames, and bytes played into its port as a system MIDI input
    reassembles them, reach the real parser through the virtual ports. */
class FromTheInstrument : public ::testing::Test
{
protected:
    FromTheInstrument()
    {
        SelectionIndices selection;
        initialiseDeviceImage (image, selection);
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE (link.open (ports, SimulatedInstrument::inputPortName, SimulatedInstrument::outputPortName));
    }

    // The input's callback writes to the link's list under the link's lock, and by member order
    // both would be destroyed before the input. Closing first releases the input while they still
    // exist.
    ~FromTheInstrument() override { link.close(); }

    /** The instrument sends the frames from its own thread; they are parsed as they arrived. */
    std::vector<ParseResult> receive (const std::vector<FrameBytes>& frames)
    {
        for (const auto& frame : frames)
            instrument.sendFrame (frame);

        // The instrument sends on another thread, so parsing without this wait could take part of
        // the frames and leave the rest for the next call.
        EXPECT_TRUE (instrument.waitUntilIdle());
        return link.parseInto (image);
    }

    // The order of these members matters: the instrument is built from ports, and link opens ports
    // that belong to both. Each is declared after what it uses, and so is destroyed before it.
    VirtualMidiPorts ports;
    SimulatedInstrument instrument { ports };
    DeviceTestLink link;
    DeviceImage image;
};

// The name passes through nameBytes, so it arrives with at most 19 characters and a closing zero.
FrameBytes nameFrame (CommandCode code, int a1, int a2, const juce::String& name)
{
    return frameOf (code, a1, a2, nameBytes (name));
}
} // namespace

// One fixture object serves all the cases, so the image is initialised again for each. Frames
// arrive in the order listed, which lets a case build on its own earlier names.
TEST_F (FromTheInstrument, NamesLandOnTheirOwnIndexWithinTheirCommandsBounds)
{
    using C = CommandCode;

    struct Case
    {
        const char* description;
        // Sets up the state the case starts from; expectedChange is then applied to a copy of that
        // state.
        std::function<void (DeviceImage&)> before;
        std::vector<FrameBytes> frames;
        std::function<void (DeviceImage&)> expectedChange;
    };

    // The names expected in the gap when a model name arrives past the end of a short list.
    const auto builtIn = OrganModelNames;

    const Case cases[] {
        { "an empty reverb list, names for 5 then 7",
          [] (auto&) {},
          { nameFrame (C::ReverbPresetName, 0, 5, "Five"), nameFrame (C::ReverbPresetName, 0, 7, "Seven") },
          [] (auto& i) { i.reverbNames = { "", "", "", "", "", "Five", "", "Seven" }; } },
        { "a name past the end of a filled list, then one for its gap",
          [] (auto& i) {
              i.rotaryAmpNames = { "A", "B" };
          },
          { nameFrame (C::RotaryAmpPresetName, 0, 4, "Four"), nameFrame (C::RotaryAmpPresetName, 0, 2, "Two") },
          [] (auto& i) {
              // Entry 4 first stretches A, B to five entries with two gaps. Entry 2 then fills its
              // gap without moving Four, and entry 3 stays empty.
              i.rotaryAmpNames = { "A", "B", "Two", "", "Four" };
          } },
        { "the last entry of each list on empty lists",
          [] (auto&) {},
          { nameFrame (C::VibratoChorusPresetName, 0, 10, "V"),
            nameFrame (C::RotaryAmpPresetName, 0, 30, "R"),
            nameFrame (C::ReverbPresetName, 0, 20, "H"),
            nameFrame (C::EffectPresetName, 3, 20, "E"),
            nameFrame (C::ContactMapName, 0, 4, "M") },
          [] (auto& i)
          {
              // These are the highest indices accepted: 10, 30, 20, 20 and 4, which make lists of
              // 11, 31, 21, 21 and 5 entries. The next case sends the index after each of them and
              // expects no change.
              i.vibratoChorusNames = withNameAt ({}, 10, "V");
              i.rotaryAmpNames = withNameAt ({}, 30, "R");
              i.reverbNames = withNameAt ({}, 20, "H");
              i.effectNames[3] = withNameAt ({}, 20, "E");
              i.contactMapNames = withNameAt ({}, 4, "M");
          } },
        { "names past each command's bounds",
          [] (auto&) {},
          { nameFrame (C::VibratoChorusPresetName, 0, 11, "V"),
            nameFrame (C::RotaryAmpPresetName, 0, 31, "R"),
            nameFrame (C::ReverbPresetName, 0, 21, "H"),
            nameFrame (C::EffectPresetName, 3, 21, "E"),
            nameFrame (C::ContactMapName, 0, 5, "M"),
            nameFrame (C::ModelName, 0, 6, "Six"),
            nameFrame (C::ModelName, 0, 127, "Far") },
          [] (auto&) {} },
        { "model names replace the six models' entries",
          [] (auto&) {},
          { nameFrame (C::ModelName, 0, 5, "Last Wheel"), nameFrame (C::ModelName, 0, 0, "First Wheel") },
          [] (auto& i)
          {
              // Entries 0 to 5 are there from initialisation, so both names replace one. Addresses
              // 6 and 127 in the case above lie past the six models.
              i.organModelNames.set (5, "Last Wheel");
              i.organModelNames.set (0, "First Wheel");
          } },
        { "a short model list is padded with the built-in names",
          [] (auto& i) { i.organModelNames = { "Mine" }; },
          { nameFrame (C::ModelName, 0, 3, "Three") },
          [&] (auto& i) {
              // Unlike in the other lists, the gap is not left empty: a name for entry 3 fills
              // entries 1 and 2 from the built-in names. The list stops at four entries and is not
              // padded to six.
              i.organModelNames = juce::StringArray { "Mine", builtIn[1], builtIn[2], "Three" };
          } },
        { "a second dump in the order 0, 1, 2 replaces and adds nothing",
          [] (auto& i) {
              i.reverbNames = { "One", "Two", "Three" };
          },
          { nameFrame (C::ReverbPresetName, 0, 0, "A"),
            nameFrame (C::ReverbPresetName, 0, 1, "B"),
            nameFrame (C::ReverbPresetName, 0, 2, "C") },
          [] (auto& i) {
              // Each index is below the list's length, so three entries remain; appending instead
              // would give six.
              i.reverbNames = { "A", "B", "C" };
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        SelectionIndices selection;
        initialiseDeviceImage (image, selection);
        c.before (image);
        auto expected = image;
        c.expectedChange (expected);

        receive (c.frames);

        // The lists are compared one by one first, because a mismatch then prints the names. The
        // last check covers the rest of the image but can say no more than true or false.
        EXPECT_EQ (image.vibratoChorusNames, expected.vibratoChorusNames);
        EXPECT_EQ (image.rotaryAmpNames, expected.rotaryAmpNames);
        EXPECT_EQ (image.reverbNames, expected.reverbNames);
        EXPECT_EQ (image.effectNames, expected.effectNames);
        EXPECT_EQ (image.contactMapNames, expected.contactMapNames);
        EXPECT_EQ (image.organModelNames, expected.organModelNames);
        EXPECT_TRUE (image == expected);
    }
}

// Sends payloads without a zero to six name commands and expects the first 19 letters, A to S,
// whether the payload has 60, 20 or 1017 bytes.
TEST_F (FromTheInstrument, AReceivedNameKeepsTheNineteenCharactersOfANameField)
{
    using C = CommandCode;

    struct Case
    {
        CommandCode code;
        int a1, a2;
        juce::StringArray DeviceImage::*list; // nullptr: the effect list of category a1
    };

    const Case cases[] {
        { C::ContactMapName, 0, 0, &DeviceImage::contactMapNames },
        { C::ModelName, 0, 2, &DeviceImage::organModelNames },
        { C::ReverbPresetName, 0, 0, &DeviceImage::reverbNames },
        { C::VibratoChorusPresetName, 0, 0, &DeviceImage::vibratoChorusNames },
        { C::RotaryAmpPresetName, 0, 0, &DeviceImage::rotaryAmpNames },
        { C::EffectPresetName, 4, 0, nullptr },
    };

    // The last length is 1017: the 1024 bytes a message may have, less the 7 around its payload.
    const std::pair<const char*, int> lengths[] {
        { "a 60-character name", 60 },
        { "a full field without a zero", NameField::size },
        { "the longest payload a message holds", SysexFrame::maximumSize - SysexFrame::minimumSize },
    };

    const juce::String alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    for (const auto& c : cases)
    {
        for (auto [description, length] : lengths)
        {
            SCOPED_TRACE (juce::String (description) + ", command " + juce::String ((int) c.code));
            // Filled by hand, because NameField::encode would already cut the name at 19
            // characters and leave the parser nothing to cut.
            std::vector<uint8_t> payload ((size_t) length);
            for (int n = 0; n < length; ++n)
                payload[(size_t) n] = (uint8_t) alphabet[n % alphabet.length()];

            const auto results = receive ({ frameOf (c.code, c.a1, c.a2, payload) });
            // Stops the test if the frame did not arrive, since results[0] is read next.
            ASSERT_EQ (results.size(), 1u);
            EXPECT_TRUE (results[0].isAccepted());

            // Effect names sit in one list per category, which a pointer to a DeviceImage member
            // cannot reach, hence the second branch.
            auto& names = c.list != nullptr ? image.*(c.list) : image.effectNames[(size_t) c.a1];
            EXPECT_EQ (names[c.a2], "ABCDEFGHIJKLMNOPQRS");
        }

        // A name that ends before the 19th character keeps its own length.
        receive ({ nameFrame (c.code, c.a1, c.a2, "Short") });
        // The entry held 19 letters from the loop above, so this also shows that no old letters
        // stay behind a shorter name.
        auto& names = c.list != nullptr ? image.*(c.list) : image.effectNames[(size_t) c.a1];
        EXPECT_EQ (names[c.a2], "Short");
    }
}

namespace
{
/** What a system MIDI input hands on after the framework's reassembly: the messages it makes
    of the bytes, delivered to the instrument's virtual port from a thread of their own. */
struct ReassembledInput
{
    VirtualMidiPorts& ports;
    std::vector<FrameBytes> delivered;

    // The concatenator calls this on midiThread for each message it makes. The bytes are copied
    // for the test to inspect, then the message goes to the port, where the link's callback stores
    // it.
    void handleIncomingMidiMessage (void*, const juce::MidiMessage& message)
    {
        delivered.emplace_back (message.getRawData(), message.getRawData() + message.getRawDataSize());
        ports.deliverToInput (SimulatedInstrument::inputPortName, message);
    }

    // The concatenator needs this method to exist. Unfinished pieces end here and reach neither
    // delivered nor the port.
    void handlePartialSysexMessage (void*, const juce::uint8*, int, double) {}

    void play (const FrameBytes& bytes)
    {
        std::thread midiThread (
            [&]
            {
                // Made anew for each play, so an unfinished SysEx from one call cannot join on to
                // the bytes of the next.
                juce::MidiDataConcatenator reassembly (2048);
                reassembly.pushMidiData (bytes.data(), (int) bytes.size(), 0.0, (void*) nullptr, *this);
            });
        // After the join, delivered is complete and can be read without a lock.
        midiThread.join();
    }
};
} // namespace

// A second F0 arrives before the first message has ended, and the note-on 90 3C 40 then breaks off
// the second one. Neither may change the image.
TEST_F (FromTheInstrument, AnInterruptedSysExIsDroppedAsAFragment)
{
    const auto before = image;
    const auto interrupted = hexFrame ("F0 01 F0 55 7D 1E 39 00 02 41 42 43 90 3C 40");
    // Command 39 is ModelName, 02 the entry and 41 42 43 the letters ABC. The first start and the
    // byte 55 after the second F0 are not in what the reassembly is expected to deliver, nor is
    // there an F7.
    const auto cutOff = hexFrame ("F0 7D 1E 39 00 02 41 42 43");

    ReassembledInput input { ports };
    input.play (interrupted);

    // The reassembly makes a whole-looking ModelName of the second start, cut off by the note.
    ASSERT_FALSE (input.delivered.empty());
    EXPECT_EQ (input.delivered.front(), cutOff);

    // parseInto empties the link's list, so the later call sees just what the second play
    // delivers.
    for (const auto& result : link.parseInto (image))
        EXPECT_FALSE (result.isAccepted());

    // Checked apart from the whole image to point at the likeliest failure, ABC landing in entry
    // 2.
    EXPECT_EQ (image.organModelNames[2], before.organModelNames[2]);
    EXPECT_TRUE (image == before);

    // Whatever a port passes on, the parser takes no message without its closing 0xF7.
    EXPECT_EQ (parseDeviceMessage (cutOff.data(), (int) cutOff.size(), image).outcome, ParseResult::Outcome::fragment);
    EXPECT_TRUE (image == before);

    // The same name, ended properly, arrives.
    input.play (hexFrame ("F0 7D 1E 39 00 02 41 42 43 00 F7"));
    const auto results = link.parseInto (image);
    ASSERT_EQ (results.size(), 1u);
    EXPECT_TRUE (results[0].is (CommandCode::ModelName));
    EXPECT_EQ (image.organModelNames[2], "ABC");
}

TEST (DeviceParser, MessageLengthLimits)
{
    auto image = makeBaseImage();

    // 1023 bytes after the 0xF0 are accepted; 1024 are not.
    const auto longest =
        frameOf (CommandCode::GlobalDump, 0, 0, counting (SysexFrame::maximumSize - SysexFrame::minimumSize));
    // That is 7 bytes of frame and 1017 of payload.
    ASSERT_EQ (longest.size(), 1024u);
    EXPECT_TRUE (parseDeviceMessage (longest.data(), (int) longest.size(), image).isAccepted());
    // The globals take the first 136 payload bytes; the other 881 are ignored and do not cause a
    // rejection.
    EXPECT_EQ (image.globalSettings, bytesRecord<GlobalSettings> (1));

    auto before = image;
    // Counting from 9 instead of 1 means that, if this 1025-byte frame were taken, the globals
    // would change and the comparison would show it.
    const auto tooLong =
        frameOf (CommandCode::GlobalDump, 0, 0, counting (SysexFrame::maximumSize - SysexFrame::minimumSize + 1, 9));
    EXPECT_EQ (parseDeviceMessage (tooLong.data(), (int) tooLong.size(), image).outcome, ParseResult::Outcome::tooLong);
    EXPECT_TRUE (image == before);

    // One byte short of the record is dropped whole.
    const auto shortRecord = frameOf (CommandCode::ReverbPresetData, 0, 0, counting (8));
    EXPECT_EQ (parseDeviceMessage (shortRecord.data(), (int) shortRecord.size(), image).outcome,
               ParseResult::Outcome::tooShort);
    EXPECT_TRUE (image == before);

    // A null pointer with length 0 gets an ordinary rejection.
    EXPECT_EQ (parseDeviceMessage (nullptr, 0, image).outcome, ParseResult::Outcome::notSystemExclusive);
}

TEST (DeviceParser, EveryKindOfJunkIsDroppedWithTheImageUnchanged)
{
    using O = ParseResult::Outcome;

    const std::pair<JunkKind, std::vector<O>> kinds[] {
        { JunkKind::otherMaker, { O::foreignHeader } },      { JunkKind::otherFamily, { O::foreignHeader } },
        { JunkKind::unknownCommand, { O::unknownCommand } }, { JunkKind::addressOutOfBounds, { O::outOfBounds } },
        { JunkKind::shortFrame, { O::tooShort } },           { JunkKind::overlongFrame, { O::tooLong } },
        { JunkKind::nonSysex, { O::notSystemExclusive } },
    };

    for (auto& [kind, outcomes] : kinds)
    {
        auto image = makeBaseImage();
        const auto before = image;
        const auto frames = InstrumentFrames::junk (kind);
        // Without frames the loop below would check nothing and the kind would pass.
        ASSERT_FALSE (frames.empty());

        for (auto& frame : frames)
        {
            const auto result = parseDeviceMessage (frame.data(), (int) frame.size(), image);
            EXPECT_FALSE (result.isAccepted()) << juce::String::toHexString (frame.data(), (int) frame.size());
            // The reason is checked as well as the rejection, so a frame turned away by the wrong
            // test still fails here. The message shows at most 16 bytes, which keeps overlong
            // frames readable.
            EXPECT_EQ (result.outcome, outcomes.front())
                << juce::String::toHexString (frame.data(), juce::jmin (16, (int) frame.size()));
            // A rejected message changed nothing, so it must not report a change.
            EXPECT_FALSE (result.kind.has_value());
        }

        // Compared once after the frames of a kind, so a change left by one of them shows here.
        EXPECT_TRUE (image == before) << (int) kind;
    }
}

TEST (DeviceParser, SpecificRejections)
{
    auto image = makeBaseImage();
    const auto before = image;

    const FrameBytes rejected[] {
        hexFrame ("F0 7C 1E 0A 00 05 00 11 F7"),    // other maker
        hexFrame ("F0 7D 1F 0A 00 05 00 11 F7"),    // other family
        hexFrame ("F0 7D 1E 0A 00 88 00 11 F7"),    // GlobalValue 136
        hexFrame ("F0 7D 1E 00 00 01 F7"),          // Acknowledge of another command
        hexFrame ("F0 7D 1E 27 06 00 41 42 00 F7"), // EffectPresetName of category 6
        hexFrame ("F0 7D 1E 34 00 06"),             // cut-off ModelSettingsData
    };

    for (auto& frame : rejected)
        EXPECT_FALSE (parseDeviceMessage (frame.data(), (int) frame.size(), image).isAccepted());

    EXPECT_TRUE (image == before);

    // Bytes beyond the end of one message are never read by the next.
    const auto full = frameOf (CommandCode::GlobalValue, 0, 7, { 0, 0x33 });
    // Same command and address as full, but with one payload byte where two are needed, so the F7
    // stands where the value belongs.
    const auto cut = hexFrame ("F0 7D 1E 0A 00 07 00 F7");
    EXPECT_TRUE (parseDeviceMessage (full.data(), (int) full.size(), image).isAccepted());
    EXPECT_FALSE (parseDeviceMessage (cut.data(), (int) cut.size(), image).isAccepted());
    // Still the value from full: neither the 00 nor the F7 of the cut message was stored.
    EXPECT_EQ (image.globalSettings[7], 0x33);
}
