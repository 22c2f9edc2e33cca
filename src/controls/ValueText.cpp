/*
 * Converts between a value and its displayed text, with the suffix handled here so that converters
 * work without it.
 */
#include "controls/ValueText.h"

#include "state/Conversions.h"

namespace ValueText
{
double read (const juce::String& text, const juce::String& suffix, const FromTextFunction& fromText)
{
    auto t = text.trimStart();

    if (suffix.isNotEmpty() && t.endsWith (suffix))
        t = t.dropLastCharacters (suffix.length());

    // Screened before any converter reads it as a number (see limitExponents).
    t = limitExponents (t);

    if (fromText)
        return fromText (t);

    // A plus sign is not among the characters accepted below and would make the result 0.
    while (t.startsWithChar ('+'))
        t = t.substring (1).trimStart();

    // Reading stops at the first other character: "12.5 dB" gives 12.5, and text without a leading
    // number gives 0.
    return t.initialSectionContainingOnly ("0123456789.,-").getDoubleValue();
}

juce::String write (double value, int decimalPlaces, const juce::String& suffix, const ToTextFunction& toText)
{
    juce::String s;

    if (toText)
        s = toText (value);
    else if (decimalPlaces > 0)
        s = juce::String (value, decimalPlaces);
    else
        s = juce::String (juce::roundToInt (value));

    return s + suffix;
}
} // namespace ValueText
