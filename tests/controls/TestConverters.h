#pragma once

// Converters of the kinds the pages install, written here so that the control tests stand on
// their own: a table of whole numbers, a table of texts, a decimal table, a to-text-only
// table and a linear angle mapping.

#include <juce_core/juce_core.h>

namespace controls_test
{
inline int stepOf (double value) { return juce::jlimit (0, 127, (int) value); }

// Whole degrees, floor (i * 180 / 127); text back to the nearest step, a tie going up.
inline juce::String degreesToText (double step) { return juce::String (stepOf (step) * 180 / 127); }

inline double degreesFromText (const juce::String& text)
{
    const auto x = text.getIntValue();

    for (int i = 0; i < 128; ++i)
    {
        const auto entry = i * 180 / 127;

        if (entry > x)
            return i == 0 ? 0 : ((x - (i - 1) * 180 / 127) < (entry - x) ? i - 1 : i);
    }

    return 127;
}

// Signed offsets -5.0 to +5.0 in tenths of the step distance; 64 reads "0.0".
inline juce::String offsetToText (double step)
{
    const auto tenths = juce::roundToInt ((stepOf (step) - 64) * 50.0 / 63.5);

    if (tenths == 0)
        return "0.0";

    return (tenths > 0 ? "+" : "-") + juce::String (std::abs (tenths) / 10) + "."
           + juce::String (std::abs (tenths) % 10);
}

inline double offsetFromText (const juce::String& text)
{
    return juce::jlimit (0, 127, (int) ((text.getFloatValue() + 5.0f) * 12.7f + 0.5f));
}

// Milliseconds 1.0 + 0.2 step, as a plain double text.
inline juce::String millisecondsToText (double step)
{
    return juce::String ((double) (1.0f + 0.2f * (float) stepOf (step)));
}

inline double millisecondsFromText (const juce::String& text)
{
    return juce::jlimit (0.0, 127.0, std::round ((text.getDoubleValue() - 1.0) / 0.2));
}

inline juce::String timeToText (double step) { return juce::String (1500 - stepOf (step) * 10) + " ms"; }

// Angles in 3-degree steps: step * 3 - 180, and back with integer division.
inline juce::String angleToText (double step) { return juce::String (step * 3.0 - 180.0); }

inline double angleFromText (const juce::String& text) { return (double) ((text.getIntValue() + 180) / 3); }
} // namespace controls_test
