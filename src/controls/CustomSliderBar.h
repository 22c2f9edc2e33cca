#pragma once

#include "controls/ValueText.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** Look of one slider bar: the V3 bar drawing, with one settable font for the bar's value
    text box and the editor that opens in it. */
class SBLookAndFeel : public juce::LookAndFeel_V3
{
public:
    SBLookAndFeel();
    ~SBLookAndFeel() override;

    /** Copies the font used for every label drawn with this look. */
    void setFont (const juce::Font& newFont) { font = newFont; }
    juce::Font getFont() const { return font; }

    /** Sets the remembered height and the font's height together. */
    void setFontHeight (float newHeight);
    float getFontHeight() const noexcept { return fontHeight; }

    juce::Font getLabelFont (juce::Label&) override;

private:
    juce::Font font;
    float fontHeight = 20.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SBLookAndFeel)
};

/** The editor's horizontal bar for a continuous parameter. The bar owns its look, so colours
    and the font set on it reach this bar, its value text box and editor, and nothing else. */
class CustomSliderBar : public juce::Slider
{
public:
    CustomSliderBar();
    ~CustomSliderBar() override;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    /** The look this bar owns; it stays installed for the bar's whole life. */
    SBLookAndFeel& getOwnedLookAndFeel() noexcept { return *look; }

    /** Optional converters; when empty the bar reads and writes plain numbers. */
    ValueText::FromTextFunction valueFromTextFn;
    ValueText::ToTextFunction textFromValueFn;

private:
    std::unique_ptr<SBLookAndFeel> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomSliderBar)
};
