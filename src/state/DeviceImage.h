#pragma once

// The editor's mirror of the instrument's parameter memory.
//
// Plain fixed-size records: bytes, and 32-bit values that hold the raw bit patterns of
// single-precision floats (the bits travel unchanged between the wire, the image and files).
// Owned by MainComponent and touched only on the message thread; the MIDI input thread
// never writes here (it hands complete frames over, see device/MidiThreadHandOff.h).

#include <array>
#include <cstdint>
#include <cstring>

#include <juce_core/juce_core.h>

/** A record of 32-bit values that are float bit patterns. */
template <int numValues>
struct FloatRecord
{
    static constexpr int size = numValues;
    std::array<uint32_t, numValues> bits {};

    float getValue (int index) const noexcept
    {
        float f;
        std::memcpy (&f, &bits[(size_t) index], sizeof (f));
        return f;
    }

    void setValue (int index, float value) noexcept { std::memcpy (&bits[(size_t) index], &value, sizeof (value)); }

    bool operator== (const FloatRecord&) const = default;
};

/** A record of raw bytes. */
template <int numBytes>
struct ByteRecord
{
    static constexpr int size = numBytes;
    std::array<uint8_t, numBytes> bytes {};

    uint8_t& operator[] (int index) noexcept { return bytes[(size_t) index]; }
    uint8_t operator[] (int index) const noexcept { return bytes[(size_t) index]; }

    bool operator== (const ByteRecord&) const = default;
};

using ModelSettings = FloatRecord<22>;
using VibratoChorusPreset = FloatRecord<23>;
using RotaryAmpPreset = ByteRecord<41>;
using ReverbPreset = ByteRecord<9>;
using EffectPreset = ByteRecord<16>;
using ContactKey = ByteRecord<9>;

/** Whether a key's nine contact bytes hold each contact 0 to 8 exactly once: the only content
    that may be sent for a key. */
bool isContactOrder (const uint8_t* contacts) noexcept;
using GlobalSettings = ByteRecord<136>;
using ExtendedSettings = ByteRecord<76>;

struct ContactMapPreset
{
    static constexpr int numKeys = 61;
    std::array<ContactKey, numKeys> keys {};

    bool operator== (const ContactMapPreset&) const = default;
};

namespace DeviceCounts
{
constexpr int organModels = 6;
constexpr int vibratoChorusPresets = 10;
constexpr int rotaryAmpPresets = 30;
constexpr int reverbPresets = 20;
constexpr int effectCategories = 6;
constexpr int effectPresetsPerCategory = 20;
constexpr int contactMaps = 2;

/** How many leading bytes of an effect record each category uses (pages, files, whole-record writes). */
constexpr std::array<int, effectCategories> effectRecordLength { 9, 10, 12, 8, 8, 7 };

/** Byte of ExtendedSettings that holds the contact-map selection, and its wire address. */
constexpr int contactMapSelectionByte = 69;
constexpr int contactMapSelectionAddress = 15;
} // namespace DeviceCounts

/** Records, settings and the instrument's name lists. */
struct DeviceImage
{
    std::array<ModelSettings, DeviceCounts::organModels> modelSettings {};
    std::array<VibratoChorusPreset, DeviceCounts::vibratoChorusPresets> vibratoChorusPresets {};
    std::array<RotaryAmpPreset, DeviceCounts::rotaryAmpPresets> rotaryAmpPresets {};
    std::array<ReverbPreset, DeviceCounts::reverbPresets> reverbPresets {};
    std::array<std::array<EffectPreset, DeviceCounts::effectPresetsPerCategory>, DeviceCounts::effectCategories>
        effectPresets {};
    GlobalSettings globalSettings {};
    ExtendedSettings extendedSettings {};
    std::array<ContactMapPreset, DeviceCounts::contactMaps> contactMaps {};

    // Name lists, empty until the instrument sends its names (each name lands on its own index,
    // see setReceivedName).
    juce::StringArray vibratoChorusNames;
    juce::StringArray rotaryAmpNames;
    juce::StringArray reverbNames;
    std::array<juce::StringArray, DeviceCounts::effectCategories> effectNames;
    juce::StringArray contactMapNames;

    // The six organ model names: the built-in names until the instrument renames them.
    // Kept here rather than in a shared global list, so that nothing outside the image changes
    // when a model name arrives.
    juce::StringArray organModelNames;

    bool operator== (const DeviceImage&) const;
};

/** The records that the pages show, store and save. */
struct SelectionIndices
{
    int currentModel = 0;
    int currentVibratoChorusPreset = 0;
    int currentRotaryAmpPreset = 0;
    int currentReverbPreset = 0;
    std::array<int, DeviceCounts::effectCategories> currentEffectPreset {};
    int currentEffectCategory = 0;
    int currentContactMap = 0;

    bool operator== (const SelectionIndices&) const = default;
};

/** What the link knows of the instrument it talks to. */
struct LinkState
{
    bool connected = false;
    bool pingAnswered = false;
    uint8_t compatibilityLevel = 0;
    uint16_t firmwareVersion = 0;
    uint8_t deviceModelIndex = 0;
    std::array<uint16_t, 3> versionTable {};
};

/** Writes the editor's initial contents into every record; bytes not listed stay zero. */
void initialiseDeviceImage (DeviceImage& image, SelectionIndices& selection);

/** Puts a name from the instrument at entry index of a name list. A list shorter than the index
    is first padded with the entries that the initial image has there (empty where it has none),
    so that a name never lands on another preset's entry. The caller keeps index within the
    command's bounds. */
void setReceivedName (juce::StringArray& names,
                      int index,
                      const juce::String& name,
                      const juce::StringArray& initialEntries = {});
