#include "state/ModelSettingsParameters.h"

#include "state/Conversions.h"

namespace
{
using Conversion = ModelSettingsConversion;

// The stored side is computed in single precision, as the instrument does.
constexpr Conversion plain { [] (float shown) { return shown; }, [] (float stored) { return (double) stored; } };

// Click levels are stored as percent of unity gain and shown in dB.
constexpr Conversion clickLevel { [] (float db) { return dbToGain (db) * 100.0f; },
                                  [] (float percent) { return (double) gainToDb (percent * 0.01f); } };

// The key contact punch is stored as 128 (0 %) down to 33 (100 %).
constexpr Conversion punch { [] (float percent) { return (100.0f - percent) * 0.95f + 33.0f; },
                             [] (float stored) { return 100.0 - ((double) stored - 33.0) * 1.0526315789473684; } };

// The nine drawbar rows stand 36 pixels apart; drawbar k is value 9 + k.
constexpr ModelSettingsParameter drawbar (const char* caption, int k)
{
    return { caption, 524, 136 + 36 * k, -6.0, 3.0, 0.1, 0.0, 1.0, " dB", 9 + k, -1, plain };
}
} // namespace

// clang-format off
const std::array<ModelSettingsParameter, numModelSettingsParameters> modelSettingsParameters { {
    // caption                   x    y    min     max     step  default  skew  suffix  value copy conversion
    { "Pedals Level",            34, 136, -12.0,   12.0,   0.1,    6.0,   1.0, " dB",   0,   -1,  plain },
    { "Click Level Manuals",     34, 244, -12.0,   12.0,   0.1,    0.0,   1.0, " dB",   1,    2,  clickLevel },
    { "Click Level Percussion",  34, 280, -12.0,   12.0,   0.1,   -0.9,   1.0, " dB",   3,   -1,  clickLevel },
    { "Click Level Pedals",      34, 316, -12.0,   12.0,   0.1,  -10.5,   1.0, " dB",   4,   -1,  clickLevel },
    { "Click Eq Frequency",      34, 388, 500.0, 7000.0,   1.0, 2500.0,   1.0, " Hz",   5,   -1,  plain },
    { "Click Eq Gain",           34, 424, -12.0,   12.0,   0.1,    0.0,   1.0, " dB",   6,   -1,  plain },
    { "Click LC Frequency",      34, 460,  20.0, 2000.0,   1.0,   20.0,   0.5, " Hz",   7,   -1,  plain },
    { "Key Contact Punch",       34, 568,   0.0,  100.0,   1.0,   40.0,   1.0, " %",    8,   -1,  punch },
    drawbar ("Drawbar Level 16'", 0),
    drawbar ("Drawbar Level 5 1/3'", 1),
    drawbar ("Drawbar Level 8'", 2),
    drawbar ("Drawbar Level 4'", 3),
    drawbar ("Drawbar Level 2 2/3'", 4),
    drawbar ("Drawbar Level 2'", 5),
    drawbar ("Drawbar Level 1 3/5'", 6),
    drawbar ("Drawbar Level 1 1/3'", 7),
    drawbar ("Drawbar Level 1'", 8),
} };
// clang-format on
