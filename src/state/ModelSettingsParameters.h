#pragma once

// The rows of the model settings page: each value of a ModelSettings record that the page edits,
// with its caption, its place on the page, its range and its conversion between the value shown
// and the float the record holds. The page builds its sliders from them; the check of the
// instrument's memory names and shows a differing value with them. No GUI.

#include <array>

/** Between the value a slider shows and the float the record holds. */
struct ModelSettingsConversion
{
    float (*toStored) (float shown);
    double (*toShown) (float stored);
};

/** One caption and its slider, and the value of the ModelSettings record that the slider edits. */
struct ModelSettingsParameter
{
    const char* caption;
    int x, y; // of the caption; the slider stands 203 pixels to its right
    double minimum, maximum, interval, defaultValue, skew;
    const char* suffix;
    int valueNumber; // also the parameter number on the wire
    int copyNumber;  // a second value that always holds the same stored value, or -1
    ModelSettingsConversion conversion;
};

constexpr int numModelSettingsParameters = 17;
extern const std::array<ModelSettingsParameter, numModelSettingsParameters> modelSettingsParameters;
