#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the editor's message boxes: one font for message and buttons, button sizes derived
    from it, and the plain classic box without icon. Owned by one CustomAlertWindow. */
class AWLookAndFeel : public juce::LookAndFeel_V3
{
public:
    AWLookAndFeel();

    /** The ring around the focused button: the editor's blue highlight, plain on the white box. */
    static constexpr juce::uint32 focusColour = 0xFF1F6FE0;

    void setFont (const juce::Font& newFont);
    const juce::Font& getFont() const noexcept { return font; }

    // Button methods
    void drawButtonBackground (juce::Graphics&,
                               juce::Button&,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&,
                         juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    // Alert window methods
    void drawAlertBox (juce::Graphics&,
                       juce::AlertWindow&,
                       const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

private:
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AWLookAndFeel)
};
