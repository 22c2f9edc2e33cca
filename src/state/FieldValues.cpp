/*
 * Converts a field between its stored byte or float and the number, item or text shown for it. The
 * byte and float functions come in pairs that undo each other up to rounding, so a formula changed
 * on one side must change on the other too. Text for a byte starts in byteText, which takes a name
 * from the image or the field's options, or else sends the number from shownOfByte through
 * numberText, which adds the unit. No state is kept between calls: whatever depends on other
 * settings is read from the image passed in.
 */
#include "state/FieldValues.h"

#include <algorithm>
#include <cmath>

#include "state/Conversions.h"
#include "state/OptionLists.h"

namespace Fields
{
namespace
{
    using C = Conversion;

    /** The item index of an overdrive type code: 21 names a sixth type that the list lacks, and any
        unknown code shows the first type. */
    int overdriveItemOf (int code) noexcept
    {
        for (size_t i = 0; i < OverdriveTypeCodes.size(); ++i)
            if (OverdriveTypeCodes[i] == code)
                return (int) i;

        // Index 5 lies one past the last code, so where the options hold just five names byteText
        // finds an empty string there and prints the raw 21.
        return code == 21 ? (int) OverdriveTypeCodes.size() : 0;
    }

    /** An item of a list, else its number from 1. */
    juce::String listed (const juce::StringArray& list, int index)
    {
        // StringArray gives an empty string for an index out of range, so no bounds check is
        // needed: index 3 in a list of three reads "4".
        return list[index].isNotEmpty() ? list[index] : juce::String (index + 1);
    }

    // Units may hold characters beyond ASCII, which a String built straight from a char pointer
    // would not decode.
    juce::String unitOf (const Field& field) { return juce::String (juce::CharPointer_UTF8 (field.unit)); }
} // namespace

double shownOfByte (Conversion conversion, int byte) noexcept
{
    const auto b = (float) byte;

    switch (conversion)
    {
        case C::zeroToTen:
            return fromMidiValue (byte);
        case C::equaliserGain:
            return byteToDb (byte);
        // The factor is 10 / 127, so byte 0 shows -5 and byte 127 shows 5.
        case C::flangerFeedback:
            return b * 0.07874016f - 5.0f;
        case C::outputGain:
        case C::powerAmpGain:
            return b * 0.09448819f - 6.0f;
        case C::balance:
            return b * 0.78740156f;
        case C::slowSpeed:
            // Byte 120 already reaches 60, and the bytes above it stay there.
            return std::min (60.0f, b * 0.25f + 30.0f);
        case C::fastSpeed:
            return std::min (420.0f, b * 0.5f + 360.0f);
        case C::percentStep:
            // The table ends at step 127; a byte above it shows the last step.
            return PercentStepTable[(size_t) std::clamp (byte, 0, numTableSteps - 1)];
        case C::rotaryGain:
            return (b - 64.0f) * 0.1f;
        case C::itemIndexPlusOne:
            // Byte 0 gives -1, which callers read as no item.
            return byte - 1;
        case C::rateAssign:
            // The low nibble is dropped: 0x20 to 0x2F all show item 1, and a high nibble of 0
            // gives -1.
            return (byte >> 4) - 1;
        case C::overdriveCode:
            return overdriveItemOf (byte);
        case C::flangerType:
            return byte - 4;
        case C::speakerKind:
            // Every byte but 0 shows item 0, so bytes 1 and 2 look the same here.
            return byte != 0 ? 0 : 1;
        case C::preAmpCode:
        {
            // An unknown code shows "Bypass".
            const auto found = std::find (PreAmpCodes.begin(), PreAmpCodes.end(), byte);
            return found == PreAmpCodes.end() ? 0 : (int) std::distance (PreAmpCodes.begin(), found);
        }
        default:
            return byte;
    }
}

int byteOfShown (Conversion conversion, double shown) noexcept
{
    // Single precision, as the instrument computes it.
    const auto x = (float) shown;
    // Lists take their index from this, with any fraction cut off.
    const auto index = (int) shown;

    switch (conversion)
    {
        case C::zeroToTen:
            return toMidiValue (x);
        case C::equaliserGain:
            return dbToByte (x);
        case C::flangerFeedback:
            // Moves -5 to 5 onto the 0 to 10 scale that zeroToTen passes to the same helper.
            return toMidiValue (x + 5.0f);
        case C::outputGain:
        case C::powerAmpGain:
            // The cast cuts toward zero: 0 dB comes to 63.5 and stores 63, which shownOfByte then
            // shows as about -0.05.
            return (int) ((x + 6.0f) * 127.0f / 12.0f);
        case C::balance:
            return (int) (x * 1.27f);
        case C::slowSpeed:
            return (int) ((x - 30.0f) * 4.0f);
        case C::fastSpeed:
            return (int) ((x - 360.0f) * 2.0f);
        case C::percentStep:
            return nearestStep (x, PercentStepTable);
        case C::rotaryGain:
            return (int) (x * 10.0f + 64.0f);
        case C::itemIndexPlusOne:
            return index + 1;
        case C::rateAssign:
            return (index + 1) << 4;
        case C::overdriveCode:
            // An index outside the table stores the first code, 3, which also keeps the array
            // access within bounds.
            return juce::isPositiveAndBelow (index, (int) OverdriveTypeCodes.size())
                       ? OverdriveTypeCodes[(size_t) index]
                       : OverdriveTypeCodes[0];
        case C::flangerType:
            return index + 4;
        case C::speakerKind:
            return index ^ 1;
        case C::preAmpCode:
            return juce::isPositiveAndBelow (index, (int) PreAmpCodes.size()) ? PreAmpCodes[(size_t) index] : 0;
        case C::itemIndex:
        case C::speakerType:
            return index;
        default:
            return (int) x;
    }
}

int itemOfByte (Conversion conversion, int byte, int numItems) noexcept
{
    // Only the plain index needs the list's length; the other codings work out their item, or a
    // negative number, from the byte alone.
    if (conversion == C::itemIndex || conversion == C::speakerType)
        return juce::isPositiveAndBelow (byte, numItems) ? byte : -1;

    return (int) shownOfByte (conversion, byte);
}

double shownOfFloat (Conversion conversion, float p, float p5, float p6) noexcept
{
    switch (conversion)
    {
        case C::clickLevel:
            return (double) gainToDb (p * 0.01f);
        case C::punch:
            // The factor is 1 / 0.95, undoing floatOfShown: a stored 80.5 shows 50, and 50 stores
            // 80.5 again.
            return 100.0 - ((double) p - 33.0) * 1.0526315789473684;
        case C::fmDepth:
            // The factor is 1 / 0.18666667, the first entry of FmDepthFactors, so p must be the
            // first stage's value.
            return p * 5.357143f;
        case C::fraction:
            return p * 100.0f;
        case C::am1Colour:
            return (p + 15.0f) * 3.3333333f;
        case C::am2Colour:
            return (p - 1000.0f) * 0.035f;
        case C::vibratoLevel:
            return p + 1.0f;
        case C::chorusLevel:
        {
            // P6 - P5 = 13 - 10 x mix / 100 holds the mix; the level is what remains of P6.
            const float t = ((p6 - 13.0f) - p5) * -3.5f / -10.0f;
            // With p5 = -8 and p6 = 0, t is -1.75 and the level 1.75; the same pair gives a mix of
            // 50.
            return p6 - t;
        }
        case C::chorusMix:
            return (((p6 - p5) - 13.0f) / -10.0f) * 100.0f;
        default:
            return (double) p;
    }
}

float floatOfShown (Conversion conversion, float shown) noexcept
{
    switch (conversion)
    {
        case C::clickLevel:
            return dbToGain (shown) * 100.0f;
        case C::punch:
            return (100.0f - shown) * 0.95f + 33.0f;
        case C::fraction:
            return shown / 100.0f;
        case C::am1Colour:
            return shown * 30.0f / 100.0f - 15.0f;
        case C::am2Colour:
            return shown * 28.571428f + 1000.0f;
        case C::vibratoLevel:
            return shown - 1.0f;
        // The FM depth and the chorus pair also land here and come back unchanged, because each
        // spans several values that one float cannot hold; the caller has to work those out.
        default:
            return shown;
    }
}

int decimalsOf (double step) noexcept
{
    // As a slider counts them from its interval.
    int decimals = 7;
    // Scaling to seven places makes the step a whole number whose trailing zeros are the unused
    // decimals: 0.25 becomes 2500000, loses five zeros and leaves 2.
    auto v = std::abs (juce::roundToInt (step * 10000000));

    // A step of 0 skips the loop and yields 7 decimals.
    if (v > 0)
        while ((v % 10) == 0 && decimals > 0)
        {
            --decimals;
            v /= 10;
        }

    return decimals;
}

juce::String numberText (const Field& field, double shown)
{
    juce::String text;

    switch (field.conversion)
    {
        case C::phaseStep:
            text = phaseToText (shown);
            break;
        case C::toneStep:
            text = toneToText (shown);
            break;
        case C::preDelayStep:
            text = preDelayToText (shown);
            break;
        case C::delayTimeStep:
            text = delayTimeToText (shown).trim();
            break;
        case C::micAngleStep:
            text = micAngleToText (shown);
            break;
        default:
        {
            const auto decimals = decimalsOf (field.step);
            // A whole-number step rounds instead of cutting, so 2.6 reads "3".
            text = decimals > 0 ? juce::String (shown, decimals) : juce::String (juce::roundToInt (shown));
        }
    }

    return text + unitOf (field);
}

juce::String byteText (const Field& field, int byte, const DeviceImage& image)
{
    const auto& g = image.globalSettings;

    // The effect's AMOUNT and RATE read as the field of the current preset that they follow.
    if (field.record == Record::global && field.follows != Follows::record)
    {
        const auto* followed = followedBy (field.offset, image);
        // The recursion ends after one level, since the followed field belongs to an effect record
        // and not to the global settings. With nothing followed, the bare byte is shown.
        return followed == nullptr ? juce::String (byte)
                                   : juce::String (juce::CharPointer_UTF8 (followed->caption)) + " "
                                         + byteText (*followed, byte, image);
    }

    switch (field.conversion)
    {
        case C::onOff:
            return byte != 0 ? "On" : "Off";
        case C::modelOfGroup:
        {
            const int group = g[20];
            const auto* names =
                group == 0 ? &image.organModelNames : ModelGroupLists[(size_t) juce::jlimit (0, 2, group)];
            return listed (*names, byte);
        }
        case C::reverbPreset:
            return presetName (image.reverbNames, byte);
        case C::vibratoChorusPreset:
            return presetName (image.vibratoChorusNames, byte);
        case C::rotaryAmpPreset:
            return presetName (image.rotaryAmpNames, byte);
        case C::effectPreset:
            // Setting 33 is limited to the known categories before it indexes the array, so a
            // stray value picks the nearest end.
            return presetName (
                image.effectNames[(size_t) juce::jlimit (0, DeviceCounts::effectCategories - 1, (int) g[33])],
                byte);
        case C::contactMapPreset:
            // With no names in the image, byte 0 reads "Custom" and byte 1 falls back to "2".
            return listed (image.contactMapNames.isEmpty() ? juce::StringArray { "Custom" } : image.contactMapNames,
                           byte);
        default:
            break;
    }

    if (field.kind == Kind::list && field.options != nullptr)
    {
        // A negative, missing or blank item shows the raw byte: a flangerType byte of 3 gives item
        // -1 and reads "3".
        const auto item = itemOfByte (field.conversion, byte, field.options->size());
        return item >= 0 && (*field.options)[item].isNotEmpty() ? (*field.options)[item] : juce::String (byte);
    }

    return numberText (field, shownOfByte (field.conversion, byte));
}

juce::String contactOrderText (const uint8_t* contacts, int size)
{
    juce::StringArray digits;

    // Contacts are stored from 0 and shown from 1, so 8 reads "9" and anything above 8 reads "?".
    // The pointer must cover size bytes; a size of 0 gives an empty text.
    for (int i = 0; i < size; ++i)
        digits.add (contacts[i] < 9 ? juce::String (contacts[i] + 1) : juce::String ("?"));

    return digits.joinIntoString (" ");
}
} // namespace Fields
