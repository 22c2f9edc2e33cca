/*
 * Holds what the pictures have in common: fonts, image creation at the chosen scale, and the
 * painting of buttons and lamps. A picture function creates its bitmap with newImage, applies
 * inLayoutPixels to its Graphics and then draws in unscaled coordinates, with layoutBounds giving
 * the area. The scale and the loaded typefaces are shared by the whole program, so the scale has
 * to be set before the first picture is drawn, and fonts may be used only while the Session lives.
 */
#include "Painting.h"

#include "EmberFonts.h"

#include <array>

namespace ImageGen
{
namespace
{
    juce::Typeface::Ptr loadFace (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }

    // Created on first use and let go by the Session; the generator is single-threaded.
    std::array<juce::Typeface::Ptr, 4> faces;

    // Must stay above zero, as layoutBounds divides by it, and must not change between creating an
    // image and drawing on it, or the bitmap and the transform would disagree.
    int drawingScale = 1;
} // namespace

juce::Font font (Face face, float height)
{
    // The first entry stands for all four, since they are loaded together. Their order has to
    // match the values of Face, which serves as the index below.
    if (faces[0] == nullptr)
        faces = {
            loadFace (EmberFonts::LiberationSansRegular_ttf, EmberFonts::LiberationSansRegular_ttfSize),
            loadFace (EmberFonts::LiberationSansBold_ttf, EmberFonts::LiberationSansBold_ttfSize),
            loadFace (EmberFonts::CarlitoRegular_ttf, EmberFonts::CarlitoRegular_ttfSize),
            loadFace (EmberFonts::CarlitoBold_ttf, EmberFonts::CarlitoBold_ttfSize),
        };

    return juce::Font (faces[(size_t) face]).withHeight (height);
}

// The array is static and would outlive main, so it is emptied here. A destructor's body runs
// before the members are destroyed, and a later call to font() would load the faces again.
Session::~Session()
{
    // Before the framework's shutdown deletes the typeface cache and the FreeType library.
    faces = {};
    // The cache can hold references of its own, so emptying the array alone need not free the
    // typefaces.
    juce::Typeface::clearTypefaceCache();
}

void setDrawingScale (int scale) { drawingScale = scale; }

int getDrawingScale() { return drawingScale; }

juce::Image newImage (int width, int height)
{
    // The flag clears the image to transparent, which the rounded corners and glows rely on. The
    // software type keeps the pixels in ordinary memory instead of a native image.
    return juce::Image (juce::Image::ARGB,
                        width * drawingScale,
                        height * drawingScale,
                        true,
                        juce::SoftwareImageType());
}

// Call this once for each Graphics: transforms add up, and a second call at scale 2 would enlarge
// by 4.
void inLayoutPixels (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale ((float) drawingScale)); }

juce::Rectangle<float> layoutBounds (const juce::Image& image)
{
    // Undoes the enlargement of newImage: a picture of 307 is 614 pixels wide at scale 2 and comes
    // back as 307.
    return image.getBounds().toFloat() / (float) drawingScale;
}

void drawButtonBody (juce::Graphics& g, juce::Rectangle<float> area, ButtonLook look, float cornerSize)
{
    const auto outer = area.reduced (0.5f);
    // One pixel further in than the outer shape, which leaves the rim showing. The inner corners
    // are a pixel smaller to keep it even, so cornerSize should be at least 1.
    const auto inner = area.reduced (1.5f);

    // Dark rim all round, so the button reads on any background.
    g.setColour (Colours::edge);
    g.fillRoundedRectangle (outer, cornerSize);

    if (look == ButtonLook::down)
    {
        // Sunk: darker at the top where the rim shades it, lit blue from inside.
        g.setGradientFill (juce::ColourGradient (Colours::sliderFill.darker (0.75f),
                                                 inner.getX(),
                                                 inner.getY(),
                                                 Colours::sliderFill.darker (0.1f),
                                                 inner.getX(),
                                                 inner.getBottom(),
                                                 false));
        g.fillRoundedRectangle (inner, cornerSize - 1.0f);

        g.setColour (juce::Colours::black.withAlpha (0.45f));
        // Held back by 2 pixels at each end, so that the shade stays clear of the rounded corners.
        g.fillRect (inner.getX() + 2.0f, inner.getY(), inner.getWidth() - 4.0f, 2.0f);

        g.setColour (Colours::highlight.withAlpha (0.9f));
        g.drawRoundedRectangle (inner.reduced (0.5f), cornerSize - 1.0f, 1.0f);
        return;
    }

    const auto top = look == ButtonLook::over ? Colours::panelLight.brighter (0.25f) : Colours::panelLight;
    const auto bottom = look == ButtonLook::over ? Colours::panel.brighter (0.2f) : Colours::panel.darker (0.2f);

    g.setGradientFill (
        juce::ColourGradient (top, inner.getX(), inner.getY(), bottom, inner.getX(), inner.getBottom(), false));
    g.fillRoundedRectangle (inner, cornerSize - 1.0f);

    // Raised: a light top edge and a shaded bottom edge.
    g.setColour (juce::Colours::white.withAlpha (look == ButtonLook::over ? 0.28f : 0.18f));
    // Both edge lines leave out half a corner at each end. With a corner of 5 on a button 100
    // wide, they run from x 4 to 96.
    g.fillRect (inner.getX() + cornerSize * 0.5f, inner.getY(), inner.getWidth() - cornerSize, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRect (inner.getX() + cornerSize * 0.5f, inner.getBottom() - 1.0f, inner.getWidth() - cornerSize, 1.0f);

    if (look == ButtonLook::over)
    {
        g.setColour (Colours::highlight.withAlpha (0.55f));
        g.drawRoundedRectangle (inner.reduced (0.5f), cornerSize - 1.0f, 1.0f);
    }
}

void drawButtonText (juce::Graphics& g,
                     const juce::String& text,
                     juce::Rectangle<float> area,
                     const juce::Font& textFont,
                     ButtonLook look)
{
    const auto pressed = look == ButtonLook::down;
    // A pressed label moves right and down by a pixel, along with its shadow, so that it seems to
    // sink with the button.
    const auto place = pressed ? area.translated (1.0f, 1.0f) : area;

    g.setFont (textFont);

    // A one-pixel shadow keeps the label crisp on the gradient.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // Long text may wrap onto a second line, but the minimum scale of 1 keeps its letters from
    // being squeezed. The shadow goes first, so the label covers it.
    g.drawFittedText (text, place.translated (0.0f, 1.0f).toNearestInt(), juce::Justification::centred, 2, 1.0f);

    g.setColour (pressed ? juce::Colours::white : Colours::text);
    g.drawFittedText (text, place.toNearestInt(), juce::Justification::centred, 2, 1.0f);
}

juce::Image labelledButton (int width, int height, const juce::String& text, ButtonLook look, float textHeight)
{
    auto image = newImage (width, height);
    juce::Graphics g (image);
    inLayoutPixels (g);
    const auto area = layoutBounds (image);

    drawButtonBody (g, area, look, 5.0f);
    drawButtonText (g, text, area, font (Face::sansBold, textHeight), look);
    return image;
}

void drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, bool lit)
{
    const auto dot = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

    if (lit)
    {
        // The glow around a lit lamp.
        juce::ColourGradient glow (colour.withAlpha (0.55f),
                                   centre.x,
                                   centre.y,
                                   colour.withAlpha (0.0f),
                                   centre.x + radius * 2.2f,
                                   centre.y,
                                   true);
        g.setGradientFill (glow);
        // Expanding by 1.2 radii gives 2.2 in all, where the gradient reaches zero, so no edge
        // shows. A lamp of radius 5 needs 11 pixels of room around its centre.
        g.fillEllipse (dot.expanded (radius * 1.2f));
    }

    g.setColour (Colours::edge);
    g.fillEllipse (dot.expanded (1.0f));

    // An unlit lamp keeps a dark, half-saturated trace of its colour, so it can still be told
    // which colour it would light in.
    const auto body = lit ? colour : colour.darker (2.2f).withMultipliedSaturation (0.5f);
    juce::ColourGradient fill (body.brighter (lit ? 0.9f : 0.25f),
                               centre.x - radius * 0.35f,
                               centre.y - radius * 0.45f,
                               body.darker (0.3f),
                               centre.x + radius,
                               centre.y + radius,
                               true);
    g.setGradientFill (fill);
    g.fillEllipse (dot);

    // The reflection that makes it read as a lamp rather than a dot.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.55f : 0.18f));
    // Up and to the left of the centre, like the bright point of the gradient: for radius 10 it is
    // 8 by 5 and starts 4.5 and 2.5 in from the dot's bounds.
    g.fillEllipse (dot.getX() + radius * 0.45f, dot.getY() + radius * 0.25f, radius * 0.8f, radius * 0.5f);
}
} // namespace ImageGen
