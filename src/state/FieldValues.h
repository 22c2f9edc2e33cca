#pragma once

// A field's value between its stored form and what its page shows: the number or item a control
// shows for a byte or a float, the byte or float a control's value stores, and the text of a
// value in the page's words ("3.1", "8.6 dB", "Flanger", "9 8 7 6 5 4 3 2 1"). The pages' controls,
// the monitor and the check all convert here. Pure functions.

#include "state/FieldCatalogue.h"

namespace Fields
{
/** The overdrive types "Overdrive 1" to "Overdrive 5" as the instrument stores them. */
constexpr std::array<uint8_t, 5> OverdriveTypeCodes { 3, 5, 10, 12, 20 };

/** The pre-amp types as the instrument stores them. */
constexpr std::array<int, 5> PreAmpCodes { 0, 8, 11, 12, 15 };

/** The three FM depth stages, values 1 to 3: each is the shown depth times its factor. */
constexpr std::array<float, 3> FmDepthFactors { 0.18666667f, 0.37333333f, 0.5466667f };

/** The value a control shows for a byte: a slider's value, or a list's item index (-1: none).
    A value is taken in single precision, as the instrument computes it. */
double shownOfByte (Conversion conversion, int byte) noexcept;

/** The byte that a control's value (a list's item index) stores. */
int byteOfShown (Conversion conversion, double shown) noexcept;

/** The item a byte selects in a list of `numItems`: as shownOfByte, -1 beyond the list where the
    list's coding is the plain index. */
int itemOfByte (Conversion conversion, int byte, int numItems) noexcept;

/** The value a slider shows for a float field; `p5` and `p6` are values 5 and 6 of the same
    record, which the chorus pair is shown from. */
double shownOfFloat (Conversion conversion, float value, float p5 = 0.0f, float p6 = 0.0f) noexcept;

/** The float that a single-valued float field stores for the slider's value. */
float floatOfShown (Conversion conversion, float shown) noexcept;

/** Decimals a control with this step shows. */
int decimalsOf (double step) noexcept;

/** A shown number as the field's control writes it, with its unit. */
juce::String numberText (const Field& field, double shown);

/** A byte of a field (of a record, a global or an extended setting) as its page shows it. The
    image names presets and models; the effect's AMOUNT and RATE (settings 35 and 36) read as the
    field of the current preset they follow: "Drive 3.1". */
juce::String byteText (const Field& field, int byte, const DeviceImage& image);

/** A float field of a record as its page shows it, read from value `number` of the field (a
    copy holds the same stored value as the first; the FM depth is shown from its first stage). */
template <int numValues>
juce::String floatText (const Field& field, const FloatRecord<numValues>& record, int number = -1)
{
    const auto at = [&record] (int n) { return juce::isPositiveAndBelow (n, numValues) ? record.getValue (n) : 0.0f; };
    const auto shownFrom = number < 0 || field.conversion == Conversion::fmDepth ? field.offset : number;
    return numberText (field, shownOfFloat (field.conversion, at (shownFrom), at (5), at (6)));
}

/** "9 8 7 6 5 4 3 2 1": a key's contacts as the contact order field shows them. */
juce::String contactOrderText (const uint8_t* contacts, int size);
} // namespace Fields
