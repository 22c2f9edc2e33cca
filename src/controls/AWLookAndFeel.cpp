/*
 * Draws message boxes and their buttons from one stored font: the message uses it as it is, while
 * button text and button height are scaled from it. setFont only stores the font and the getters
 * read it on each call, so it has to be set before the layout that should use it. Buttons are
 * drawn by LookAndFeel_V3, with a focus ring added on top.
 */
#include "controls/AWLookAndFeel.h"

AWLookAndFeel::AWLookAndFeel() = default;

void AWLookAndFeel::setFont (const juce::Font& newFont) { font = newFont; }

void AWLookAndFeel::drawButtonBackground (juce::Graphics& g,
                                          juce::Button& button,
                                          const juce::Colour& backgroundColour,
                                          bool shouldDrawButtonAsHighlighted,
                                          bool shouldDrawButtonAsDown)
{
    LookAndFeel_V3::drawButtonBackground (g,
                                          button,
                                          backgroundColour,
                                          shouldDrawButtonAsHighlighted,
                                          shouldDrawButtonAsDown);

    // The button Return presses: the box opens with it on its first button, Tab moves it.
    if (button.hasKeyboardFocus (false))
    {
        g.setColour (juce::Colour (focusColour));
        // The 3 pixel line is centred on its path, so the inset of 1.5 puts its outer edge on the
        // button's bounds and none of it is clipped.
        g.drawRoundedRectangle (button.getLocalBounds().toFloat().reduced (1.5f), 4.0f, 3.0f);
    }
}

juce::Font AWLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    // A font height of 20 gives 16. The button's own height is ignored, and the limits keep the
    // result above zero.
    return font.withHeight (juce::jlimit (0.1f, 10000.0f, font.getHeight() * 0.8f));
}

void AWLookAndFeel::drawButtonText (juce::Graphics& g,
                                    juce::TextButton& button,
                                    bool shouldDrawButtonAsHighlighted,
                                    bool shouldDrawButtonAsDown)
{
    LookAndFeel_V3::drawButtonText (g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

void AWLookAndFeel::drawAlertBox (juce::Graphics& g,
                                  juce::AlertWindow& alert,
                                  const juce::Rectangle<int>& textArea,
                                  juce::TextLayout& textLayout)
{
    // The boxes never carry an icon, so the text takes the whole text area.
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, textArea.toFloat());

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRect (0, 0, alert.getWidth(), alert.getHeight(), 1);
}

// Rounds down: a font height of 16 gives 22 (from 22.4), around button text 12.8 high.
int AWLookAndFeel::getAlertWindowButtonHeight() { return (int) ((double) font.getHeight() * 1.4); }

juce::Font AWLookAndFeel::getAlertWindowMessageFont() { return font; }

juce::Font AWLookAndFeel::getAlertWindowFont() { return font; }
