/*
 * Makes the simulated instrument's starting memory and the frames that an editor ought to ignore.
 * createSimulatedMemory draws values around the base tables from a seeded generator, fixes the
 * selections, then has keepWithinControls pull listed bytes into range, and last copies the chosen
 * effect's AMOUNT and RATE into the globals. That order matters, because each step overwrites or
 * reads what an earlier one left. The second half is separate: junkFrames builds frames with
 * filled and withHeader, mostly from tables, so that each kind breaks one particular rule.
 */
#include "sim/InstrumentFrames.h"

#include "sim/EffectChoice.h"
#include "state/OptionLists.h"

// The simulated instrument's factory contents and the junk it can be asked to send.

namespace
{
constexpr std::array<const char*, 6> modelNames { "Ember Classic", "Gospel Wheel", "Jazz Club 65",
                                                  "Chapel Pipe",   "Rock Combo",   "Vintage Trans" };

// presetNames puts two custom names in front, so these eight fill a list of ten. The table is
// indexed without a check and must hold at least the preset count less two.
constexpr std::array<const char*, 8> vibratoChorusFactoryNames { "V1 Light",  "V2 Medium", "V3 Deep",     "C1 Light",
                                                                 "C2 Medium", "C3 Deep",   "Wide Chorus", "Slow Vibe" };

// Each cabinet is paired with each style below: 7 times 4 gives 28 factory names, 30 with the two
// custom ones.
constexpr std::array<const char*, 7> cabinetNames { "Classic Cab", "Small Cab", "Open Horn",  "Deep Drum",
                                                    "Studio Cab",  "Club Cab",  "Bright Horn" };
constexpr std::array<const char*, 4> cabinetStyles { "Clean", "Drive", "Crunch", "Soft" };

constexpr std::array<const char*, 18> reverbFactoryNames {
    "Small Room", "Large Room", "Chapel", "Cathedral", "Plate",        "Spring",    "Hall A",  "Hall B",    "Club",
    "Studio",     "Church",     "Arena",  "Ambience",  "Bright Plate", "Dark Hall", "Chamber", "Long Tail", "Short Slap"
};

// One word per effect category, in category order; the styles that follow are shared by all the
// categories.
constexpr std::array<const char*, 6> effectWords { "Ring", "Drive", "Phaser", "Wah", "Tremolo", "Delay" };
constexpr std::array<const char*, 18> effectStyles { "Light",   "Warm",   "Deep",   "Fast", "Slow",   "Wide",
                                                     "Thin",    "Fat",    "Bright", "Dark", "Soft",   "Hard",
                                                     "Vintage", "Modern", "Subtle", "Wild", "Smooth", "Edgy" };

constexpr std::array<const char*, 5> contactMapNames {
    "Custom", "Even Contacts", "Fast Bass", "Late Top", "Reverse Fold"
};

// The middle value of each model setting, in record order. It must have an entry for every index
// below ModelSettings::size, and a 0 here makes scaled choose a small value instead of a multiple.
constexpr std::array<float, 22> modelBase { 6.0f,  100.0f, 100.0f, 90.0f, 30.0f,   2500.0f, 0.0f, 100.0f,
                                            90.0f, 2.0f,   50.0f,  12.0f, 0.5f,    64.0f,   1.0f, 0.0f,
                                            3.0f,  80.0f,  20.0f,  0.25f, 1000.0f, 4.0f };

// Negative entries keep their sign when scaled: -1 gives values from about -0.6 to -1.4.
constexpr std::array<float, 23> vibratoChorusBase { 6.8666f, 14.0f,   28.0f, 41.0f,   -1.0f, -6.5f,  -3.5f, 0.12f,
                                                    0.8f,    1600.0f, 12.0f, 3000.0f, 0.0f,  500.0f, 0.0f,  1800.0f,
                                                    10.0f,   0.7f,    1.0f,  0.0f,    0.0f,  0.0f,   0.0f };

// The centre for each byte of a rotary/amp record, to which around adds a random offset.
// keepWithinControls later replaces the bytes that stand for list items, so their entries here
// matter only as raw material.
constexpr std::array<uint8_t, 41> rotaryAmpBase { 1,  63, 56, 60, 64, 64, 64, 90, 64, 64, 1, 110, 41, 10,
                                                  41, 60, 50, 60, 50, 64, 64, 64, 64, 0,  0, 0,   0,  64,
                                                  11, 4,  1,  64, 1,  64, 64, 64, 64, 0,  0, 0,   0 };

// Slots 0 and 1 are the player's own presets, so factory index 0 lands in slot 2. The callback is
// asked for indices 0 to count - 3, and with a count of 2 or less it is not called at all.
juce::StringArray presetNames (int count, const std::function<juce::String (int factoryIndex)>& factoryName)
{
    juce::StringArray names { "Custom 1", "Custom 2" };

    for (int i = 0; names.size() < count; ++i)
        names.add (factoryName (i));

    return names;
}

uint8_t around (juce::Random& random, int centre, int spread)
{
    // The end of a juce::Range is exclusive, hence spread + 1. Around 110 with a spread of 24 the
    // draw runs from 86 to 134, and the limit cuts it at 127, the largest MIDI data byte.
    return (uint8_t) juce::jlimit (0, 127, centre + random.nextInt ({ -spread, spread + 1 }));
}

float scaled (juce::Random& random, float base, int index)
{
    // Zero entries get small values of their own so that every record differs.
    if (base == 0.0f)
        return (float) (random.nextInt (9) + index % 3);

    // Gives 60 to 140 percent of the base: 100 becomes something between 60 and 140.
    return base * (0.6f + 0.8f * random.nextFloat());
}

/** A contact order: the default 8..0, rotated, and reversed on some keys. */
ContactKey contactOrder (int map, int key)
{
    ContactKey contacts;

    for (int i = 0; i < ContactKey::size; ++i)
        contacts[i] = (uint8_t) (8 - i);

    // Map 0, key 1 rotates by 2 and gives 6 5 4 3 2 1 0 8 7. Key 0 has rotation 0 in every map and
    // keeps the default order.
    const auto rotation = (key * (map + 2)) % ContactKey::size;
    std::rotate (contacts.bytes.begin(), contacts.bytes.begin() + rotation, contacts.bytes.end());

    // Keys 3, 10, 17 and so on are reversed after the rotation. Map 0, key 3 is first rotated by 6
    // to 2 1 0 8 7 6 5 4 3 and ends as 3 4 5 6 7 8 0 1 2. Both steps only move contacts, so each
    // number still occurs once.
    if (key % 7 == 3)
        std::reverse (contacts.bytes.begin(), contacts.bytes.end());

    return contacts;
}

/** A byte folded into [low, high]: bytes inside stay as they are, the others land inside while
    still differing from record to record. */
uint8_t within (uint8_t byte, int low, int high) { return (uint8_t) (low + (byte - low + 128) % (high - low + 1)); }

/** An item index of a list of `count` items. */
uint8_t itemOf (uint8_t byte, int count) { return within (byte, 0, count - 1); }

// Codes that the instrument stores for its overdrive and pre-amp types, in list order.
constexpr uint8_t overdriveTypeCodes[] { 3, 5, 10, 12, 20 };
// The codes have gaps, so a byte cannot simply be limited to a range. It picks a place in the
// table instead: 13 % 5 is 3, which gives code 12.
constexpr uint8_t preAmpTypeCodes[] { 0, 8, 11, 12, 15 };

/** Brings every byte that the pages show in a list or a bar within that control's range, as a
    player's instrument holds them: every list names an item and every bar stands inside its
    scale. Bytes that no control shows keep their random values. */
void keepWithinControls (DeviceImage& memory)
{
    for (auto& record : memory.rotaryAmpPresets)
    {
        // Byte 0 says rotary (1) or amplifier (0); byte 26 is the speaker list's item, the other way round.
        record[0] = record[0] != 0 ? 1 : 0;
        // Relies on byte 0 having just been reduced to 0 or 1; on a raw 17 the exclusive or would
        // give 16, which is not one of the two items.
        record[26] = (uint8_t) (record[0] ^ 1);
        // The list's own size sets the limit, so a longer list widens the range by itself. The
        // list must not be empty, since itemOf divides by its count.
        record[23] = itemOf (record[23], RotaryModelNames.size());
        record[28] = preAmpTypeCodes[record[28] % std::size (preAmpTypeCodes)];
        record[29] = itemOf (record[29], PreAmpHiDampNames.size());
        record[30] = itemOf (record[30], PowerAmpTypeNames.size());
        record[32] = itemOf (record[32], CabinetTypeNames.size());

        for (int speed : { 2, 3, 6, 7 }) // 30 to 60 and 360 to 420 RPM
            record[speed] = within (record[speed], 0, 120);

        // The range reaches 60 steps to either side of 64, which is also the base value of these
        // seven bytes in rotaryAmpBase.
        for (int gain : { 19, 20, 21, 22, 34, 35, 36 }) // -6 to 6 and -12 to 12 dB
            record[gain] = within (record[gain], 4, 124);

        // The four microphones hold pairs of bytes, angle then distance: 11 and 12, 13 and 14, 15
        // and 16, 17 and 18. A distance starts at 1, so 0 never appears there.
        for (int microphone = 0; microphone < 4; ++microphone)
        {
            record[11 + 2 * microphone] = within (record[11 + 2 * microphone], 0, 120); // angle step
            record[12 + 2 * microphone] = within (record[12 + 2 * microphone], 1, 120); // distance
        }
    }

    for (auto& record : memory.reverbPresets)
    {
        record[0] = itemOf (record[0], ReverbTypeNames.size());

        for (int gain : { 3, 4 })
            record[gain] = within (record[gain], 4, 124);
    }

    // The effect records: their lists, then their equaliser gains (-12 to 12 dB).
    const std::vector<int> gainBytes[] { { 5, 6 }, { 7 }, { 7, 8 }, { 6, 7 }, { 6, 7 }, { 4, 5 } };

    // The category number selects both the case below and the entry of gainBytes, so the two must
    // stay in the same order, and a new category needs an entry in each.
    for (int category = 0; category < DeviceCounts::effectCategories; ++category)
    {
        for (auto& record : memory.effectPresets[(size_t) category])
        {
            switch (category)
            {
                case 0: // ring mod: the rate control in the high nibble, the wave counted from 1
                    // The item is stored plus one and the low nibble is kept: item 0 with a low
                    // nibble of 0x0B is written as 0x1B.
                    record[0] = (uint8_t) (((itemOf ((uint8_t) (record[0] >> 4), RateControlNames.size()) + 1) << 4)
                                           | (record[0] & 0x0F));
                    record[4] = within (record[4], 1, RingModWaveNames.size());
                    break;
                case 1:
                    // This list also has gaps in its stored codes, so the byte is used as a place
                    // in the table, not as the code itself.
                    record[3] = overdriveTypeCodes[record[3] % std::size (overdriveTypeCodes)];
                    break;
                case 2: // the flanger types counted from 4
                    record[0] = itemOf (record[0], ModulationTypeNames.size());
                    record[1] = itemOf (record[1], PhaserTypeNames.size());
                    // The first flanger type is stored as 4, so the last is 3 plus the number of
                    // names.
                    record[2] = within (record[2], 4, 3 + FlangerTypeNames.size());
                    break;
                case 3:
                    record[0] = itemOf (record[0], WahTypeNames.size());
                    record[4] = itemOf (record[4], WahFilterTypeNames.size());
                    break;
                case 4:
                    record[0] = itemOf (record[0], TremoloModeNames.size());
                    record[1] = itemOf (record[1], TremoloWaveNames.size());
                    break;
                default: // delay: counted from 1
                    record[0] = within (record[0], 1, DelayTypeNames.size());
                    break;
            }

            // In no category does a gain byte coincide with a list byte set above, so this pass
            // cannot undo the switch.
            for (auto gain : gainBytes[category])
                record[gain] = within (record[gain], 4, 124);
        }
    }

    auto& globals = memory.globalSettings;
    globals[47] = itemOf (globals[47], BrakeModeNames.size());
    globals[48] = itemOf (globals[48], MemphisStyleNames.size());
}
} // namespace

DeviceImage createSimulatedMemory()
{
    // The fixed seed makes every call return the same memory. All the draws below come from this
    // one sequence, so adding, removing or moving one changes every random value after it.
    juce::Random random (0x2e5b);
    DeviceImage memory;

    for (auto* name : modelNames)
        memory.organModelNames.add (name);

    // Adding the model number to the index shifts the extra 0 to 2 that zero entries receive, so
    // the same setting gets a different offset in neighbouring models.
    for (int model = 0; model < DeviceCounts::organModels; ++model)
        for (int i = 0; i < ModelSettings::size; ++i)
            memory.modelSettings[(size_t) model].setValue (i, scaled (random, modelBase[(size_t) i], i + model));

    memory.vibratoChorusNames =
        presetNames (DeviceCounts::vibratoChorusPresets,
                     [] (int i) { return juce::String (vibratoChorusFactoryNames[(size_t) i]); });

    for (int preset = 0; preset < DeviceCounts::vibratoChorusPresets; ++preset)
        for (int i = 0; i < VibratoChorusPreset::size; ++i)
            memory.vibratoChorusPresets[(size_t) preset].setValue (
                i,
                scaled (random, vibratoChorusBase[(size_t) i], i + preset));

    // Factory index 5 gives cabinet 5 / 4 = 1 and style 5 % 4 = 1, so "Small Cab Drive" stands in
    // slot 7.
    memory.rotaryAmpNames = presetNames (
        DeviceCounts::rotaryAmpPresets,
        [] (int i) { return juce::String (cabinetNames[(size_t) i / 4]) + " " + cabinetStyles[(size_t) i % 4]; });

    for (auto& preset : memory.rotaryAmpPresets)
        for (int i = 0; i < RotaryAmpPreset::size; ++i)
            preset[i] = around (random, rotaryAmpBase[(size_t) i], 24);

    memory.reverbNames =
        presetNames (DeviceCounts::reverbPresets, [] (int i) { return juce::String (reverbFactoryNames[(size_t) i]); });

    for (auto& preset : memory.reverbPresets)
    {
        // The first byte is the reverb's type and gets only 0 to 5; the bytes after it take the
        // full range of a data byte.
        preset[0] = (uint8_t) random.nextInt (6);

        for (int i = 1; i < ReverbPreset::size; ++i)
            preset[i] = (uint8_t) random.nextInt (128);
    }

    for (int category = 0; category < DeviceCounts::effectCategories; ++category)
    {
        // The category's word is followed by a style, so slot 2 of category 2 is "Phaser Light".
        memory.effectNames[(size_t) category] =
            presetNames (DeviceCounts::effectPresetsPerCategory,
                         [category] (int i)
                         { return juce::String (effectWords[(size_t) category]) + " " + effectStyles[(size_t) i]; });

        for (auto& preset : memory.effectPresets[(size_t) category])
            for (int i = 0; i < EffectPreset::size; ++i)
                preset[i] = (uint8_t) random.nextInt (128);
    }

    for (auto* name : contactMapNames)
        memory.contactMapNames.add (name);

    for (int map = 0; map < DeviceCounts::contactMaps; ++map)
        for (int key = 0; key < ContactMapPreset::numKeys; ++key)
            memory.contactMaps[(size_t) map].keys[(size_t) key] = contactOrder (map, key);

    // Fills every global setting first, because the selections that follow must overwrite these
    // random values. In the other order the selections would be lost and could point outside their
    // lists.
    for (auto& byte : memory.globalSettings.bytes)
        byte = (uint8_t) random.nextInt (128);

    // Selections that point past the first slot.
    auto& globals = memory.globalSettings;
    globals[20] = 0; // model group
    globals[21] = 2; // organ model
    globals[32] = 1; // effects on
    // Counted from 0, so this is "Jazz Club 65".
    globals[33] = 2; // effect category
    // With the preset below it chooses record [2][3], named "Phaser Warm": slot 3 is factory index
    // 1 after the two custom slots.
    globals[34] = 3; // effect preset of that category
    globals[38] = 4; // reverb preset
    globals[39] = 1; // reverb after the rotary/amp
    globals[41] = 3; // vibrato/chorus preset
    globals[42] = 1;
    globals[43] = 0;
    globals[45] = 1; // rotary/amp on
    // Slot 5 is factory index 3, "Classic Cab Soft".
    globals[46] = 5; // rotary/amp preset

    // Must run before the effect's globals are loaded, so that they are taken from the preset's
    // final bytes. It leaves the selections above alone: of the globals it changes only 47 and 48.
    keepWithinControls (memory);

    // The effect's AMOUNT and RATE are those of the chosen preset, as after a player's choice.
    loadEffectGlobals (memory);

    for (auto& byte : memory.extendedSettings.bytes)
        byte = (uint8_t) random.nextInt (128);

    // Set after the random fill, which would otherwise overwrite it.
    memory.extendedSettings[DeviceCounts::contactMapSelectionByte] = 0; // the custom map

    return memory;
}

// Puts the vibrato/chorus, effect, rotary/amp and reverb selections on slot 0, "Custom 1" in a
// memory made above. The effect category stays as it was, so the effect chosen is the first of the
// current category.
void chooseFirstCustomPresets (DeviceImage& memory)
{
    for (int setting : { 41, 34, 46, 38 })
        memory.globalSettings[setting] = 0;

    // Setting 34 has just changed, and without this call 35 and 36 would still hold the AMOUNT and
    // RATE of the preset chosen before.
    loadEffectGlobals (memory);
}

VersionTable createSimulatedVersionTable() { return { 105, 213, 301 }; }

//==============================================================================
namespace
{
// The default fill 0x55 is below 0x80, so the payload holds valid MIDI data bytes and a frame is
// wrong only where its caller means it to be.
FrameBytes filled (CommandCode command, int a1, int a2, int payloadSize, uint8_t fill = 0x55)
{
    const std::vector<uint8_t> payload ((size_t) juce::jmax (0, payloadSize), fill);
    return SysexFrame::build (command, (uint8_t) a1, (uint8_t) a2, payload.data(), payloadSize);
}

FrameBytes withHeader (uint8_t maker, uint8_t family, CommandCode command, int a1, int a2, int payloadSize)
{
    // Builds a regular frame and then replaces just the two identity bytes, so everything after
    // them is what an accepted frame would carry.
    auto frame = filled (command, a1, a2, payloadSize);
    frame[1] = maker;
    frame[2] = family;
    return frame;
}

// A frame described by its code, its two addresses and the number of payload bytes. Both tables
// below use it, and filled turns an entry into bytes.
struct PayloadCommand
{
    CommandCode code;
    int a1, a2, payloadSize;
};

// Every inbound command that reads a payload, at a valid address.
const PayloadCommand payloadCommands[] {
    { CommandCode::VersionReply, 0, 0, 4 },
    { CommandCode::EffectGlobals, 0, 0, WireSize::effectGlobals },
    { CommandCode::GlobalValue, 0, 21, 2 },
    { CommandCode::GlobalDump, 0, 0, WireSize::globalSettings },
    { CommandCode::ExtendedSettingValue, 0, DeviceCounts::contactMapSelectionAddress, 2 },
    { CommandCode::ExtendedSettingsDump, 0, 0, WireSize::extendedSettings },
    { CommandCode::ReverbPresetData, 0, 1, WireSize::reverbPreset },
    { CommandCode::VibratoChorusPresetData, 0, 1, WireSize::vibratoChorusPreset },
    { CommandCode::VibratoChorusPresetData2, 0, 1, WireSize::vibratoChorusPreset },
    { CommandCode::EffectPresetData, 2, 1, WireSize::effectPreset },
    { CommandCode::EffectPresetData2, 2, 1, WireSize::effectPreset },
    { CommandCode::RotaryAmpPresetData, 0, 1, WireSize::rotaryAmpPreset },
    { CommandCode::RotaryAmpPresetData2, 0, 1, WireSize::rotaryAmpPreset },
    { CommandCode::ModelSettingsData, 0, 1, WireSize::modelSettings },
    { CommandCode::VersionEntry, 0, 1, 2 },
    { CommandCode::ContactMapData, 1, 1, WireSize::contactKey },
};

// Every bound of the inbound commands, crossed by one.
const PayloadCommand outOfBounds[] {
    { CommandCode::Acknowledge, 0, 0x37, 0 },
    { CommandCode::Acknowledge, 0, 0x01, 0 },
    { CommandCode::GlobalValue, 0, 136, 2 },
    { CommandCode::GlobalValue, 0, 255, 2 },
    { CommandCode::ExtendedSettingValue, 0, 14, 2 },
    { CommandCode::ExtendedSettingValue, 0, 16, 2 },
    { CommandCode::ReverbPresetName, 0, 21, NameField::size },
    { CommandCode::ReverbPresetData, 0, 20, WireSize::reverbPreset },
    { CommandCode::VibratoChorusPresetName, 0, 11, NameField::size },
    { CommandCode::VibratoChorusPresetData, 0, 10, WireSize::vibratoChorusPreset },
    { CommandCode::VibratoChorusPresetData2, 0, 10, WireSize::vibratoChorusPreset },
    { CommandCode::EffectPresetName, 6, 0, NameField::size },
    { CommandCode::EffectPresetName, 0, 21, NameField::size },
    { CommandCode::EffectPresetData, 6, 0, WireSize::effectPreset },
    { CommandCode::EffectPresetData, 0, 20, WireSize::effectPreset },
    { CommandCode::EffectPresetData2, 6, 0, WireSize::effectPreset },
    { CommandCode::EffectPresetData2, 0, 20, WireSize::effectPreset },
    { CommandCode::RotaryAmpPresetName, 0, 31, NameField::size },
    { CommandCode::RotaryAmpPresetData, 0, 30, WireSize::rotaryAmpPreset },
    { CommandCode::RotaryAmpPresetData2, 0, 30, WireSize::rotaryAmpPreset },
    { CommandCode::ModelSettingsData, 0, 6, WireSize::modelSettings },
    { CommandCode::VersionEntry, 0, 3, 2 },
    { CommandCode::ContactMapName, 0, 5, NameField::size },
    { CommandCode::ContactMapData, 2, 0, WireSize::contactKey },
    { CommandCode::ContactMapData, 0, 61, WireSize::contactKey },
};

// Codes that the editor does not take inbound: unused ones, its own outbound ones, and above 0x42.
constexpr uint8_t unknownCodes[] { 0x01, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0C, 0x0D, 0x0E, 0x11, 0x12,
                                   0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x1A, 0x1C, 0x1D, 0x1E, 0x1F, 0x23,
                                   0x24, 0x25, 0x26, 0x2A, 0x2B, 0x2C, 0x2D, 0x31, 0x32, 0x33, 0x35, 0x36,
                                   0x38, 0x3A, 0x3B, 0x3C, 0x3D, 0x3F, 0x41, 0x42, 0x43, 0x50, 0x7F };

// Gives the frames of one kind in a fixed order. There is no default case, so a value outside the
// named kinds yields an empty list.
std::vector<FrameBytes> junkFrames (JunkKind kind)
{
    std::vector<FrameBytes> frames;

    switch (kind)
    {
        case JunkKind::otherMaker:
            // 0x7C and 0x7E lie on either side of the 0x7D that the handwritten frames below
            // carry, which catches a comparison that is off by one. 0x7E and 0x7F are also MIDI's
            // universal system exclusive numbers. Five makers with three commands each give 15
            // frames.
            for (uint8_t maker : { 0x00, 0x41, 0x7C, 0x7E, 0x7F })
            {
                frames.push_back (
                    withHeader (maker, SysexFrame::family, CommandCode::GlobalDump, 0, 0, WireSize::globalSettings));
                frames.push_back (withHeader (maker, SysexFrame::family, CommandCode::GlobalValue, 0, 21, 2));
                frames.push_back (
                    withHeader (maker, SysexFrame::family, CommandCode::ModelName, 0, 0, NameField::size));
            }
            break;

        case JunkKind::otherFamily:
            // 0x1D and 0x1F are the neighbours of the 0x1E in the handwritten frames below.
            for (uint8_t family : { 0x00, 0x1D, 0x1F, 0x7F })
            {
                frames.push_back (withHeader (SysexFrame::manufacturer,
                                              family,
                                              CommandCode::GlobalDump,
                                              0,
                                              0,
                                              WireSize::globalSettings));
                frames.push_back (withHeader (SysexFrame::manufacturer,
                                              family,
                                              CommandCode::ReverbPresetData,
                                              0,
                                              0,
                                              WireSize::reverbPreset));
                frames.push_back (
                    withHeader (SysexFrame::manufacturer, family, CommandCode::ContactMapName, 0, 0, NameField::size));
            }
            break;

        case JunkKind::unknownCommand:
            // The payload is as long as a whole global dump, so that a frame is not turned away
            // merely for being short and the code itself is put to the test.
            for (auto code : unknownCodes)
                frames.push_back (filled ((CommandCode) code, 0, 1, WireSize::globalSettings));
            break;

        case JunkKind::addressOutOfBounds:
            // Each frame has the full payload of its command, which leaves the address as the only
            // thing wrong with it.
            for (auto& c : outOfBounds)
                frames.push_back (filled (c.code, c.a1, c.a2, c.payloadSize));
            break;

        case JunkKind::shortFrame:
            for (auto& c : payloadCommands)
            {
                // One byte too few, then no payload at all. A command with a payload of 2
                // therefore gives frames with 1 and 0 bytes, and the 16 commands give 32 frames.
                frames.push_back (filled (c.code, c.a1, c.a2, c.payloadSize - 1));
                frames.push_back (filled (c.code, c.a1, c.a2, 0));
            }

            // Written out by hand because these four break off inside the header: after the start
            // byte, after the family, after the command code and after the first address.
            frames.push_back ({ 0xF0, 0xF7 });
            frames.push_back ({ 0xF0, 0x7D, 0x1E, 0xF7 });
            frames.push_back ({ 0xF0, 0x7D, 0x1E, 0x0A, 0xF7 });
            frames.push_back ({ 0xF0, 0x7D, 0x1E, 0x39, 0x00, 0xF7 });
            break;

        case JunkKind::overlongFrame:
            frames.push_back (filled (CommandCode::GlobalDump, 0, 0, 1100));
            frames.push_back (filled (CommandCode::ModelName, 0, 0, 1020, 'x'));
            // Aims at the limit itself: if an empty frame is minimumSize bytes long, this one
            // exceeds maximumSize by exactly one.
            frames.push_back (
                filled (CommandCode::EffectGlobals, 0, 0, SysexFrame::maximumSize - SysexFrame::minimumSize + 1));
            // The acknowledged command goes in the second address. This reply names the dump
            // request, so its length is what sets it apart from an ordinary one.
            frames.push_back (filled (CommandCode::Acknowledge, 0, (int) CommandCode::DumpRequest, 2000));
            break;

        case JunkKind::nonSysex:
            // Ordinary MIDI messages of one to three bytes: note on and off, volume, program
            // change, pitch bend at its centre and channel pressure, then the single-byte clock,
            // start, stop and active sensing. None begins with 0xF0.
            frames = { { 0x90, 0x3C, 0x64 },
                       { 0x80, 0x3C, 0x00 },
                       { 0xB0, 0x07, 0x64 },
                       { 0xC0, 0x05 },
                       { 0xE0, 0x00, 0x40 },
                       { 0xD0, 0x40 },
                       { 0xF8 },
                       { 0xFA },
                       { 0xFC },
                       { 0xFE } };
            break;
    }

    return frames;
}
} // namespace

std::vector<FrameBytes> InstrumentFrames::junk (JunkKind kind) { return junkFrames (kind); }
