/*
 * Answers the framework's font and drawing callbacks with the embedded typefaces and pictures. A
 * font lookup goes through embeddedTypefaceFor, and a name it does not cover falls back to the
 * LookAndFeel_V4 lookup. Labels are handed to drawLabelWithFittedText, while image buttons keep
 * the framework's drawing with the picture swapped for the one that suits the context's scale.
 */
#include "look/EditorLookAndFeel.h"

#include "look/EmbeddedAssets.h"
#include "look/FittedLabelText.h"

namespace
{
// Holds accessors rather than faces, so that building the table at program start creates no
// typeface. Unused name slots are null.
struct FaceFamily
{
    const char* names[3];
    juce::Typeface::Ptr (*regular)();
    juce::Typeface::Ptr (*bold)();
};

// Names that the editor's fonts ask for, and the family names of the embedded stand-ins
// themselves, which fonts made from those faces carry after a style change.
const FaceFamily families[] = {
    { { "Arial", "Liberation Sans", nullptr }, EmbeddedAssets::arialTypeface, EmbeddedAssets::arialBoldTypeface },
    { { "Calibri", "Carlito", nullptr }, EmbeddedAssets::calibriTypeface, EmbeddedAssets::calibriBoldTypeface },
    { { "Lucida Sans Unicode", "DejaVu Sans", nullptr },
      EmbeddedAssets::lucidaTypeface,
      EmbeddedAssets::lucidaTypeface },
};
} // namespace

// Bold only chooses between two accessors. In the Lucida row both are the same, so "Lucida Sans
// Unicode" in bold gives the regular face.
juce::Typeface::Ptr EditorLookAndFeel::embeddedTypefaceFor (const juce::String& typefaceName, bool bold)
{
    // This is the framework's placeholder for its default sans-serif font, not a family name, so
    // the table has no row for it.
    if (typefaceName == juce::Font::getDefaultSansSerifFontName())
        return bold ? EmbeddedAssets::arialBoldTypeface() : EmbeddedAssets::arialTypeface();

    for (const auto& family : families)
        for (const auto* name : family.names)
            if (name != nullptr && typefaceName.equalsIgnoreCase (name))
                return bold ? family.bold() : family.regular();

    return nullptr;
}

void EditorLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label) { drawLabelWithFittedText (*this, g, label); }

juce::Typeface::Ptr EditorLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto face = embeddedTypefaceFor (font.getTypefaceName(), font.isBold()))
        return face;

    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

void EditorLookAndFeel::drawImageButton (juce::Graphics& g,
                                         juce::Image* image,
                                         int imageX,
                                         int imageY,
                                         int imageW,
                                         int imageH,
                                         const juce::Colour& overlayColour,
                                         float imageOpacity,
                                         juce::ImageButton& button)
{
    // The framework stretches whatever image it is given into the button's picture area.
    auto sharpest = image != nullptr
                        ? EmbeddedAssets::sharpestFor (*image, g.getInternalContext().getPhysicalPixelScaleFactor())
                        : juce::Image();
    // With a null image the caller's own pointer goes through unchanged. Otherwise the pointer is
    // to the local copy, which lives until this call has returned.
    LookAndFeel_V4::drawImageButton (g,
                                     sharpest.isValid() ? &sharpest : image,
                                     imageX,
                                     imageY,
                                     imageW,
                                     imageH,
                                     overlayColour,
                                     imageOpacity,
                                     button);
}
