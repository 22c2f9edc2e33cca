#pragma once

// The editor's zoom steps and the choices made from them: the step nearest a desktop's scale,
// the next step up or down, and the largest step whose window fits a screen. Pure functions of
// their arguments.

#include <array>

#include <juce_graphics/juce_graphics.h>

namespace ZoomSteps
{
/** Percent of the 1024 by 715 layout; the first is the layout's own size. */
inline constexpr std::array<int, 5> percents { 100, 125, 150, 175, 200 };

inline constexpr int smallest = percents.front();
inline constexpr int largest = percents.back();

bool isStep (int percent);

/** The step nearest a scale factor (1.5 for 150 %); a tie goes to the smaller step. */
int nearest (double factor);

/** The next step up or down; the same step at either end. */
int above (int percent);
int below (int percent);

/** The physical size of a layout at a step: each side rounded as the framework rounds it. */
juce::Rectangle<int> scaledSize (int layoutWidth, int layoutHeight, int percent);

/** The largest step whose window, with the window manager's frame around it, fits the work
    area (all in physical pixels); the smallest step when none does. */
int largestFitting (juce::Rectangle<int> workArea, juce::BorderSize<int> frame, int layoutWidth, int layoutHeight);

/** The value of Xft.dpi in an X resource database text ("Xft.dpi:\t144\n..."); 0 when it holds none. */
double dpiFromResources (const juce::String& resources);

/** The step the desktop asks for: Xft.dpi / 96 when the resources set it, else the GDK_SCALE
    value, else 100 %. */
int desktopDefault (const juce::String& resources, const juce::String& gdkScale);
} // namespace ZoomSteps
