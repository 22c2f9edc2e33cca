/*
 * Answers, for each kind of preset, which length, commands, names, titles and addresses belong to
 * it. Plain facts come from a table indexed by the kind, the rest from switches. The effect kinds
 * are handled together by turning the kind back into its category. Nothing here keeps state: the
 * name lists belong to the image passed in.
 */
#include "device/PresetKinds.h"

#include "state/OptionLists.h"

namespace
{
using C = CommandCode;

// The rows must stand in the order of the enum's values, because presetKindInfo uses the kind as
// the index: row 0 is vibrato/chorus, rows 1 to 6 the effect categories 0 to 5, then 7, 8 and 9.
// The effect rows share their commands and differ in length alone. A vibrato/chorus value takes
// four bytes, hence the factor.
const PresetKindInfo kinds[numPresetFileKinds] {
    { VibratoChorusPreset::size * 4,
      C::VibratoChorusPresetSetName,
      C::VibratoChorusPresetStore,
      C::VibratoChorusPresetWrite },
    { DeviceCounts::effectRecordLength[0], C::EffectPresetSetName, C::EffectPresetStore, C::EffectPresetWrite },
    { DeviceCounts::effectRecordLength[1], C::EffectPresetSetName, C::EffectPresetStore, C::EffectPresetWrite },
    { DeviceCounts::effectRecordLength[2], C::EffectPresetSetName, C::EffectPresetStore, C::EffectPresetWrite },
    { DeviceCounts::effectRecordLength[3], C::EffectPresetSetName, C::EffectPresetStore, C::EffectPresetWrite },
    { DeviceCounts::effectRecordLength[4], C::EffectPresetSetName, C::EffectPresetStore, C::EffectPresetWrite },
    { DeviceCounts::effectRecordLength[5], C::EffectPresetSetName, C::EffectPresetStore, C::EffectPresetWrite },
    { RotaryAmpPreset::size, C::RotaryAmpPresetSetName, C::RotaryAmpPresetStore, C::RotaryAmpPresetWrite },
    { ReverbPreset::size, C::ReverbPresetSetName, C::ReverbPresetStore, C::ReverbPresetWrite },
    { ContactMapPreset::numKeys * ContactKey::size, C::ContactMapSetName, C::ContactMapStore, C::ContactMapKeyWrite },
};

// Meaningful for effect kinds alone: kind 3 gives category 2, but vibratoChorusKind would give -1.
// Callers test isEffectKind first.
int categoryOf (PresetFileKind kind) noexcept { return (int) kind - firstEffectKind; }
} // namespace

const PresetKindInfo& presetKindInfo (PresetFileKind kind) noexcept { return kinds[(size_t) kind]; }

juce::String presetFileExtension (PresetFileKind kind) { return PresetFileExtensions[(int) kind]; }

juce::String storeDialogTitleFor (PresetFileKind kind)
{
    if (isEffectKind (kind))
        return "Store Custom " + EffectCategoryNames[categoryOf (kind)];

    switch (kind)
    {
        case vibratoChorusKind:
            return "Store Custom Vibrato/Chorus";
        case rotaryAmpKind:
            return "Store Custom Rotary/Amp";
        case reverbKind:
            return "Store Custom Reverb";
        // The contact map is served by the default, so every path returns a title; a kind added
        // later without its own case would get this one too.
        default:
            return "Store Custom Contact Map";
    }
}

// The reference leads into the image itself, so writing through it renames the preset there, and
// it must not outlive the image.
juce::StringArray& presetNamesOf (DeviceImage& image, PresetFileKind kind) noexcept
{
    if (isEffectKind (kind))
        return image.effectNames[(size_t) categoryOf (kind)];

    switch (kind)
    {
        case vibratoChorusKind:
            return image.vibratoChorusNames;
        case rotaryAmpKind:
            return image.rotaryAmpNames;
        case reverbKind:
            return image.reverbNames;
        default:
            return image.contactMapNames;
    }
}

int nameIndexOf (PresetSlot slot) noexcept { return slot.kind == contactMapKind ? 0 : slot.preset; }

PresetAddress storeAddressOf (PresetSlot slot) noexcept
{
    // The contact map is stored and named as a whole, whichever manual is shown.
    if (slot.kind == contactMapKind)
        return { 0, 0 };

    // Effect kind 3 with preset 5 gives { 2, 5 }, and a reverb preset 5 gives { 0, 5 }. A preset
    // of -1 would wrap to 255, so the slot has to be a real one.
    return { (uint8_t) (isEffectKind (slot.kind) ? categoryOf (slot.kind) : 0), (uint8_t) slot.preset };
}

bool isInImage (PresetSlot slot) noexcept
{
    const auto count = [&]
    {
        if (isEffectKind (slot.kind))
            return DeviceCounts::effectPresetsPerCategory;

        switch (slot.kind)
        {
            case vibratoChorusKind:
                return DeviceCounts::vibratoChorusPresets;
            case rotaryAmpKind:
                return DeviceCounts::rotaryAmpPresets;
            case reverbKind:
                return DeviceCounts::reverbPresets;
            case contactMapKind:
                return DeviceCounts::contactMaps;
            // A count of 0 makes the range test below fail for any preset, so a value that is no
            // kind is in no image.
            default:
                return 0;
        }
    }();

    return slot.preset >= 0 && slot.preset < count;
}
