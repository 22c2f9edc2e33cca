// The header bar, the page background, the page buttons and every labelled button.

#include "Pictures.h"

namespace ImageGen
{
namespace
{
    // The gradient is pinned to the area's own top and bottom, so both colours are reached exactly
    // at its edges whatever its height. It stays set as g's fill, so callers choose a new colour
    // before drawing anything else.
    void fillVertical (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom)
    {
        g.setGradientFill (
            juce::ColourGradient (top, area.getX(), area.getY(), bottom, area.getX(), area.getBottom(), false));
        g.fillRect (area);
    }

    // Small pictograms above the page buttons' labels, drawn into a 24 x 22 box.
    void drawPageIcon (juce::Graphics& g, int page, juce::Rectangle<float> box, juce::Colour colour)
    {
        // Applies to every case below; only the fading arcs set their own colour. All sizes derive
        // from the box, so the pixel figures in this method's comments assume 24 x 22.
        g.setColour (colour);
        const auto x = box.getX();
        const auto y = box.getY();
        const auto w = box.getWidth();
        const auto h = box.getHeight();
        const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

        switch (page)
        {
            case 0: // drawbars pulled out to different lengths
            {
                // Fractions of the box height: 0.9 gives a bar of 19.8 pixels, and 1.0 reaches the
                // box's foot.
                const float lengths[] = { 0.9f, 0.55f, 1.0f, 0.7f, 0.4f };
                g.fillRect (x, y, w, 2.0f);

                for (int i = 0; i < 5; ++i)
                {
                    // With a pitch of 4.8 the fifth bar starts 20.2 from the left and ends at
                    // 23.2, just inside the box.
                    const auto barX = x + 1.0f + (float) i * 4.8f;
                    const auto barH = h * lengths[i];
                    g.fillRoundedRectangle (barX, y, 3.0f, barH, 1.0f);
                    // The knob is 0.8 wider than the bar on both sides and reaches one pixel past
                    // its end.
                    g.fillRoundedRectangle (barX - 0.8f, y + barH - 3.0f, 4.6f, 4.0f, 1.5f);
                }
                break;
            }
            case 1: // the scanner's wobble
            {
                juce::Path wave;

                // 49 points make 48 segments over two full periods, 24 to a period, which is fine
                // enough to look smooth. The first point opens the path and the others extend it.
                for (int i = 0; i <= 48; ++i)
                {
                    const auto t = (float) i / 48.0f;
                    const auto px = x + t * w;
                    // The sine is subtracted because y grows downwards, so the wave rises first.
                    const auto py = y + h * 0.5f - std::sin (t * juce::MathConstants<float>::twoPi * 2.0f) * h * 0.38f;
                    i == 0 ? wave.startNewSubPath (px, py) : wave.lineTo (px, py);
                }

                g.strokePath (wave, stroke);
                break;
            }
            case 2: // an effect knob with its scale
            {
                const auto centre = box.getCentre();
                const auto r = h * 0.36f;
                g.drawEllipse (juce::Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre), 2.0f);

                for (int i = 0; i < 5; ++i)
                {
                    // Angles run clockwise from the top, hence sine for x and minus cosine for y.
                    // The five ticks fall at -135, -67.5, 0, 67.5 and 135 degrees, leaving the gap
                    // of a knob's scale at the bottom.
                    const auto a = juce::degreesToRadians (-135.0f + 67.5f * (float) i);
                    g.drawLine (centre.x + std::sin (a) * (r + 2.5f),
                                centre.y - std::cos (a) * (r + 2.5f),
                                centre.x + std::sin (a) * (r + 4.5f),
                                centre.y - std::cos (a) * (r + 4.5f),
                                1.5f);
                }

                // The pointer stands 40 degrees right of upright and ends on the knob's rim.
                const auto a = juce::degreesToRadians (40.0f);
                g.drawLine (centre.x, centre.y, centre.x + std::sin (a) * r, centre.y - std::cos (a) * r, 2.0f);
                break;
            }
            case 3: // a turning rotor
            {
                const auto centre = box.getCentre();
                const auto r = h * 0.4f;
                juce::Path arc;
                // The arc runs clockwise from 0.5 to 0.4 short of a full turn, in radians from the
                // top. That leaves an opening of 0.9 radians for the arrow head.
                arc.addCentredArc (centre.x,
                                   centre.y,
                                   r,
                                   r,
                                   0.0f,
                                   0.5f,
                                   juce::MathConstants<float>::twoPi - 0.4f,
                                   true);
                g.strokePath (arc, stroke);

                // Must equal the arc's end angle above, or the head comes away from the line. The
                // triangle's corners are fixed offsets for that direction, so another angle needs
                // new offsets too.
                const auto end = juce::MathConstants<float>::twoPi - 0.4f;
                const juce::Point<float> tip (centre.x + std::sin (end) * r, centre.y - std::cos (end) * r);
                juce::Path head;
                head.addTriangle (tip.x - 4.0f, tip.y - 4.5f, tip.x + 4.0f, tip.y - 1.0f, tip.x - 1.0f, tip.y + 3.5f);
                g.fillPath (head);
                // The rotor itself, a bar 1.3 radii long centred in the arc.
                g.fillRoundedRectangle (centre.x - r * 0.65f, centre.y - 1.5f, r * 1.3f, 3.0f, 1.5f);
                break;
            }
            case 4: // sound fading into a room
            {
                const juce::Point<float> source (x + 3.0f, y + h * 0.5f);
                g.fillEllipse (source.x - 2.5f, source.y - 2.5f, 5.0f, 5.0f);

                for (int i = 1; i <= 3; ++i)
                {
                    // Radii of 5.5, 11 and 16.5 with alphas of 1, 0.78 and 0.56, so the sound
                    // weakens with distance. The angles 0.55 to 2.6 lie about evenly around a
                    // quarter turn, which makes the arcs open to the right.
                    const auto r = 5.5f * (float) i;
                    juce::Path arc;
                    arc.addCentredArc (source.x, source.y, r, r, 0.0f, 0.55f, 2.6f, true);
                    g.setColour (colour.withMultipliedAlpha (1.0f - 0.22f * (float) (i - 1)));
                    g.strokePath (arc, stroke);
                }
                break;
            }
            // Page 5, and also any number without a case of its own.
            default: // a few keys of a manual
            {
                const auto keyW = w / 5.0f;

                // Each key is one pixel wider than the pitch, so neighbours overlap and share an
                // outline instead of showing a double one.
                for (int i = 0; i < 5; ++i)
                    g.drawRect (x + (float) i * keyW, y + 1.0f, keyW + 1.0f, h - 2.0f, 1.5f);

                // The short keys are centred on the boundaries between the long ones. Boundary 3
                // is left out, as between E and F on a keyboard.
                for (auto i : { 1, 2, 4 })
                    g.fillRect (x + (float) i * keyW - keyW * 0.3f, y + 1.0f, keyW * 0.6f, h * 0.55f);

                break;
            }
        }
    }

    // Indexed by page and in the same order as drawPageIcon's cases, so reorder both together. The
    // line breaks are chosen by hand to fit the two lines that pageButton allows.
    const char* const pageTitles[] = { "Model\nSettings", "Vibrato/\nChorus", "Effects",
                                       "Rotary/\nAmp",    "Reverb",           "Contact\nMap" };
} // namespace

// Painted from back to front: bar, ember, lettering, then the panel on the right. The space from x
// 202 to 778 stays plain because the six page buttons cover it.
juce::Image headerBar()
{
    auto image = newImage (1024, 78);
    juce::Graphics g (image);
    inLayoutPixels (g);

    fillVertical (g, { 0.0f, 0.0f, 1024.0f, 78.0f }, juce::Colour (0xFF2A2E35), juce::Colour (0xFF121417));
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.fillRect (0, 0, 1024, 1);
    g.setColour (Colours::edge);
    g.fillRect (0, 77, 1024, 1);

    // The ember: a glowing coal beside the name.
    const juce::Point<float> ember (34.0f, 39.0f);
    // The halo fades into the heading colour at zero alpha, so it melts into the bar without a
    // rim. Its bright point lies up and left of the ember's centre, which makes the glow look lit
    // from there.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFFFC46B),
                                             ember.x - 3.0f,
                                             ember.y - 4.0f,
                                             Colours::heading.withAlpha (0.0f),
                                             ember.x + 20.0f,
                                             ember.y,
                                             true));
    g.fillEllipse (ember.x - 20.0f, ember.y - 20.0f, 40.0f, 40.0f);
    // The coal goes over the halo, with its own highlight offset the same way.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFFFFE2A8),
                                             ember.x - 2.0f,
                                             ember.y - 3.0f,
                                             Colours::heading,
                                             ember.x + 9.0f,
                                             ember.y + 6.0f,
                                             true));
    g.fillEllipse (ember.x - 9.0f, ember.y - 9.0f, 18.0f, 18.0f);

    g.setColour (Colours::text);
    g.setFont (font (Face::sansBold, 25.0f).withExtraKerningFactor (0.1f));
    // Both text areas end before x 202 (62 + 136 is 198, 63 + 136 is 199), where the first page
    // button begins.
    g.drawText ("TAVELLE", 62, 14, 136, 30, juce::Justification::left, false);
    g.setColour (Colours::heading);
    g.setFont (font (Face::sansBold, 12.0f).withExtraKerningFactor (0.28f));
    g.drawText ("EMBER EDITOR", 63, 43, 136, 16, juce::Justification::left, false);

    // A sunk panel behind the connect button, the lamp and the two device labels.
    const juce::Rectangle<float> panel (864.5f, 4.5f, 154.0f, 69.0f);
    // The panel spans x 864.5 to 1018.5, around the connect button at 888, the lamp at 975 and the
    // labels ending at 1012. Its half-pixel edges put the one pixel outline on whole pixels.
    g.setColour (juce::Colour (0xFF0D0F11));
    g.fillRoundedRectangle (panel, 6.0f);
    // A dark line along the top edge makes the panel look sunk. It is inset by 4 at both ends,
    // where the corners curve away.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRect (panel.getX() + 4.0f, panel.getY(), panel.getWidth() - 8.0f, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (panel, 6.0f, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    // Separates the button row, which ends at y 36, from the first label at 42.
    g.fillRect (872, 39, 140, 1);

    return image;
}

// Made to sit directly under the 78 pixel header, so y 0 here is the header's lower edge. Each
// layer goes over the one before: page, selector band, shadow, column panels.
juce::Image pageBackground()
{
    auto image = newImage (1024, 637);
    juce::Graphics g (image);
    inLayoutPixels (g);

    fillVertical (g, { 0.0f, 0.0f, 1024.0f, 637.0f }, juce::Colour (0xFF1D2025), juce::Colour (0xFF111315));

    // The band of the preset selector and the action buttons.
    fillVertical (g, { 0.0f, 0.0f, 1024.0f, 73.0f }, juce::Colour (0xFF272B31), juce::Colour (0xFF1E2126));
    // A dark line with a faint light one beneath it reads as a step between the band and the page.
    g.setColour (Colours::edge);
    g.fillRect (0, 73, 1024, 1);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.fillRect (0, 74, 1024, 1);

    // The header's shadow on the page.
    fillVertical (g,
                  { 0.0f, 0.0f, 1024.0f, 6.0f },
                  juce::Colours::black.withAlpha (0.5f),
                  juce::Colours::transparentBlack);

    // Two column panels, matching the page rows (captions at x 34 and 524).
    for (auto panel : { juce::Rectangle<float> (18.5f, 82.5f, 484.0f, 546.0f),
                        juce::Rectangle<float> (510.5f, 82.5f, 500.0f, 546.0f) })
    {
        // The very low alpha only lightens the page gradient, which stays visible through the
        // panel. The panels end at x 502.5 and start again at 510.5, leaving 8 pixels between the
        // columns.
        g.setColour (juce::Colours::white.withAlpha (0.035f));
        g.fillRoundedRectangle (panel, 7.0f);
        g.setColour (juce::Colours::white.withAlpha (0.09f));
        g.drawRoundedRectangle (panel, 7.0f, 1.0f);
    }

    return image;
}

// Builds one page's button in one look. The background depends on the look alone; icon and title
// come from the page number, and both shift by a pixel when the button is down.
juce::Image pageButton (int page, ButtonLook look)
{
    auto image = newImage (96, 78);
    juce::Graphics g (image);
    inLayoutPixels (g);
    const juce::Rectangle<float> area (0.0f, 0.0f, 96.0f, 78.0f);

    switch (look)
    {
        case ButtonLook::normal:
            fillVertical (g, area, juce::Colour (0xFF2C3037), juce::Colour (0xFF15171A));
            break;
        case ButtonLook::over:
            fillVertical (g, area, juce::Colour (0xFF3A4049), juce::Colour (0xFF1D2126));
            break;
        case ButtonLook::down:
            // The chosen page: sunk into the bar, shaded from the top.
            fillVertical (g, area, juce::Colour (0xFF0E1012), juce::Colour (0xFF23272D));
            fillVertical (g,
                          { 0.0f, 0.0f, 96.0f, 8.0f },
                          juce::Colours::black.withAlpha (0.5f),
                          juce::Colours::transparentBlack);
            break;
    }

    // Separators between neighbouring buttons.
    g.setColour (juce::Colours::white.withAlpha (look == ButtonLook::down ? 0.03f : 0.08f));
    g.fillRect (0, 0, 1, 77);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.fillRect (95, 0, 1, 77);

    const auto pressed = look == ButtonLook::down;
    // Shared by icon, title and title shadow, so they move right and down together as if pressed
    // in.
    const auto offset = pressed ? 1.0f : 0.0f;
    const auto iconColour = pressed ? Colours::heading.brighter (0.25f)
                                    : (look == ButtonLook::over ? Colours::highlight : Colours::textDim);
    // Unshifted, the icon's box covers x 36 to 60 and y 10 to 32, clear of the title area that
    // starts at 36.
    drawPageIcon (g,
                  page,
                  juce::Rectangle<float> (24.0f, 22.0f).withCentre ({ 48.0f + offset, 21.0f + offset }),
                  iconColour);

    const auto titleFont = font (Face::calibriBold, 17.0f);
    // The limit keeps the index inside the six titles. A page above 5 gets the last title, which
    // matches the keys that drawPageIcon draws by default.
    const auto title = juce::String (pageTitles[juce::jlimit (0, 5, page)]);
    const auto titleArea = juce::Rectangle<float> (2.0f, 36.0f, 92.0f, 34.0f).translated (offset, offset);
    g.setFont (titleFont);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The shadow is the same text one pixel lower and has to come before the title. A minimum
    // scale of 1.0 keeps the letters from being squeezed to fit.
    g.drawFittedText (title, titleArea.translated (0.0f, 1.0f).toNearestInt(), juce::Justification::centred, 2, 1.0f);
    g.setColour (look == ButtonLook::normal ? juce::Colour (0xFFC8C8C8) : Colours::text);
    g.drawFittedText (title, titleArea.toNearestInt(), juce::Justification::centred, 2, 1.0f);

    // The chosen page carries the red mark along its foot; hovering shows a blue one.
    if (look != ButtonLook::normal)
    {
        g.setColour (pressed ? Colours::heading : Colours::highlight.withAlpha (0.7f));
        // The chosen mark fills rows 73 to 76 across nearly the full width; the hover mark is
        // thinner, rows 75 and 76, and inset by 6 at both sides. Both end just above the foot line
        // in row 77.
        g.fillRect (pressed ? 1 : 6, pressed ? 73 : 75, pressed ? 94 : 84, pressed ? 4 : 2);
    }

    g.setColour (Colours::edge);
    g.fillRect (0, 77, 96, 1);
    return image;
}

juce::Image connectButton (ButtonLook look)
{
    auto image = newImage (79, 27);
    juce::Graphics g (image);
    inLayoutPixels (g);
    const auto area = layoutBounds (image);
    const auto pressed = look == ButtonLook::down;

    drawButtonBody (g, area, look, 4.0f);
    // The LED moves one pixel right and down with the pressed look. It reaches x 15.5 at most, so
    // it stays clear of the text area that starts at 19.
    drawLed (g,
             { pressed ? 12.0f : 11.0f, pressed ? 14.5f : 13.5f },
             3.5f,
             Colours::highlight.brighter (0.2f),
             pressed);
    drawButtonText (g, "Connect", { 19.0f, 0.0f, 58.0f, 27.0f }, font (Face::sansBold, 13.0f), look);
    return image;
}

juce::Image lamp (bool connected)
{
    auto image = newImage (35, 18);
    juce::Graphics g (image);
    inLayoutPixels (g);
    // The corner radius of 8.5 is half the height, which rounds the ends into half circles. The
    // LED's centre at (17.5, 9) is the housing's own centre.
    const juce::Rectangle<float> housing (0.5f, 0.5f, 34.0f, 17.0f);

    g.setColour (juce::Colour (0xFF08090A));
    g.fillRoundedRectangle (housing, 8.5f);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawRoundedRectangle (housing, 8.5f, 1.0f);

    drawLed (g, { 17.5f, 9.0f }, 5.0f, connected ? juce::Colour (0xFF3CDC64) : Colours::heading, connected);
    return image;
}

// At 38 high and placed at y 18, the button ends at 56, within the 73 pixel band that
// pageBackground paints for it.
juce::Image actionButton (const juce::String& label, ButtonLook look)
{
    return labelledButton (76, 38, label, look, 16.0f);
}

juce::Image onOffButton (bool on)
{
    auto image = newImage (36, 42);
    juce::Graphics g (image);
    inLayoutPixels (g);
    // The switch has no hover picture: on borrows the pressed look and off the normal one.
    const auto look = on ? ButtonLook::down : ButtonLook::normal;
    const auto shift = on ? 1.0f : 0.0f;

    drawButtonBody (g, layoutBounds (image), look, 5.0f);
    // Even when shifted, the LED ends at y 18.5, above the caption that starts at 21.
    drawLed (g, { 18.0f + shift, 13.0f + shift }, 4.5f, juce::Colour (0xFFFF5A3C), on);
    drawButtonText (g, on ? "ON" : "OFF", { 0.0f, 21.0f, 36.0f, 18.0f }, font (Face::sansBold, 13.0f), look);
    return image;
}

// The width fits its place on the microphone grid: put at x 214, the button ends at 307, the
// grid's right edge.
juce::Image micPositionButton (ButtonLook look) { return labelledButton (93, 24, "Mic Position", look, 12.5f); }

juce::Image storeDialogPanel()
{
    auto image = newImage (480, 280);
    juce::Graphics g (image);
    inLayoutPixels (g);
    const juce::Rectangle<float> panel (0.5f, 0.5f, 479.0f, 279.0f);

    g.setColour (Colours::edge);
    // Filled in the edge colour first. The inner shape, 1.5 smaller on every side, then covers all
    // but a thin border.
    g.fillRoundedRectangle (panel, 9.0f);
    const auto inner = panel.reduced (1.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF2A2E35),
                                             0.0f,
                                             inner.getY(),
                                             juce::Colour (0xFF181A1E),
                                             0.0f,
                                             inner.getBottom(),
                                             false));
    g.fillRoundedRectangle (inner, 8.0f);

    // Title band behind the dialog's title, with the heading red beneath it.
    juce::Path titleBand;
    // Only the top corners are rounded, with the same radius of 8 as the inner shape so that they
    // coincide. The lower ones are square to meet the red line. The inner shape starts at y 2, so
    // the band ends at 44, where its gradient ends too.
    titleBand.addRoundedRectangle (inner.getX(),
                                   inner.getY(),
                                   inner.getWidth(),
                                   42.0f,
                                   8.0f,
                                   8.0f,
                                   true,
                                   true,
                                   false,
                                   false);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF3A4049),
                                             0.0f,
                                             inner.getY(),
                                             juce::Colour (0xFF262A30),
                                             0.0f,
                                             44.0f,
                                             false));
    g.fillPath (titleBand);
    g.setColour (Colours::heading);
    // Starts at 43, one pixel inside the band, so no gap can show between them.
    g.fillRect (inner.getX(), 43.0f, inner.getWidth(), 2.0f);

    // A light rule above the two buttons.
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    // Lies between the name field, which ends at y 159, and the buttons at 208. The dark line
    // below it gives the rule some depth.
    g.fillRect (20, 190, 440, 1);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (20, 191, 440, 1);

    g.setColour (juce::Colours::white.withAlpha (0.14f));
    // Drawn last so that the outline runs unbroken over the title band and the red line.
    g.drawRoundedRectangle (inner, 8.0f, 1.0f);
    return image;
}

// Both dialog buttons share this size: at x 226 and 352 they cover 226 to 322 and 352 to 448,
// which leaves 30 pixels between them.
juce::Image dialogButton (const juce::String& label, ButtonLook look)
{
    return labelledButton (96, 38, label, look, 16.0f);
}
} // namespace ImageGen
