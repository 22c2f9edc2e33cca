// The field catalogue read by the monitor and the check: for each kind of field (a value, a list,
// a toggle, a name, a contact order) and each condition that gives a byte another meaning, an
// edit's outbound frame as the monitor says it and a differing value as the check lists it, both
// in the words and units of the page that shows the field.

#include <gtest/gtest.h>

#include "backup/MemoryComparison.h"
#include "monitor/FrameDecoder.h"
#include "state/FieldValues.h"

namespace
{
using C = CommandCode;

/** The initial image with the names the instrument gives its custom presets. */
DeviceImage namedImage()
{
    // Built afresh on each call, so the edits of one case cannot reach the next. The contact order
    // case also calls this to get an unedited map for its frame.
    DeviceImage image;
    // Needed only as an argument of the initialisation; no case reads it afterwards.
    SelectionIndices selection;
    initialiseDeviceImage (image, selection);
    // Two names, for preset indices 0 and 1. A higher index has no name here and reads as a number
    // counted from one: effect preset index 3 is expected as "Preset 4".
    const juce::StringArray customs { "Custom 1", "Custom 2" };
    image.reverbNames = image.vibratoChorusNames = image.rotaryAmpNames = customs;

    for (auto& names : image.effectNames)
        names = customs;

    // Category 1 is Overdrive. With its names emptied, its first preset is expected under the
    // built-in label "Custom1", without a space, while the named categories read "Custom 1". The
    // list case on effectPresets[1][0] relies on this, so filling these names would change its
    // expected texts.
    image.effectNames[1] = {};
    return image;
}

// The bytes are the UTF-8 form of the single character U+203A, which the monitor puts between the
// parts of a path.
const juce::String arrow (juce::CharPointer_UTF8 ("\xe2\x80\xba"));

// Lets the table spell a path with a plain ">". Every ">" is replaced, so an expected monitor text
// cannot hold a literal one. The text is read as UTF-8 because some cases contain a degree sign.
juce::String withArrows (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)).replace (">", arrow); }

// One row of the table: three edits that build the two images, the frame that carries the editor's
// edit, and the two texts expected. The frame is written by hand beside the edit, so the address
// and value in it must match what the editor function stores.
struct Case
{
    // Printed with a failure through the scoped trace, to tell which row of the table it belongs
    // to.
    const char* what;
    // Runs before the image is copied, so what it sets can give a byte its meaning, such as a mode
    // byte, without being a difference itself.
    std::function<void (DeviceImage&)> both;       // the content both sides share
    std::function<void (DeviceImage&)> editor;     // the editor's value
    std::function<void (DeviceImage&)> instrument; // the instrument's value
    FrameBytes frame;                              // the edit of the editor's value
    const char* monitor;
    const char* check; // one of the check's lines
};

// The arguments stand in the order of the frame's address: category, preset, byte, then the value.
// Each is narrowed to eight bits, so they must lie in 0 to 255.
FrameBytes effectEdit (int category, int preset, int byte, int value)
{
    return buildByteCommandFrame (C::EffectPresetValue,
                                  (uint8_t) category,
                                  (uint8_t) preset,
                                  (uint8_t) byte,
                                  (uint8_t) value);
}

// A setting has a single index, which travels in the second address place; the first and third
// stay 0.
FrameBytes setting (int index, int value)
{
    return buildByteCommandFrame (C::GlobalValue, 0, (uint8_t) index, 0, (uint8_t) value);
}

// Stands in where a side needs no edit. An empty std::function would throw when the test calls it,
// so each row has to supply something callable.
void nothing (DeviceImage&) {}

/** The current effect preset is a factory one whose AMOUNT and RATE the settings follow. */
std::function<void (DeviceImage&)> currentEffect (int category, int preset, int byte0 = -1)
{
    // Captures by copy, because the returned function runs long after the arguments of this call
    // are gone.
    return [=] (DeviceImage& m)
    {
        // Settings 33 and 34 choose the current category and preset; they decide which record, and
        // so which field name, settings 35 and 36 stand for.
        m.globalSettings[33] = (uint8_t) category;
        m.globalSettings[34] = (uint8_t) preset;

        // The default of -1 leaves the record's first byte as it was. Zero cannot serve as that
        // mark, since it is a value the byte may hold. For Ring Mod, 0x10 makes RATE read as
        // Frequency and 0x30 as Freq+LFO Speed.
        if (byte0 >= 0)
            m.effectPresets[(size_t) category][(size_t) preset][0] = (uint8_t) byte0;
    };
}
} // namespace

// Each row makes two images that differ by one edit, then asks the decoder to describe the frame
// and the comparison to list the difference. Both texts are matched whole, so a change to a
// field's name, unit or rounding shows up here.
TEST (FieldCatalogue, EachKindOfFieldReadsInTheMonitorAndTheCheckAsItsPageShowsIt)
{
    // Expected numbers are the stored ones in the page's units. Byte 39 on a scale of 0 to 10 is
    // 39 * 10 / 127 = 3.07, shown as 3.1; a click level of 50 against 100 is 20 * log10(0.5),
    // shown as -6.0 dB. Rows for AMOUNT and RATE write the record's byte and the setting together,
    // because the two are kept equal.
    const Case cases[] {
        { "a value of a record",
          nothing,
          [] (DeviceImage& m) { m.reverbPresets[1][1] = 39; },
          [] (DeviceImage& m) { m.reverbPresets[1][1] = 64; },
          buildByteCommandFrame (C::ReverbPresetValue, 1, 1, 0, 39),
          "Reverb > Custom 2 > Reverb Time = 3.1",
          "Reverb, Custom 2: Reverb Time 3.1 in the editor, 5.0 in the instrument" },
        { "a value of a phaser",
          [] (DeviceImage& m) { m.effectPresets[2][0][0] = 0; },
          [] (DeviceImage& m) { m.effectPresets[2][0][4] = 109; },
          [] (DeviceImage& m) { m.effectPresets[2][0][4] = 64; },
          effectEdit (2, 0, 4, 109),
          "Effects > Phaser > Custom 1 > LFO Speed = 8.6",
          "Phaser, Custom 1: LFO Speed 8.6 in the editor, 5.0 in the instrument" },
        { "the same byte of a flanger, in its own conversion",
          [] (DeviceImage& m) { m.effectPresets[2][1][0] = 1; },
          [] (DeviceImage& m) { m.effectPresets[2][1][5] = 127; },
          [] (DeviceImage& m) { m.effectPresets[2][1][5] = 64; },
          effectEdit (2, 1, 5, 127),
          "Effects > Flanger > Custom 2 > Feedback = 5.0",
          "Flanger, Custom 2: Feedback 5.0 in the editor, 0.0 in the instrument" },
        { "the Wah's rate byte, by the Wah's type",
          [] (DeviceImage& m) { m.effectPresets[3][0][0] = 1; },
          [] (DeviceImage& m) { m.effectPresets[3][0][5] = 127; },
          [] (DeviceImage& m) { m.effectPresets[3][0][5] = 0; },
          effectEdit (3, 0, 5, 127),
          "Effects > Wah > Custom 1 > LFO Speed = 10.0",
          "Wah, Custom 1: LFO Speed 10.0 in the editor, 0.0 in the instrument" },
        { "a value with its unit, of a microphone",
          nothing,
          [] (DeviceImage& m) { m.rotaryAmpPresets[0][14] = 70; },
          [] (DeviceImage& m) { m.rotaryAmpPresets[0][14] = 80; },
          buildByteCommandFrame (C::RotaryAmpPresetValue, 0, 14, 0, 70),
          "Rotary/Amp > Custom 1 > Horn Mic R Distance = 70",
          "Rotary/Amp, Custom 1: Horn Mic R Distance 70 in the editor, 80 in the instrument" },
        { "a value in the page's text, of a microphone angle",
          nothing,
          [] (DeviceImage& m) { m.rotaryAmpPresets[0][11] = 60; },
          [] (DeviceImage& m) { m.rotaryAmpPresets[0][11] = 61; },
          buildByteCommandFrame (C::RotaryAmpPresetValue, 0, 11, 0, 60),
          "Rotary/Amp > Custom 1 > Horn Mic L Angle = 0\xc2\xb0",
          "Rotary/Amp, Custom 1: Horn Mic L Angle 0\xc2\xb0 in the editor, 3\xc2\xb0 in the instrument" },
        { "a value of a model's record",
          nothing,
          [] (DeviceImage& m) { m.modelSettings[0].setValue (9, 1.5f); },
          [] (DeviceImage& m) { m.modelSettings[0].setValue (9, 0.0f); },
          buildFloatCommandFrame (C::ModelSettingsValue, 0, 9, 1.5f),
          "Model Settings > ToneWheel30 > Drawbar Level 16' = 1.5 dB",
          "Model Settings, ToneWheel30: Drawbar Level 16' 1.5 dB in the editor, 0.0 dB in the instrument" },
        { "a value of a vibrato/chorus record",
          nothing,
          [] (DeviceImage& m) { m.vibratoChorusPresets[0].setValue (4, -1.0f); },
          [] (DeviceImage& m) { m.vibratoChorusPresets[0].setValue (4, 1.0f); },
          buildFloatCommandFrame (C::VibratoChorusPresetValue, 0, 4, -1.0f),
          "Vibrato/Chorus > Custom 1 > Vibrato Level = 0.0 dB",
          "Vibrato/Chorus, Custom 1: Vibrato Level 0.0 dB in the editor, 2.0 dB in the instrument" },
        { "a copy of a value, shown from itself",
          nothing,
          [] (DeviceImage& m) { m.modelSettings[1].setValue (2, 100.0f); },
          [] (DeviceImage& m) { m.modelSettings[1].setValue (2, 50.0f); },
          buildFloatCommandFrame (C::ModelSettingsValue, 1, 2, 100.0f),
          "Model Settings > ToneWheel50 > Click Level Manuals = 0.0 dB",
          "Model Settings, ToneWheel50: Click Level Manuals 0.0 dB in the editor, -6.0 dB in the instrument" },
        { "a list of a record",
          [] (DeviceImage& m) { m.effectPresets[2][0][0] = 0; },
          [] (DeviceImage& m) { m.effectPresets[2][0][0] = 1; },
          nothing,
          effectEdit (2, 0, 0, 1),
          "Effects > Phaser/Flanger > Custom 1 > Mod. Type = Flanger",
          "Phaser/Flanger, Custom 1: Mod. Type Flanger in the editor, Phaser in the instrument" },
        { "a list coded on the instrument's own numbers",
          nothing,
          [] (DeviceImage& m) { m.effectPresets[1][0][3] = 12; },
          [] (DeviceImage& m) { m.effectPresets[1][0][3] = 3; },
          effectEdit (1, 0, 3, 12),
          "Effects > Overdrive > Custom1 > Overdrive Type = Overdrive 4",
          "Overdrive, Custom1: Overdrive Type Overdrive 4 in the editor, Overdrive 1 in the instrument" },
        { "a model, named as the model selector lists it",
          [] (DeviceImage& m) { m.globalSettings[20] = 1; },
          [] (DeviceImage& m) { m.globalSettings[21] = 0; },
          [] (DeviceImage& m) { m.globalSettings[21] = 1; },
          setting (21, 0),
          "Setting 21 (model) = Baroque Pipe",
          "Settings: Model Baroque Pipe in the editor, Romantic Pipe in the instrument" },
        { "a toggle of the settings",
          nothing,
          [] (DeviceImage& m) { m.globalSettings[42] = 1; },
          [] (DeviceImage& m) { m.globalSettings[42] = 0; },
          setting (42, 1),
          "Setting 42 (vibrato upper) = On",
          "Settings: Vibrato Upper On in the editor, Off in the instrument" },
        { "a toggle of a record",
          nothing,
          [] (DeviceImage& m) { m.rotaryAmpPresets[1][10] = 1; },
          [] (DeviceImage& m) { m.rotaryAmpPresets[1][10] = 0; },
          buildByteCommandFrame (C::RotaryAmpPresetValue, 1, 10, 0, 1),
          "Rotary/Amp > Custom 2 > Mic Position = On",
          "Rotary/Amp, Custom 2: Mic Position On in the editor, Off in the instrument" },
        { "a value of the settings, in the page's conversion",
          nothing,
          [] (DeviceImage& m) { m.globalSettings[124] = 127; },
          [] (DeviceImage& m) { m.globalSettings[124] = 0; },
          setting (124, 127),
          "Setting 124 (direct level) = 10.0",
          "Settings: Direct Level 10.0 in the editor, 0.0 in the instrument" },
        { "a factory preset's AMOUNT, as the field it follows",
          currentEffect (1, 4),
          [] (DeviceImage& m) { m.effectPresets[1][4][1] = m.globalSettings[35] = 40; },
          [] (DeviceImage& m) { m.effectPresets[1][4][1] = m.globalSettings[35] = 50; },
          setting (35, 40),
          "Setting 35 (effect amount) = Drive 3.1",
          "Settings: Effect Amount Drive 3.1 in the editor, Drive 3.9 in the instrument" },
        { "Ring Mod's RATE assigned to Frequency",
          currentEffect (0, 3, 0x10),
          [] (DeviceImage& m) { m.effectPresets[0][3][2] = m.globalSettings[36] = 127; },
          [] (DeviceImage& m) { m.effectPresets[0][3][2] = m.globalSettings[36] = 0; },
          setting (36, 127),
          "Setting 36 (effect rate) = Frequency 10.0",
          "Ring Mod, Preset 4: Frequency 10.0 in the editor, 0.0 in the instrument" },
        { "Ring Mod's RATE assigned to both its rate rows",
          currentEffect (0, 3, 0x30),
          [] (DeviceImage& m) { m.effectPresets[0][3][3] = m.globalSettings[36] = 127; },
          [] (DeviceImage& m) { m.effectPresets[0][3][3] = m.globalSettings[36] = 0; },
          setting (36, 127),
          "Setting 36 (effect rate) = Freq+LFO Speed 10.0",
          "Settings: Effect Rate Freq+LFO Speed 10.0 in the editor, Freq+LFO Speed 0.0 in the instrument" },
        { "a name",
          nothing,
          [] (DeviceImage& m) { m.reverbNames.set (1, "Big Room"); },
          nothing,
          buildNameCommandFrame (C::ReverbPresetSetName, 0, 1, "Big Room"),
          "Name: Reverb > Big Room = \"Big Room\"",
          "Reverb, Custom2: Name \"Big Room\" in the editor, \"Custom 2\" in the instrument" },
        { "a contact order",
          nothing,
          [] (DeviceImage& m) { std::swap (m.contactMaps[1].keys[4][0], m.contactMaps[1].keys[4][1]); },
          nothing,
          buildContactKeyFrame (1,
                                4,
                                []
                                {
                                    // Taken from a fresh image and swapped the same way as in the
                                    // editor's edit, so frame and image agree: 9 8 7 ... becomes 8
                                    // 9 7 ... The lambda is called on the spot because the row
                                    // needs a value, not statements.
                                    auto key = namedImage().contactMaps[1].keys[4];
                                    std::swap (key[0], key[1]);
                                    return key;
                                }()),
          "Contact Map > Lower > Key 5 > Contact Order = 8 9 7 6 5 4 3 2 1",
          "Contact Map, Lower: Key 5 Contact Order 8 9 7 6 5 4 3 2 1 in the editor, 9 8 7 6 5 4 3 2 1 in the "
          "instrument" },
    };

    // One decoder serves all the rows, so a description must not depend on the frames described
    // before it.
    FrameDecoder decoder;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The order matters: shared content first, then the copy, then one edit on each side.
        // Copying earlier would turn the shared content into a difference.
        auto editor = namedImage();
        c.both (editor);
        auto instrument = editor;
        c.editor (editor);
        c.instrument (instrument);

        // The decoder gets the image with the edit already in it, and takes names and modes from
        // there. That is why the renaming row expects the new name in the path as well: Reverb,
        // Big Room, then "Big Room".
        EXPECT_EQ (decoder.describe (c.frame, true, editor).text, withArrows (c.monitor));

        // The editor's image comes first, which decides the side each value is reported for.
        const auto differences = compareMemories (editor, instrument);
        juce::StringArray lines;

        for (const auto& d : differences)
            lines.add (d.text);

        // Looks for one complete line among all those listed, not for a part of a line. Further
        // lines are allowed, since a row may change both a record's byte and a setting. On failure
        // the whole list is printed.
        EXPECT_TRUE (lines.contains (juce::String (juce::CharPointer_UTF8 (c.check)))) << lines.joinIntoString ("\n");
    }
}

// No player meets "Byte n" or "Value n": every place of a record that a page shows has its field,
// whatever the record's mode, and the places no page shows are the only ones without.
TEST (FieldCatalogue, EveryPlaceAPageShowsHasItsField)
{
    using R = Fields::Record;
    // Only the first byte is rewritten in the loops; it is passed to the lookup because the mode
    // it holds can decide which field a byte is.
    EffectPreset record;

    // Modes 0 to 2 are tried for every category, though only category 2 expects a different answer
    // by mode. There 0 counts as phaser, and both 1 and 2 as flanger.
    for (int category = 0; category < DeviceCounts::effectCategories; ++category)
        for (int mode = 0; mode < 3; ++mode)
        {
            record[0] = (uint8_t) mode;

            // Records differ in length by category, so the limit comes from the table and no byte
            // past a record's end is looked up.
            for (int byte = 0; byte < DeviceCounts::effectRecordLength[(size_t) category]; ++byte)
            {
                // Phaser/Flanger's bytes of the other mode: Phaser Type and Manual of a flanger,
                // Flanger Type and Pre Delay of a phaser. Overdrive leaves bytes 0 and 4 to 6 unused,
                // Tremolo byte 2.
                const auto otherMode = category == 2 && (mode == 0 ? byte == 2 || byte == 11 : byte == 1 || byte == 10);
                const auto unused =
                    (category == 1 && (byte == 0 || (byte >= 4 && byte <= 6))) || (category == 4 && byte == 2);
                // Compares presence with expectation in both directions, so a missing field fails
                // and so does a surplus one. For category 2, byte 2 must have no field in mode 0
                // but must have one in mode 1, and byte 1 the reverse.
                EXPECT_EQ (Fields::find (R::effect, category, byte, &record) != nullptr, ! otherMode && ! unused)
                    << category << " " << mode << " " << byte;
            }
        }

    // Bytes 24, 25 and 37 to 40 of a rotary/amp record are no page's; reverb bytes 5 to 8 neither.
    for (int byte = 0; byte < RotaryAmpPreset::size; ++byte)
        EXPECT_EQ (Fields::find (R::rotaryAmp, -1, byte) != nullptr, byte != 24 && byte != 25 && byte < 37) << byte;

    // The -1 fills the category place for records that have none.
    for (int byte = 0; byte < ReverbPreset::size; ++byte)
        EXPECT_EQ (Fields::find (R::reverb, -1, byte) != nullptr, byte < 5) << byte;

    // Values 0 to 17 must have a field, and those from 18 to the record's end must have none.
    for (int value = 0; value < ModelSettings::size; ++value)
        EXPECT_EQ (Fields::find (R::modelSettings, -1, value) != nullptr, value < 18) << value;

    // Checks presence only, for the values listed; 9 and 12 to 14 are not among them.
    for (int value : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 15, 16 })
        EXPECT_NE (Fields::find (R::vibratoChorus, -1, value), nullptr) << value;
}
