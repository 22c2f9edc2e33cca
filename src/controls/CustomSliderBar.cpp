#include "controls/CustomSliderBar.h"

SBLookAndFeel::SBLookAndFeel() { font.setHeight (fontHeight); }

SBLookAndFeel::~SBLookAndFeel() = default;

void SBLookAndFeel::setFontHeight (float newHeight)
{
    fontHeight = newHeight;
    font.setHeight (newHeight);
}

juce::Font SBLookAndFeel::getLabelFont (juce::Label&) { return font; }

//==============================================================================
CustomSliderBar::CustomSliderBar()
    : look (std::make_unique<SBLookAndFeel>())
{
    setLookAndFeel (look.get());
    setSliderStyle (juce::Slider::LinearBar);
}

CustomSliderBar::~CustomSliderBar()
{
    // Detaching rebuilds the value text box (and drops any open editor) on the default
    // look, so nothing is left pointing at the look destroyed below. Does nothing when
    // the look was already detached.
    setLookAndFeel (nullptr);

    look.reset();
}

double CustomSliderBar::getValueFromText (const juce::String& text)
{
    return ValueText::read (text, getTextValueSuffix(), valueFromTextFn);
}

juce::String CustomSliderBar::getTextFromValue (double value)
{
    return ValueText::write (value, getNumDecimalPlacesToDisplay(), getTextValueSuffix(), textFromValueFn);
}
