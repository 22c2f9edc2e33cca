#pragma once

// The rows of the six effect category panels as data: where each row sits, how its control is
// set up and which byte of the category's record it edits. What the byte means (caption,
// conversion, options, the AMOUNT or RATE it follows) is the field catalogue's: each row takes it
// from there. Building, editing and refreshing the effects page all read these tables. Built on
// first use, read on the message thread.

#include <array>
#include <cstdint>
#include <span>

#include <juce_core/juce_core.h>

#include "state/FieldValues.h"

namespace EffectRows
{
enum class Control
{
    slider,
    combo
};

/** How the stored byte follows from the control, and the control from the byte. */
using Conversion = Fields::Conversion;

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

/** A row as its table places it; the rest comes from its field. */
struct RowPlace
{
    Control control;
    int captionX;
    int y;
    double minimum;
    double maximum;
    double defaultValue;
    TextConverter converter;
    int byteNumber;
    RowSet set;
    Role role;
    bool typeSelector; // a category's type box, drawn in a stronger blue
};

struct RowEntry : RowPlace
{
    const Fields::Field* field;
    juce::String caption; // as the row is built
    Conversion conversion;
    double interval;
    juce::String suffix;
    const juce::StringArray* items;
    Factory factory;
};

/** From a caption to its control in the same row. */
constexpr int controlOffset = 203;

/** Where the AMOUNT and RATE rows of a factory preset go. */
constexpr int factoryRowY = 136;
constexpr int amountCaptionX = 34;
constexpr int rateCaptionX = 524;

constexpr int firstFactoryPreset = 2;

using Fields::OverdriveTypeCodes;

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
