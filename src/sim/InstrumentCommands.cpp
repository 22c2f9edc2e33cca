/*
 * Applies one frame to the instrument's memory in two steps. applyEditorCommand checks the header
 * and cuts the frame into a Command; apply then picks the record by command code and addresses and
 * hands it to one of the small write helpers. Edits, whole-record writes and renames touch only
 * the working image, and the store commands copy from working to stored. Each address is checked
 * against its bound before it is used as an index, so a refused command leaves both images as they
 * were.
 */
#include "sim/InstrumentCommands.h"

namespace
{
// A frame cut into its parts. The payload points into the caller's bytes and is not copied, so a
// Command must not outlive the frame; size counts payload bytes without the end byte.
struct Command
{
    CommandCode code;
    uint8_t a1, a2;
    const uint8_t* payload;
    int size;
};

// All or nothing: a payload too short for every number of the record is refused before the first
// is written. Surplus bytes are ignored.
template <typename Record>
bool writeFloats (Record& record, const Command& c)
{
    if (c.size < Record::size * Packed32::size)
        return false;

    for (int i = 0; i < Record::size; ++i)
        record.bits[(size_t) i] = Packed32::decode (c.payload + i * Packed32::size);

    return true;
}

// A short payload overwrites only the start of the record and still counts as a change; a long one
// is cut at the record's end. Callers that need the whole record test c.size first.
template <typename Record>
bool writeBytes (Record& record, const Command& c)
{
    const auto length = juce::jmin (c.size, Record::size);
    std::copy (c.payload, c.payload + length, record.bytes.begin());
    return length > 0;
}

// Here the second address is the number's place in the record, and the first has already chosen
// the record.
template <typename Record>
bool writeFloatValue (Record& record, const Command& c)
{
    if (c.a2 >= Record::size || c.size < Packed32::size)
        return false;

    record.bits[c.a2] = Packed32::decode (c.payload);
    return true;
}

template <typename Record>
bool writeByteValue (Record& record, int offset, uint8_t value)
{
    // Only the upper bound needs a test: the callers pass a byte of the frame or a constant, never
    // a negative offset.
    if (offset >= Record::size)
        return false;

    record[offset] = value;
    return true;
}

bool rename (juce::StringArray& names, int index, const Command& c)
{
    // Without this test, StringArray::set would append a name for an index past the end and the
    // list would grow.
    if (index >= names.size())
        return false;

    names.set (index, NameField::decode (c.payload, juce::jmin (c.size, NameField::size)));
    return true;
}

bool apply (InstrumentMemory& m, const Command& c)
{
    auto& w = m.working;
    auto& s = m.stored;
    const int a1 = c.a1, a2 = c.a2;
    // A value edit carries its new value in the second payload byte. The 0 for a short payload is
    // never written, since each case that uses value also requires two bytes.
    const auto value = c.size >= 2 ? c.payload[1] : (uint8_t) 0;

    namespace DC = DeviceCounts;

    switch (c.code)
    {
        case CommandCode::GlobalValue:
            return c.size >= 2 && writeByteValue (w.globalSettings, a2, value);

        case CommandCode::ExtendedSettingValue:
            return c.size >= 2 && a2 == DC::contactMapSelectionAddress
                   && writeByteValue (w.extendedSettings, DC::contactMapSelectionByte, value);

        case CommandCode::ReverbPresetWrite:
            return a2 < DC::reverbPresets && c.size >= ReverbPreset::size && writeBytes (w.reverbPresets[c.a2], c);

        case CommandCode::ReverbPresetValue:
            return a1 < DC::reverbPresets && c.size >= 2 && writeByteValue (w.reverbPresets[c.a1], a2, value);

        case CommandCode::ReverbPresetStore:
            if (a2 >= DC::reverbPresets)
                return false;

            // One record is stored, but the names of the whole list go with it: after renaming
            // presets 3 and 5, storing preset 5 also stores the new name of preset 3.
            s.reverbPresets[c.a2] = w.reverbPresets[c.a2];
            s.reverbNames = w.reverbNames;
            return true;

        case CommandCode::ReverbPresetSetName:
            return rename (w.reverbNames, a2, c);

        case CommandCode::VibratoChorusPresetWrite:
            return a2 < DC::vibratoChorusPresets && writeFloats (w.vibratoChorusPresets[c.a2], c);

        case CommandCode::VibratoChorusPresetValue:
            return a1 < DC::vibratoChorusPresets && writeFloatValue (w.vibratoChorusPresets[c.a1], c);

        case CommandCode::VibratoChorusPresetStore:
            if (a2 >= DC::vibratoChorusPresets)
                return false;

            s.vibratoChorusPresets[c.a2] = w.vibratoChorusPresets[c.a2];
            s.vibratoChorusNames = w.vibratoChorusNames;
            return true;

        case CommandCode::VibratoChorusPresetSetName:
            return rename (w.vibratoChorusNames, a2, c);

        case CommandCode::EffectPresetWrite:
            return a1 < DC::effectCategories && a2 < DC::effectPresetsPerCategory
                   && writeBytes (w.effectPresets[c.a1][c.a2], c);

        // Category and preset take up both addresses, so the byte's offset in the record travels
        // as the first payload byte.
        case CommandCode::EffectPresetValue:
            return a1 < DC::effectCategories && a2 < DC::effectPresetsPerCategory && c.size >= 2
                   && writeByteValue (w.effectPresets[c.a1][c.a2], c.payload[0], c.payload[1]);

        case CommandCode::EffectPresetStore:
            if (a1 >= DC::effectCategories || a2 >= DC::effectPresetsPerCategory)
                return false;

            s.effectPresets[c.a1][c.a2] = w.effectPresets[c.a1][c.a2];
            // Only the names of this category are stored; renames in other categories stay in
            // working memory.
            s.effectNames[c.a1] = w.effectNames[c.a1];
            return true;

        case CommandCode::EffectPresetSetName:
            return a1 < DC::effectCategories && rename (w.effectNames[c.a1], a2, c);

        case CommandCode::RotaryAmpPresetWrite:
            return a2 < DC::rotaryAmpPresets && c.size >= RotaryAmpPreset::size
                   && writeBytes (w.rotaryAmpPresets[c.a2], c);

        case CommandCode::RotaryAmpPresetValue:
            return a1 < DC::rotaryAmpPresets && c.size >= 2 && writeByteValue (w.rotaryAmpPresets[c.a1], a2, value);

        case CommandCode::RotaryAmpPresetStore:
            if (a2 >= DC::rotaryAmpPresets)
                return false;

            s.rotaryAmpPresets[c.a2] = w.rotaryAmpPresets[c.a2];
            s.rotaryAmpNames = w.rotaryAmpNames;
            return true;

        case CommandCode::RotaryAmpPresetSetName:
            return rename (w.rotaryAmpNames, a2, c);

        case CommandCode::ModelSettingsValue:
            return a1 < DC::organModels && writeFloatValue (w.modelSettings[c.a1], c);

        case CommandCode::ModelSettingsStore:
            if (a2 >= DC::organModels)
                return false;

            s.modelSettings[c.a2] = w.modelSettings[c.a2];
            return true;

        // Whatever the addresses say, the name at index 0 is the one that changes.
        case CommandCode::ContactMapSetName:
            return rename (w.contactMapNames, 0, c);

        case CommandCode::ContactMapKeyWrite:
            return a1 < DC::contactMaps && a2 < ContactMapPreset::numKeys && c.size >= ContactKey::size
                   && writeBytes (w.contactMaps[c.a1].keys[c.a2], c);

        // The addresses are not looked at: all contact maps and their names are stored together.
        case CommandCode::ContactMapStore:
            s.contactMaps = w.contactMaps;
            s.contactMapNames = w.contactMapNames;
            return true;

        default:
            return false;
    }
}
} // namespace

bool applyEditorCommand (InstrumentMemory& memory, const uint8_t* data, int size)
{
    if (data == nullptr || size < SysexFrame::minimumSize || data[0] != SysexFrame::start
        || data[SysexFrame::manufacturerOffset] != SysexFrame::manufacturer
        || data[SysexFrame::familyOffset] != SysexFrame::family)
        return false;

    // The end byte is optional. When present it is taken off the payload size, so that it cannot
    // be written into a record as data.
    const auto hasEnd = data[size - 1] == SysexFrame::end;

    const Command command { (CommandCode) data[SysexFrame::commandOffset],
                            data[SysexFrame::address1Offset],
                            data[SysexFrame::address2Offset],
                            data + SysexFrame::payloadOffset,
                            size - SysexFrame::payloadOffset - (hasEnd ? 1 : 0) };

    return apply (memory, command);
}
