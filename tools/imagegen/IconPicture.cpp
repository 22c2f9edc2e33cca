/*
 * Paints the application icon at a requested size and returns it as an image. The measures are
 * fractions of that size, so one set of proportions serves small and large icons. The layers go
 * down from back to front: tile, drawbars, glow, coal. That order puts the ember over the
 * right-hand bars.
 */
#include "Pictures.h"

namespace ImageGen
{
juce::Image applicationIcon (int size)
{
    auto image = newImage (size, size);
    juce::Graphics g (image);
    // These are image pixels, with no inLayoutPixels transform, so the drawing fills the image
    // while the drawing scale is 1, as main leaves it for icons.
    const auto s = (float) size;

    // A dark rounded tile, lighter at the top, as the header is.
    const auto tile = juce::Rectangle<float> (s, s).reduced (s * 0.04f);
    const auto corner = s * 0.18f;
    g.setGradientFill (
        juce::ColourGradient (Colours::panelLight, 0.0f, tile.getY(), Colours::ground, 0.0f, tile.getBottom(), false));
    g.fillRoundedRectangle (tile, corner);
    g.setColour (Colours::edge);
    // The rim is 4 pixels wide at size 256 and is held at 1 below size 64; at size 16 it would
    // otherwise be only 0.25.
    g.drawRoundedRectangle (tile, corner, juce::jmax (1.0f, s / 64.0f));

    // Four drawbars pulled out to different lengths.
    const float pulls[] = { 0.55f, 0.8f, 0.4f, 0.65f };
    // Width plus gap steps the bars by 0.17 of the size: they start at 0.20, 0.37, 0.54 and 0.71,
    // and the last ends at 0.81, inside the tile's edge at 0.96.
    const auto barWidth = s * 0.1f;
    const auto barsLeft = s * 0.2f;
    const auto barGap = s * 0.07f;

    for (int bar = 0; bar < 4; ++bar)
    {
        const auto x = barsLeft + (float) bar * (barWidth + barGap);
        const auto top = s * 0.18f;
        const auto length = s * 0.62f * pulls[bar];

        g.setColour (juce::Colour (0xFF0D0F11));
        // The full-length slot goes down first and stays visible below the pulled part.
        g.fillRoundedRectangle (x, top, barWidth, s * 0.62f, barWidth * 0.3f);
        g.setGradientFill (
            juce::ColourGradient (Colours::text, x, 0.0f, Colours::textDim.darker (0.3f), x + barWidth, 0.0f, false));
        g.fillRoundedRectangle (x, top, barWidth, length, barWidth * 0.3f);
        g.setColour (Colours::heading);
        // The cap's lower edge meets the bar's end: a pull of 0.8 gives a length of 0.496 of the
        // size and a lower edge at 0.676.
        g.fillRoundedRectangle (x - barWidth * 0.1f,
                                top + length - barWidth * 0.9f,
                                barWidth * 1.2f,
                                barWidth * 0.9f,
                                barWidth * 0.25f);
    }

    // The ember glowing in the lower right corner.
    const juce::Point<float> ember (s * 0.72f, s * 0.72f);
    // From the centre at 0.72 the glow reaches 0.96, exactly the tile's right and bottom edges; a
    // larger one would spill past them.
    const auto glow = s * 0.24f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFFFC46B),
                                             ember.x,
                                             ember.y,
                                             Colours::heading.withAlpha (0.0f),
                                             ember.x + glow,
                                             ember.y,
                                             true));
    g.fillEllipse (ember.x - glow, ember.y - glow, glow * 2.0f, glow * 2.0f);

    const auto coal = s * 0.11f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFFFE2A8),
                                             ember.x - coal * 0.3f,
                                             ember.y - coal * 0.3f,
                                             Colours::heading,
                                             ember.x + coal,
                                             ember.y + coal * 0.6f,
                                             true));
    g.fillEllipse (ember.x - coal, ember.y - coal, coal * 2.0f, coal * 2.0f);
    return image;
}
} // namespace ImageGen
