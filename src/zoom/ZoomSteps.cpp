/*
 * Picks zoom steps by scanning the percents table, whose ascending order the searches rely on.
 * desktopDefault() turns the desktop's settings into a scale and passes it to nearest(), while
 * largestFitting() measures each step with scaledSize().
 */
#include "zoom/ZoomSteps.h"

#include <algorithm>
#include <cmath>

namespace ZoomSteps
{
bool isStep (int percent) { return std::find (percents.begin(), percents.end(), percent) != percents.end(); }

int nearest (double factor)
{
    auto best = smallest;

    // The strict comparison keeps the earlier step on a tie: 1.125 is 12.5 away from both 100 and
    // 125, so 100 stays.
    for (auto step : percents)
        if (std::abs (factor * 100.0 - step) < std::abs (factor * 100.0 - best))
            best = step;

    return best;
}

int above (int percent)
{
    for (auto step : percents)
        if (step > percent)
            return step;

    return largest;
}

int below (int percent)
{
    for (auto it = percents.rbegin(); it != percents.rend(); ++it)
        if (*it < percent)
            return *it;

    return smallest;
}

juce::Rectangle<int> scaledSize (int layoutWidth, int layoutHeight, int percent)
{
    const auto scale = (float) percent / 100.0f;
    return { juce::roundToInt ((float) layoutWidth * scale), juce::roundToInt ((float) layoutHeight * scale) };
}

int largestFitting (juce::Rectangle<int> workArea, juce::BorderSize<int> frame, int layoutWidth, int layoutHeight)
{
    auto fitting = smallest;

    for (auto step : percents)
    {
        const auto size = scaledSize (layoutWidth, layoutHeight, step);

        if (size.getWidth() + frame.getLeftAndRight() <= workArea.getWidth()
            && size.getHeight() + frame.getTopAndBottom() <= workArea.getHeight())
            fitting = step;
    }

    return fitting;
}

double dpiFromResources (const juce::String& resources)
{
    juce::StringArray lines;
    lines.addLines (resources);

    for (const auto& line : lines)
    {
        const auto name = line.upToFirstOccurrenceOf (":", false, false).trim();

        if (name == "Xft.dpi" || name == "*.Xft.dpi")
        {
            const auto value = line.fromFirstOccurrenceOf (":", false, false).trim();

            // An unusable value does not end the search; a later line may still supply one.
            if (value.containsOnly ("0123456789.") && value.getDoubleValue() > 0.0)
                return value.getDoubleValue();
        }
    }

    return 0.0;
}

int desktopDefault (const juce::String& resources, const juce::String& gdkScale)
{
    // 96 dpi counts as 100 %, so 144 gives 1.5 and step 150. A usable dpi wins, and gdkScale is
    // then not looked at.
    if (const auto dpi = dpiFromResources (resources); dpi > 0.0)
        return nearest (dpi / 96.0);

    const auto scale = gdkScale.trim();

    if (scale.isNotEmpty() && scale.containsOnly ("0123456789.") && scale.getDoubleValue() > 0.0)
        return nearest (scale.getDoubleValue());

    return smallest;
}
} // namespace ZoomSteps
