/*
 * Checks one raw MIDI message against a table of inbound commands and, when it passes, copies its
 * payload into the device image. The table gives each command its address bounds, least payload
 * length, store function and announcement, so the parse function holds no case per command and the
 * store functions can index by address directly. Control runs from the frame checks through table
 * lookup, bounds and length to the store, then to the rule that keeps the effect's amount and rate
 * in step. Nothing is written before the last check has passed.
 */
#include "device/DeviceParser.h"

#include "device/EffectAmountRateRule.h"

#include "state/OptionLists.h"

namespace
{
// Borrows the message's own bytes, so it is valid only while that message is being parsed; a store
// function must copy what it keeps. The size counts payload bytes alone, without header or closing
// 0xF7.
struct Payload
{
    uint8_t a1, a2;
    const uint8_t* data;
    int size;
};

using StoreFunction = void (*) (DeviceImage&, const Payload&, ParseResult&);

// Chooses the address byte reported as ParseResult::value; nothing reports 0.
enum class ValueFrom
{
    nothing,
    address1,
    address2
};

/** One inbound command: its address bounds (inclusive), the payload bytes it reads,
        where it stores them, and what it announces. */
struct InboundCommand
{
    CommandCode code;
    int minA1, maxA1;
    int minA2, maxA2;
    // A minimum, not an exact length: a longer payload passes. Name commands use 0, so their store
    // functions must go by Payload::size.
    int payloadSize;
    StoreFunction store;
    // Left empty, the command is stored or decoded without an announcement.
    std::optional<MessageKind> kind;
    ValueFrom value;
};

// Keeps each value as its 32-bit pattern, without converting it to a float. Reads Record::size
// times 5 bytes, which the command's payload size must guarantee; the value at index 2, for
// example, starts at byte 10.
template <typename Record>
void storeFloatRecord (Record& record, const uint8_t* source)
{
    for (int i = 0; i < Record::size; ++i)
        record.bits[(size_t) i] = Packed32::decode (source + i * Packed32::size);
}

// Copies exactly Record::size bytes, so the command's table entry has to demand at least that
// many.
template <typename Record>
void storeByteRecord (Record& record, const uint8_t* source)
{
    std::copy (source, source + Record::size, record.bytes.begin());
}

// A name field holds at most 19 characters; whatever a longer payload carries beyond them is dropped.
juce::String nameFrom (const Payload& p)
{
    // Limiting by the payload size also keeps a short name without a zero byte from running on
    // into the closing 0xF7.
    return NameField::decode (p.data, juce::jmin (p.size, NameField::maximumLength));
}

// Gives Acknowledge a function to call, since the parser calls store without testing it for null.
void storeNothing (DeviceImage&, const Payload&, ParseResult&) {}

// Fills the result only and leaves the image alone. The level comes from address byte A1, the
// version from the second and third payload bytes: 2 and 5 give 2 * 100 + 5 = 205. The first
// payload byte is not read.
void storeVersionReply (DeviceImage&, const Payload& p, ParseResult& result)
{
    result.compatibilityLevel = p.a1;
    result.firmwareVersion = (uint16_t) (p.data[1] * 100 + p.data[2]);
    result.deviceModelIndex = p.data[3];
}

// Here the version starts at the first payload byte, unlike in the version reply: 1 and 30 give
// 130. The table limits the entry index in A2 to 0 to 2.
void storeVersionEntry (DeviceImage&, const Payload& p, ParseResult& result)
{
    result.versionEntryIndex = p.a2;
    result.versionEntryValue = (uint16_t) (p.data[0] * 100 + p.data[1]);
}

// Overwrites settings 32 to 37; the others keep their values.
void storeEffectGlobals (DeviceImage& image, const Payload& p, ParseResult&)
{
    std::copy (p.data,
               p.data + WireSize::effectGlobals,
               image.globalSettings.bytes.begin() + WireSize::effectGlobalsFirstIndex);
}

// The new value is the second payload byte; the first is not read. A2 indexes the settings
// directly and relies on the table's upper bound of GlobalSettings::size - 1.
void storeGlobalValue (DeviceImage& image, const Payload& p, ParseResult&) { image.globalSettings[p.a2] = p.data[1]; }

void storeGlobalDump (DeviceImage& image, const Payload& p, ParseResult&)
{
    storeByteRecord (image.globalSettings, p.data);
}

// Writes one fixed byte instead of indexing by A2, because the table lets a single address
// through. That address and the byte's index are separate constants.
void storeExtendedSettingValue (DeviceImage& image, const Payload& p, ParseResult&)
{
    image.extendedSettings[DeviceCounts::contactMapSelectionByte] = p.data[1];
}

void storeExtendedSettingsDump (DeviceImage& image, const Payload& p, ParseResult&)
{
    storeByteRecord (image.extendedSettings, p.data);
}

void storeReverbName (DeviceImage& image, const Payload& p, ParseResult&)
{
    setReceivedName (image.reverbNames, p.a2, nameFrom (p));
}

// A2 is a valid index because the table stops it at the last preset; a higher bound there would
// let this write past the array.
void storeReverbData (DeviceImage& image, const Payload& p, ParseResult&)
{
    storeByteRecord (image.reverbPresets[p.a2], p.data);
}

void storeVibratoChorusName (DeviceImage& image, const Payload& p, ParseResult&)
{
    setReceivedName (image.vibratoChorusNames, p.a2, nameFrom (p));
}

void storeVibratoChorusData (DeviceImage& image, const Payload& p, ParseResult&)
{
    storeFloatRecord (image.vibratoChorusPresets[p.a2], p.data);
}

void storeEffectName (DeviceImage& image, const Payload& p, ParseResult&)
{
    setReceivedName (image.effectNames[p.a1], p.a2, nameFrom (p));
}

// A1 selects the category and A2 the preset. Both index arrays here, so both need their bounds in
// the table.
void storeEffectData (DeviceImage& image, const Payload& p, ParseResult&)
{
    storeByteRecord (image.effectPresets[p.a1][p.a2], p.data);
}

void storeRotaryAmpName (DeviceImage& image, const Payload& p, ParseResult&)
{
    setReceivedName (image.rotaryAmpNames, p.a2, nameFrom (p));
}

void storeRotaryAmpData (DeviceImage& image, const Payload& p, ParseResult&)
{
    storeByteRecord (image.rotaryAmpPresets[p.a2], p.data);
}

void storeModelSettings (DeviceImage& image, const Payload& p, ParseResult&)
{
    storeFloatRecord (image.modelSettings[p.a2], p.data);
}

void storeModelName (DeviceImage& image, const Payload& p, ParseResult&)
{
    setReceivedName (image.organModelNames, p.a2, nameFrom (p), OrganModelNames);
}

void storeContactMapName (DeviceImage& image, const Payload& p, ParseResult&)
{
    setReceivedName (image.contactMapNames, p.a2, nameFrom (p));
}

// Carries one key of one map, so a full map takes 61 messages, with A2 from 0 to 60. None of them
// is announced.
void storeContactMapData (DeviceImage& image, const Payload& p, ParseResult&)
{
    storeByteRecord (image.contactMaps[p.a1].keys[p.a2], p.data);
}

using C = CommandCode;
using K = MessageKind;
using V = ValueFrom;

// The largest byte value, so as an upper bound it admits every address.
constexpr int any = 255;
constexpr int lastEffectCategory = DeviceCounts::effectCategories - 1;
constexpr int lastEffectPreset = DeviceCounts::effectPresetsPerCategory - 1;

// The preset name lists accept one entry more than the record arrays hold; the model name list
// holds exactly the six organ models.
const InboundCommand inboundCommands[] {
    { C::Acknowledge, 0, any, 0x38, 0x38, 0, storeNothing, K::DumpComplete, V::nothing },
    { C::VersionReply, 0, any, 0, any, 4, storeVersionReply, {}, V::nothing },
    { C::EffectGlobals,
      0,
      any,
      0,
      any,
      WireSize::effectGlobals,
      storeEffectGlobals,
      K::EffectGlobalsChanged,
      V::nothing },
    { C::GlobalValue, 0, any, 0, GlobalSettings::size - 1, 2, storeGlobalValue, K::GlobalChanged, V::address2 },
    { C::GlobalDump, 0, any, 0, any, WireSize::globalSettings, storeGlobalDump, K::GlobalsReplaced, V::address1 },
    { C::ExtendedSettingValue,
      0,
      any,
      DeviceCounts::contactMapSelectionAddress,
      DeviceCounts::contactMapSelectionAddress,
      2,
      storeExtendedSettingValue,
      K::ExtendedSettingChanged,
      V::address2 },
    { C::ExtendedSettingsDump,
      0,
      any,
      0,
      any,
      WireSize::extendedSettings,
      storeExtendedSettingsDump,
      K::ExtendedSettingsReplaced,
      V::nothing },
    { C::ReverbPresetName, 0, any, 0, DeviceCounts::reverbPresets, 0, storeReverbName, {}, V::nothing },
    { C::ReverbPresetData,
      0,
      any,
      0,
      DeviceCounts::reverbPresets - 1,
      WireSize::reverbPreset,
      storeReverbData,
      K::ReverbChanged,
      V::nothing },
    { C::VibratoChorusPresetName,
      0,
      any,
      0,
      DeviceCounts::vibratoChorusPresets,
      0,
      storeVibratoChorusName,
      {},
      V::nothing },
    { C::VibratoChorusPresetData,
      0,
      any,
      0,
      DeviceCounts::vibratoChorusPresets - 1,
      WireSize::vibratoChorusPreset,
      storeVibratoChorusData,
      K::VibratoChorusChanged,
      V::nothing },
    { C::VibratoChorusPresetData2,
      0,
      any,
      0,
      DeviceCounts::vibratoChorusPresets - 1,
      WireSize::vibratoChorusPreset,
      storeVibratoChorusData,
      K::VibratoChorusChanged,
      V::nothing },
    { C::EffectPresetName,
      0,
      lastEffectCategory,
      0,
      DeviceCounts::effectPresetsPerCategory,
      0,
      storeEffectName,
      {},
      V::nothing },
    { C::EffectPresetData,
      0,
      lastEffectCategory,
      0,
      lastEffectPreset,
      WireSize::effectPreset,
      storeEffectData,
      K::EffectPresetChanged,
      V::address1 },
    { C::EffectPresetData2,
      0,
      lastEffectCategory,
      0,
      lastEffectPreset,
      WireSize::effectPreset,
      storeEffectData,
      K::EffectPresetChanged,
      V::address1 },
    { C::RotaryAmpPresetName, 0, any, 0, DeviceCounts::rotaryAmpPresets, 0, storeRotaryAmpName, {}, V::nothing },
    { C::RotaryAmpPresetData,
      0,
      any,
      0,
      DeviceCounts::rotaryAmpPresets - 1,
      WireSize::rotaryAmpPreset,
      storeRotaryAmpData,
      K::RotaryAmpChanged,
      V::nothing },
    { C::RotaryAmpPresetData2,
      0,
      any,
      0,
      DeviceCounts::rotaryAmpPresets - 1,
      WireSize::rotaryAmpPreset,
      storeRotaryAmpData,
      K::RotaryAmpChanged,
      V::nothing },
    { C::ModelSettingsData,
      0,
      any,
      0,
      DeviceCounts::organModels - 1,
      WireSize::modelSettings,
      storeModelSettings,
      K::ModelSettingsChanged,
      V::nothing },
    { C::VersionEntry, 0, any, 0, 2, 2, storeVersionEntry, {}, V::nothing },
    { C::ModelName, 0, any, 0, DeviceCounts::organModels - 1, 0, storeModelName, {}, V::nothing },
    { C::ContactMapName, 0, any, 0, 4, 0, storeContactMapName, {}, V::nothing },
    { C::ContactMapData,
      0,
      DeviceCounts::contactMaps - 1,
      0,
      ContactMapPreset::numKeys - 1,
      WireSize::contactKey,
      storeContactMapData,
      {},
      V::nothing },
};

/** The inbound commands indexed by their code; nullptr for every other code. */
const std::array<const InboundCommand*, 256> commandsByCode = []
{
    // One slot for each possible command byte, so the lookup needs no range check. This table must
    // stay below inboundCommands, as objects in one source file are initialised in the order of
    // their definition.
    std::array<const InboundCommand*, 256> table {};

    // Were two entries to share a code, the later one would win.
    for (auto& command : inboundCommands)
        table[(size_t) command.code] = &command;

    return table;
}();
} // namespace

// The checks are ordered so that each makes the following reads valid: total length before the
// last byte and the header, then address bounds and payload length before the store.
ParseResult parseDeviceMessage (const uint8_t* data, int size, DeviceImage& image)
{
    using Outcome = ParseResult::Outcome;
    // Starts out as notSystemExclusive without a kind, which is what the first return hands back.
    ParseResult result;

    if (data == nullptr || size < 1 || data[0] != SysexFrame::start)
        return result;

    // The limit includes the 0xF0: 1024 bytes in all pass, 1025 do not.
    if (size > SysexFrame::maximumSize)
    {
        result.outcome = Outcome::tooLong;
        return result;
    }

    // At least the header and the closing 0xF7.
    if (size < SysexFrame::minimumSize)
    {
        result.outcome = Outcome::tooShort;
        return result;
    }

    // A message cut off before its closing 0xF7 (a new status byte interrupted it) is a
    // fragment, however whole its header looks.
    if (data[size - 1] != SysexFrame::end)
    {
        result.outcome = Outcome::fragment;
        return result;
    }

    if (data[SysexFrame::manufacturerOffset] != SysexFrame::manufacturer
        || data[SysexFrame::familyOffset] != SysexFrame::family)
    {
        result.outcome = Outcome::foreignHeader;
        return result;
    }

    // Filled in before the remaining checks, so that a refused message still reports its command
    // and addresses. The cast can give a value that has no enumerator.
    result.command = (CommandCode) data[SysexFrame::commandOffset];
    result.a1 = data[SysexFrame::address1Offset];
    result.a2 = data[SysexFrame::address2Offset];

    const auto* command = commandsByCode[data[SysexFrame::commandOffset]];

    if (command == nullptr)
    {
        result.outcome = Outcome::unknownCommand;
        return result;
    }

    // Both ends are inclusive. With six organ models, model settings pass with A2 = 5 and are
    // outOfBounds with A2 = 6; an Acknowledge passes only with A2 = 0x38, the code of DumpRequest.
    if (result.a1 < command->minA1 || result.a1 > command->maxA1 || result.a2 < command->minA2
        || result.a2 > command->maxA2)
    {
        result.outcome = Outcome::outOfBounds;
        return result;
    }

    // The payload is what this message brought between its header and its closing 0xF7.
    const Payload payload { result.a1,
                            result.a2,
                            data + SysexFrame::payloadOffset,
                            size - SysexFrame::payloadOffset - 1 };

    // GlobalValue needs 2 payload bytes: a frame of 9 bytes leaves 9 - 6 - 1 = 2 and passes, one
    // of 8 bytes is tooShort.
    if (payload.size < command->payloadSize)
    {
        result.outcome = Outcome::tooShort;
        return result;
    }

    // The store must come first, because the amount and rate rule is given only the addresses and
    // works on the values already in the image.
    command->store (image, payload, result);
    followEffectAmountRate (image, result.command, result.a1, result.a2);

    // Kind and value are set on this path only, so a refused message carries no announcement.
    result.outcome = Outcome::accepted;
    result.kind = command->kind;
    result.value = command->value == ValueFrom::address1   ? result.a1
                   : command->value == ValueFrom::address2 ? result.a2
                                                           : 0;
    return result;
}
