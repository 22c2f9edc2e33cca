// The fixed option lists: counts, the entries the pages rely on, and the note-name rule.

#include <gtest/gtest.h>

#include "state/OptionLists.h"

namespace
{
// Checks the option lists at three levels: a table gives each list's size and end entries, a
// formula rebuilds all the note names, and single tests fix the positions that other code looks up
// by number. The table holds pointers, so the lists are read when the tests run, not when the
// table is built. Adding or removing an entry means updating that list's row, and moving one can
// break the index checks further down.
struct ListCase
{
    const char* name;
    const juce::StringArray* list;
    int count;
    // Just the two ends are compared per row; entries in between are checked by the later tests
    // where their position matters.
    const char* first;
    const char* last;
};

// Addresses only, so this table is safe to build before the lists themselves.
const ListCase listCases[] {
    { "NoteNames", &NoteNames, 128, "C-1", "G9" },
    { "EffectCategoryNames", &EffectCategoryNames, 6, "Ring Mod", "Delay" },
    { "CustomPresetNames", &CustomPresetNames, 2, "Custom1", "Custom2" },
    { "RotaryCustomPresetNames", &RotaryCustomPresetNames, 2, "Custom1", "Custom2" },
    { "ManualNames", &ManualNames, 2, "Upper", "Lower" },
    { "RateControlNames", &RateControlNames, 3, "Frequency", "Frequency + LFO Speed" },
    { "RingModWaveNames", &RingModWaveNames, 2, "Sine", "Square" },
    { "OverdriveTypeNames", &OverdriveTypeNames, 5, "Overdrive 1", "Overdrive 5" },
    { "ModulationTypeNames", &ModulationTypeNames, 2, "Phaser", "Flanger" },
    { "PhaserTypeNames", &PhaserTypeNames, 4, "4-Stage", "12-Stage" },
    { "FlangerTypeNames", &FlangerTypeNames, 2, "Flanger1", "Flanger2" },
    { "WahTypeNames", &WahTypeNames, 2, "Control Wah", "Auto Wah" },
    { "WahFilterTypeNames", &WahFilterTypeNames, 3, "LP", "HP" },
    { "WahRateCaptions", &WahRateCaptions, 3, "Control  [RATE]", "Sensitivity  [RATE]" },
    { "TremoloModeNames", &TremoloModeNames, 2, "Tremolo", "Vibrato" },
    { "TremoloWaveNames", &TremoloWaveNames, 4, "Triangle", "Square" },
    { "DelayTypeNames", &DelayTypeNames, 2, "Standard", "PingPong" },
    { "SpeakerTypeNames", &SpeakerTypeNames, 2, "Rotary", "Amp" },
    { "RotaryModelNames", &RotaryModelNames, 2, "ModelA", "ModelB" },
    { "BrakeModeNames", &BrakeModeNames, 4, "Random", "Auto" },
    { "MemphisStyleNames", &MemphisStyleNames, 2, "Disabled", "Enabled" },
    { "PreAmpTypeNames", &PreAmpTypeNames, 5, "Bypass", "PreAmp-4" },
    { "PreAmpHiDampNames", &PreAmpHiDampNames, 5, "1600 Hz", "4000 Hz" },
    { "PowerAmpTypeNames", &PowerAmpTypeNames, 7, "Bypass", "Power-6" },
    { "CabinetTypeNames", &CabinetTypeNames, 5, "Bypass", "Cabinet-4" },
    { "ReverbTypeNames", &ReverbTypeNames, 13, "Small Room", "Tape 2" },
    { "ReverbRoutingNames", &ReverbRoutingNames, 2, "Pre Rot/Amp", "Post Rot/Amp" },
    { "ModelGroupNames", &ModelGroupNames, 3, "Tonewheels", "Transistor" },
    { "OrganModelNames", &OrganModelNames, 6, "ToneWheel30", "A100 EP 196" },
    { "PipeModelNames", &PipeModelNames, 3, "Baroque Pipe", "Symph Pipe" },
    { "TransistorModelNames", &TransistorModelNames, 2, "Farf Organ", "Vx Organ" },
    { "DeviceModelNames", &DeviceModelNames, 4, "Tavelle Ember X2", "Tavelle Ember X1" },
    { "PresetFileExtensions", &PresetFileExtensions, 10, ".tvc", ".tcm" },
};
} // namespace

TEST (OptionLists, EachListHasItsCountAndEnds)
{
    for (const auto& c : listCases)
    {
        SCOPED_TRACE (c.name);
        // Ends the whole test, not just this row, because getReference below needs a valid index:
        // count - 1 would run past a list that is too short.
        ASSERT_EQ (c.list->size(), c.count);
        EXPECT_EQ (c.list->getReference (0), c.first);
        EXPECT_EQ (c.list->getReference (c.count - 1), c.last);
    }
}

TEST (OptionLists, NoteNamesFollowPitchAndOctave)
{
    const juce::StringArray pitches { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // Fixes the lowest octave with a literal "-1", independent of the octave arithmetic in the
    // next loop.
    for (int note = 0; note < 12; ++note)
        EXPECT_EQ (NoteNames[note], pitches[note] + "-1");

    // The remainder picks the pitch and the quotient less one the octave: 61 % 12 = 1 is C# and 61
    // / 12 - 1 = 4, so C#4. The top octave is partial, ending at 127 with 127 % 12 = 7 and 10 - 1
    // = 9, so G9.
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (NoteNames[note], pitches[note % 12] + juce::String (note / 12 - 1)) << note;

    // Written out by hand so that a mistake shared by the formula and the list still shows. They
    // also settle the octave convention: note 60 is C4 here, where some programs call it C3.
    const std::pair<int, const char*> landmarks[] { { 12, "C0" }, { 60, "C4" }, { 61, "C#4" }, { 127, "G9" } };

    for (const auto& [note, name] : landmarks)
        EXPECT_EQ (NoteNames[note], name);
}

TEST (OptionLists, EntriesThatThePagesAndFilesDependOn)
{
    EXPECT_EQ (OrganModelNames[5], "A100 EP 196");
    EXPECT_EQ (OrganModelNames[5].length(), 11);

    // Two spaces before each bracket.
    EXPECT_EQ (WahRateCaptions[1], "LFO Speed  [RATE]");

    EXPECT_EQ (PresetFileExtensions[8], ".tre");
    EXPECT_EQ (PresetFileExtensions[0], ".tvc");
    EXPECT_EQ (PresetFileExtensions[7], ".tra");

    // Kinds 1 to 6 are the effect categories in their order.
    const char* effectExtensions[] { ".trm", ".tov", ".tpf", ".twa", ".ttr", ".tdl" };

    // Kind 0 is not an effect, hence the shift by one: category 5, Delay, is at index 6, ".tdl".
    // The loop runs to the size of the category list, so effectExtensions needs an entry for each
    // category; a new one must be added to both.
    for (int category = 0; category < EffectCategoryNames.size(); ++category)
        EXPECT_EQ (PresetFileExtensions[category + 1], effectExtensions[category]) << EffectCategoryNames[category];

    EXPECT_EQ (CustomPresetNames, RotaryCustomPresetNames);
    // Same text but two objects: making one name an alias of the other would pass the line above
    // and fail here.
    EXPECT_NE (&CustomPresetNames, &RotaryCustomPresetNames);
}

// A group's index in ModelGroupNames also selects its list of models, so both must change
// together. Index 2, "Transistor", has to lead to TransistorModelNames.
TEST (OptionLists, ModelGroupListsFollowTheGroupOrder)
{
    ASSERT_EQ ((int) ModelGroupLists.size(), ModelGroupNames.size());
    // Compares addresses, so a copy with equal text does not pass.
    EXPECT_EQ (ModelGroupLists[0], &OrganModelNames);
    EXPECT_EQ (ModelGroupLists[1], &PipeModelNames);
    EXPECT_EQ (ModelGroupLists[2], &TransistorModelNames);
}
