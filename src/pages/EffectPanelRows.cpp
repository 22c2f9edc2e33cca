/*
 * Describes the controls of six effect panels as constant tables and converts between a control's
 * value and the byte kept in the effect's record. rowsOf picks a panel's table by category, and
 * each row names the byte it belongs to and the conversion that byte needs. storedByte and
 * shownValue switch on that same conversion in opposite directions, so a change to a case in one
 * has to be matched in the other. Nothing here holds changing state.
 */
#include "pages/EffectPanelRows.h"

#include <cmath>

#include "state/Conversions.h"
#include "state/OptionLists.h"

namespace EffectRows
{
namespace
{
    using C = Conversion;
    using F = Factory;
    using S = RowSet;
    using R = Role;
    using T = TextConverter;

    // Short names for the control column. A slider row gives a range, an interval and a default
    // and has no item list; a combo row leaves those four numbers at zero and points to its list
    // instead.
    constexpr auto slider = Control::slider;
    constexpr auto combo = Control::combo;

    // clang-format off
// caption, control, caption x, y, minimum, maximum, interval, default, suffix, converter, items,
// byte, conversion, factory, set, role, type selector

constexpr RowEntry ringModRows[] {
    { "Rate Control Assign", combo, 34, 136, 0, 0, 0, 0, "", T::none, &RateControlNames, 0, C::rateAssign, F::record, S::shared, R::rateAssign, false },
    { "Frequency", slider, 34, 208, 0, 10, 0.1, 5.0, "", T::none, nullptr, 2, C::zeroToTen, F::rate, S::shared, R::frequency, false },
    { "LFO Depth", slider, 34, 280, 0, 10, 0.1, 5.0, "", T::none, nullptr, 1, C::zeroToTen, F::record, S::shared, R::plain, false },
    { "LFO Speed", slider, 34, 316, 0, 10, 0.1, 5.0, "", T::none, nullptr, 3, C::zeroToTen, F::rate, S::shared, R::lfoSpeed, false },
    { "LFO Wave", combo, 34, 352, 0, 0, 0, 0, "", T::none, &RingModWaveNames, 4, C::itemIndexPlusOne, F::record, S::shared, R::plain, false },
    { "Dry/Wet  [AMOUNT]", slider, 34, 460, 0, 10, 0.1, 7.9, "", T::none, nullptr, 7, C::zeroToTen, F::amount, S::shared, R::plain, false },
    { "L/R Phase", slider, 34, 496, 0, 127, 1, 0, " deg", T::phase, nullptr, 8, C::raw, F::record, S::shared, R::plain, false },
    { "Eq Low Gain", slider, 524, 136, -12, 12, 0.1, 0, " dB", T::none, nullptr, 5, C::equaliserGain, F::record, S::shared, R::plain, false },
    { "Eq High Gain", slider, 524, 172, -12, 12, 0.1, 0, " dB", T::none, nullptr, 6, C::equaliserGain, F::record, S::shared, R::plain, false },
    // Shown from byte 3, stores into bytes 2 and 3.
    { "Freq+LFO Speed  [RATE]", slider, 524, 136, 0, 10, 0.1, 5.0, "", T::none, nullptr, 3, C::zeroToTen, F::rateAlways, S::shared, R::frequencyAndLfoSpeed, false },
};

// Rows follow the layout, not the record: the type stands first but lives in byte 3. Its byte is a
// code looked up in OverdriveTypeCodes, not the item index. Output Gain spans 6 dB either way and
// Bass Boost 12 dB, so they need different conversions.
constexpr RowEntry overdriveRows[] {
    { "Overdrive Type", combo, 34, 136, 0, 0, 0, 0, "", T::none, &OverdriveTypeNames, 3, C::overdriveCode, F::record, S::shared, R::plain, true },
    { "Drive  [AMOUNT]", slider, 34, 208, 0, 10, 0.1, 5.0, "", T::none, nullptr, 1, C::zeroToTen, F::amount, S::shared, R::plain, false },
    { "Tone  [RATE]", slider, 34, 244, 0, 127, 1, 64, "", T::tone, nullptr, 9, C::raw, F::rate, S::shared, R::plain, false },
    { "Character", slider, 34, 280, 0, 127, 1, 64, "", T::tone, nullptr, 8, C::raw, F::record, S::shared, R::plain, false },
    { "Output Gain", slider, 34, 352, -6, 6, 0.1, 0, " dB", T::none, nullptr, 2, C::outputGain, F::record, S::shared, R::plain, false },
    { "Bass Boost", slider, 524, 136, -12, 12, 0.1, 0, " dB", T::none, nullptr, 7, C::equaliserGain, F::record, S::shared, R::plain, false },
};

// Phaser and flanger rows occupy the same positions and mostly the same bytes, so the row set
// decides which meaning applies. Byte 5 is a feedback of 0 to 10 for the phaser but -5 to 5 for
// the flanger. The types use separate bytes, 1 and 2, as do Manual and Pre Delay, 10 and 11. The
// amount factory sits on Feedback for the phaser and on Dry/Wet for the flanger, so a row cannot
// simply be copied from one set to the other.
constexpr RowEntry phaserFlangerRows[] {
    { "Mod. Type", combo, 34, 136, 0, 0, 0, 0, "", T::none, &ModulationTypeNames, 0, C::itemIndex, F::record, S::shared, R::modulationType, true },
    { "Phaser Type", combo, 34, 208, 0, 0, 0, 0, "", T::none, &PhaserTypeNames, 1, C::itemIndex, F::record, S::phaser, R::plain, false },
    { "LFO Depth", slider, 34, 280, 0, 10, 0.1, 5.0, "", T::none, nullptr, 3, C::zeroToTen, F::record, S::phaser, R::plain, false },
    { "LFO Speed  [RATE]", slider, 34, 316, 0, 10, 0.1, 5.0, "", T::none, nullptr, 4, C::zeroToTen, F::rate, S::phaser, R::plain, false },
    { "Feedback  [AMOUNT]", slider, 34, 352, 0, 10, 0.1, 5.0, "", T::none, nullptr, 5, C::zeroToTen, F::amount, S::phaser, R::plain, false },
    { "Manual", slider, 34, 388, 0, 10, 0.1, 5.0, "", T::none, nullptr, 10, C::zeroToTen, F::record, S::phaser, R::plain, false },
    { "Dry/Wet", slider, 34, 460, 0, 10, 0.1, 7.9, "", T::none, nullptr, 9, C::zeroToTen, F::record, S::phaser, R::plain, false },
    { "L/R Phase", slider, 34, 496, 0, 127, 1, 0, " deg", T::phase, nullptr, 6, C::raw, F::record, S::phaser, R::plain, false },
    { "Eq Low Gain", slider, 524, 136, -12, 12, 0.1, 0, " dB", T::none, nullptr, 7, C::equaliserGain, F::record, S::phaser, R::plain, false },
    { "Eq High Gain", slider, 524, 172, -12, 12, 0.1, 0, " dB", T::none, nullptr, 8, C::equaliserGain, F::record, S::phaser, R::plain, false },
    { "Flanger Type", combo, 34, 208, 0, 0, 0, 0, "", T::none, &FlangerTypeNames, 2, C::flangerType, F::record, S::flanger, R::plain, false },
    { "LFO Depth", slider, 34, 280, 0, 10, 0.1, 5.0, "", T::none, nullptr, 3, C::zeroToTen, F::record, S::flanger, R::plain, false },
    { "LFO Speed  [RATE]", slider, 34, 316, 0, 10, 0.1, 5.0, "", T::none, nullptr, 4, C::zeroToTen, F::rate, S::flanger, R::plain, false },
    { "Feedback", slider, 34, 352, -5, 5, 0.1, 0, "", T::none, nullptr, 5, C::flangerFeedback, F::record, S::flanger, R::plain, false },
    { "Pre Delay", slider, 34, 388, 0, 127, 1, 64, " ms", T::preDelay, nullptr, 11, C::raw, F::record, S::flanger, R::plain, false },
    { "Dry/Wet  [AMOUNT]", slider, 34, 460, 0, 10, 0.1, 7.9, "", T::none, nullptr, 9, C::zeroToTen, F::amount, S::flanger, R::plain, false },
    { "L/R Phase", slider, 34, 496, 0, 127, 1, 0, " deg", T::phase, nullptr, 6, C::raw, F::record, S::flanger, R::plain, false },
    { "Eq Low Gain", slider, 524, 136, -12, 12, 0.1, 0, " dB", T::none, nullptr, 7, C::equaliserGain, F::record, S::flanger, R::plain, false },
    { "Eq High Gain", slider, 524, 172, -12, 12, 0.1, 0, " dB", T::none, nullptr, 8, C::equaliserGain, F::record, S::flanger, R::plain, false },
};

// The rows cover bytes 0 to 7 once each. Control uses the rate factory although its caption
// carries no [RATE] mark, so captions cannot be used to find the rate row.
constexpr RowEntry wahRows[] {
    { "Wah Type", combo, 34, 136, 0, 0, 0, 0, "", T::none, &WahTypeNames, 0, C::itemIndex, F::record, S::shared, R::wahType, true },
    { "Control", slider, 34, 208, 0, 10, 0.1, 5.0, "", T::none, nullptr, 5, C::zeroToTen, F::rate, S::shared, R::wahControl, false },
    { "Bottom", slider, 34, 280, 0, 10, 0.1, 0.8, "", T::none, nullptr, 1, C::zeroToTen, F::record, S::shared, R::plain, false },
    { "Top", slider, 34, 316, 0, 10, 0.1, 7.9, "", T::none, nullptr, 2, C::zeroToTen, F::record, S::shared, R::plain, false },
    { "Resonance  [AMOUNT]", slider, 34, 352, 0, 10, 0.1, 5.0, "", T::none, nullptr, 3, C::zeroToTen, F::amount, S::shared, R::plain, false },
    { "Filter Type", combo, 34, 388, 0, 0, 0, 0, "", T::none, &WahFilterTypeNames, 4, C::itemIndex, F::record, S::shared, R::plain, false },
    { "Eq Low Gain", slider, 524, 136, -12, 12, 0.1, 0, " dB", T::none, nullptr, 6, C::equaliserGain, F::record, S::shared, R::plain, false },
    { "Eq High Gain", slider, 524, 172, -12, 12, 0.1, 0, " dB", T::none, nullptr, 7, C::equaliserGain, F::record, S::shared, R::plain, false },
};

// Both lists store the plain item index, so reordering the names would change the meaning of
// stored bytes. No row uses byte 2.
constexpr RowEntry tremoloRows[] {
    { "Mod. Type", combo, 34, 136, 0, 0, 0, 0, "", T::none, &TremoloModeNames, 0, C::itemIndex, F::record, S::shared, R::tremoloMode, true },
    { "LFO Depth  [AMOUNT]", slider, 34, 208, 0, 10, 0.1, 5.0, "", T::none, nullptr, 3, C::zeroToTen, F::amount, S::shared, R::plain, false },
    { "LFO Speed  [RATE]", slider, 34, 244, 0, 10, 0.1, 5.0, "", T::none, nullptr, 4, C::zeroToTen, F::rate, S::shared, R::plain, false },
    { "LFO Wave", combo, 34, 280, 0, 0, 0, 0, "", T::none, &TremoloWaveNames, 1, C::itemIndex, F::record, S::shared, R::tremoloWave, false },
    { "LR Phase", slider, 34, 352, 0, 127, 1, 0, " deg", T::phase, nullptr, 5, C::raw, F::record, S::shared, R::plain, false },
    { "Eq Low Gain", slider, 524, 136, -12, 12, 0.1, 0, " dB", T::none, nullptr, 6, C::equaliserGain, F::record, S::shared, R::plain, false },
    { "Eq High Gain", slider, 524, 172, -12, 12, 0.1, 0, " dB", T::none, nullptr, 7, C::equaliserGain, F::record, S::shared, R::plain, false },
};

// The type is stored counting from 1, unlike the wah and tremolo types, which count from 0. Time
// keeps the slider's whole number from 0 to 127 as its byte; its text converter plays no part in
// storedByte or shownValue.
constexpr RowEntry delayRows[] {
    { "Delay Type", combo, 34, 136, 0, 0, 0, 0, "", T::none, &DelayTypeNames, 0, C::itemIndexPlusOne, F::record, S::shared, R::plain, true },
    { "Time  [RATE]", slider, 34, 208, 0, 127, 1, 64, "", T::delayTime, nullptr, 1, C::raw, F::rate, S::shared, R::plain, false },
    { "Feedback", slider, 34, 244, 0, 10, 0.1, 5.0, "", T::none, nullptr, 2, C::zeroToTen, F::record, S::shared, R::plain, false },
    { "High Damp", slider, 34, 280, 0, 10, 0.1, 7.9, "", T::none, nullptr, 3, C::zeroToTen, F::record, S::shared, R::plain, false },
    { "Dry/Wet  [AMOUNT]", slider, 34, 352, 0, 10, 0.1, 7.9, "", T::none, nullptr, 6, C::zeroToTen, F::amount, S::shared, R::plain, false },
    { "Eq Low Gain", slider, 524, 136, -12, 12, 0.1, 0, " dB", T::none, nullptr, 4, C::equaliserGain, F::record, S::shared, R::plain, false },
    { "Eq High Gain", slider, 524, 172, -12, 12, 0.1, 0, " dB", T::none, nullptr, 5, C::equaliserGain, F::record, S::shared, R::plain, false },
};

    // clang-format on

    constexpr std::array<std::span<const RowEntry>, DeviceCounts::effectCategories> panels {
        ringModRows, overdriveRows, phaserFlangerRows, wahRows, tremoloRows, delayRows,
    };

    /** The item index of an overdrive type code: 21 names a sixth type that the list lacks, and any
    unknown code shows the first type. */
    int overdriveItemOf (uint8_t code) noexcept
    {
        // The byte comes from a record and need not be a known code, so it is searched for instead
        // of being used as an index.
        for (size_t i = 0; i < OverdriveTypeCodes.size(); ++i)
            if (OverdriveTypeCodes[i] == code)
                return (int) i;

        // The result for 21 is one past the last item, an index that matches no entry of the list.
        return code == 21 ? (int) OverdriveTypeCodes.size() : 0;
    }
} // namespace

// The order of panels is the category number: 0 is the ring modulator, 2 the phaser and flanger, 5
// the delay. The span points at constant tables that last as long as the program, so a caller may
// keep it.
std::span<const RowEntry> rowsOf (int category)
{
    // A negative or too large category gives an empty span, so a loop over the rows does nothing.
    if (! juce::isPositiveAndBelow (category, DeviceCounts::effectCategories))
        return {};

    return panels[(size_t) category];
}

// Turns a control's value into its record byte. The value is expected within the row's range: the
// raw and item cases do not clamp, and the cast keeps the low eight bits, so a raw -1 would become
// 255.
uint8_t storedByte (const RowEntry& row, double value) noexcept
{
    // Single precision, as the instrument computes it.
    const auto x = (float) value;
    // Combo rows use this item index; slider rows use x, which keeps its fraction.
    const auto index = (int) value;

    switch (row.conversion)
    {
        case C::zeroToTen:
            return (uint8_t) toMidiValue (x);
        case C::equaliserGain:
            return (uint8_t) dbToByte (x);
        case C::raw:
            return (uint8_t) (int) x;
        // Shifts -5 to 5 up to 0 to 10 so that the common scale applies: a feedback of 0 is
        // converted as 5.0.
        case C::flangerFeedback:
            return (uint8_t) toMidiValue (x + 5.0f);
        // Maps -6 to 6 dB onto 0 to 127 and cuts off the fraction: -6 gives 0, 6 gives 127, and 0
        // gives 63.5, stored as 63.
        case C::outputGain:
            return (uint8_t) (int) ((x + 6.0f) * 127.0f / 12.0f);
        case C::itemIndex:
            return (uint8_t) index;
        case C::itemIndexPlusOne:
            return (uint8_t) (index + 1);
        // The choice sits in the upper four bits, counted from 1: index 2 gives 3 << 4 = 48. The
        // lower four bits are written as zero.
        case C::rateAssign:
            return (uint8_t) ((index + 1) << 4);
        // An index outside the list, including the one that overdriveItemOf returns for code 21,
        // stores the first code.
        case C::overdriveCode:
            return juce::isPositiveAndBelow (index, (int) OverdriveTypeCodes.size())
                       ? OverdriveTypeCodes[(size_t) index]
                       : OverdriveTypeCodes[0];
        // Flanger types are stored from 4 upwards, so the first item gives 4.
        case C::flangerType:
            return (uint8_t) (index + 4);
    }

    // Reached only by a conversion without a case above. The switch has no default, which lets a
    // compiler warn when a new one is left out.
    return 0;
}

// The way back from byte to control. Bytes are whole numbers, so a slider value may return
// slightly changed, while a valid item index in the offset cases returns exactly.
double shownValue (const RowEntry& row, uint8_t byte) noexcept
{
    switch (row.conversion)
    {
        case C::zeroToTen:
            return fromMidiValue (byte);
        case C::equaliserGain:
            return byteToDb (byte);
        case C::raw:
            return byte;
        case C::flangerFeedback:
            // The factor is 10 / 127, so byte 0 shows -5 and byte 127 shows 5.
            return (float) byte * 0.07874016f - 5.0f;
        case C::outputGain:
            // The factor is 12 / 127. The 63 stored for 0 dB comes back as about -0.05, which is 0
            // to the nearest 0.1 step.
            return (float) byte * 0.09448819f - 6.0f;
        case C::itemIndex:
            return byte;
        case C::itemIndexPlusOne:
            return byte - 1;
        case C::rateAssign:
            // The lower four bits are ignored: 48 and 53 both give 3 - 1 = 2. A byte below 16
            // gives -1, which is no item.
            return (byte >> 4) - 1;
        case C::overdriveCode:
            return overdriveItemOf (byte);
        case C::flangerType:
            // Undoes the offset of 4; a byte below 4 gives a negative number, which is no item.
            return byte - 4;
    }

    return 0;
}
} // namespace EffectRows
