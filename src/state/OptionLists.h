#pragma once

// Fixed lists of display texts: combo box items, the first items of the preset selectors,
// model names, a few captions and the preset file extensions.
//
// All lists live in one translation unit and are built during static initialisation, before
// main. Read them from main onwards only: no initialiser of another translation unit may copy
// or index one (ModelGroupLists holds plain addresses, which are safe at any time).

#include <array>

#include <juce_core/juce_core.h>

/** "C-1" to "G9", indexed by MIDI note number. */
extern const juce::StringArray NoteNames;

extern const juce::StringArray EffectCategoryNames;
extern const juce::StringArray CustomPresetNames;
extern const juce::StringArray RotaryCustomPresetNames;
extern const juce::StringArray ManualNames;
extern const juce::StringArray RateControlNames;
extern const juce::StringArray RingModWaveNames;
extern const juce::StringArray OverdriveTypeNames;
extern const juce::StringArray ModulationTypeNames;
extern const juce::StringArray PhaserTypeNames;
extern const juce::StringArray FlangerTypeNames;
extern const juce::StringArray WahTypeNames;
extern const juce::StringArray WahFilterTypeNames;
extern const juce::StringArray WahRateCaptions;
extern const juce::StringArray TremoloModeNames;
extern const juce::StringArray TremoloWaveNames;
extern const juce::StringArray DelayTypeNames;
extern const juce::StringArray SpeakerTypeNames;
extern const juce::StringArray RotaryModelNames;
extern const juce::StringArray BrakeModeNames;
extern const juce::StringArray MemphisStyleNames;
extern const juce::StringArray PreAmpTypeNames;
extern const juce::StringArray PreAmpHiDampNames;
extern const juce::StringArray PowerAmpTypeNames;
extern const juce::StringArray CabinetTypeNames;
extern const juce::StringArray ReverbTypeNames;
extern const juce::StringArray ReverbRoutingNames;

extern const juce::StringArray ModelGroupNames;

/** The built-in organ model names. The instrument's renames go to DeviceImage::organModelNames. */
extern const juce::StringArray OrganModelNames;
extern const juce::StringArray PipeModelNames;
extern const juce::StringArray TransistorModelNames;

/** The model lists of the three groups, in ModelGroupNames order. */
extern const std::array<const juce::StringArray*, 3> ModelGroupLists;

/** Indexed by the device model byte of the version reply. */
extern const juce::StringArray DeviceModelNames;

/** Indexed by preset file kind: vibrato/chorus, the six effect categories, rotary/amp, reverb, contact map. */
extern const juce::StringArray PresetFileExtensions;
