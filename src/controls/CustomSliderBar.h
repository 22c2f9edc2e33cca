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
    and the font set on it reach this bar, its value text box and editor, and nothing else.

    A drag moves the bar, a double-click returns it to its default, and a single click opens
    the value text for typing once the double-click time has passed without a second click:
    the framework would open the editor on the first click, and the second click of a
    double-click would then land in the editor instead of on the bar. */
class CustomSliderBar : public juce::Slider, private juce::Timer
{
public:
    CustomSliderBar();
    ~CustomSliderBar() override;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override;

    /** The look this bar owns; it stays installed for the bar's whole life. */
    SBLookAndFeel& getOwnedLookAndFeel() noexcept { return *look; }

    /** Optional converters; when empty the bar reads and writes plain numbers. */
    ValueText::FromTextFunction valueFromTextFn;
    ValueText::ToTextFunction textFromValueFn;

private:
    /** The click's wait is over: opens the value text for typing. */
    void timerCallback() override;

    std::unique_ptr<SBLookAndFeel> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomSliderBar)
};
