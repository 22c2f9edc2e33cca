/*
 * Joins the layout tables of the effect categories with the field descriptions and hands out the
 * finished rows. A table gives a row's place, range, default and role; caption, conversion, step,
 * unit and options come from the field found by category, byte number and condition. rowsOf builds
 * all the lists at its first call and returns views of them from then on. storedByte and
 * shownValue translate between a row's byte and the value shown, using the conversion kept in the
 * row.
 */
#include "pages/EffectPanelRows.h"

#include <vector>

#include "state/OptionLists.h"

namespace EffectRows
{
namespace
{
    using F = Factory;
    using S = RowSet;
    using R = Role;
    using T = TextConverter;

    constexpr auto slider = Control::slider;
    constexpr auto combo = Control::combo;

    // clang-format off
// control, caption x, y, minimum, maximum, default, converter, byte, set, role, type selector

constexpr RowPlace ringModRows[] {
    { combo, 34, 136, 0, 0, 0, T::none, 0, S::shared, R::rateAssign, false },
    { slider, 34, 208, 0, 10, 5.0, T::none, 2, S::shared, R::frequency, false },
    { slider, 34, 280, 0, 10, 5.0, T::none, 1, S::shared, R::plain, false },
    { slider, 34, 316, 0, 10, 5.0, T::none, 3, S::shared, R::lfoSpeed, false },
    { combo, 34, 352, 0, 0, 0, T::none, 4, S::shared, R::plain, false },
    { slider, 34, 460, 0, 10, 7.9, T::none, 7, S::shared, R::plain, false },
    { slider, 34, 496, 0, 127, 0, T::phase, 8, S::shared, R::plain, false },
    { slider, 524, 136, -12, 12, 0, T::none, 5, S::shared, R::plain, false },
    { slider, 524, 172, -12, 12, 0, T::none, 6, S::shared, R::plain, false },
    // Shown from byte 3, stores into bytes 2 and 3.
    { slider, 524, 136, 0, 10, 5.0, T::none, 3, S::shared, R::frequencyAndLfoSpeed, false },
};

// Rows follow their places on the panel, not their bytes: here the bytes run 3, 1, 9, 8, 2, 7. The
// first row carries the type selector flag, as it does in the tables below; the ring modulator's
// table has no such row.
constexpr RowPlace overdriveRows[] {
    { combo, 34, 136, 0, 0, 0, T::none, 3, S::shared, R::plain, true },
    { slider, 34, 208, 0, 10, 5.0, T::none, 1, S::shared, R::plain, false },
    { slider, 34, 244, 0, 127, 64, T::tone, 9, S::shared, R::plain, false },
    { slider, 34, 280, 0, 127, 64, T::tone, 8, S::shared, R::plain, false },
    { slider, 34, 352, -6, 6, 0, T::none, 2, S::shared, R::plain, false },
    { slider, 524, 136, -12, 12, 0, T::none, 7, S::shared, R::plain, false },
};

// After the shared type row come two sets that use the same places and partly the same bytes. Byte
// 5 at y 352 runs from 0 to 10 in the phaser set but from -5 to 5 in the flanger set, so a byte
// number alone does not identify a row here; the set must be compared too.
constexpr RowPlace phaserFlangerRows[] {
    { combo, 34, 136, 0, 0, 0, T::none, 0, S::shared, R::modulationType, true },
    { combo, 34, 208, 0, 0, 0, T::none, 1, S::phaser, R::plain, false },
    { slider, 34, 280, 0, 10, 5.0, T::none, 3, S::phaser, R::plain, false },
    { slider, 34, 316, 0, 10, 5.0, T::none, 4, S::phaser, R::plain, false },
    { slider, 34, 352, 0, 10, 5.0, T::none, 5, S::phaser, R::plain, false },
    { slider, 34, 388, 0, 10, 5.0, T::none, 10, S::phaser, R::plain, false },
    { slider, 34, 460, 0, 10, 7.9, T::none, 9, S::phaser, R::plain, false },
    { slider, 34, 496, 0, 127, 0, T::phase, 6, S::phaser, R::plain, false },
    { slider, 524, 136, -12, 12, 0, T::none, 7, S::phaser, R::plain, false },
    { slider, 524, 172, -12, 12, 0, T::none, 8, S::phaser, R::plain, false },
    { combo, 34, 208, 0, 0, 0, T::none, 2, S::flanger, R::plain, false },
    { slider, 34, 280, 0, 10, 5.0, T::none, 3, S::flanger, R::plain, false },
    { slider, 34, 316, 0, 10, 5.0, T::none, 4, S::flanger, R::plain, false },
    { slider, 34, 352, -5, 5, 0, T::none, 5, S::flanger, R::plain, false },
    { slider, 34, 388, 0, 127, 64, T::preDelay, 11, S::flanger, R::plain, false },
    { slider, 34, 460, 0, 10, 7.9, T::none, 9, S::flanger, R::plain, false },
    { slider, 34, 496, 0, 127, 0, T::phase, 6, S::flanger, R::plain, false },
    { slider, 524, 136, -12, 12, 0, T::none, 7, S::flanger, R::plain, false },
    { slider, 524, 172, -12, 12, 0, T::none, 8, S::flanger, R::plain, false },
};

// Bytes 0 to 7 have one row each. The role of byte 5 makes whenOf look its field up under the
// wahControl condition, although its set is shared.
constexpr RowPlace wahRows[] {
    { combo, 34, 136, 0, 0, 0, T::none, 0, S::shared, R::wahType, true },
    { slider, 34, 208, 0, 10, 5.0, T::none, 5, S::shared, R::wahControl, false },
    { slider, 34, 280, 0, 10, 0.8, T::none, 1, S::shared, R::plain, false },
    { slider, 34, 316, 0, 10, 7.9, T::none, 2, S::shared, R::plain, false },
    { slider, 34, 352, 0, 10, 5.0, T::none, 3, S::shared, R::plain, false },
    { combo, 34, 388, 0, 0, 0, T::none, 4, S::shared, R::plain, false },
    { slider, 524, 136, -12, 12, 0, T::none, 6, S::shared, R::plain, false },
    { slider, 524, 172, -12, 12, 0, T::none, 7, S::shared, R::plain, false },
};

// A row's index is not its byte number: index 1 is byte 3, and byte 2 has no row. Code that wants
// the row of a byte must compare byteNumber.
constexpr RowPlace tremoloRows[] {
    { combo, 34, 136, 0, 0, 0, T::none, 0, S::shared, R::tremoloMode, true },
    { slider, 34, 208, 0, 10, 5.0, T::none, 3, S::shared, R::plain, false },
    { slider, 34, 244, 0, 10, 5.0, T::none, 4, S::shared, R::plain, false },
    { combo, 34, 280, 0, 0, 0, T::none, 1, S::shared, R::tremoloWave, false },
    { slider, 34, 352, 0, 127, 0, T::phase, 5, S::shared, R::plain, false },
    { slider, 524, 136, -12, 12, 0, T::none, 6, S::shared, R::plain, false },
    { slider, 524, 172, -12, 12, 0, T::none, 7, S::shared, R::plain, false },
};

// Bytes 0 to 6 have one row each, all shared and without a special role, so their fields are
// looked up with When::always.
constexpr RowPlace delayRows[] {
    { combo, 34, 136, 0, 0, 0, T::none, 0, S::shared, R::plain, true },
    { slider, 34, 208, 0, 127, 64, T::delayTime, 1, S::shared, R::plain, false },
    { slider, 34, 244, 0, 10, 5.0, T::none, 2, S::shared, R::plain, false },
    { slider, 34, 280, 0, 10, 7.9, T::none, 3, S::shared, R::plain, false },
    { slider, 34, 352, 0, 10, 7.9, T::none, 6, S::shared, R::plain, false },
    { slider, 524, 136, -12, 12, 0, T::none, 4, S::shared, R::plain, false },
    { slider, 524, 172, -12, 12, 0, T::none, 5, S::shared, R::plain, false },
};

    // clang-format on

    constexpr std::array<std::span<const RowPlace>, DeviceCounts::effectCategories> places {
        ringModRows, overdriveRows, phaserFlangerRows, wahRows, tremoloRows, delayRows,
    };

    /** The condition under which a row's byte means its field. */
    Fields::When whenOf (const RowPlace& place) noexcept
    {
        // The roles are tested before the set because these rows are in the shared set and would
        // otherwise come out as always. In the ring modulator this keeps the two rows of byte 3
        // apart: the lfoSpeed row asks with always, the combined one with factoryOnly.
        if (place.role == R::frequencyAndLfoSpeed)
            return Fields::When::factoryOnly;

        if (place.role == R::wahControl)
            return Fields::When::wahControl;

        return place.set == S::phaser    ? Fields::When::phaser
               : place.set == S::flanger ? Fields::When::flanger
                                         : Fields::When::always;
    }

    Factory factoryOf (Fields::Follows follows) noexcept
    {
        // Both kinds of rate give F::rate, while rateAlways keeps a value of its own. With no
        // default label, a compiler can warn when a new Follows value is not handled here.
        switch (follows)
        {
            case Fields::Follows::amount:
                return F::amount;
            case Fields::Follows::rate:
            case Fields::Follows::rateByAssignment:
                return F::rate;
            case Fields::Follows::rateAlways:
                return F::rateAlways;
            case Fields::Follows::record:
                break;
        }

        return F::record;
    }

    std::vector<RowEntry> entriesOf (int category)
    {
        std::vector<RowEntry> entries;

        // Keeps the table's order, so an index into the finished list is also an index into the
        // table.
        for (const auto& place : places[(size_t) category])
        {
            // Must stay a reference to a lasting object, as the entry keeps its address: a field
            // returned by value would be gone after this pass of the loop.
            const auto& field = Fields::at (Fields::Record::effect, category, place.byteNumber, whenOf (place));
            // The values are matched to RowEntry by position, so their order matters. The unit is
            // wrapped as UTF-8 because juce::String expects plain ASCII from a bare char pointer.
            entries.push_back ({ place,
                                 &field,
                                 Fields::rowCaption (field),
                                 field.conversion,
                                 field.step,
                                 juce::String (juce::CharPointer_UTF8 (field.unit)),
                                 field.options,
                                 factoryOf (field.follows) });
        }

        return entries;
    }
} // namespace

std::span<const RowEntry> rowsOf (int category)
{
    // A category of -1, or one past the last, gives an empty span, so a caller's loop over the
    // rows does nothing.
    if (! juce::isPositiveAndBelow (category, DeviceCounts::effectCategories))
        return {};

    // Built once and never changed, so the returned spans and the rows in them stay valid for the
    // rest of the run. The calls must stand in category order, and a new category needs a call
    // here as well as a table in places.
    static const std::array<std::vector<RowEntry>, DeviceCounts::effectCategories> entries {
        entriesOf (0), entriesOf (1), entriesOf (2), entriesOf (3), entriesOf (4), entriesOf (5),
    };

    return entries[(size_t) category];
}

// Uses the field's conversion, as shownValue does, and not the table's converter, so both
// directions must change together. The cast does not clamp; the range is left to
// Fields::byteOfShown.
uint8_t storedByte (const RowEntry& row, double value) noexcept
{
    return (uint8_t) Fields::byteOfShown (row.conversion, value);
}

double shownValue (const RowEntry& row, uint8_t byte) noexcept { return Fields::shownOfByte (row.conversion, byte); }
} // namespace EffectRows
