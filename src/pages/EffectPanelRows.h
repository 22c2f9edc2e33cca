#pragma once

// The rows of the six effect category panels as data: where each row sits, how its control is
// set up, which byte of the category's record it edits, how the byte and the shown value relate,
// and how an edit travels while a factory preset is shown. Building, editing and refreshing the
// effects page all read these tables. Constant data, safe to read from main onwards.

#include <array>
#include <cstdint>
#include <span>

#include <juce_core/juce_core.h>

#include "state/DeviceImage.h"

namespace EffectRows
{
enum class Control
{
    slider,
    combo
};

/** How the stored byte follows from the control, and the control from the byte. */
enum class Conversion
{
    zeroToTen,       // slider 0 to 10, byte 0 to 127
    equaliserGain,   // slider -12 to 12 dB, byte 4 to 124
    raw,             // slider 0 to 127 is the byte
    flangerFeedback, // slider -5 to 5, byte 0 to 127
    outputGain,      // slider -6 to 6 dB, byte 0 to 127
    itemIndex,       // combo item index is the byte
    itemIndexPlusOne,
    rateAssign,    // (item index + 1) in the high nibble
    overdriveCode, // one of OverdriveTypeCodes
    flangerType,   // item index + 4
};

/** How an edit is sent while a factory preset (2 and up) is shown. */
enum class Factory
{
    record,    // a record edit; the row is hidden in the factory view
    amount,    // GlobalValue 35
    rate,      // GlobalValue 36
    rateAlways // GlobalValue 36 for custom presets too
};

/** The Phaser/Flanger panel's two row sets; every other row is shared. */
enum class RowSet
{
    shared,
    phaser,
    flanger
};

/** The rows that a helper or a special edit picks out of their panel. */
enum class Role
{
    plain,
    rateAssign,
    frequency,
    lfoSpeed,
    frequencyAndLfoSpeed,
    modulationType,
    wahType,
    wahControl,
    tremoloMode,
    tremoloWave
};

enum class TextConverter
{
    none,
    phase,
    tone,
    preDelay,
    delayTime // shown only; the text box is not editable
};

struct RowEntry
{
    const char* caption;
    Control control;
    int captionX;
    int y;
    double minimum;
    double maximum;
    double interval;
    double defaultValue;
    const char* suffix;
    TextConverter converter;
    const juce::StringArray* items;
    int byteNumber;
    Conversion conversion;
    Factory factory;
    RowSet set;
    Role role;
    bool typeSelector; // a category's type box, drawn in a stronger blue
};

/** From a caption to its control in the same row. */
constexpr int controlOffset = 203;

/** Where the AMOUNT and RATE rows of a factory preset go. */
constexpr int factoryRowY = 136;
constexpr int amountCaptionX = 34;
constexpr int rateCaptionX = 524;

constexpr int firstFactoryPreset = 2;

/** The overdrive types "Overdrive 1" to "Overdrive 5" as the instrument stores them. */
constexpr std::array<uint8_t, 5> OverdriveTypeCodes { 3, 5, 10, 12, 20 };

/** The rows of a category's panel, in building order. */
std::span<const RowEntry> rowsOf (int category);

/** The byte a control's value stores; for a combo the value is its item index. */
uint8_t storedByte (const RowEntry& row, double value) noexcept;

/** The slider value or combo item index that shows a byte; -1 selects no item. */
double shownValue (const RowEntry& row, uint8_t byte) noexcept;

/** True when a record shows its phaser rows rather than its flanger rows. */
inline bool isPhaser (const EffectPreset& record) noexcept { return record[0] == 0; }

/** The rate assignment of a Ring Mod record: 1 Frequency, 2 LFO Speed, 3 both. */
inline int rateAssignment (const EffectPreset& record) noexcept { return record[0] >> 4; }
} // namespace EffectRows
