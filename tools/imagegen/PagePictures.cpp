// The rotary/amp page's microphone grid, cabinet and markers, and the contact map's frame and strip.

#include "Pictures.h"

namespace ImageGen
{
namespace
{
    // Half of the 307-pixel picture that micGrid draws, so the two must change together.
    constexpr float gridCentre = 153.5f;
    // The rings in micGrid are counted up to a literal 120, which has to follow this value. The
    // 33.5 pixels left outside it hold the angle figures.
    constexpr float gridReach = 120.0f;

    // Grid angle convention: 0 straight below the centre, 90 to the right, 180 straight above.
    juce::Point<float> gridPoint (float angleDegrees, float distance)
    {
        // Turning the angle round to 180 minus itself makes zero point down while y grows
        // downwards. For angle 0, theta is 180, the sine 0 and the cosine -1, which gives a point
        // straight below the centre; for 90 the sine is 1 and the point lies to the right.
        const auto theta = juce::degreesToRadians (180.0f - angleDegrees);
        return { gridCentre + std::sin (theta) * distance, gridCentre - std::cos (theta) * distance };
    }

    // micMarker uses this pair for both the horn and the drum, so a side keeps its colour and only
    // the size tells the two kinds apart.
    const juce::Colour leftMicColour { 0xFFD2232C };
    const juce::Colour rightMicColour { 0xFF2C7BE5 };
} // namespace

juce::Image micGrid()
{
    // Sizes and coordinates from here on are layout pixels: newImage enlarges the bitmap and
    // inLayoutPixels scales the drawing to match, so the same numbers serve the doubled picture.
    auto image = newImage (307, 307);
    juce::Graphics g (image);
    inLayoutPixels (g);
    const auto area = layoutBounds (image);

    g.setColour (Colours::edge);
    g.fillRoundedRectangle (area, 6.0f);
    // A radial gradient from the centre to the middle of the top edge, a radius of 153.5; the
    // corners lie further out and take the outer colour.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF1C2026),
                                             gridCentre,
                                             gridCentre,
                                             juce::Colour (0xFF0E1013),
                                             gridCentre,
                                             0.0f,
                                             true));
    g.fillRoundedRectangle (area.reduced (1.0f), 5.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (area.reduced (1.5f), 5.0f, 1.0f);

    // The reach of the microphones, lit faintly.
    const auto reach =
        juce::Rectangle<float> (gridReach * 2.0f, gridReach * 2.0f).withCentre ({ gridCentre, gridCentre });
    g.setColour (Colours::selector.withAlpha (0.07f));
    g.fillEllipse (reach);

    // Spokes every 30 degrees, the four main directions stronger.
    for (int angle = -180; angle < 180; angle += 30)
    {
        // The remainder keeps the sign of a negative angle, but comparing with zero still works:
        // -90 gives 0 and -30 gives -30. The loop stops before 180 because -180 is the same
        // direction, and a second translucent line there would look brighter.
        const auto main = angle % 90 == 0;
        g.setColour (juce::Colours::white.withAlpha (main ? 0.2f : 0.09f));
        const auto end = gridPoint ((float) angle, gridReach);
        g.drawLine (gridCentre, gridCentre, end.x, end.y, 1.0f);
    }

    // Distance rings every 30 pixels; the outermost is the limit.
    for (int ring = 30; ring <= 120; ring += 30)
    {
        const auto r = (float) ring;
        // The rings are drawn after the spokes, so the brighter and thicker limit ring lies over
        // the spokes' ends.
        g.setColour (ring == 120 ? Colours::highlight.withAlpha (0.75f) : juce::Colours::white.withAlpha (0.16f));
        g.drawEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre ({ gridCentre, gridCentre }),
                       ring == 120 ? 1.5f : 1.0f);
    }

    // Distance figures along the lower-left spoke, clear of the cabinet.
    g.setFont (font (Face::calibri, 11.0f));
    g.setColour (Colours::textDim);

    for (int ring = 30; ring <= 120; ring += 30)
    {
        // At -45 degrees x and y move equally, left and down: ring 30 lands near (132.3, 174.7).
        // The shift by (-9, 4) then moves the figure off the ring and to the left of the diagonal.
        const auto p = gridPoint (-45.0f, (float) ring);
        g.drawText (juce::String (ring),
                    juce::Rectangle<float> (24.0f, 12.0f).withCentre (p.translated (-9.0f, 4.0f)),
                    juce::Justification::centred,
                    false);
    }

    // Angle figures outside the limit ring.
    g.setFont (font (Face::calibriBold, 13.0f));
    g.setColour (Colours::text);

    // The list's type is written out because a loop cannot deduce it from nested braces. The
    // degree sign is given as its two UTF-8 bytes, so the text has to go through CharPointer_UTF8
    // below; a plain char string is taken as ASCII.
    for (const auto& [angle, text] : std::initializer_list<std::pair<float, const char*>> { { 0.0f, "0\xc2\xb0" },
                                                                                            { 90.0f, "90\xc2\xb0" },
                                                                                            { -90.0f, "-90\xc2\xb0" },
                                                                                            { 180.0f, "180\xc2\xb0" } })
    {
        // At 135 from the centre, a box 34 wide ends at x 305.5 on the right and starts at 1.5 on
        // the left, just inside the picture. A larger distance or a wider box would cross the
        // edge.
        const auto p = gridPoint (angle, gridReach + 15.0f);
        g.drawText (juce::CharPointer_UTF8 (text),
                    juce::Rectangle<float> (34.0f, 14.0f).withCentre (p),
                    juce::Justification::centred,
                    false);
    }

    return image;
}

juce::Image cabinet()
{
    // The image starts out transparent and the corners outside the rounded box stay so, which lets
    // the grid show through there.
    auto image = newImage (74, 52);
    juce::Graphics g (image);
    inLayoutPixels (g);
    const juce::Rectangle<float> box (0.5f, 0.5f, 73.0f, 51.0f);

    // The cabinet's top in walnut, seen from above.
    g.setColour (juce::Colour (0xFF1A0F08));
    g.fillRoundedRectangle (box, 4.0f);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xFF8A5530), 0.0f, 0.0f, juce::Colour (0xFF4A2A16), 74.0f, 52.0f, false));
    g.fillRoundedRectangle (box.reduced (1.5f), 3.0f);

    // Wood grain.
    g.setColour (juce::Colours::black.withAlpha (0.12f));

    for (int i = 0; i < 6; ++i)
    {
        // Six lines from y 7 to 44.5. Even ones fall by 1.5 and odd ones rise by 1, so the grain
        // does not look ruled.
        const auto y = 7.0f + (float) i * 7.5f;
        g.drawLine (4.0f, y, 70.0f, y + ((i % 2) == 0 ? 1.5f : -1.0f), 1.0f);
    }

    // The drum's opening and the horn rotor above it.
    const juce::Point<float> centre (37.0f, 25.0f);
    g.setColour (juce::Colour (0xFF121212));
    g.fillEllipse (juce::Rectangle<float> (38.0f, 38.0f).withCentre (centre));
    g.setColour (juce::Colour (0xFF5A5A5A));
    g.drawEllipse (juce::Rectangle<float> (38.0f, 38.0f).withCentre (centre), 1.0f);
    g.setColour (juce::Colour (0xFF2A2A2A));
    g.drawEllipse (juce::Rectangle<float> (26.0f, 26.0f).withCentre (centre), 1.0f);

    juce::Path horn;
    horn.addRoundedRectangle (centre.x - 22.0f, centre.y - 2.5f, 44.0f, 5.0f, 2.0f);
    // Each triangle has its base 24 from the centre and its tip at 15, so the wide ends face
    // outwards. They reach 2 beyond the bar and 5 beyond the drum's opening, whose radius is 19.
    horn.addTriangle (centre.x - 24.0f, centre.y - 6.0f, centre.x - 24.0f, centre.y + 6.0f, centre.x - 15.0f, centre.y);
    horn.addTriangle (centre.x + 24.0f, centre.y - 6.0f, centre.x + 24.0f, centre.y + 6.0f, centre.x + 15.0f, centre.y);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFE0E0E0),
                                             0.0f,
                                             centre.y - 6.0f,
                                             juce::Colour (0xFF8A8A8A),
                                             0.0f,
                                             centre.y + 6.0f,
                                             false));
    g.fillPath (horn);
    g.setColour (juce::Colour (0xFF3A3A3A));
    // The hub comes last, to sit on top of the rotor.
    g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (centre));

    // The louvres along the front, which faces the bottom of the grid.
    g.setColour (juce::Colours::black.withAlpha (0.55f));

    for (int i = 0; i < 8; ++i)
        g.fillRect (9.0f + (float) i * 7.5f, 46.0f, 4.0f, 3.0f);

    return image;
}

juce::Image micMarker (int marker)
{
    // Markers 0 and 1 are the horn microphones (20 x 20), 2 and 3 the drum microphones (14 x 14);
    // left ones red, right ones blue.
    const auto horn = marker < 2;
    // Marker 1, for example, is a horn of 20 pixels on the right, and marker 2 a drum of 14 on the
    // left.
    const auto size = horn ? 20 : 14;
    const auto left = (marker % 2) == 0;
    const auto colour = left ? leftMicColour : rightMicColour;

    auto image = newImage (size, size);
    juce::Graphics g (image);
    inLayoutPixels (g);
    const auto disc = layoutBounds (image);

    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.fillEllipse (disc);
    g.setColour (juce::Colours::white);
    // Three discs on top of each other leave a dark rim of 1 pixel and then a white ring, 1.5 wide
    // for a horn and 1 for a drum.
    g.fillEllipse (disc.reduced (1.0f));
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.5f),
                                             disc.getX(),
                                             disc.getY(),
                                             colour.darker (0.3f),
                                             disc.getRight(),
                                             disc.getBottom(),
                                             false));
    g.fillEllipse (disc.reduced (horn ? 2.5f : 2.0f));

    g.setColour (juce::Colours::white);
    g.setFont (font (Face::sansBold, horn ? 12.0f : 9.0f));
    g.drawText (left ? "L" : "R", disc.translated (horn ? 0.5f : 0.5f, 0.5f), juce::Justification::centred, false);
    return image;
}

juce::Image contactMapBackground()
{
    // Encloses the key columns at (6, 7), 976 x 180, and the strip at (4, 189), 980 x 30.
    auto image = newImage (988, 222);
    juce::Graphics g (image);
    inLayoutPixels (g);
    const juce::Rectangle<float> frame (0.5f, 0.5f, 987.0f, 221.0f);

    g.setColour (Colours::edge);
    g.fillRoundedRectangle (frame, 6.0f);
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xFF30343B), 0.0f, 0.0f, juce::Colour (0xFF1A1C20), 0.0f, 222.0f, false));
    g.fillRoundedRectangle (frame.reduced (1.0f), 5.0f);
    g.setColour (juce::Colours::white.withAlpha (0.14f));
    g.drawRoundedRectangle (frame.reduced (1.0f), 5.0f, 1.0f);

    // The red felt above the keys.
    g.setColour (Colours::heading.darker (0.2f));
    // The felt covers rows 3 to 5 and so ends where the well begins, at row 6.
    g.fillRect (6, 3, 976, 3);

    // The well the keys sit in.
    g.setColour (juce::Colour (0xFF050506));
    // The 976 pixels are 61 keys of 16. The well shows one pixel to the left, right and above
    // them, and two rows below, at 187 and 188.
    g.fillRect (5, 6, 978, 183);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    // A light line on the well's last row, directly above the strip, which starts at 189.
    g.fillRect (5, 188, 978, 1);
    return image;
}

juce::Image contactMapStrip()
{
    // Lies under the key columns: key i's column starts at x 2 + 16 i of the strip.
    auto image = newImage (980, 30);
    juce::Graphics g (image);
    inLayoutPixels (g);

    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0xFF202328), 0.0f, 0.0f, juce::Colour (0xFF15171A), 0.0f, 30.0f, false));
    // Unlike the rounded frame, this fills the whole image with opaque colour, so writePng can
    // store the strip without alpha.
    g.fillRect (0, 0, 980, 30);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRect (0, 0, 980, 1);

    // One tick per key, a longer one and the octave's name under every C (key 0 is C1).
    g.setFont (font (Face::calibriBold, 14.0f));

    for (int key = 0; key < 61; ++key)
    {
        // With the strip at x 4 of the background, key 0 starts at 6, where the key columns begin.
        // Key 60 starts at 962 here and at 966 there.
        const auto x = 2 + 16 * key;
        const auto isC = key % 12 == 0;
        g.setColour (isC ? Colours::heading : juce::Colours::white.withAlpha (0.25f));
        // Seven pixels either side of a tick 2 wide centre it in the 16-pixel column.
        g.fillRect (x + 7, 1, 2, isC ? 8 : 4);

        if (isC)
        {
            g.setColour (Colours::text);
            // The box is 32 wide and starts 8 to the left, so the name is centred under its tick.
            // Key 12 gives C2 and key 60 gives C6. For key 0 the box starts at -6, outside the
            // strip, but the short centred text stays inside.
            g.drawText ("C" + juce::String (key / 12 + 1), x - 8, 11, 32, 17, juce::Justification::centred, false);
        }
    }

    return image;
}
} // namespace ImageGen
