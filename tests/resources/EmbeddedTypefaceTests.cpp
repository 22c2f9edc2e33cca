// The editor's own typeface over the embedded font data lays out and draws text exactly as the
// framework's FreeType typeface made from the same data does: names, metrics, advances, kerning
// pairs and pixels, for every embedded face.

#include "look/EmbeddedTypeface.h"

#include "EmberFonts.h"

#include <gtest/gtest.h>

#include "support/SamePixels.h"

namespace
{
struct FontData
{
    const char* name;
    const char* data;
    int size;
};

const FontData embeddedFonts[] = {
    { "Carlito Regular", EmberFonts::CarlitoRegular_ttf, EmberFonts::CarlitoRegular_ttfSize },
    { "Carlito Bold", EmberFonts::CarlitoBold_ttf, EmberFonts::CarlitoBold_ttfSize },
    { "DejaVu Sans", EmberFonts::DejaVuSans_ttf, EmberFonts::DejaVuSans_ttfSize },
    { "Liberation Sans Regular", EmberFonts::LiberationSansRegular_ttf, EmberFonts::LiberationSansRegular_ttfSize },
    { "Liberation Sans Bold", EmberFonts::LiberationSansBold_ttf, EmberFonts::LiberationSansBold_ttfSize },
};

// Kerning pairs (AV, To, Wa, LT, "y.), digits, signs and the symbols the pages show.
const juce::String sampleText = juce::String::fromUTF8 (
    "AVATAR To Wa LT Ty \"y.\" P, F. 0123456789 -12.5 dB +3 % 180\xc2\xb0 \xc2\xb5s ms Hz 1/4 "
    "Leslie Drawbar Vibrato Chorus Reverb Sustain Percussion \xe2\x80\x93 \xc3\xa9\xc3\xb6\xc3\xbc");

juce::Image drawText (juce::Typeface::Ptr face, float height)
{
    juce::Image image (juce::Image::ARGB, 1400, 60, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (face).withHeight (height));
    g.drawText (sampleText, image.getBounds().toFloat(), juce::Justification::centredLeft, false);
    return image;
}
} // namespace

TEST (EmbeddedTypeface, LaysOutAndDrawsExactlyAsTheFrameworksFreeTypeFace)
{
    for (const auto& font : embeddedFonts)
    {
        SCOPED_TRACE (font.name);
        const auto ours = EmbeddedTypeface::create (font.data, (size_t) font.size);
        const auto theirs = juce::Typeface::createSystemTypefaceFor (font.data, (size_t) font.size);
        ASSERT_NE (ours, nullptr);

        EXPECT_EQ (ours->getName(), theirs->getName());
        EXPECT_EQ (ours->getStyle(), theirs->getStyle());
        EXPECT_FLOAT_EQ (ours->getAscent(), theirs->getAscent());
        EXPECT_FLOAT_EQ (ours->getDescent(), theirs->getDescent());
        EXPECT_FLOAT_EQ (ours->getHeightToPointsFactor(), theirs->getHeightToPointsFactor());

        // Advances with kerning, glyph by glyph: every pair of the text.
        juce::Array<int> ourGlyphs, theirGlyphs;
        juce::Array<float> ourOffsets, theirOffsets;
        ours->getGlyphPositions (sampleText, ourGlyphs, ourOffsets);
        theirs->getGlyphPositions (sampleText, theirGlyphs, theirOffsets);
        EXPECT_EQ (ourGlyphs, theirGlyphs);
        ASSERT_EQ (ourOffsets.size(), theirOffsets.size());
        for (int i = 0; i < ourOffsets.size(); ++i)
            EXPECT_FLOAT_EQ (ourOffsets[i], theirOffsets[i]) << "glyph " << i;

        for (auto height : { 13.0f, 22.0f, 27.0f })
            EXPECT_TRUE (test::samePixels (drawText (ours, height), drawText (theirs, height)))
                << "at height " << height;
    }
}

TEST (EmbeddedTypeface, DataThatIsNoFontGivesNoTypeface)
{
    const char junk[] = "not a font at all, just some bytes";
    EXPECT_EQ (EmbeddedTypeface::create (junk, sizeof (junk)), nullptr);
    EXPECT_EQ (EmbeddedTypeface::create (EmberFonts::DejaVuSans_ttf, 100), nullptr);
}
