#pragma once

// The rows of the rotary/amp page as data: where each caption and control sits, which byte of
// the record (or which global setting) it holds and to which speaker kind the row belongs. The
// caption, step, unit, options and conversion are the field catalogue's, taken into each row as
// the tables are built (before main; the catalogue is constant-initialised). Building, editing
// and refreshing all read these tables. Constant data after that, safe to read from any thread.

#include <array>

#include "state/FieldValues.h"

/** Which rows a record shows: the rotary rows when its byte 0 is not 0, the amplifier rows
    when it is 0; the speaker type row always. */
enum class SpeakerSet
{
    rotary,
    amp,
    both
};

/** How a slider's value and its stored byte relate, and how a box's item and its byte do: the
    field catalogue's conversions. */
using RotaryConversion = Fields::Conversion;
using ComboCoding = Fields::Conversion;

constexpr int noGlobal = -1;
constexpr int notMoved = -1;

/** A row's target is a byte of the record, or a global setting when globalSetting is set. */
struct RotarySliderRow
{
    const char* caption;
    int captionX;
    int y;
    double minimum;
    double maximum;
    double interval;
    double defaultValue;
    const char* suffix;
    int byteNumber;
    int globalSetting;
    RotaryConversion conversion;
    SpeakerSet set;
    int factoryY; // where a global row moves for a factory preset; notMoved for the others
};

struct RotaryComboRow
{
    const char* caption;
    int y;
    const juce::StringArray* items;
    int byteNumber;
    int globalSetting;
    ComboCoding coding;
    SpeakerSet set;
    int factoryY;
};

namespace RotaryAmpRows
{
enum SliderRow
{
    balanceRow,
    hornSlowRow,
    hornFastRow,
    hornRiseRow,
    hornFallRow,
    drumSlowRow,
    drumFastRow,
    drumRiseRow,
    drumFallRow,
    rotaryGainRow,
    directLevelRow,
    micEqLowRow,
    micEqMidRow,
    micEqHighRow,
    powerAmpCharacterRow,
    powerAmpGainRow,
    cabinetColourRow,
    ampEqLowRow,
    ampEqMidRow,
    ampEqHighRow,
    numSliderRows
};

enum ComboRow
{
    speakerTypeRow,
    rotaryModelRow,
    brakeModeRow,
    memphisStyleRow,
    preAmpTypeRow,
    preAmpHiDampRow,
    powerAmpTypeRow,
    cabinetTypeRow,
    numComboRows
};

extern const std::array<RotarySliderRow, numSliderRows> sliderRows;
extern const std::array<RotaryComboRow, numComboRows> comboRows;

/** From a caption to its control. */
constexpr int controlOffset = 203;

/** The byte that a slider's value x is stored as. */
int storedByte (RotaryConversion conversion, float x) noexcept;

/** The value a slider shows for a byte; the slider limits it to its range. */
float shownValue (RotaryConversion conversion, int byte) noexcept;

/** The byte that item index `item` of a box is stored as (byte 26 for the speaker type). */
int storedItemByte (ComboCoding coding, int item) noexcept;

/** The item a byte selects; -1 (no item) for a byte outside the list, "Bypass" for an unknown
    pre-amp code. */
int shownItem (ComboCoding coding, int byte, int numItems) noexcept;
} // namespace RotaryAmpRows
