/*
 * Turns the contents of a device image into complete SysEx frames. Each builder picks a command
 * code and two address bytes, then passes its payload to SysexFrame::build through one of two
 * helpers: float records are encoded first, byte records go out as they stand. Names take a
 * separate route through buildNameCommandFrame. The dump function calls the builders in a fixed
 * order to stream a whole memory. Nothing is kept between calls and no index is checked here, so
 * callers must pass addresses that fit in a byte.
 */
#include "sim/InstrumentFrames.h"

namespace
{
// Record must offer a static size and a bits array of at least that many values. Value i is
// written at offset i * Packed32::size, so value 2 starts two encoded widths into the payload.
template <typename Record>
std::vector<uint8_t> packFloats (const Record& record)
{
    // Sized in full beforehand, because encode writes through a raw pointer and cannot grow the
    // vector.
    std::vector<uint8_t> payload ((size_t) (Record::size * Packed32::size));

    for (int i = 0; i < Record::size; ++i)
        Packed32::encode (record.bits[(size_t) i], payload.data() + i * Packed32::size);

    return payload;
}

// Both addresses are narrowed to one byte, so 256 would go out as 0. The payload may be empty, in
// which case its length is passed as 0.
FrameBytes frame (CommandCode command, int a1, int a2, const std::vector<uint8_t>& payload)
{
    return SysexFrame::build (command, (uint8_t) a1, (uint8_t) a2, payload.data(), (int) payload.size());
}

// Sends the record's own bytes without an intermediate vector. Record::size sets the length, so
// bytes must hold at least that many.
template <typename Record>
FrameBytes byteRecordFrame (CommandCode command, int a1, int a2, const Record& record)
{
    return SysexFrame::build (command, (uint8_t) a1, (uint8_t) a2, record.bytes.data(), Record::size);
}
} // namespace

namespace InstrumentFrames
{
// The compatibility level travels in the first address byte; the other three values follow a
// leading 0 in the payload.
FrameBytes versionReply (uint8_t compatibilityLevel, uint8_t firmwareMajor, uint8_t firmwareMinor, uint8_t deviceModel)
{
    return frame (CommandCode::VersionReply, compatibilityLevel, 0, { 0, firmwareMajor, firmwareMinor, deviceModel });
}

FrameBytes acknowledge (uint8_t acknowledgedCommand)
{
    return frame (CommandCode::Acknowledge, 0, acknowledgedCommand, {});
}

FrameBytes modelSettings (int model, const ModelSettings& record)
{
    return frame (CommandCode::ModelSettingsData, 0, model, packFloats (record));
}

// secondCode changes the command code alone; address and payload are the same either way.
FrameBytes vibratoChorusPreset (int preset, const VibratoChorusPreset& record, bool secondCode)
{
    return frame (secondCode ? CommandCode::VibratoChorusPresetData2 : CommandCode::VibratoChorusPresetData,
                  0,
                  preset,
                  packFloats (record));
}

FrameBytes rotaryAmpPreset (int preset, const RotaryAmpPreset& record, bool secondCode)
{
    return byteRecordFrame (secondCode ? CommandCode::RotaryAmpPresetData2 : CommandCode::RotaryAmpPresetData,
                            0,
                            preset,
                            record);
}

FrameBytes reverbPreset (int preset, const ReverbPreset& record)
{
    return byteRecordFrame (CommandCode::ReverbPresetData, 0, preset, record);
}

// Effects need both address bytes: category 2, preset 5 goes out as a1 = 2, a2 = 5.
FrameBytes effectPreset (int category, int preset, const EffectPreset& record, bool secondCode)
{
    return byteRecordFrame (secondCode ? CommandCode::EffectPresetData2 : CommandCode::EffectPresetData,
                            category,
                            preset,
                            record);
}

FrameBytes contactKey (int map, int key, const ContactKey& contacts)
{
    return byteRecordFrame (CommandCode::ContactMapData, map, key, contacts);
}

FrameBytes globalDump (const GlobalSettings& settings, uint8_t a1)
{
    return byteRecordFrame (CommandCode::GlobalDump, a1, 0, settings);
}

// The index is the second address, and the value comes after a leading 0: value 7 gives the
// payload 0, 7.
FrameBytes globalValue (int index, uint8_t value) { return frame (CommandCode::GlobalValue, 0, index, { 0, value }); }

FrameBytes effectGlobals (const GlobalSettings& settings)
{
    // The slice is half-open: it starts at effectGlobalsFirstIndex and takes effectGlobals bytes,
    // all of which must lie inside the settings.
    const auto first = settings.bytes.begin() + WireSize::effectGlobalsFirstIndex;
    return frame (CommandCode::EffectGlobals, 0, 0, std::vector<uint8_t> (first, first + WireSize::effectGlobals));
}

FrameBytes extendedSettingsDump (const ExtendedSettings& settings)
{
    return byteRecordFrame (CommandCode::ExtendedSettingsDump, 0, 0, settings);
}

// The address is fixed, so this frame can report no extended setting but the contact map
// selection.
FrameBytes extendedSettingValue (uint8_t value)
{
    return frame (CommandCode::ExtendedSettingValue, 0, DeviceCounts::contactMapSelectionAddress, { 0, value });
}

FrameBytes name (CommandCode command, int a1, int a2, const juce::String& text)
{
    return buildNameCommandFrame (command, (uint8_t) a1, (uint8_t) a2, text);
}

// Splits the value into hundreds and remainder: 123 becomes 1, 23. The first byte can hold the
// hundreds for values up to 25599.
FrameBytes versionEntry (int entry, uint16_t value)
{
    return frame (CommandCode::VersionEntry, 0, entry, { (uint8_t) (value / 100), (uint8_t) (value % 100) });
}

std::vector<FrameBytes> dump (const DeviceImage& memory, const VersionTable& versions, bool withAcknowledge)
{
    std::vector<FrameBytes> frames;

    for (int i = 0; i < (int) versions.size(); ++i)
        frames.push_back (versionEntry (i, versions[(size_t) i]));

    // Name loops run over the length of the name list, record loops over the fixed device counts,
    // so a short name list yields fewer name frames but still every record.
    for (int model = 0; model < memory.organModelNames.size(); ++model)
        frames.push_back (name (CommandCode::ModelName, 0, model, memory.organModelNames[model]));

    for (int model = 0; model < DeviceCounts::organModels; ++model)
        frames.push_back (modelSettings (model, memory.modelSettings[(size_t) model]));

    for (int i = 0; i < memory.vibratoChorusNames.size(); ++i)
        frames.push_back (name (CommandCode::VibratoChorusPresetName, 0, i, memory.vibratoChorusNames[i]));

    for (int i = 0; i < DeviceCounts::vibratoChorusPresets; ++i)
        frames.push_back (vibratoChorusPreset (i, memory.vibratoChorusPresets[(size_t) i], i % 2 == 1));

    for (int i = 0; i < memory.rotaryAmpNames.size(); ++i)
        frames.push_back (name (CommandCode::RotaryAmpPresetName, 0, i, memory.rotaryAmpNames[i]));

    for (int i = 0; i < DeviceCounts::rotaryAmpPresets; ++i)
        frames.push_back (rotaryAmpPreset (i, memory.rotaryAmpPresets[(size_t) i], i % 2 == 1));

    for (int i = 0; i < memory.reverbNames.size(); ++i)
        frames.push_back (name (CommandCode::ReverbPresetName, 0, i, memory.reverbNames[i]));

    for (int i = 0; i < DeviceCounts::reverbPresets; ++i)
        frames.push_back (reverbPreset (i, memory.reverbPresets[(size_t) i]));

    // Each category is finished, names and then records, before the next one starts.
    for (int category = 0; category < DeviceCounts::effectCategories; ++category)
    {
        const auto& names = memory.effectNames[(size_t) category];

        for (int i = 0; i < names.size(); ++i)
            frames.push_back (name (CommandCode::EffectPresetName, category, i, names[i]));

        for (int i = 0; i < DeviceCounts::effectPresetsPerCategory; ++i)
            frames.push_back (
                effectPreset (category, i, memory.effectPresets[(size_t) category][(size_t) i], i % 2 == 1));
    }

    for (int i = 0; i < memory.contactMapNames.size(); ++i)
        frames.push_back (name (CommandCode::ContactMapName, 0, i, memory.contactMapNames[i]));

    // A contact map has no frame of its own; it is sent as numKeys frames, one for each key.
    for (int map = 0; map < DeviceCounts::contactMaps; ++map)
        for (int key = 0; key < ContactMapPreset::numKeys; ++key)
            frames.push_back (contactKey (map, key, memory.contactMaps[(size_t) map].keys[(size_t) key]));

    frames.push_back (globalDump (memory.globalSettings));
    // Repeats a slice of the global dump just queued. Both are built from the same settings, so
    // they agree.
    frames.push_back (effectGlobals (memory.globalSettings));
    frames.push_back (extendedSettingsDump (memory.extendedSettings));

    if (withAcknowledge)
        frames.push_back (acknowledge ((uint8_t) CommandCode::DumpRequest));

    return frames;
}
} // namespace InstrumentFrames
