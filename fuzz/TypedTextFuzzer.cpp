// Typed text, as the user types it into a slider bar's value text or a numeric field, through
// every text converter that the pages install and through the controls' plain reading.
//
// The input's first byte picks the control; the rest is the text (UTF-8 where valid, else one
// character per byte). What must hold: the converter's value is a whole step inside its table,
// and the control ends with a finite value inside its range.

#include <array>
#include <cmath>

#include "FuzzCheck.h"
#include "controls/CustomSliderBar.h"
#include "controls/NumericLabel.h"
#include "settings/SettingsFileFormat.h"
#include "state/Conversions.h"

namespace
{
struct Control
{
    const char* name;
    double minimum, maximum, interval;
    const char* suffix;
    ValueText::FromTextFunction fromText;
    ValueText::ToTextFunction toText;
    bool numericField = false;
};

// The converters as the effects and rotary/amp pages install them, and the plain ranges of
// the other pages' sliders.
const Control controls[] {
    { "phase", 0.0, 127.0, 1.0, " deg", phaseFromText, phaseToText },
    { "tone", 0.0, 127.0, 1.0, "", toneFromText, toneToText },
    { "pre delay", 0.0, 127.0, 1.0, " ms", preDelayFromText, preDelayToText },
    { "delay time", 0.0, 127.0, 1.0, "", nullptr, delayTimeToText },
    { "microphone angle", 0.0, 120.0, 1.0, "\xc2\xb0", micAngleFromText, micAngleToText, true },
    { "zero to ten", 0.0, 10.0, 0.1, "", nullptr, nullptr },
    { "gain", -12.0, 12.0, 0.1, " dB", nullptr, nullptr },
    { "frequency", 500.0, 7000.0, 1.0, " Hz", nullptr, nullptr },
    { "fine frequency", 6.0, 7.0, 0.01, " Hz", nullptr, nullptr },
    { "percent", 0.0, 100.0, 1.0, " %", nullptr, nullptr },
};

juce::String textOf (const uint8_t* data, size_t size)
{
    const auto bytes = std::string_view ((const char*) data, size);

    if (SettingsFileFormat::isValidUtf8 (bytes) && bytes.find ('\0') == std::string_view::npos)
        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());

    juce::String text;
    for (auto b : bytes)
        text += (juce::juce_wchar) (uint8_t) (b == 0 ? ' ' : b);
    return text;
}

void checkInRange (double value, const Control& c, const char* what)
{
    fuzz::check (std::isfinite (value) && value >= c.minimum && value <= c.maximum,
                 std::string (c.name) + ": " + what + " " + std::to_string (value) + " is outside the range");
}

void checkConverted (double value, const Control& c)
{
    if (c.fromText == nullptr)
        return;

    checkInRange (value, c, "the converter's value");
    fuzz::check (value == std::floor (value), std::string (c.name) + ": the converter's value is not a whole step");
}

// The framework and one control of each kind, built once: building controls per input would
// spend the run on fonts and looks.
struct Controls
{
    Controls()
    {
        for (size_t i = 0; i < std::size (controls); ++i)
        {
            const auto& c = controls[i];
            sliders[i].setRange (c.minimum, c.maximum, c.interval);
            sliders[i].setTextValueSuffix (juce::CharPointer_UTF8 (c.suffix));
            sliders[i].valueFromTextFn = c.fromText;
            sliders[i].textFromValueFn = c.toText;
            fields[i].setRange (c.minimum, c.maximum, c.interval);
            fields[i].setTextValueSuffix (juce::CharPointer_UTF8 (c.suffix));
            fields[i].valueFromTextFn = c.fromText;
            fields[i].textFromValueFn = c.toText;
        }
    }

    juce::ScopedJuceInitialiser_GUI initialiser;
    std::array<CustomSliderBar, std::size (controls)> sliders;
    std::array<NumericLabel, std::size (controls)> fields;
};

Controls& theControls()
{
    static auto* built = new Controls();
    return *built;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    theControls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    const auto which = data[0] % std::size (controls);
    const auto& c = controls[which];
    const auto text = textOf (data + 1, size - 1);
    const auto middle = c.minimum + std::round ((c.maximum - c.minimum) / 2.0 / c.interval) * c.interval;

    if (c.numericField)
    {
        auto& field = theControls().fields[which];
        field.setValue (middle, false);

        const auto read = field.getValueFromText (text);
        checkConverted (read, c);
        field.setValue (std::trunc (read), false);
        checkInRange (field.getValue(), c, "the field's value");
        return 0;
    }

    auto& bar = theControls().sliders[which];
    bar.setValue (middle, juce::dontSendNotification);
    bar.updateText();

    checkConverted (bar.getValueFromText (text), c);

    // The value box hands its new text to the slider as Return does.
    juce::Label* box = nullptr;
    for (auto* child : bar.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            box = label;

    fuzz::check (box != nullptr, "the slider bar has a value box");
    box->setText (text, juce::sendNotificationSync);
    checkInRange (bar.getValue(), c, "the slider's value");
    return 0;
}
