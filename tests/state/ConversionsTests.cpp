// Step tables, value conversions and the slider text converters.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "state/Conversions.h"

namespace
{
// Extreme inputs for the conversions below, which must give a value inside their range for each of
// them.
constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

// Demands strictly rising entries. Two equal neighbours would give two steps the same value, and
// reading that value back could not return both.
template <typename Table>
void expectAscending (const Table& table)
{
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_LT (table[i - 1], table[i]) << "entry " << i;
}
} // namespace

//==============================================================================
TEST (StepTables, PercentStepsFollowThePowerOfTwoRuleThenTheFixedTop)
{
    const std::pair<int, float> entries[] { { 0, 50.0f },    { 1, 50.5f },    { 64, 100.0f }, { 120, 183.4f },
                                            { 121, 185.7f }, { 126, 197.5f }, { 127, 200.0f } };

    for (const auto& [index, value] : entries)
        EXPECT_EQ (PercentStepTable[(size_t) index], value) << index;

    // Steps 0 to 120 are 100 * 2^((i - 64) / 64) percent, so 64 steps double the value: 50 at step
    // 0, 100 at 64. Above 120 the rule ends: it would give 185.4 at step 121, where the table has
    // 185.7.
    for (int i = 0; i <= 120; ++i)
    {
        // Rounds to one decimal by working in tenths of a percent: step 1 gives 505.4, then 505,
        // then 50.5.
        const double percent = std::round (1000.0 * std::pow (2.0, (i - 64) / 64.0)) / 10.0;
        EXPECT_EQ (PercentStepTable[(size_t) i], (float) percent) << i;
    }

    expectAscending (PercentStepTable);
}

TEST (StepTables, PhaseDegreesRunFrom0To180)
{
    // The entries listed agree with 180 * i / 127 with the fraction dropped: step 64 gives 90.7
    // and holds 90, step 65 gives 92.1 and holds 92. Hence 91 degrees has no step of its own.
    const std::pair<int, int> entries[] {
        { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 64, 90 }, { 65, 92 }, { 127, 180 }
    };

    for (const auto& [index, degrees] : entries)
        EXPECT_EQ (PhaseDegreeTable[(size_t) index], degrees) << index;

    expectAscending (PhaseDegreeTable);
}

TEST (StepTables, PreDelayStepsWidenAtTheirBoundaries)
{
    const std::pair<int, float> entries[] { { 0, 1.0f },   { 46, 10.2f },  { 47, 10.5f },  { 81, 20.7f },
                                            { 82, 21.1f }, { 109, 31.9f }, { 110, 32.4f }, { 127, 50.0f } };

    for (const auto& [index, value] : entries)
        EXPECT_EQ (PreDelayTable[(size_t) index], value) << index;

    // The three linear runs, in tenths of a millisecond.
    for (int i = 0; i <= 109; ++i)
    {
        // Steps grow by 0.2 ms up to 46, by 0.3 up to 81 and by 0.4 up to 109. Each run starts
        // from the last value of the one before: 102 + 3 * 35 is 207, or 20.7 ms. Counting in
        // whole tenths keeps rounding errors from adding up.
        const int tenths = i <= 46 ? 10 + 2 * i : i <= 81 ? 102 + 3 * (i - 46) : 207 + 4 * (i - 81);
        EXPECT_EQ (PreDelayTable[(size_t) i], (float) (tenths / 10.0)) << i;
    }

    expectAscending (PreDelayTable);
}

TEST (StepTables, ToneOffsetTextsAreSignedExceptAtTheCentre)
{
    // Steps 63 and 64 share the text 0.0, so the text alone cannot tell them apart.
    const std::pair<int, const char*> entries[] { { 0, "-5.0" }, { 3, "-4.8" },  { 62, "-0.1" }, { 63, "0.0" },
                                                  { 64, "0.0" }, { 65, "+0.1" }, { 127, "+5.0" } };

    for (const auto& [index, text] : entries)
        EXPECT_STREQ (ToneOffsetTable[(size_t) index], text) << index;

    for (const auto* text : ToneOffsetTable)
        EXPECT_LE (std::strlen (text), 4u) << text;
}

TEST (StepTables, DelayTimeTextsAreSixCharactersWide)
{
    const std::pair<int, const char*> entries[] { { 0, "1.50 s" },   { 10, "1.00 s" },  { 11, "950 ms" },
                                                  { 105, "104 ms" }, { 106, " 99 ms" }, { 127, " 20 ms" } };

    for (const auto& [index, text] : entries)
        EXPECT_STREQ (DelayTimeTable[(size_t) index], text) << index;

    // Shorter times are padded with a leading space, as in ' 99 ms', which keeps the width the
    // same when the unit or the number of digits changes.
    for (const auto* text : DelayTimeTable)
        EXPECT_EQ (std::strlen (text), 6u) << "'" << text << "'";
}

//==============================================================================
TEST (ValueConversions, ToMidiValueRoundsHalfUpAndLimits)
{
    // The range 0 to 10 is spread over 0 to 127, a factor of 12.7: 1.0 gives 12.7 and so 13, and
    // 5.0 gives 63.5, which goes up to 64. Values outside are limited, and a NaN becomes 0.
    const std::pair<float, int> cases[] { { 10.0f, 127 }, { 0.0f, 0 },    { 5.0f, 64 },     { 1.0f, 13 },
                                          { -0.01f, 0 },  { -100.0f, 0 }, { 10.01f, 127 },  { 1000.0f, 127 },
                                          { inf, 127 },   { -inf, 0 },    { notANumber, 0 } };

    for (const auto& [value, expected] : cases)
        EXPECT_EQ (toMidiValue (value), expected) << value;
}

TEST (ValueConversions, FromMidiValueShowsOnATenthsSliderAndRoundTrips)
{
    // Rounds as a slider with one decimal does. Byte 64 is about 5.04 and shows as 5.0; byte 100
    // is about 7.87 and shows as 7.9.
    const auto shownInTenths = [] (int byte) { return std::round (fromMidiValue (byte) * 10.0f) / 10.0f; };

    EXPECT_FLOAT_EQ (shownInTenths (64), 5.0f);
    EXPECT_FLOAT_EQ (shownInTenths (100), 7.9f);
    EXPECT_FLOAT_EQ (fromMidiValue (0), 0.0f);

    // The round trip uses the unrounded value. Tenths from 0 to 10 give only 101 values, too few
    // to keep 128 bytes apart.
    for (int byte = 0; byte < 128; ++byte)
        EXPECT_EQ (toMidiValue (fromMidiValue (byte)), byte);
}

TEST (ValueConversions, DbToByteTruncatesTowardZero)
{
    // A decibel is five steps around 64, and the fraction is dropped after the 64 is added: -0.1
    // gives 63.5 and so 63, while 0.1 gives 64.5 and so 64.
    const std::pair<float, int> cases[] { { -12.0f, 4 }, { 0.0f, 64 }, { 12.0f, 124 }, { -0.1f, 63 }, { 0.1f, 64 } };

    for (const auto& [db, expected] : cases)
        EXPECT_EQ (dbToByte (db), expected) << db;

    // Going back is exact for whole steps only: -0.1 dB became byte 63 above, and that reads as
    // -0.2 dB.
    const std::pair<int, float> bytes[] { { 4, -12.0f }, { 63, -0.2f }, { 64, 0.0f }, { 65, 0.2f }, { 124, 12.0f } };

    for (const auto& [byte, db] : bytes)
        EXPECT_FLOAT_EQ (byteToDb (byte), db) << byte;
}

TEST (ValueConversions, DecibelsAndGainsAreInverse)
{
    EXPECT_FLOAT_EQ (dbToGain (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (dbToGain (20.0f), 10.0f);
    EXPECT_FLOAT_EQ (dbToGain (-20.0f), 0.1f);
    EXPECT_FLOAT_EQ (gainToDb (1.0f), 0.0f);
    EXPECT_FLOAT_EQ (gainToDb (100.0f / 100.0f), 0.0f);
    EXPECT_FLOAT_EQ (gainToDb (10.0f), 20.0f);

    // Half decibels are exact in a float, so the loop really reaches 12.0. The tolerance is for
    // the logarithm and the power.
    for (float db = -40.0f; db <= 12.0f; db += 0.5f)
        EXPECT_NEAR (gainToDb (dbToGain (db)), db, 1.0e-4f) << db;
}

TEST (ValueConversions, NearestStepPicksTheCloserNeighbourAndTheUpperOnATie)
{
    // 50.25 lies midway between 50.0 and 50.5 and takes the upper step, as 198.75 does between
    // 197.5 and 200.0. A NaN gives the top step here, whereas toMidiValue turns it into 0.
    const std::pair<float, int> percent[] { { 100.0f, 64 },      { 49.0f, 0 },    { 50.0f, 0 },     { 50.25f, 1 },
                                            { 250.0f, 127 },     { 200.0f, 127 }, { 198.75f, 127 }, { 198.7f, 126 },
                                            { notANumber, 127 }, { -inf, 0 },     { inf, 127 } };

    for (const auto& [value, step] : percent)
        EXPECT_EQ (nearestStep (value, PercentStepTable), step) << value;

    // Between 31.9 at step 109 and 32.4 at step 110 the middle is 32.15, so 32.1 goes down and
    // 32.2 goes up.
    const std::pair<float, int> preDelay[] { { 10.2f, 46 },
                                             { 0.0f, 0 },
                                             { 60.0f, 127 },
                                             { 32.1f, 109 },
                                             { 32.2f, 110 } };

    for (const auto& [value, step] : preDelay)
        EXPECT_EQ (nearestStep (value, PreDelayTable), step) << value;

    // The same search on whole numbers: 91 is as far from 90 as from 92 and takes the upper step,
    // 65. The extreme integers must reach the end steps without a difference that overflows, as
    // 180 - intMin would.
    const std::pair<int, int> phase[] { { 90, 64 },   { 91, 65 },   { 3, 3 },        { 0, 0 },     { -5, 0 },
                                        { 180, 127 }, { 179, 127 }, { intMax, 127 }, { intMin, 0 } };

    for (const auto& [value, step] : phase)
        EXPECT_EQ (nearestStep (value, PhaseDegreeTable), step) << value;
}

TEST (ValueConversions, ReadDecimalIntegerTakesTheLeadingNumberOnly)
{
    // Leading blanks and one sign are accepted, but a digit has to follow the sign directly, so '-
    // 5' reads as 0. Reading stops at the first other character, and a number too large for an int
    // is limited to the nearest end.
    const std::pair<const char*, int> cases[] {
        { "", 0 },
        { "42", 42 },
        { "  -17abc", -17 },
        { "+8", 8 },
        { "\t 12 34", 12 },
        { "007", 7 },
        { "1.9", 1 },
        { "- 5", 0 },
        { "+-3", 0 },
        { "abc", 0 },
        { "2147483647", intMax },
        { "2147483648", intMax },
        { "99999999999999999999", intMax },
        { "-2147483648", intMin },
        { "-99999999999999999999", intMin },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (readDecimalInteger (text), expected) << "'" << text << "'";
}

//==============================================================================
TEST (TextConverters, StepToTextReadsTheTablesAndLimitsTheStep)
{
    using ToText = juce::String (*) (double);

    // Holds the converter as a function pointer, so that all of them can share one table and one
    // loop.
    struct Case
    {
        ToText toText;
        double step;
        const char* text;
    };

    // The step loses its fraction and is limited before the lookup: 64.9 reads entry 64, and 500
    // reads entry 127. Microphone angles are computed as (step - 60) * 3 degrees, so their last
    // step is 120 rather than 127.
    const Case cases[] {
        // The slider appends " deg" itself: the converter gives the bare number.
        { phaseToText, 64.0, "90" },
        { phaseToText, 0.0, "0" },
        { phaseToText, 127.0, "180" },
        { phaseToText, 64.9, "90" },
        { phaseToText, -3.0, "0" },
        { phaseToText, 500.0, "180" },
        { phaseToText, (double) notANumber, "0" },
        { toneToText, 0.0, "-5.0" },
        { toneToText, 63.0, "0.0" },
        { toneToText, 64.0, "0.0" },
        { toneToText, 127.0, "+5.0" },
        { toneToText, 128.0, "+5.0" },
        { toneToText, -1.0, "-5.0" },
        { preDelayToText, 0.0, "1" },
        { preDelayToText, 1.0, "1.2" },
        { preDelayToText, 47.0, "10.5" },
        { preDelayToText, 127.0, "50" },
        { preDelayToText, 1000.0, "50" },
        { delayTimeToText, 0.0, "1.50 s" },
        { delayTimeToText, 106.0, " 99 ms" },
        { delayTimeToText, 127.0, " 20 ms" },
        { delayTimeToText, 128.0, " 20 ms" },
        { delayTimeToText, -0.5, "1.50 s" },
        { micAngleToText, 60.0, "0" },
        { micAngleToText, 0.0, "-180" },
        { micAngleToText, 61.0, "3" },
        { micAngleToText, 120.0, "180" },
        { micAngleToText, 121.0, "180" },
        { micAngleToText, -5.0, "-180" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.toText (c.step), c.text) << "step " << c.step;
}

TEST (TextConverters, TextToStepFollowsEachConvertersReading)
{
    using FromText = double (*) (const juce::String&);

    struct Case
    {
        FromText fromText;
        const char* text;
        double step;
    };

    // Text that is no number counts as 0, which is step 0 for the phase but the centre, 64, for
    // the tone. Angles are shifted before the division by 3: -100 gives 80 / 3 and so step 26,
    // where dividing first would give 27. Numbers beyond the range end at the nearest step, even
    // those too large for their type.
    const Case cases[] {
        { phaseFromText, "90", 64.0 },
        { phaseFromText, "91", 65.0 },
        { phaseFromText, " 45", 32.0 },
        { phaseFromText, "180", 127.0 },
        { phaseFromText, "999999999999", 127.0 },
        { phaseFromText, "-10", 0.0 },
        { phaseFromText, "deg", 0.0 },
        { toneFromText, "+1.0", 76.0 },
        { toneFromText, "-5", 0.0 },
        { toneFromText, "0.0", 64.0 },
        { toneFromText, "+5.0", 127.0 },
        { toneFromText, "9", 127.0 },
        { toneFromText, "-9", 0.0 },
        { toneFromText, "abc", 64.0 },
        { toneFromText, "1e400", 127.0 },
        { preDelayFromText, "1.2", 1.0 },
        { preDelayFromText, "10.5", 47.0 },
        { preDelayFromText, "50", 127.0 },
        { preDelayFromText, "0", 0.0 },
        { preDelayFromText, "100", 127.0 },
        { micAngleFromText, "-100", 26.0 },
        { micAngleFromText, "0", 60.0 },
        { micAngleFromText, "-180", 0.0 },
        { micAngleFromText, "180", 120.0 },
        { micAngleFromText, "-181", 0.0 },
        { micAngleFromText, "-999", 0.0 },
        { micAngleFromText, "999", 120.0 },
        { micAngleFromText, "2147483647", 120.0 },
        { micAngleFromText, "-2147483648", 0.0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.fromText (c.text), c.step) << "'" << c.text << "'";
}

TEST (TextConverters, EveryShownTextReadsBackAsItsStep)
{
    // The tone is left out because its steps 63 and 64 show the same text, which reads back as 64.
    for (int step = 0; step < numTableSteps; ++step)
    {
        EXPECT_EQ (phaseFromText (phaseToText (step)), step);
        EXPECT_EQ (preDelayFromText (preDelayToText (step)), step);
    }

    // This bound is the last valid step and is included, unlike numTableSteps above, which is a
    // count.
    for (int step = 0; step <= maxMicAngleStep; ++step)
        EXPECT_EQ (micAngleFromText (micAngleToText (step)), step);
}
