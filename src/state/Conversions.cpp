/*
 * Converts between stored steps, bytes and linear gains on one side and displayed numbers or text
 * on the other, using 128-entry tables and plain arithmetic. In the text direction, toStep turns a
 * control value into a valid index before a table is read. In the other direction, typed text is
 * parsed by readDecimalInteger or readNumber and then mapped to a step by nearestStep, toMidiValue
 * or a division. Nothing here keeps state between calls, so the order of calls does not matter.
 */
#include "state/Conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr std::array<uint8_t, numTableSteps> makePhaseDegreeTable()
{
    std::array<uint8_t, numTableSteps> table {};

    // Multiplying before dividing keeps the fraction until the final truncation: step 64 gives
    // 11520 / 127 = 90 and step 127 gives exactly 180. Each entry is 1 or 2 above the one before,
    // so no two steps show the same degree.
    for (int i = 0; i < numTableSteps; ++i)
        table[(size_t) i] = (uint8_t) (i * 180 / 127);

    return table;
}

/** Truncates a control value to a step and keeps it inside 0..maxStep (NaN reads as 0). */
int toStep (double value, int maxStep) noexcept
{
    // Written as a negated comparison because NaN fails every comparison; it therefore leaves here
    // with the negative values instead of reaching the cast.
    if (! (value >= 0.0))
        return 0;

    // Tested before the cast, since converting a double too large for an int is undefined. Values
    // in between lose their fraction, so 63.9 becomes step 63.
    if (value >= (double) maxStep)
        return maxStep;

    return (int) value;
}
} // namespace

//==============================================================================
// 100 x 2^((i - 64) / 64) to one decimal up to step 120, then the instrument's own top steps.
const std::array<float, numTableSteps> PercentStepTable {
    50.0f,  50.5f,  51.1f,  51.7f,  52.2f,  52.8f,  53.4f,  53.9f,  54.5f,  55.1f,  55.7f,  56.3f,  56.9f,
    57.6f,  58.2f,  58.8f,  59.5f,  60.1f,  60.8f,  61.4f,  62.1f,  62.8f,  63.5f,  64.1f,  64.8f,  65.5f,
    66.3f,  67.0f,  67.7f,  68.5f,  69.2f,  69.9f,  70.7f,  71.5f,  72.3f,  73.0f,  73.8f,  74.6f,  75.5f,
    76.3f,  77.1f,  78.0f,  78.8f,  79.7f,  80.5f,  81.4f,  82.3f,  83.2f,  84.1f,  85.0f,  85.9f,  86.9f,
    87.8f,  88.8f,  89.7f,  90.7f,  91.7f,  92.7f,  93.7f,  94.7f,  95.8f,  96.8f,  97.9f,  98.9f,  100.0f,
    101.1f, 102.2f, 103.3f, 104.4f, 105.6f, 106.7f, 107.9f, 109.1f, 110.2f, 111.4f, 112.7f, 113.9f, 115.1f,
    116.4f, 117.6f, 118.9f, 120.2f, 121.5f, 122.8f, 124.2f, 125.5f, 126.9f, 128.3f, 129.7f, 131.1f, 132.5f,
    134.0f, 135.4f, 136.9f, 138.4f, 139.9f, 141.4f, 143.0f, 144.5f, 146.1f, 147.7f, 149.3f, 150.9f, 152.6f,
    154.2f, 155.9f, 157.6f, 159.3f, 161.0f, 162.8f, 164.6f, 166.4f, 168.2f, 170.0f, 171.9f, 173.7f, 175.6f,
    177.5f, 179.5f, 181.4f, 183.4f, 185.7f, 188.0f, 190.3f, 192.7f, 195.1f, 197.5f, 200.0f
};

// The initialiser is a constant expression, so the table is filled before any dynamic initialiser
// could read it.
const std::array<uint8_t, numTableSteps> PhaseDegreeTable = makePhaseDegreeTable();

// 0.2 ms steps to 10.2, 0.3 ms to 20.7, 0.4 ms to 31.9, then widening steps up to 50.
const std::array<float, numTableSteps> PreDelayTable {
    1.0f,  1.2f,  1.4f,  1.6f,  1.8f,  2.0f,  2.2f,  2.4f,  2.6f,  2.8f,  3.0f,  3.2f,  3.4f,  3.6f,  3.8f,  4.0f,
    4.2f,  4.4f,  4.6f,  4.8f,  5.0f,  5.2f,  5.4f,  5.6f,  5.8f,  6.0f,  6.2f,  6.4f,  6.6f,  6.8f,  7.0f,  7.2f,
    7.4f,  7.6f,  7.8f,  8.0f,  8.2f,  8.4f,  8.6f,  8.8f,  9.0f,  9.2f,  9.4f,  9.6f,  9.8f,  10.0f, 10.2f, 10.5f,
    10.8f, 11.1f, 11.4f, 11.7f, 12.0f, 12.3f, 12.6f, 12.9f, 13.2f, 13.5f, 13.8f, 14.1f, 14.4f, 14.7f, 15.0f, 15.3f,
    15.6f, 15.9f, 16.2f, 16.5f, 16.8f, 17.1f, 17.4f, 17.7f, 18.0f, 18.3f, 18.6f, 18.9f, 19.2f, 19.5f, 19.8f, 20.1f,
    20.4f, 20.7f, 21.1f, 21.5f, 21.9f, 22.3f, 22.7f, 23.1f, 23.5f, 23.9f, 24.3f, 24.7f, 25.1f, 25.5f, 25.9f, 26.3f,
    26.7f, 27.1f, 27.5f, 27.9f, 28.3f, 28.7f, 29.1f, 29.5f, 29.9f, 30.3f, 30.7f, 31.1f, 31.5f, 31.9f, 32.4f, 32.9f,
    33.4f, 34.0f, 34.6f, 35.3f, 36.0f, 36.8f, 37.6f, 38.5f, 39.6f, 40.8f, 42.1f, 43.5f, 45.0f, 46.6f, 48.3f, 50.0f
};

// Neighbouring steps can share a text, such as steps 2 to 4 with "-4.8", so a text does not
// identify the step it came from.
const std::array<const char*, numTableSteps> ToneOffsetTable {
    "-5.0", "-4.9", "-4.8", "-4.8", "-4.8", "-4.6", "-4.5", "-4.4", "-4.4", "-4.3", "-4.2", "-4.1", "-4.1",
    "-4.0", "-3.9", "-3.8", "-3.7", "-3.7", "-3.6", "-3.5", "-3.4", "-3.3", "-3.3", "-3.2", "-3.1", "-3.0",
    "-3.0", "-2.9", "-2.8", "-2.7", "-2.6", "-2.6", "-2.5", "-2.4", "-2.3", "-2.2", "-2.2", "-2.1", "-2.0",
    "-1.9", "-1.9", "-1.8", "-1.7", "-1.6", "-1.5", "-1.5", "-1.4", "-1.3", "-1.2", "-1.1", "-1.1", "-1.0",
    "-0.9", "-0.8", "-0.7", "-0.7", "-0.6", "-0.5", "-0.4", "-0.4", "-0.3", "-0.2", "-0.1", "0.0",  "0.0",
    "+0.1", "+0.2", "+0.3", "+0.4", "+0.4", "+0.5", "+0.6", "+0.7", "+0.7", "+0.8", "+0.9", "+1.0", "+1.1",
    "+1.1", "+1.2", "+1.3", "+1.4", "+1.5", "+1.5", "+1.6", "+1.7", "+1.8", "+1.9", "+1.9", "+2.0", "+2.1",
    "+2.2", "+2.2", "+2.3", "+2.4", "+2.5", "+2.6", "+2.6", "+2.7", "+2.8", "+2.9", "+3.0", "+3.0", "+3.1",
    "+3.2", "+3.3", "+3.3", "+3.4", "+3.5", "+3.6", "+3.7", "+3.7", "+3.8", "+3.9", "+4.0", "+4.1", "+4.1",
    "+4.2", "+4.3", "+4.4", "+4.4", "+4.5", "+4.6", "+4.7", "+4.8", "+4.8", "+4.9", "+5.0"
};

// Times fall as the step rises, unevenly, and the unit changes from seconds to milliseconds at
// step 11. The unit is part of each entry.
const std::array<const char*, numTableSteps> DelayTimeTable {
    "1.50 s", "1.43 s", "1.36 s", "1.30 s", "1.25 s", "1.20 s", "1.15 s", "1.11 s", "1.07 s", "1.03 s", "1.00 s",
    "950 ms", "910 ms", "870 ms", "830 ms", "790 ms", "750 ms", "730 ms", "710 ms", "700 ms", "680 ms", "670 ms",
    "650 ms", "640 ms", "625 ms", "610 ms", "600 ms", "590 ms", "580 ms", "565 ms", "555 ms", "545 ms", "540 ms",
    "535 ms", "530 ms", "525 ms", "520 ms", "516 ms", "512 ms", "508 ms", "504 ms", "500 ms", "496 ms", "492 ms",
    "488 ms", "484 ms", "480 ms", "476 ms", "472 ms", "468 ms", "465 ms", "462 ms", "458 ms", "455 ms", "451 ms",
    "448 ms", "444 ms", "441 ms", "438 ms", "435 ms", "432 ms", "429 ms", "423 ms", "417 ms", "411 ms", "405 ms",
    "400 ms", "395 ms", "390 ms", "385 ms", "380 ms", "375 ms", "366 ms", "357 ms", "349 ms", "341 ms", "333 ms",
    "326 ms", "319 ms", "313 ms", "306 ms", "300 ms", "288 ms", "278 ms", "268 ms", "259 ms", "250 ms", "238 ms",
    "227 ms", "217 ms", "197 ms", "188 ms", "179 ms", "170 ms", "163 ms", "156 ms", "150 ms", "144 ms", "139 ms",
    "134 ms", "129 ms", "125 ms", "119 ms", "114 ms", "109 ms", "104 ms", " 99 ms", " 94 ms", " 83 ms", " 75 ms",
    " 68 ms", " 63 ms", " 58 ms", " 54 ms", " 50 ms", " 47 ms", " 44 ms", " 42 ms", " 39 ms", " 38 ms", " 34 ms",
    " 31 ms", " 30 ms", " 28 ms", " 26 ms", " 24 ms", " 22 ms", " 20 ms"
};

//==============================================================================
float dbToGain (float db) noexcept { return std::pow (10.0f, db * 0.05f); }

// Inverse of dbToGain: a gain of 2 gives about 6.02 dB. A gain of 0 gives minus infinity and a
// negative gain gives NaN, so callers must expect both.
float gainToDb (float gain) noexcept { return 20.0f * std::log10 (gain); }

// Scales 10 to 127 and adds a half so that the truncation rounds: 5.0 becomes 63.5 + 0.5 = 64.
int toMidiValue (float value) noexcept
{
    const float scaled = value * 12.7f + 0.5f;

    // Limiting before the truncation gives the same byte for every finite value, and keeps
    // NaN and infinities (from typed text) away from an undefined conversion.
    if (! (scaled >= 0.0f))
        return 0;

    if (scaled >= 127.0f)
        return 127;

    return (int) scaled;
}

// The factor is 1 / 12.7, the reverse of the scaling in toMidiValue, so byte 127 reads as 10.
float fromMidiValue (int byte) noexcept { return (float) byte * 0.07874016f; }

// Five steps per decibel around a centre of 64: -12 dB gives 4, 0 dB gives 64 and 12 dB gives 124.
// The fraction is cut off, not rounded, so 0.3 dB gives 65.
int dbToByte (float db) noexcept { return (int) (db * 5.0f + 64.0f); }

float byteToDb (int byte) noexcept { return (float) (byte - 64) * 0.2f; }

// Searches for the first entry above value, then picks the closer of it and its predecessor. The
// table must ascend. With PreDelayTable, 1.05 stops at 1.2, which is 0.15 away against 0.05 for
// 1.0, so the result is step 0.
int nearestStep (float value, const std::array<float, numTableSteps>& table) noexcept
{
    if (value < table[0])
        return 0;

    int upper = 1;

    // The negated test also keeps going for NaN, which therefore ends at the last step.
    while (upper < numTableSteps && ! (table[(size_t) upper] > value))
        ++upper;

    // No entry lies above value, so reading table[upper] would run past the end.
    if (upper == numTableSteps)
        return numTableSteps - 1;

    const float above = table[(size_t) upper] - value;
    const float below = value - table[(size_t) upper - 1];
    return above > below ? upper - 1 : upper;
}

// Same search in whole numbers. In PhaseDegreeTable, 3 lies midway between 2 (step 2) and 4 (step
// 3); below is not less than above, so the tie gives step 3.
int nearestStep (int value, const std::array<uint8_t, numTableSteps>& table) noexcept
{
    if (value < (int) table[0])
        return 0;

    int upper = 1;

    while (upper < numTableSteps && (int) table[(size_t) upper] <= value)
        ++upper;

    if (upper == numTableSteps)
        return numTableSteps - 1;

    const int above = (int) table[(size_t) upper] - value;
    const int below = value - (int) table[(size_t) upper - 1];
    return below < above ? upper - 1 : upper;
}

int readDecimalInteger (const juce::String& text) noexcept
{
    auto p = text.getCharPointer();

    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    bool negative = false;

    if (*p == '+' || *p == '-')
        negative = (p.getAndAdvance() == '-');

    // One more than the largest int, because the magnitude of the smallest int is 2147483648.
    // Capping after each digit also keeps the next multiplication by ten well inside 64 bits,
    // however many digits follow.
    constexpr int64_t limit = (int64_t) std::numeric_limits<int>::max() + 1;
    int64_t magnitude = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = std::min (magnitude * 10 + (int64_t) (*p - '0'), limit);

    // The negated cap is exactly the smallest int, while the positive cap is one too large and is
    // brought down by the clamp.
    const auto result = negative ? -magnitude : magnitude;
    return (
        int) std::clamp (result, (int64_t) std::numeric_limits<int>::min(), (int64_t) std::numeric_limits<int>::max());
}

// Copies the text character by character and rewrites only the digits of an exponent.
// "1e2147483648" has 12 characters, so its limit is 412 and the result is "1e412".
juce::String limitExponents (const juce::String& text)
{
    if (! text.containsAnyOf ("eE"))
        return text;

    // An exponent this large already makes every number of the text infinite or zero, since
    // the digits of a mantissa shift it by at most their count.
    const auto limit = (int64_t) text.length() + 400;
    const auto isDigit = [] (juce::juce_wchar c) { return c >= '0' && c <= '9'; };

    juce::String result;
    juce::juce_wchar previous = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        result += c;

        // An e counts as an exponent mark only directly after a digit or a point, so letters
        // inside words or units are copied unchanged.
        if ((c == 'e' || c == 'E') && (isDigit (previous) || previous == '.'))
        {
            // The sign is copied separately, so the limit applies to the magnitude and "1e-99999"
            // becomes "1e-408".
            if (*p == '+' || *p == '-')
                result += p.getAndAdvance();

            if (isDigit (*p))
            {
                int64_t exponent = 0;

                while (isDigit (*p))
                    exponent = std::min (exponent * 10 + (int64_t) (p.getAndAdvance() - '0'), limit);

                result += juce::String (exponent);
            }

            // Cleared so that a second e straight after this exponent is not taken for another
            // one.
            previous = 0;
            continue;
        }

        previous = c;
    }

    return result;
}

double readNumber (const juce::String& text) { return limitExponents (text).getDoubleValue(); }

//==============================================================================
juce::String phaseToText (double step)
{
    return juce::String ((int) PhaseDegreeTable[(size_t) toStep (step, numTableSteps - 1)]);
}

// Only the leading whole number counts, so "90.7" is looked up as 90. Text made by phaseToText
// leads back to the same step.
double phaseFromText (const juce::String& text)
{
    return (double) nearestStep (readDecimalInteger (text), PhaseDegreeTable);
}

juce::String toneToText (double step) { return ToneOffsetTable[(size_t) toStep (step, numTableSteps - 1)]; }

// Shifts -5..+5 to the 0..10 scale of toMidiValue, which also limits anything outside it. "0.0"
// gives 64, so step 63, which shows the same text, comes back as 64.
double toneFromText (const juce::String& text)
{
    const auto offset = (float) readNumber (text);
    return (double) toMidiValue (offset + 5.0f);
}

juce::String preDelayToText (double step)
{
    return juce::String ((double) PreDelayTable[(size_t) toStep (step, numTableSteps - 1)]);
}

// Narrowing to float first makes typed "1.2" equal to the stored 1.2f, so an exact entry is found
// with a distance of zero.
double preDelayFromText (const juce::String& text)
{
    return (double) nearestStep ((float) readNumber (text), PreDelayTable);
}

juce::String delayTimeToText (double step) { return DelayTimeTable[(size_t) toStep (step, numTableSteps - 1)]; }

juce::String micAngleToText (double step)
{
    // The field's interval is 1, so a step is whole; limiting it keeps the text within ±180.
    const double limited = juce::jlimit (0.0, (double) maxMicAngleStep, std::isnan (step) ? 0.0 : step);
    // Step 60 is the centre, 0 degrees, and step 61 is 3 degrees.
    return juce::String (limited * 3.0 - 180.0);
}

// Angles between steps go to the lower one: 10 gives 190 / 3 = 63, shown as 9, and -10 gives 170 /
// 3 = 56, shown as -12. Angles beyond ±180 end at step 0 or 120.
double micAngleFromText (const juce::String& text)
{
    // 64-bit, so that a typed 2147483647 cannot overflow; the result is a step of the field.
    const auto step = ((int64_t) readDecimalInteger (text) + 180) / 3;
    return (double) std::clamp (step, (int64_t) 0, (int64_t) maxMicAngleStep);
}
