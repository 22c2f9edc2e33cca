/*
 * Builds the program's fixed display texts as constants, each filled once before main and then
 * read by position. Only the note names are computed; the rest are written out. Since an entry's
 * index is what links a text to a stored or received value, inserting or reordering entries
 * changes what existing values are shown as. Some orders match switches and tables elsewhere in
 * the program, and ModelGroupLists ties three of the lists together by address.
 */
#include "state/OptionLists.h"

namespace
{
juce::StringArray makeNoteNames()
{
    // Starts at C because MIDI note 0 is a C, so note % 12 indexes the table directly.
    static constexpr const char* pitchNames[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    juce::StringArray names;

    // Integer division gives the octave, shifted down by one. Note 60 has 60 % 12 = 0 and 60 / 12
    // - 1 = 4, so "C4"; note 127 has remainder 7 and octave 9, so "G9".
    for (int note = 0; note < 128; ++note)
        names.add (juce::String (pitchNames[note % 12]) + juce::String (note / 12 - 1));

    return names;
}
} // namespace

// Definitions follow the declaration order of the header; within this file that is also the
// order of initialisation, so ModelGroupLists below may take the lists' addresses.

const juce::StringArray NoteNames = makeNoteNames();

// Same order as the category cases 0 to 5 in EffectAmountRate::bytesOf, and as many entries as
// DeviceCounts::effectCategories.
const juce::StringArray EffectCategoryNames { "Ring Mod", "Overdrive", "Phaser/Flanger", "Wah", "Tremolo", "Delay" };
const juce::StringArray CustomPresetNames { "Custom1", "Custom2" };
const juce::StringArray RotaryCustomPresetNames { "Custom1", "Custom2" };
const juce::StringArray ManualNames { "Upper", "Lower" };
const juce::StringArray RateControlNames { "Frequency", "LFO Speed", "Frequency + LFO Speed" };
const juce::StringArray RingModWaveNames { "Sine", "Square" };
const juce::StringArray OverdriveTypeNames {
    "Overdrive 1", "Overdrive 2", "Overdrive 3", "Overdrive 4", "Overdrive 5"
};
// Phaser has to stay first: bytesOf treats a zero in byte 0 of the record as Phaser mode.
const juce::StringArray ModulationTypeNames { "Phaser", "Flanger" };
const juce::StringArray PhaserTypeNames { "4-Stage", "6-Stage", "8-Stage", "12-Stage" };
const juce::StringArray FlangerTypeNames { "Flanger1", "Flanger2" };
const juce::StringArray WahTypeNames { "Control Wah", "Auto Wah" };
const juce::StringArray WahFilterTypeNames { "LP", "BP", "HP" };
const juce::StringArray WahRateCaptions { "Control  [RATE]", "LFO Speed  [RATE]", "Sensitivity  [RATE]" };
const juce::StringArray TremoloModeNames { "Tremolo", "Vibrato" };
const juce::StringArray TremoloWaveNames { "Triangle", "Sine", "Saw", "Square" };
const juce::StringArray DelayTypeNames { "Standard", "PingPong" };
const juce::StringArray SpeakerTypeNames { "Rotary", "Amp" };
const juce::StringArray RotaryModelNames { "ModelA", "ModelB" };
const juce::StringArray BrakeModeNames { "Random", "Rear", "Front", "Auto" };
const juce::StringArray MemphisStyleNames { "Disabled", "Enabled" };
const juce::StringArray PreAmpTypeNames { "Bypass", "PreAmp-1", "PreAmp-2", "PreAmp-3", "PreAmp-4" };
const juce::StringArray PreAmpHiDampNames { "1600 Hz", "2000 Hz", "2500 Hz", "3200 Hz", "4000 Hz" };
const juce::StringArray PowerAmpTypeNames {
    "Bypass", "Power-1", "Power-2", "Power-3", "Power-4", "Power-5", "Power-6"
};
const juce::StringArray CabinetTypeNames { "Bypass", "Cabinet-1", "Cabinet-2", "Cabinet-3", "Cabinet-4" };
const juce::StringArray ReverbTypeNames { "Small Room", "Large Room", "Small Hall",   "Medium Hall", "Large Hall",
                                          "Stage1",     "Stage2",     "Medium Plate", "Large Plate", "Spring 1",
                                          "Spring 2",   "Tape 1",     "Tape 2" };
const juce::StringArray ReverbRoutingNames { "Pre Rot/Amp", "Post Rot/Amp" };

// Must keep the order of ModelGroupLists, which pairs each group name with its models by index.
const juce::StringArray ModelGroupNames { "Tonewheels", "Pipe", "Transistor" };

const juce::StringArray OrganModelNames { "ToneWheel30", "ToneWheel50", "ToneWheel70",
                                          "BC 1936",     "B3 1956",     "A100 EP 196" };
const juce::StringArray PipeModelNames { "Baroque Pipe", "Romantic Pipe", "Symph Pipe" };
const juce::StringArray TransistorModelNames { "Farf Organ", "Vx Organ" };

// Addresses only: constant-initialised, so usable even before the lists themselves are built.
constinit const std::array<const juce::StringArray*, 3> ModelGroupLists { &OrganModelNames,
                                                                          &PipeModelNames,
                                                                          &TransistorModelNames };

// Indexes 0 and 1 share a name, as do 2 and 3, so a name cannot be turned back into a single
// index.
const juce::StringArray DeviceModelNames {
    "Tavelle Ember X2", "Tavelle Ember X2", "Tavelle Ember X1", "Tavelle Ember X1"
};

// The effect categories start at index 1, so category c has its extension at 1 + c: Delay,
// category 5, is at index 6, ".tdl".
const juce::StringArray PresetFileExtensions { ".tvc", ".trm", ".tov", ".tpf", ".twa",
                                               ".ttr", ".tdl", ".tra", ".tre", ".tcm" };
