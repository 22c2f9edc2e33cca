/*
 * Compares whole device images, fills one with the editor's starting values, and supplies two
 * helpers for single items: one puts a name into a list at a given index, the other checks the
 * contact order of a key. Initialisation first resets the image and the selection, then lays the
 * constant tables below over the records, so whatever the tables do not cover keeps its freshly
 * constructed value.
 */
#include "state/DeviceImage.h"

#include "state/OptionLists.h"

// Names count as well as settings, so two images with equal sound data but one different name are
// unequal. A field added to the image must be added here too, or a change in it goes unnoticed.
bool DeviceImage::operator== (const DeviceImage& other) const
{
    return modelSettings == other.modelSettings && vibratoChorusPresets == other.vibratoChorusPresets
           && rotaryAmpPresets == other.rotaryAmpPresets && reverbPresets == other.reverbPresets
           && effectPresets == other.effectPresets && globalSettings == other.globalSettings
           && extendedSettings == other.extendedSettings && contactMaps == other.contactMaps
           && vibratoChorusNames == other.vibratoChorusNames && rotaryAmpNames == other.rotaryAmpNames
           && reverbNames == other.reverbNames && effectNames == other.effectNames
           && contactMapNames == other.contactMapNames && organModelNames == other.organModelNames;
}

namespace
{
// The table must supply a value for every field of the record; a missing or surplus one stops the
// build.
template <typename Record, size_t n>
void fillFloats (Record& record, const std::array<float, n>& values)
{
    static_assert ((int) n == Record::size);
    for (size_t i = 0; i < n; ++i)
        record.setValue ((int) i, values[i]);
}

// A shorter table is allowed, and the bytes after it stay as they were. The assertion is what
// keeps the copy inside the record.
template <typename Record, size_t n>
void fillLeadingBytes (Record& record, const std::array<uint8_t, n>& values)
{
    static_assert ((int) n <= Record::size);
    std::copy (values.begin(), values.end(), record.bytes.begin());
}

constexpr std::array<float, 22> initialModelSettings { 6.0f,  100.0f, 100.0f, 90.0f, 30.0f, 2500.0f, 0.0f, 100.0f,
                                                       90.0f, 0.0f,   0.0f,   0.0f,  0.0f,  0.0f,    0.0f, 0.0f,
                                                       0.0f,  0.0f,   0.0f,   0.0f,  0.0f,  0.0f };

constexpr std::array<float, 23> initialVibratoChorus { 6.8666f, 14.0f,   28.0f, 41.0f,   -1.0f, -6.5f,  -3.5f, 0.12f,
                                                       0.8f,    1600.0f, 12.0f, 3000.0f, 0.0f,  500.0f, 0.0f,  1800.0f,
                                                       10.0f,   0.7f,    1.0f,  0.0f,    0.0f,  0.0f,   0.0f };

constexpr std::array<uint8_t, 41> initialRotaryAmp { 1,  63, 56, 60, 64, 64, 64, 90, 64, 64, 1, 110, 41, 10,
                                                     41, 60, 50, 60, 50, 64, 64, 64, 64, 0,  0, 0,   0,  64,
                                                     11, 4,  1,  64, 1,  64, 64, 64, 64, 0,  0, 0,   0 };

constexpr std::array<uint8_t, 9> initialReverb { 0, 64, 100, 64, 64, 64, 0, 0, 0 };

// The effect tables differ in length, from 7 to 12 bytes, so they fill only the front of their
// records.
constexpr std::array<uint8_t, 9> initialRingMod { 16, 64, 64, 64, 1, 64, 64, 100, 0 };
constexpr std::array<uint8_t, 10> initialOverdrive { 0, 64, 64, 0, 0, 7, 0, 64, 64, 64 };
constexpr std::array<uint8_t, 12> initialPhaserFlanger { 0, 0, 4, 64, 64, 64, 0, 64, 64, 100, 64, 64 };
constexpr std::array<uint8_t, 8> initialWah { 0, 10, 100, 64, 0, 64, 64, 64 };
constexpr std::array<uint8_t, 8> initialTremolo { 0, 0, 0, 64, 64, 0, 64, 64 };
constexpr std::array<uint8_t, 7> initialDelay { 1, 64, 64, 100, 64, 64, 100 };

// Holds each number from 0 to 8 once, as isContactOrder demands of a key with nine contacts.
constexpr std::array<uint8_t, 9> defaultContactOrder { 8, 7, 6, 5, 4, 3, 2, 1, 0 };
} // namespace

void initialiseDeviceImage (DeviceImage& image, SelectionIndices& selection)
{
    // Must come first: the fills below write only part of the image, and old data would otherwise
    // survive in the remaining effect presets, settings and trailing bytes.
    image = DeviceImage {};
    selection = SelectionIndices {};

    for (auto& record : image.modelSettings)
        fillFloats (record, initialModelSettings);

    for (auto& record : image.vibratoChorusPresets)
        fillFloats (record, initialVibratoChorus);

    for (auto& record : image.rotaryAmpPresets)
        fillLeadingBytes (record, initialRotaryAmp);

    for (auto& record : image.reverbPresets)
        fillLeadingBytes (record, initialReverb);

    // Only the two custom presets of each category have editor defaults.
    for (int preset = 0; preset < 2; ++preset)
    {
        // The first index is the effect category and the second the preset, so each table must
        // stay paired with its category number.
        fillLeadingBytes (image.effectPresets[0][(size_t) preset], initialRingMod);
        fillLeadingBytes (image.effectPresets[1][(size_t) preset], initialOverdrive);
        fillLeadingBytes (image.effectPresets[2][(size_t) preset], initialPhaserFlanger);
        fillLeadingBytes (image.effectPresets[3][(size_t) preset], initialWah);
        fillLeadingBytes (image.effectPresets[4][(size_t) preset], initialTremolo);
        fillLeadingBytes (image.effectPresets[5][(size_t) preset], initialDelay);
    }

    for (auto& map : image.contactMaps)
        for (auto& key : map.keys)
            fillLeadingBytes (key, defaultContactOrder);

    // The one name list given entries here; the others stay as a new image has them.
    image.organModelNames = OrganModelNames;
}

// Replaces an existing entry or extends the list to reach index. With an empty list and index 2,
// initial entries 0 and 1 are added first and name then becomes entry 2. There is no upper limit,
// so the caller must keep index in range.
void setReceivedName (juce::StringArray& names,
                      int index,
                      const juce::String& name,
                      const juce::StringArray& initialEntries)
{
    if (index < 0)
        return;

    // The current size is also the index of the next gap, so each gap gets its own initial entry,
    // or an empty string where initialEntries is too short.
    while (names.size() < index)
        names.add (initialEntries[names.size()]);

    // After the padding the size is at least index, so the add below lands exactly at index.
    if (index < names.size())
        names.set (index, name);
    else
        names.add (name);
}

// Expects ContactKey::size readable bytes. That many values, all in range and none repeated, must
// contain every contact exactly once, so no final count is needed.
bool isContactOrder (const uint8_t* contacts) noexcept
{
    std::array<bool, ContactKey::size> seen {};

    for (int place = 0; place < ContactKey::size; ++place)
    {
        // The range test has to stay first, because the value is then used as an index into seen.
        if (contacts[place] >= ContactKey::size || seen[contacts[place]])
            return false;

        seen[contacts[place]] = true;
    }

    return true;
}
