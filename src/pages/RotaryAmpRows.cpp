/*
 * Holds the layout tables of the rotary and amplifier rows and converts between what a control
 * shows and the byte stored for it. The functions work in pairs: an edit goes through storedByte
 * or storedItemByte, a refresh comes back through shownValue or shownItem, so a change to one
 * formula needs the matching change in its partner. The row's conversion or coding picks the
 * formula. Both tables must keep the order of the row enums, because an enum value serves directly
 * as the array index.
 */
#include "pages/RotaryAmpRows.h"

#include <algorithm>

#include "state/Conversions.h"
#include "state/OptionLists.h"

namespace RotaryAmpRows
{
namespace
{
    using C = RotaryConversion;
    using S = SpeakerSet;

    // The position is the item index and the value is the stored code, so item 3 is stored as 12
    // and 12 selects item 3. Both directions read this one array, and its order has to follow the
    // items of the pre-amp box.
    constexpr std::array<int, 5> preAmpCodes { 0, 8, 11, 12, 15 };
} // namespace

// clang-format off
const std::array<RotarySliderRow, numSliderRows> sliderRows { {
    { "Horn/Drum Balance",   34,  280,   0.0, 100.0, 1.0,   50.0,  " %",   1,  noGlobal, C::balance,      S::rotary, notMoved },
    { "Horn Slow Speed",     34,  316,  30.0,  60.0, 0.25,  45.0,  " RPM", 6,  noGlobal, C::slowSpeed,    S::rotary, notMoved },
    { "Horn Fast Speed",     34,  352, 360.0, 420.0, 0.5,  400.0,  " RPM", 7,  noGlobal, C::fastSpeed,    S::rotary, notMoved },
    { "Horn Rise Time",      34,  388,  50.0, 200.0, 1.0,  100.0,  " %",   8,  noGlobal, C::percentStep,  S::rotary, notMoved },
    { "Horn Fall Time",      34,  424,  50.0, 200.0, 1.0,  100.0,  " %",   9,  noGlobal, C::percentStep,  S::rotary, notMoved },
    { "Drum Slow Speed",     34,  460,  30.0,  60.0, 0.25,  40.0,  " RPM", 2,  noGlobal, C::slowSpeed,    S::rotary, notMoved },
    { "Drum Fast Speed",     34,  496, 360.0, 420.0, 0.5,  380.0,  " RPM", 3,  noGlobal, C::fastSpeed,    S::rotary, notMoved },
    { "Drum Rise Time",      34,  532,  50.0, 200.0, 1.0,  100.0,  " %",   4,  noGlobal, C::percentStep,  S::rotary, notMoved },
    { "Drum Fall Time",      34,  568,  50.0, 200.0, 1.0,  100.0,  " %",   5,  noGlobal, C::percentStep,  S::rotary, notMoved },
    { "Rotary Gain",         524, 136,  -6.0,   6.0, 0.1,    0.0,  " dB",  19, noGlobal, C::rotaryGain,   S::rotary, notMoved },
    // The double-click value lies above the range: the slider limits it to 10.
    { "Direct Level",        524, 172,   0.0,  10.0, 0.1,  127.0,  "",     0,  124,      C::directLevel,  S::rotary, 136 },
    { "Eq Low Gain",         524, 208, -12.0,  12.0, 0.2,    0.0,  " dB",  20, noGlobal, C::equaliser,    S::rotary, notMoved },
    { "Eq Mid Gain",         524, 244, -12.0,  12.0, 0.2,    0.0,  " dB",  21, noGlobal, C::equaliser,    S::rotary, notMoved },
    { "Eq High Gain",        524, 280, -12.0,  12.0, 0.2,    0.0,  " dB",  22, noGlobal, C::equaliser,    S::rotary, notMoved },
    { "Power Amp Character", 34,  352,   0.0, 127.0, 1.0,   64.0,  "",     31, noGlobal, C::plain,        S::amp,    notMoved },
    { "Power Amp Gain",      34,  388,  -6.0,   6.0, 0.1,    0.0,  " dB",  27, noGlobal, C::powerAmpGain, S::amp,    notMoved },
    { "Cabinet Color",       34,  496,   0.0, 127.0, 1.0,   64.0,  "",     33, noGlobal, C::plain,        S::amp,    notMoved },
    { "Eq Low Gain",         524, 136, -12.0,  12.0, 0.1,    0.0,  " dB",  34, noGlobal, C::equaliser,    S::amp,    notMoved },
    { "Eq Mid Gain",         524, 172, -12.0,  12.0, 0.1,    0.0,  " dB",  35, noGlobal, C::equaliser,    S::amp,    notMoved },
    { "Eq High Gain",        524, 208, -12.0,  12.0, 0.1,    0.0,  " dB",  36, noGlobal, C::equaliser,    S::amp,    notMoved },
} };

// Rows of different sets may share a y, such as Brake Mode and Pre Amp Type at 208, as one record
// shows only one of the two sets. A row with a global setting carries byte number 0 merely as a
// filler. Test globalSetting first, since byte 0 of the record decides between rotary and
// amplifier.
const std::array<RotaryComboRow, numComboRows> comboRows { {
    { "Speaker Type",   136, &SpeakerTypeNames,  26, noGlobal, ComboCoding::speakerType, S::both,   notMoved },
    { "Rotary Model",   172, &RotaryModelNames,  23, noGlobal, ComboCoding::index,       S::rotary, notMoved },
    { "Brake Mode",     208, &BrakeModeNames,    0,  47,       ComboCoding::index,       S::rotary, 136 },
    { "Memphis Style",  244, &MemphisStyleNames, 0,  48,       ComboCoding::index,       S::rotary, 172 },
    { "Pre Amp Type",   208, &PreAmpTypeNames,   28, noGlobal, ComboCoding::preAmpCode,  S::amp,    notMoved },
    { "Pre Amp HiDamp", 244, &PreAmpHiDampNames, 29, noGlobal, ComboCoding::index,       S::amp,    notMoved },
    { "Power Amp Type", 316, &PowerAmpTypeNames, 30, noGlobal, ComboCoding::index,       S::amp,    notMoved },
    { "Cabinet Type",   460, &CabinetTypeNames,  32, noGlobal, ComboCoding::index,       S::amp,    notMoved },
} };
// clang-format on

int storedByte (RotaryConversion conversion, float x) noexcept
{
    switch (conversion)
    {
        // The cast drops the fraction: 50 % gives 63.5 and is stored as 63, which shows as about
        // 49.6.
        case C::balance:
            return (int) (x * 1.27f);
        // Quarter-rpm steps counted from 30, so 45 rpm is stored as 60 and the top of the range,
        // 60 rpm, as 120.
        case C::slowSpeed:
            return (int) ((x - 30.0f) * 4.0f);
        case C::fastSpeed:
            return (int) ((x - 360.0f) * 2.0f);
        // The byte is an index into the step table, not the percentage itself.
        case C::percentStep:
            return nearestStep (x, PercentStepTable);
        // Tenths of a dB around 64: -6 dB is stored as 4, 0 dB as 64 and 6 dB as 124.
        case C::rotaryGain:
            return (int) (x * 10.0f + 64.0f);
        case C::directLevel:
            return toMidiValue (x);
        case C::equaliser:
            return dbToByte (x);
        case C::plain:
            return (int) x;
        // Spreads -6 to 6 dB over 0 to 127. 0 dB falls on 63.5 and is stored as 63, which shows as
        // about -0.05 dB.
        case C::powerAmpGain:
            return (int) ((x + 6.0f) * 127.0f / 12.0f);
    }

    // Reached only by a value outside the enum, since each enumerator returns above.
    return 0;
}

float shownValue (RotaryConversion conversion, int byte) noexcept
{
    const auto b = (float) byte;

    switch (conversion)
    {
        case C::balance:
            return b * 0.78740156f;
        // Bytes above 120 lie past the slider's range: 127 would give 61.75 rpm and is held at 60.
        case C::slowSpeed:
            return std::min (60.0f, b * 0.25f + 30.0f);
        case C::fastSpeed:
            return std::min (420.0f, b * 0.5f + 360.0f);
        case C::percentStep:
            // The table ends at step 127; a byte above it shows the last step.
            return PercentStepTable[(size_t) std::clamp (byte, 0, numTableSteps - 1)];
        // Bytes below 4 or above 124 give values beyond 6 dB either way, such as -6.4 for 0;
        // limiting them is left to the slider.
        case C::rotaryGain:
            return (b - 64.0f) * 0.1f;
        case C::directLevel:
            return fromMidiValue (byte);
        case C::equaliser:
            return byteToDb (byte);
        case C::plain:
            return b;
        case C::powerAmpGain:
            return b * 0.09448819f - 6.0f;
    }

    return b;
}

int storedItemByte (ComboCoding coding, int item) noexcept
{
    // An index outside the codes, such as -1 for no selection, is stored as code 0. The other
    // codings pass the index through unchecked, so -1 stays -1.
    if (coding == ComboCoding::preAmpCode)
        return juce::isPositiveAndBelow (item, (int) preAmpCodes.size()) ? preAmpCodes[(size_t) item] : 0;

    return item;
}

int shownItem (ComboCoding coding, int byte, int numItems) noexcept
{
    // The codes have gaps, so the byte is searched for, and numItems plays no part: 11 selects
    // item 2, while 5 is not found and selects item 0.
    if (coding == ComboCoding::preAmpCode)
    {
        const auto found = std::find (preAmpCodes.begin(), preAmpCodes.end(), byte);
        return found == preAmpCodes.end() ? 0 : (int) std::distance (preAmpCodes.begin(), found);
    }

    return juce::isPositiveAndBelow (byte, numItems) ? byte : -1;
}
} // namespace RotaryAmpRows
