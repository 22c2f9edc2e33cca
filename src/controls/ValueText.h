#pragma once

#include <functional>
#include <juce_core/juce_core.h>

// Reading and writing of a control's value text, shared by the slider bar and the numeric
// field: optional converters between value and text, and a unit suffix after the text.
namespace ValueText
{
/** Turns typed text (unit suffix already removed) into a value. */
using FromTextFunction = std::function<double (const juce::String&)>;

/** Turns a value into its shown text, without the unit suffix. */
using ToTextFunction = std::function<juce::String (double)>;

/** Reads typed text: leading white space and a trailing suffix are removed and overlong
    exponents limited, then either the converter reads the rest, or a number is read after any
    leading '+' signs. */
double read (const juce::String& text, const juce::String& suffix, const FromTextFunction& fromText);

/** Writes a value: the converter's text, or the value with the given number of decimals
    (rounded to a whole number when that is 0 or less), always followed by the suffix. */
juce::String write (double value, int decimalPlaces, const juce::String& suffix, const ToTextFunction& toText);
} // namespace ValueText
