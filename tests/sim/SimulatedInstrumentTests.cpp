/*
 * Connects an editor-side link to a simulated instrument over virtual MIDI ports and compares what
 * the two sides hold afterwards. Commands sent through link.sender change the instrument's memory,
 * while frames coming back are parsed into image, the editor's copy. A test connects first, then
 * causes traffic, then waits through settle or waitUntilIdle before it looks at either side,
 * because the instrument answers from a thread of its own. Equality of image and getMemory is the
 * main proof that nothing was lost or misplaced.
 */
#include <gtest/gtest.h>

#include "device/DeviceTestLink.h"
#include "sim/SimulatedInstrument.h"
#include "state/EffectAmountRate.h"

namespace
{
// The order of the members matters: they are destroyed in reverse, so ports outlives both the link
// and the instrument that were given it.
struct SimulatedInstrumentTest : public ::testing::Test
{
    // The instrument is created first, because the link finds its ports by name and they exist
    // only while the instrument does. The helper has to return void, since ASSERT_TRUE returns
    // without a value.
    void connect (SimulatedInstrument::Options options = {})
    {
        sim = std::make_unique<SimulatedInstrument> (ports, options);
        ASSERT_TRUE (link.open (ports, SimulatedInstrument::inputPortName, SimulatedInstrument::outputPortName));
    }

    // Gives the image the editor's defaults before each test, so that a later comparison starts
    // from known contents. The call also fills a selection, which these tests do not use.
    void SetUp() override
    {
        SelectionIndices selection;
        initialiseDeviceImage (image, selection);
    }

    // Closes the link while the instrument and the ports still exist. A test may have closed it
    // already, as the port test does, so close has to accept a second call.
    void TearDown() override { link.close(); }

    // Waits for the instrument to finish, then parses the frames received since the last call into
    // image and returns their results in order of arrival. Parsing before the wait could miss
    // frames still on their way. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::vector<ParseResult> settle()
    {
        EXPECT_TRUE (sim->waitUntilIdle());
        return link.parseInto (image);
    }

    // Requests a complete dump and returns the results of all its frames, the closing
    // acknowledgement included when the instrument sends one.
    std::vector<ParseResult> dump()
    {
        link.sender.sendDumpRequest();
        return settle();
    }

    VirtualMidiPorts ports;
    std::unique_ptr<SimulatedInstrument> sim;
    DeviceTestLink link;
    DeviceImage image;
};

// Counts the SysEx frames that carry the code, in either direction. The command is byte 3, so F0
// 7D 1E 02 ... counts for code 02. The size is tested first, which keeps the read of byte 3 inside
// short frames.
int countCode (const std::vector<SimulatedInstrument::RecordedFrame>& frames, CommandCode code)
{
    return (int) std::count_if (frames.begin(),
                                frames.end(),
                                [code] (auto& f)
                                { return f.bytes.size() > 3 && f.bytes[0] == 0xF0 && f.bytes[3] == (uint8_t) code; });
}
} // namespace

TEST_F (SimulatedInstrumentTest, RegistersPortsTheEditorFindsAndRemovesThem)
{
    connect();

    // Index 0 is the instrument's port in both lists, as nothing else has registered with this
    // test's ports.
    for (auto name : { ports.getInputNames()[0], ports.getOutputNames()[0] })
        EXPECT_TRUE (name.contains ("Orvalis") && name.contains ("Ember") && name.contains ("2")) << name;

    // The link lets go of the ports before the instrument is destroyed. The empty lists afterwards
    // show that the ports last no longer than the instrument itself.
    link.close();
    sim.reset();
    EXPECT_TRUE (ports.getInputNames().isEmpty());
    EXPECT_TRUE (ports.getOutputNames().isEmpty());
}

TEST_F (SimulatedInstrumentTest, AnswersVersionRequestsFromItsOwnThread)
{
    connect();
    link.sender.sendVersionRequest();
    const auto results = settle();

    ASSERT_EQ (results.size(), 1u);
    EXPECT_TRUE (results[0].is (CommandCode::VersionReply));
    // The parser joins the two version numbers as major * 100 + minor: the default 1 and 5 give
    // 105, and the 2 and 60 set below give 260.
    EXPECT_EQ (results[0].firmwareVersion, 105);
    EXPECT_EQ (results[0].compatibilityLevel, 2);
    EXPECT_EQ (results[0].deviceModelIndex, 0);

    // The thread id tells whether the reply came by way of the instrument's thread or straight out
    // of the send call on this one.
    for (auto id : link.callbackThreadIds())
        EXPECT_NE (id, std::this_thread::get_id());

    // Options can be replaced while the instrument is connected, and the next reply must already
    // use them. Fields not set here go back to their defaults, because this is a new object.
    SimulatedInstrument::Options options;
    options.firmwareMajor = 2;
    options.firmwareMinor = 60;
    options.compatibilityLevel = 3;
    options.deviceModel = 2;
    sim->setOptions (options);

    link.sender.sendVersionRequest();
    const auto second = settle();
    ASSERT_EQ (second.size(), 1u);
    EXPECT_EQ (second[0].firmwareVersion, 260);
    EXPECT_EQ (second[0].compatibilityLevel, 3);
    EXPECT_EQ (second[0].deviceModelIndex, 2);
}

TEST_F (SimulatedInstrumentTest, CompleteDumpMakesTheImageEqualToTheInstrumentsMemory)
{
    connect();
    // Keeps the editor's defaults, which the dump is about to overwrite, for the checks on variety
    // further down.
    const auto initial = image;
    const auto results = dump();

    ASSERT_FALSE (results.empty());
    // The acknowledgement has to come last, since it is what marks the dump as complete.
    EXPECT_TRUE (results.back().is (CommandCode::Acknowledge));
    EXPECT_EQ (results.back().kind, MessageKind::DumpComplete);

    for (auto& r : results)
        EXPECT_TRUE (r.isAccepted());

    const auto memory = sim->getMemory();
    EXPECT_TRUE (image == memory);

    // The version table is compared separately, gathered from the entry frames by their index. It
    // starts zeroed, so an entry that never arrives stays 0 and shows up against any other value.
    VersionTable versions {};
    for (auto& r : results)
        if (r.is (CommandCode::VersionEntry))
            versions[(size_t) r.versionEntryIndex] = r.versionEntryValue;

    EXPECT_EQ (versions, sim->getVersionTable());

    const auto recording = sim->getRecording();
    // Each of these record types has two commands, and the dump has to use both of them, so that
    // the parser is tried on both forms.
    for (auto code : { CommandCode::VibratoChorusPresetData2,
                       CommandCode::EffectPresetData2,
                       CommandCode::RotaryAmpPresetData2,
                       CommandCode::VibratoChorusPresetData,
                       CommandCode::EffectPresetData,
                       CommandCode::RotaryAmpPresetData })
        EXPECT_GT (countCode (recording, code), 0) << (int) code;

    // The memory is varied: names for every slot, records unlike the editor's defaults and
    // unlike each other, selections away from slot 0, a reordered custom contact map.
    EXPECT_EQ (memory.vibratoChorusNames.size(), 10);
    EXPECT_EQ (memory.rotaryAmpNames.size(), 30);
    EXPECT_EQ (memory.reverbNames.size(), 20);
    for (auto& names : memory.effectNames)
        EXPECT_EQ (names.size(), 20);
    EXPECT_EQ (memory.contactMapNames.size(), 5);
    EXPECT_EQ (memory.organModelNames.size(), 6);
    EXPECT_NE (memory.organModelNames, initial.organModelNames);

    // True when no record equals the default in its own slot or any other record. The inner loop
    // starts at i + 1 because earlier pairs have been compared already. Two equal records would
    // hide a dump that put one in the other's place, and a record equal to its default would hide
    // one that never arrived. The defaults need at least as many entries as the records.
    const auto allDiffer = [] (const auto& records, const auto& defaults)
    {
        for (size_t i = 0; i < records.size(); ++i)
        {
            if (records[i] == defaults[i])
                return false;

            for (size_t j = i + 1; j < records.size(); ++j)
                if (records[i] == records[j])
                    return false;
        }

        return true;
    };

    EXPECT_TRUE (allDiffer (memory.modelSettings, initial.modelSettings));
    EXPECT_TRUE (allDiffer (memory.vibratoChorusPresets, initial.vibratoChorusPresets));
    EXPECT_TRUE (allDiffer (memory.rotaryAmpPresets, initial.rotaryAmpPresets));
    EXPECT_TRUE (allDiffer (memory.reverbPresets, initial.reverbPresets));
    for (size_t c = 0; c < 6; ++c)
        EXPECT_TRUE (allDiffer (memory.effectPresets[c], initial.effectPresets[c]));
    // Map 0 must differ from its default and from map 1, for the same reason as the records above.
    EXPECT_NE (memory.contactMaps[0], initial.contactMaps[0]);
    EXPECT_NE (memory.contactMaps[0], memory.contactMaps[1]);

    for (int index : { 21, 33, 34, 38, 41, 46 })
        EXPECT_NE (memory.globalSettings[index], 0) << index;

    // A second dump replaces everything and duplicates no name.
    image.reverbPresets[3][0] = 99;
    // The 99 was written into the editor's copy only, so the dump has to overwrite it. Names take
    // part in the comparison, so a list that had grown by repeated names would fail it too.
    dump();
    EXPECT_TRUE (image == sim->getMemory());
}

TEST_F (SimulatedInstrumentTest, EveryKindOfJunkIsDroppedWithTheImageUnchanged)
{
    connect();
    // Fills the image with the instrument's varied data first, so that junk which reset or altered
    // a part of it would be noticed.
    dump();

    // A kind added to JunkKind is tested only once it is listed here as well.
    for (auto kind : { JunkKind::otherMaker,
                       JunkKind::otherFamily,
                       JunkKind::unknownCommand,
                       JunkKind::addressOutOfBounds,
                       JunkKind::shortFrame,
                       JunkKind::overlongFrame,
                       JunkKind::nonSysex })
    {
        const auto before = image;
        sim->sendJunk (kind);
        const auto results = settle();

        // A dropped frame still yields a result, one for each frame sent, so a rejection can be
        // told from a frame that never arrived.
        EXPECT_EQ (results.size(), InstrumentFrames::junk (kind).size());
        for (auto& r : results)
            EXPECT_FALSE (r.isAccepted()) << (int) kind;

        EXPECT_TRUE (image == before) << (int) kind;
    }
}

TEST_F (SimulatedInstrumentTest, PlayerChangesArriveAsTheirCommands)
{
    connect();
    dump();

    sim->playerChangeGlobal (21, 4);
    auto results = settle();
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0].kind, MessageKind::GlobalChanged);
    // For a global change, value holds the index of the setting, not its new content; the content,
    // 4, is read from the image.
    EXPECT_EQ (results[0].value, 21);
    EXPECT_EQ (image.globalSettings[21], 4);

    sim->playerChangeEffectGlobals ({ 1, 5, 7, 90, 30, 2 });
    results = settle();
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0].kind, MessageKind::EffectGlobalsChanged);

    sim->playerChangeContactMapSelection (3);
    results = settle();
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0].kind, MessageKind::ExtendedSettingChanged);
    // The selection travels as extended setting 15 and is kept at index 69, an offset of 54. The
    // ExtendedSettingValue step in the next test relies on the same pair.
    EXPECT_EQ (results[0].value, 15);
    EXPECT_EQ (image.extendedSettings[69], 3);

    // Changing the memory this way sends nothing by itself. The editor learns of each change from
    // the matching playerSendRecord below, so leaving one out would make the final comparison
    // fail.
    sim->editMemory (
        [] (DeviceImage& m)
        {
            m.modelSettings[4].setValue (0, 7.5f);
            m.vibratoChorusPresets[2].setValue (3, -2.0f);
            m.rotaryAmpPresets[29][40] = 12;
            m.reverbPresets[19][8] = 13;
            m.effectPresets[5][19][15] = 14;
            m.contactMaps[1].keys[60][0] = 3;
        });

    using R = SimulatedInstrument::RecordKind;
    // The second argument is the category for an effect and the map for a contact key, and 0 for
    // the other kinds; the third picks the record or key.
    sim->playerSendRecord (R::modelSettings, 0, 4);
    sim->playerSendRecord (R::vibratoChorus, 0, 2, true);
    sim->playerSendRecord (R::rotaryAmp, 0, 29);
    sim->playerSendRecord (R::reverb, 0, 19);
    sim->playerSendRecord (R::effect, 5, 19, true);
    sim->playerSendRecord (R::contactKey, 1, 60);
    sim->playerSendRecord (R::reverb, 0, 20); // outside memory: nothing sent
    results = settle();

    // Seven calls give six frames: reverb slots run from 0 to 19, so the request for slot 20 sends
    // nothing.
    ASSERT_EQ (results.size(), 6u);
    // A contact key is applied to the image but reported without a kind, hence the nullopt. The
    // order is that of the calls above.
    const std::optional<MessageKind> kinds[] { MessageKind::ModelSettingsChanged, MessageKind::VibratoChorusChanged,
                                               MessageKind::RotaryAmpChanged,     MessageKind::ReverbChanged,
                                               MessageKind::EffectPresetChanged,  std::nullopt };
    for (size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ (results[i].kind, kinds[i]) << i;

    EXPECT_TRUE (image == sim->getMemory());
}

TEST_F (SimulatedInstrumentTest, AppliesTheEditorsCommandsToItsMemory)
{
    connect();

    // Quarters are exact in a float, so the values survive the trip unchanged and can be compared
    // for equality. Each position has its own value, which exposes a swap.
    VibratoChorusPreset vc;
    for (int i = 0; i < VibratoChorusPreset::size; ++i)
        vc.setValue (i, (float) i / 4.0f);

    ContactKey key;
    for (int i = 0; i < 9; ++i)
        key[i] = (uint8_t) i;

    // As long as the longest write below, the 41 bytes of a rotary amp preset. Byte i is 10 + i,
    // so a byte landing in the wrong position is seen.
    const uint8_t data[41] { 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                             31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50 };

    auto& s = link.sender;
    using C = CommandCode;

    // One command and its effect: send gives it to the instrument, expected makes the same change
    // to a model of the memory, and name identifies the step when a check fails.
    struct Step
    {
        const char* name;
        std::function<void()> send;
        std::function<void (InstrumentMemory&)> expected;
    };

    // Overwrites only the first length bytes and keeps the rest, as a write shorter than the
    // record must. A length of 9 copies 10 to 18.
    const auto copyLeading = [&data] (auto& record, int length)
    { std::copy (data, data + length, record.bytes.begin()); };

    // The steps run in this order on one memory, and each builds on those before it. The stores
    // come after the edits of their kind, so that there is something new to store. The steps
    // marked out of range have an empty expected, meaning that the memory must stay exactly as it
    // was.
    const Step steps[] {
        { "GlobalValue",
          [&] { s.sendByteCommand (C::GlobalValue, 0, 46, 0, 7); },
          [] (auto& m) { m.working.globalSettings[46] = 7; } },
        { "GlobalValue out of range", [&] { s.sendByteCommand (C::GlobalValue, 0, 136, 0, 7); }, [] (auto&) {} },
        { "ExtendedSettingValue",
          [&] { s.sendByteCommand (C::ExtendedSettingValue, 0, 15, 0, 3); },
          [] (auto& m) { m.working.extendedSettings[69] = 3; } },
        { "ReverbPresetValue",
          [&] { s.sendByteCommand (C::ReverbPresetValue, 1, 4, 0, 99); },
          [] (auto& m) { m.working.reverbPresets[1][4] = 99; } },
        { "ReverbPresetValue out of range",
          [&] { s.sendByteCommand (C::ReverbPresetValue, 20, 4, 0, 99); },
          [] (auto&) {} },
        { "ReverbPresetWrite",
          [&] { s.sendDataCommand (C::ReverbPresetWrite, 0, 0, data, 9); },
          [&] (auto& m) { copyLeading (m.working.reverbPresets[0], 9); } },
        { "ReverbPresetSetName",
          [&] { s.sendNameCommand (C::ReverbPresetSetName, 0, 1, "My Hall"); },
          [] (auto& m) { m.working.reverbNames.set (1, "My Hall"); } },
        { "ReverbPresetStore",
          [&] { s.sendByteCommand (C::ReverbPresetStore, 0, 1, 0, 0); },
          [] (auto& m)
          {
              // A store copies the one addressed preset, but all names of its kind.
              m.stored.reverbPresets[1] = m.working.reverbPresets[1];
              m.stored.reverbNames = m.working.reverbNames;
          } },
        { "VibratoChorusPresetValue",
          [&] { s.sendFloatCommand (C::VibratoChorusPresetValue, 1, 22, 0.5f); },
          [] (auto& m) { m.working.vibratoChorusPresets[1].setValue (22, 0.5f); } },
        { "VibratoChorusPresetWrite",
          [&] { s.sendVibratoChorusPreset (0, vc); },
          [&] (auto& m) { m.working.vibratoChorusPresets[0] = vc; } },
        { "VibratoChorusPresetSetName",
          [&] { s.sendNameCommand (C::VibratoChorusPresetSetName, 0, 0, "Mine"); },
          [] (auto& m) { m.working.vibratoChorusNames.set (0, "Mine"); } },
        { "VibratoChorusPresetStore",
          [&] { s.sendByteCommand (C::VibratoChorusPresetStore, 0, 0, 0, 0); },
          [] (auto& m)
          {
              m.stored.vibratoChorusPresets[0] = m.working.vibratoChorusPresets[0];
              m.stored.vibratoChorusNames = m.working.vibratoChorusNames;
          } },
        { "EffectPresetValue",
          [&] { s.sendByteCommand (C::EffectPresetValue, 2, 1, 11, 100); },
          [] (auto& m) { m.working.effectPresets[2][1][11] = 100; } },
        { "EffectPresetWrite",
          [&] { s.sendDataCommand (C::EffectPresetWrite, 5, 0, data, 7); },
          [&] (auto& m) { copyLeading (m.working.effectPresets[5][0], 7); } },
        { "EffectPresetSetName",
          [&] { s.sendNameCommand (C::EffectPresetSetName, 3, 0, "Wah Mine"); },
          [] (auto& m) { m.working.effectNames[3].set (0, "Wah Mine"); } },
        { "EffectPresetStore",
          [&] { s.sendByteCommand (C::EffectPresetStore, 3, 0, 0, 0); },
          [] (auto& m)
          {
              // For effects, the names stored are those of the preset's own category; the other
              // categories keep theirs.
              m.stored.effectPresets[3][0] = m.working.effectPresets[3][0];
              m.stored.effectNames[3] = m.working.effectNames[3];
          } },
        { "RotaryAmpPresetValue",
          [&] { s.sendByteCommand (C::RotaryAmpPresetValue, 1, 40, 0, 1); },
          [] (auto& m) { m.working.rotaryAmpPresets[1][40] = 1; } },
        { "RotaryAmpPresetWrite",
          [&] { s.sendDataCommand (C::RotaryAmpPresetWrite, 0, 0, data, 41); },
          [&] (auto& m) { copyLeading (m.working.rotaryAmpPresets[0], 41); } },
        { "RotaryAmpPresetSetName",
          [&] { s.sendNameCommand (C::RotaryAmpPresetSetName, 0, 0, "Cab Mine"); },
          [] (auto& m) { m.working.rotaryAmpNames.set (0, "Cab Mine"); } },
        { "RotaryAmpPresetStore",
          [&] { s.sendByteCommand (C::RotaryAmpPresetStore, 0, 0, 0, 0); },
          [] (auto& m)
          {
              m.stored.rotaryAmpPresets[0] = m.working.rotaryAmpPresets[0];
              m.stored.rotaryAmpNames = m.working.rotaryAmpNames;
          } },
        { "ModelSettingsValue",
          [&] { s.sendFloatCommand (C::ModelSettingsValue, 2, 5, 2500.0f); },
          [] (auto& m) { m.working.modelSettings[2].setValue (5, 2500.0f); } },
        { "ModelSettingsStore",
          [&] { s.sendByteCommand (C::ModelSettingsStore, 0, 2, 0, 0); },
          [] (auto& m) { m.stored.modelSettings[2] = m.working.modelSettings[2]; } },
        { "ContactMapKeyWrite",
          [&] { s.sendContactKey (0, 10, key); },
          [&] (auto& m) { m.working.contactMaps[0].keys[10] = key; } },
        { "ContactMapSetName",
          [&] { s.sendNameCommand (C::ContactMapSetName, 0, 0, "Mine"); },
          [] (auto& m) { m.working.contactMapNames.set (0, "Mine"); } },
        { "ContactMapStore",
          [&] { s.sendByteCommand (C::ContactMapStore, 0, 0, 0, 0); },
          [] (auto& m)
          {
              // Unlike the preset stores, this one copies every map, although the command
              // addresses map 0.
              m.stored.contactMaps = m.working.contactMaps;
              m.stored.contactMapNames = m.working.contactMapNames;
          } },
    };

    // The model starts as a copy of the instrument's working memory and stored presets, so the
    // steps need to describe only what changes.
    InstrumentMemory expected { sim->getMemory(), sim->getStoredPresets() };

    // Waiting after each step ties a mismatch to one command. The model carries over from step to
    // step, so one wrong result can fail later steps too; look at the first name reported.
    for (auto& step : steps)
    {
        step.send();
        ASSERT_TRUE (sim->waitUntilIdle());
        step.expected (expected);
        EXPECT_TRUE (sim->getMemory() == expected.working) << step.name;
        EXPECT_TRUE (sim->getStoredPresets() == expected.stored) << step.name;
    }

    // Nothing has been taken from the link since it was opened, so this covers all the steps.
    EXPECT_TRUE (link.take().empty()); // edits are never answered
}

TEST_F (SimulatedInstrumentTest, APowerCycleForgetsWhatWasNotStored)
{
    connect();
    auto& s = link.sender;
    using C = CommandCode;
    const auto before = sim->getMemory();

    // Two reverb presets and a global edited; only the first preset stored.
    s.sendByteCommand (C::ReverbPresetValue, 0, 1, 0, 99);
    // Preset 1 is edited but never stored itself, so its 98 has to be gone after the power cycle.
    s.sendByteCommand (C::ReverbPresetValue, 1, 1, 0, 98);
    s.sendNameCommand (C::ReverbPresetSetName, 0, 1, "Unstored");
    s.sendByteCommand (C::ReverbPresetStore, 0, 0, 0, 0);
    // Comes after the store, so the 97 in byte 2 must be lost while the 99 in byte 1 of the same
    // preset is kept.
    s.sendByteCommand (C::ReverbPresetValue, 0, 2, 0, 97);
    s.sendByteCommand (C::GlobalValue, 0, 38, 0, 1);
    ASSERT_TRUE (sim->waitUntilIdle());

    sim->powerCycle();
    const auto after = sim->getMemory();
    EXPECT_EQ (after.reverbPresets[0][1], 99);
    EXPECT_EQ (after.reverbPresets[0][2], before.reverbPresets[0][2]);
    EXPECT_EQ (after.reverbPresets[1], before.reverbPresets[1]);
    EXPECT_EQ (after.reverbNames, sim->getStoredPresets().reverbNames);
    EXPECT_EQ (after.reverbNames[1], "Unstored"); // the store took every name of its kind
    EXPECT_EQ (after.globalSettings[38], 1);      // settings are no presets

    // The effect's AMOUNT turned on the instrument is lost with its preset's unstored byte: the
    // preset loads again as stored, and the setting is its byte.
    const auto current = after.globalSettings[34];
    const auto category = after.globalSettings[33];
    const auto stored = sim->getStoredPresets().effectPresets[category][current];
    auto settings = std::array<uint8_t, WireSize::effectGlobals> {};
    std::copy_n (after.globalSettings.bytes.begin() + WireSize::effectGlobalsFirstIndex,
                 settings.size(),
                 settings.begin());
    // Moves the byte by one so that it surely differs from its present value: 0 becomes 1, and 64
    // becomes 63. Going up only from 0 avoids wrapping around to 255.
    settings[3] = (uint8_t) (settings[3] == 0 ? 1 : settings[3] - 1);
    sim->playerChangeEffectGlobals (settings);
    ASSERT_TRUE (sim->waitUntilIdle());
    sim->powerCycle();
    const auto cycled = sim->getMemory();
    EXPECT_EQ (cycled.effectPresets[category][current], stored);
    // The position of the AMOUNT byte varies with the effect, so bytesOf has to look it up: in the
    // presets of the effect choice tests it is byte 7 for category 0 and byte 6 for category 5.
    EXPECT_EQ (cycled.globalSettings[35], stored[EffectAmountRate::bytesOf (category, stored).amount]);
}

TEST_F (SimulatedInstrumentTest, FaultOptions)
{
    SimulatedInstrument::Options options;
    // The limit concerns version requests alone. Of the three sent below two are answered, while
    // the later dump request still gets its data.
    options.silentAfterPings = 2;
    options.sendAcknowledge = false;
    options.replyDelayMs = 30;
    options.dumpBytesPerSecond = 400000;
    connect (options);

    for (int i = 0; i < 3; ++i)
        link.sender.sendVersionRequest();

    EXPECT_EQ (settle().size(), 2u);
    EXPECT_EQ (sim->getVersionRequestsAnswered(), 2);

    // Drops the version traffic, so that the first recorded frame is the dump request from which
    // the delay is measured.
    sim->clearRecording();
    const auto results = dump();
    ASSERT_FALSE (results.empty());
    // Without the acknowledgement the dump simply ends with its last data frame.
    EXPECT_FALSE (results.back().is (CommandCode::Acknowledge));

    // The first frame waits for the reply delay; the rest follow at the byte rate.
    const auto recording = sim->getRecording();
    ASSERT_GT (recording.size(), 2u);
    EXPECT_EQ (recording.front().direction, SimulatedInstrument::Direction::toInstrument);
    EXPECT_GE (recording[1].timeMs - recording.front().timeMs, 30.0);

    // Adds up the frames whose sending lies between the two times compared: the request at index 0
    // is no part of the dump, and the last frame's own bytes follow its time stamp. At 400000
    // bytes a second, 4000 bytes need at least 10 ms; 1 ms is allowed for inexact timing.
    size_t pacedBytes = 0;
    for (size_t i = 1; i + 1 < recording.size(); ++i)
        pacedBytes += recording[i].bytes.size();

    EXPECT_GE (recording.back().timeMs - recording[1].timeMs,
               1000.0 * (double) pacedBytes / options.dumpBytesPerSecond - 1.0);
}

TEST_F (SimulatedInstrumentTest, RecordsEveryFrameWithALogLine)
{
    connect();

    // The listener may run on the instrument's thread, so the lines are guarded both there and
    // where they are read below.
    std::mutex lock;
    juce::StringArray lines;
    sim->setFrameListener (
        [&] (const SimulatedInstrument::RecordedFrame& f)
        {
            const std::lock_guard<std::mutex> guard (lock);
            lines.add (SimulatedInstrument::formatLogLine (f));
        });

    link.sender.sendVersionRequest();
    settle();

    const auto recording = sim->getRecording();
    ASSERT_EQ (recording.size(), 2u);
    EXPECT_EQ (recording[0].direction, SimulatedInstrument::Direction::toInstrument);
    EXPECT_EQ (recording[0].bytes, buildVersionRequestFrame());
    EXPECT_EQ (recording[1].direction, SimulatedInstrument::Direction::fromInstrument);
    // The arguments are compatibility level, major, minor and model, as the bytes 02, 01, 05 and
    // 00 in the second log line show.
    EXPECT_EQ (recording[1].bytes, InstrumentFrames::versionReply (2, 1, 5, 0));
    EXPECT_LE (recording[0].timeMs, recording[1].timeMs);

    const std::lock_guard<std::mutex> guard (lock);
    ASSERT_EQ (lines.size(), 2);
    // The log takes the editor's side: tx is a frame to the instrument, rx one from it. The text
    // before the first space varies from run to run, so only its digits are checked.
    EXPECT_TRUE (lines[0].endsWith (" tx F0 7D 1E 01 00 00 00 01 F7")) << lines[0];
    EXPECT_TRUE (lines[1].endsWith (" rx F0 7D 1E 02 02 00 00 01 05 00 F7")) << lines[1];
    EXPECT_TRUE (lines[0].upToFirstOccurrenceOf (" ", false, false).containsOnly ("0123456789"));
}
