/*
 * Maps preset kinds to display names and file endings to kinds, so that the scan, the open flow
 * and drops agree on what belongs in the library.
 */
#include "library/LibraryKinds.h"

#include "state/OptionLists.h"

namespace LibraryKinds
{
juce::String nameOf (PresetFileKind kind)
{
    // Effect names come from a table that starts at the first effect kind, so firstEffectKind
    // itself reads element 0.
    if (isEffectKind (kind))
        return EffectCategoryNames[(int) kind - firstEffectKind];

    switch (kind)
    {
        case vibratoChorusKind:
            return "Vibrato/Chorus";
        case rotaryAmpKind:
            return "Rotary/Amp";
        case reverbKind:
            return "Reverb";
        case contactMapKind:
            return "Contact Map";
        default:
            return {};
    }
}

std::optional<PresetFileKind> kindOfExtension (const juce::String& extension)
{
    // Only the argument is lowered, so the endings in presetFileExtension must be lower case to
    // match. Callers pass the ending with its dot.
    const auto lower = extension.toLowerCase();

    for (int kind = 0; kind < numPresetFileKinds; ++kind)
        if (presetFileExtension ((PresetFileKind) kind) == lower)
            return (PresetFileKind) kind;

    return std::nullopt;
}

bool isLibraryFile (const juce::File& file)
{
    return kindOfExtension (file.getFileExtension()).has_value() || file.hasFileExtension ("syx");
}

int customSlotsOf (PresetFileKind kind) noexcept { return kind == contactMapKind ? 1 : 2; }
} // namespace LibraryKinds
