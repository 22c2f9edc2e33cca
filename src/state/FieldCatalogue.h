#pragma once

// The one description of every field the pages edit: its caption as the page shows it, where it
// lives (record, offset, width), what kind of field it is (a value with its conversion, step and
// unit; a list with its options; a toggle; a name; a contact order), the page and panel that
// show it, and when a byte means it rather than another field of the same place. The pages'
// row tables take their captions, conversions and options from here; the monitor and the check
// say a field and its value in these words. Constant data, constant-initialised, so it may be
// read at any time from any thread; the names of presets and models come from the image given.

#include <span>

#include "state/DeviceImage.h"

namespace Fields
{
enum class Record
{
    modelSettings,
    vibratoChorus,
    effect,
    rotaryAmp,
    reverb,
    contactMap,
    global,
    extended
};

enum class Kind
{
    value,
    list,
    toggle,
    name,
    contactOrder
};

enum class Page
{
    modelSettings,
    vibratoChorus,
    effects,
    rotaryAmp,
    reverb,
    contactMap
};

/** How the stored form and the shown value relate. Bytes first, then floats. */
enum class Conversion
{
    // A byte shown as a number.
    plain,           // the byte
    zeroToTen,       // 0 to 10 shown, 0 to 127 stored
    equaliserGain,   // -12 to 12 dB shown, 4 to 124 stored
    flangerFeedback, // -5 to 5 shown, 0 to 127 stored
    outputGain,      // -6 to 6 dB shown, 0 to 127 stored
    phaseStep,       // a step of PhaseDegreeTable
    toneStep,        // a step of ToneOffsetTable
    preDelayStep,    // a step of PreDelayTable
    delayTimeStep,   // a step of DelayTimeTable
    micAngleStep,    // 0 to 120 shown as -180 to 180 degrees
    balance,         // trunc(x * 1.27), shown b * 0.78740156
    slowSpeed,       // trunc((x - 30) * 4), shown up to 60 rpm
    fastSpeed,       // trunc((x - 360) * 2), shown up to 420 rpm
    percentStep,     // the nearest step of PercentStepTable
    rotaryGain,      // trunc(x * 10 + 64)
    powerAmpGain,    // trunc((x + 6) * 127 / 12), shown b * 0.09448819 - 6

    // A byte shown as an item of the field's options (or of a name list of the image).
    itemIndex,        // the item index
    itemIndexPlusOne, // item index + 1
    rateAssign,       // (item index + 1) in the high nibble
    overdriveCode,    // one of OverdriveTypeCodes
    flangerType,      // item index + 4
    preAmpCode,       // one code per item: 0, 8, 11, 12, 15
    speakerType,      // byte 26: the item index
    speakerKind,      // byte 0: the item index XOR 1 (0 shows the amplifier's rows, any other the rotary's)
    modelOfGroup,     // a model of the group in setting 20, as the model selector lists it
    reverbPreset,     // the image's reverb names
    vibratoChorusPreset,
    rotaryAmpPreset,
    effectPreset,     // the image's names of the category in setting 33
    contactMapPreset, // the image's contact map names
    onOff,

    // A float of a record.
    floatPlain,
    clickLevel,   // percent of unity stored, dB shown
    punch,        // 128 (0 %) down to 33 (100 %)
    fmDepth,      // values 1 to 3 = shown x the three stage factors; shown from value 1
    fraction,     // stored = shown / 100
    am1Colour,    // stored = shown x 30 / 100 - 15
    am2Colour,    // stored = shown x 28.571428 + 1000
    vibratoLevel, // stored = shown - 1
    chorusLevel,  // values 6 and 5, together with the mix
    chorusMix,    // values 6 and 5, together with the level

    none // names and contact orders
};

/** When a byte means this field. Most fields always; a few only in one mode of their record. */
enum class When
{
    always,
    phaser,         // Phaser/Flanger byte 0 is 0
    flanger,        // Phaser/Flanger byte 0 is not 0
    wahControl,     // Wah byte 0 is 0
    wahLfo,         // Wah byte 0 is 1
    wahSensitivity, // Wah byte 0 is 2
    factoryOnly     // a row of a factory preset's view only; never the meaning of a byte
};

/** Which of the instrument's effect AMOUNT and RATE (settings 35 and 36) a field follows; a factory
    preset's edit of it is sent as that setting. */
enum class Follows
{
    record,           // follows neither: a record edit
    amount,           // AMOUNT
    rate,             // RATE
    rateByAssignment, // RATE when Ring Mod's byte 0 assigns it here
    rateAlways        // RATE, for custom presets too
};

struct Field
{
    const char* caption; // without a page's "  [AMOUNT]" or "  [RATE]" mark
    Record record;
    int category; // of an effect, else -1
    int offset;   // byte, value number, global or extended setting; a key's first byte for a contact order
    int width;    // bytes or values it spans
    Kind kind;
    Conversion conversion;
    double step;                      // of a value's control
    const char* unit;                 // after a value, as its control shows it
    const juce::StringArray* options; // of a list; nullptr where the image names the items
    Page page;
    const char* panel; // of the page: a heading, an effect category, "Phaser" or "Flanger"
    When when = When::always;
    Follows follows = Follows::record;
};

/** Every field, page by page. */
std::span<const Field> all() noexcept;

/** The field at a place that the record's current content gives that meaning; nullptr when no
    page shows it. For an effect the record decides between the modes (Phaser or Flanger, the
    Wah's type); pass nullptr to take the first field of the place. */
const Field* find (Record record, int category, int offset, const EffectPreset* effect = nullptr) noexcept;

/** The name field of a kind of record (the custom presets' and the contact map's names). */
const Field& nameOf (Record record) noexcept;

/** As find, for the field of an exact condition (a page row knows which mode it belongs to). */
const Field& at (Record record, int category, int offset, When when = When::always) noexcept;

/** The field a global setting of the current effect preset follows: setting 35 (AMOUNT) or 36
    (RATE) of the record named by settings 33 and 34; nullptr where none. */
const Field* followedBy (int setting, const DeviceImage& image) noexcept;

/** "Dry/Wet  [AMOUNT]": the caption with the mark of the setting the field follows. */
juce::String markedCaption (const Field& field);

/** The caption a page's row is built with: marked where the field follows AMOUNT or RATE whatever
    its record holds, else plain (a page marks Ring Mod's rate rows and the Wah's control row as
    their record says). */
juce::String rowCaption (const Field& field);

/** "Effects", "Reverb", ... the page's record kind as a text says it ("Rotary/Amp"). */
juce::String kindName (Record record);

/** The name the pages show for preset `index` of a name list: the instrument's, else the custom
    preset's own ("Custom1"), else "Preset n". */
juce::String presetName (const juce::StringArray& names, int index);
} // namespace Fields
