#pragma once

// The instrument's System Exclusive message format: frame layout, command codes, the 7-bit
// packing of 32-bit values, name fields and the frame builders. Pure functions and constants,
// usable from any thread.

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "state/DeviceImage.h"

/** Every command byte of the protocol, both directions. */
enum class CommandCode : uint8_t
{
    Acknowledge = 0x00,
    VersionRequest = 0x01,
    VersionReply = 0x02,
    EffectGlobals = 0x09,
    GlobalValue = 0x0A,
    GlobalDump = 0x0B,
    ExtendedSettingValue = 0x0F,
    ExtendedSettingsDump = 0x10,
    ReverbPresetName = 0x19,
    ReverbPresetData = 0x1B,
    ReverbPresetWrite = 0x1C,
    ReverbPresetValue = 0x1D,
    ReverbPresetStore = 0x1E,
    VibratoChorusPresetName = 0x20,
    VibratoChorusPresetData = 0x21,
    VibratoChorusPresetData2 = 0x22,
    VibratoChorusPresetWrite = 0x23,
    VibratoChorusPresetValue = 0x24,
    VibratoChorusPresetStore = 0x25,
    EffectPresetName = 0x27,
    EffectPresetData = 0x28,
    EffectPresetData2 = 0x29,
    EffectPresetWrite = 0x2A,
    EffectPresetValue = 0x2B,
    EffectPresetStore = 0x2C,
    RotaryAmpPresetName = 0x2E,
    RotaryAmpPresetData = 0x2F,
    RotaryAmpPresetData2 = 0x30,
    RotaryAmpPresetWrite = 0x31,
    RotaryAmpPresetValue = 0x32,
    RotaryAmpPresetStore = 0x33,
    ModelSettingsData = 0x34,
    ModelSettingsValue = 0x35,
    ModelSettingsStore = 0x36,
    VersionEntry = 0x37,
    DumpRequest = 0x38,
    ModelName = 0x39,
    EffectPresetSetName = 0x3A,
    ReverbPresetSetName = 0x3B,
    VibratoChorusPresetSetName = 0x3C,
    RotaryAmpPresetSetName = 0x3D,
    ContactMapName = 0x3E,
    ContactMapSetName = 0x3F,
    ContactMapData = 0x40,
    ContactMapKeyWrite = 0x41,
    ContactMapStore = 0x42
};

/** What an inbound message changed, as announced to the pages. */
enum class MessageKind : int
{
    DumpComplete = 0,
    ModelSettingsChanged = 1,
    VibratoChorusChanged = 2,
    RotaryAmpChanged = 3,
    EffectPresetChanged = 4,
    EffectGlobalsChanged = 5,
    ReverbChanged = 6,
    GlobalChanged = 7,
    GlobalsReplaced = 8,
    ExtendedSettingsReplaced = 9,
    ExtendedSettingChanged = 10,
    VersionRejected = 11
};

/** The raw bytes of one complete frame, 0xF0 to 0xF7 inclusive. */
using FrameBytes = std::vector<uint8_t>;

/** Layout of a device frame: F0 7D 1E cmd A1 A2 payload... F7. */
struct SysexFrame
{
    static constexpr uint8_t start = 0xF0;
    static constexpr uint8_t manufacturer = 0x7D;
    static constexpr uint8_t family = 0x1E;
    static constexpr uint8_t end = 0xF7;

    static constexpr int manufacturerOffset = 1;
    static constexpr int familyOffset = 2;
    static constexpr int commandOffset = 3;
    static constexpr int address1Offset = 4;
    static constexpr int address2Offset = 5;
    static constexpr int payloadOffset = 6;

    static constexpr int minimumSize = 7;

    /** Longest message accepted: 1023 bytes after the 0xF0. */
    static constexpr int maximumSize = 1024;

    /** Builds a frame; a payloadSize of 0 or less gives a frame without payload. */
    static FrameBytes build (CommandCode command, uint8_t a1, uint8_t a2, const uint8_t* payload, int payloadSize);

    /** Wraps a frame's bytes, unchanged, into one MIDI message. */
    static juce::MidiMessage toMidiMessage (const FrameBytes& frame);
};

/** A 32-bit value as five 7-bit groups, least significant first. */
struct Packed32
{
    static constexpr int size = 5;

    static std::array<uint8_t, size> encode (uint32_t value) noexcept;
    static void encode (uint32_t value, uint8_t* dest) noexcept;

    /** Reads five bytes; bits above each group's width fall away. */
    static uint32_t decode (const uint8_t* source) noexcept;

    static uint32_t floatToBits (float value) noexcept
    {
        uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    static float bitsToFloat (uint32_t bits) noexcept
    {
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }
};

/** The 20-byte name field: the name's characters, one byte each, then zero bytes. */
struct NameField
{
    static constexpr int size = 20;

    /** Longest name written, so that at least one zero byte always ends the field. */
    static constexpr int maximumLength = 19;

    static std::array<uint8_t, size> encode (const juce::String& name);

    /** Reads a name that runs to the first zero byte or to the end of the available bytes. */
    static juce::String decode (const uint8_t* source, int available);
};

/** Payload sizes on the wire. */
namespace WireSize
{
constexpr int modelSettings = ModelSettings::size * Packed32::size;             // 110
constexpr int vibratoChorusPreset = VibratoChorusPreset::size * Packed32::size; // 115
constexpr int rotaryAmpPreset = RotaryAmpPreset::size;                          // 41
constexpr int reverbPreset = ReverbPreset::size;                                // 9
constexpr int effectPreset = EffectPreset::size;                                // 16
constexpr int contactKey = ContactKey::size;                                    // 9
constexpr int globalSettings = GlobalSettings::size;                            // 136
constexpr int effectGlobals = 6;
constexpr int extendedSettings = ExtendedSettings::size; // 76

/** First GlobalSettings index carried by EffectGlobals. */
constexpr int effectGlobalsFirstIndex = 32;
} // namespace WireSize

//==============================================================================
// Builders of the frames that the editor sends.

FrameBytes buildVersionRequestFrame();
FrameBytes buildDumpRequestFrame();
FrameBytes buildByteCommandFrame (CommandCode command, uint8_t a1, uint8_t a2, uint8_t d1, uint8_t d2);
FrameBytes buildFloatCommandFrame (CommandCode command, uint8_t a1, uint8_t a2, float value);
FrameBytes buildDataCommandFrame (CommandCode command, uint8_t a1, uint8_t a2, const uint8_t* data, int length);
FrameBytes buildNameCommandFrame (CommandCode command, uint8_t a1, uint8_t a2, const juce::String& name);
FrameBytes buildContactKeyFrame (uint8_t map, uint8_t key, const ContactKey& contacts);
FrameBytes buildVibratoChorusPresetFrame (uint8_t presetIndex, const VibratoChorusPreset& preset);
