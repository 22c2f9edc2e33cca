#pragma once

// Conversions between the instrument's stored forms (linear gains, bytes, table steps) and
// the units the pages show, plus the text converters that sliders and numeric fields install.
// Free functions without state; the tables are constant data, safe to read at any time.
//
// The arithmetic is single precision wherever a stored value is involved, so that a value
// typed on screen lands on the same byte the instrument would compute.

#include <array>
#include <cstdint>

#include <juce_core/juce_core.h>

constexpr int numTableSteps = 128;
constexpr int maxMicAngleStep = 120;

/** Percent of unity, 50 to 200, by step. */
extern const std::array<float, numTableSteps> PercentStepTable;

/** Degrees 0 to 180, by step. */
extern const std::array<uint8_t, numTableSteps> PhaseDegreeTable;

/** Milliseconds 1 to 50, by step. */
extern const std::array<float, numTableSteps> PreDelayTable;

/** "-5.0" to "+5.0", by step; steps 63 and 64 both read "0.0". */
extern const std::array<const char*, numTableSteps> ToneOffsetTable;

/** "1.50 s" down to " 20 ms", by step; every entry is six characters wide. */
extern const std::array<const char*, numTableSteps> DelayTimeTable;

//==============================================================================
float dbToGain (float db) noexcept;
float gainToDb (float gain) noexcept;

/** A value on a 0 to 10 scale to a byte 0 to 127 (rounded half up, limited). */
int toMidiValue (float value) noexcept;

/** A byte 0 to 127 to a value on a 0 to 10 scale. */
float fromMidiValue (int byte) noexcept;

/** An equaliser gain of -12 to 12 dB to its byte 4 to 124. Not limited: the caller keeps to that range. */
int dbToByte (float db) noexcept;
float byteToDb (int byte) noexcept;

/** The step whose entry is nearest to value; a tie goes to the upper step. Always 0 to 127. */
int nearestStep (float value, const std::array<float, numTableSteps>& table) noexcept;
int nearestStep (int value, const std::array<uint8_t, numTableSteps>& table) noexcept;

/** Leading white space, an optional sign, then decimal digits up to the first other character.
    No digits read as 0; values beyond the 32-bit range are limited to it. */
int readDecimalInteger (const juce::String& text) noexcept;

/** Typed text with the exponent of each number ("1.5e3") limited so that it fits an int:
    the framework's number reader keeps the exponent in an int, and a longer one (as in
    "1e2147483648") is undefined behaviour there. The limit lies beyond what any mantissa of
    the text can make up for, so the text still reads as the same number. */
juce::String limitExponents (const juce::String& text);

/** The text read as a number, as String::getDoubleValue reads it, after limitExponents. */
double readNumber (const juce::String& text);

//==============================================================================
// Text converters for textFromValueFunction / valueFromTextFunction. A step value is
// truncated to an index and limited to the table (or to 0..120 for the microphone angle), so
// an out-of-range value never reads outside a table. The control appends its own suffix.

juce::String phaseToText (double step);
double phaseFromText (const juce::String& text);

juce::String toneToText (double step);
double toneFromText (const juce::String& text);

juce::String preDelayToText (double step);
double preDelayFromText (const juce::String& text);

juce::String delayTimeToText (double step);

/** Step 0 to 120 shown as -180 to 180 degrees in 3 degree steps. */
juce::String micAngleToText (double step);
double micAngleFromText (const juce::String& text);
