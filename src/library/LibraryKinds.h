#pragma once

// The names the library gives the kinds of preset it lists, in one place: the kind column, the
// kind filter and the search all read them here. Any thread.

#include "device/PresetKinds.h"

namespace LibraryKinds
{
/** "Vibrato/Chorus", "Ring Mod" ... "Delay", "Rotary/Amp", "Reverb", "Contact Map". */
juce::String nameOf (PresetFileKind kind);

/** The kind whose preset files end so (any case); nothing for another extension. */
std::optional<PresetFileKind> kindOfExtension (const juce::String& extension);

/** Every preset file extension and ".syx": what the scan and a drop look at. */
bool isLibraryFile (const juce::File& file);

/** The custom presets a backup may hold of the kind: the two custom presets, the contact map's one. */
int customSlotsOf (PresetFileKind kind) noexcept;
} // namespace LibraryKinds
