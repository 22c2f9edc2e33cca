/*
 * Draws a label's background, text and outline, shrinking the font where a single line would be
 * too wide. The look supplies the border and the font, and fontFittingWidth then reduces the
 * font's height.
 */
#include "look/FittedLabelText.h"

// A text 200 wide at height 20, given a width of 100, gets height 20 * 100 / 200 * 0.995 = 9.95.
juce::Font fontFittingWidth (const juce::Font& font, const juce::String& text, float width)
{
    const auto textWidth = font.getStringWidthFloat (text);

    // A zero width on either side keeps the font as it is, which also avoids a font of no height.
    if (textWidth <= width || textWidth <= 0.0f || width <= 0.0f)
        return font;

    // The embedded faces are unhinted outlines: a text's width grows in proportion to the height.
    // The small margin keeps rounding from leaving it a hair too wide.
    return font.withHeight (font.getHeight() * width / textWidth * 0.995f);
}

void drawLabelWithFittedText (juce::Label::LookAndFeelMethods& look, juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (! label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto textArea = look.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        const auto text = label.getText();
        auto font = look.getLabelFont (label);
        // Whole lines only: an area 40 high with a font 15 high gives 2, and one too low for a
        // single line still gives 1.
        const auto lines = juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight()));

        // Text that can wrap or has line breaks keeps its size, since its width as one line does
        // not tell whether it fits.
        if (lines == 1 && ! text.containsAnyOf ("\r\n"))
            font = fontFittingWidth (font, text, (float) textArea.getWidth());

        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        g.drawFittedText (text, textArea, label.getJustificationType(), lines, label.getMinimumHorizontalScale());

        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }

    g.drawRect (label.getLocalBounds());
}
