/*
 * Builds the two constant tables that place the page's sliders and boxes, and passes conversions
 * between stored bytes and shown values or items on to the field catalogue. Each table line gives
 * the position, the speaker kind and, for a slider, the range; the helpers slider and combo look
 * up the rest through fieldOf. The tables are filled by function calls during static
 * initialisation, so a static initialiser in another source file must not count on them being
 * ready.
 */
#include "pages/RotaryAmpRows.h"

namespace RotaryAmpRows
{
namespace
{
    using S = SpeakerSet;

    // A global setting takes precedence over the byte: combo (0, 47, ...) looks up setting 47, and
    // its 0 plays no part in the lookup.
    const Fields::Field& fieldOf (int byte, int globalSetting)
    {
        return globalSetting != noGlobal ? Fields::at (Fields::Record::global, -1, globalSetting)
                                         : Fields::at (Fields::Record::rotaryAmp, -1, byte);
    }

    // Minimum, maximum and default are in shown units, not in bytes: the row of byte 6 runs from
    // 30 to 60 on the slider, and the field's conversion relates that to the byte.
    RotarySliderRow slider (int byte,
                            int globalSetting,
                            int captionX,
                            int y,
                            double minimum,
                            double maximum,
                            double defaultValue,
                            SpeakerSet set,
                            int factoryY)
    {
        const auto& f = fieldOf (byte, globalSetting);
        // Matched to the members of RotarySliderRow by position. Swapping two neighbours of the
        // same type, such as captionX and y, would still compile and misplace the row.
        return { f.caption,     captionX,     y,   minimum, maximum, f.step, defaultValue, f.unit, byte,
                 globalSetting, f.conversion, set, factoryY };
    }

    RotaryComboRow combo (int byte, int globalSetting, int y, SpeakerSet set, int factoryY)
    {
        const auto& f = fieldOf (byte, globalSetting);
        // The options go in as a pointer, so the row does not own its item list.
        return { f.caption, y, f.options, byte, globalSetting, f.conversion, set, factoryY };
    }
} // namespace

// clang-format off
const std::array<RotarySliderRow, numSliderRows> sliderRows { {
    // byte, global setting, caption x, y, minimum, maximum, default, set, factory y
    slider (1, noGlobal, 34, 280, 0.0, 100.0, 50.0, S::rotary, notMoved),
    slider (6, noGlobal, 34, 316, 30.0, 60.0, 45.0, S::rotary, notMoved),
    slider (7, noGlobal, 34, 352, 360.0, 420.0, 400.0, S::rotary, notMoved),
    slider (8, noGlobal, 34, 388, 50.0, 200.0, 100.0, S::rotary, notMoved),
    slider (9, noGlobal, 34, 424, 50.0, 200.0, 100.0, S::rotary, notMoved),
    slider (2, noGlobal, 34, 460, 30.0, 60.0, 40.0, S::rotary, notMoved),
    slider (3, noGlobal, 34, 496, 360.0, 420.0, 380.0, S::rotary, notMoved),
    slider (4, noGlobal, 34, 532, 50.0, 200.0, 100.0, S::rotary, notMoved),
    slider (5, noGlobal, 34, 568, 50.0, 200.0, 100.0, S::rotary, notMoved),
    slider (19, noGlobal, 524, 136, -6.0, 6.0, 0.0, S::rotary, notMoved),
    // The double-click value lies above the range: the slider limits it to 10.
    slider (0, 124, 524, 172, 0.0, 10.0, 127.0, S::rotary, 136),
    slider (20, noGlobal, 524, 208, -12.0, 12.0, 0.0, S::rotary, notMoved),
    slider (21, noGlobal, 524, 244, -12.0, 12.0, 0.0, S::rotary, notMoved),
    slider (22, noGlobal, 524, 280, -12.0, 12.0, 0.0, S::rotary, notMoved),
    slider (31, noGlobal, 34, 352, 0.0, 127.0, 64.0, S::amp, notMoved),
    slider (27, noGlobal, 34, 388, -6.0, 6.0, 0.0, S::amp, notMoved),
    slider (33, noGlobal, 34, 496, 0.0, 127.0, 64.0, S::amp, notMoved),
    slider (34, noGlobal, 524, 136, -12.0, 12.0, 0.0, S::amp, notMoved),
    slider (35, noGlobal, 524, 172, -12.0, 12.0, 0.0, S::amp, notMoved),
    slider (36, noGlobal, 524, 208, -12.0, 12.0, 0.0, S::amp, notMoved),
} };

// The entries follow the order of enum ComboRow, which serves as the index: brakeModeRow is 2, the
// entry for setting 47. A missing entry would still compile and leave a zeroed row with a null
// caption. Rotary and amplifier rows can share a y, as setting 47 and byte 28 do at 208, because a
// record shows one kind at a time.
const std::array<RotaryComboRow, numComboRows> comboRows { {
    // byte, global setting, y, set, factory y
    combo (26, noGlobal, 136, S::both, notMoved),
    combo (23, noGlobal, 172, S::rotary, notMoved),
    combo (0, 47, 208, S::rotary, 136),
    combo (0, 48, 244, S::rotary, 172),
    combo (28, noGlobal, 208, S::amp, notMoved),
    combo (29, noGlobal, 244, S::amp, notMoved),
    combo (30, noGlobal, 316, S::amp, notMoved),
    combo (32, noGlobal, 460, S::amp, notMoved),
} };
// clang-format on

int storedByte (RotaryConversion conversion, float x) noexcept { return Fields::byteOfShown (conversion, x); }

// The opposite direction of storedByte. Both need the conversion of the same row, or a refresh
// would show something other than what the edit stored.
float shownValue (RotaryConversion conversion, int byte) noexcept
{
    return (float) Fields::shownOfByte (conversion, byte);
}

int storedItemByte (ComboCoding coding, int item) noexcept { return Fields::byteOfShown (coding, item); }

int shownItem (ComboCoding coding, int byte, int numItems) noexcept
{
    return Fields::itemOfByte (coding, byte, numItems);
}
} // namespace RotaryAmpRows
