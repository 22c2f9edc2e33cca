// The embedded pictures decode at the sizes the editor lays out, and the embedded typefaces load
// from memory, draw text and stand in for "Arial", "Calibri" and "Lucida Sans Unicode" once
// EditorLookAndFeel is the default look.

#include "look/EditorLookAndFeel.h"
#include "look/EmbeddedAssets.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace
{
// The loader is a std::function so that plain accessors and lambdas that bind an index fit the
// same table. Nothing is loaded until a test calls it.
struct ExpectedImage
{
    const char* name;
    std::function<juce::Image()> load;
    int width;
    int height;
};

// The table has 31 rows written out and 6 x 3 page buttons added by the loops, 49 in all. The
// gallery test compares that count and these names with allImages(), so a new picture needs a row
// here as well.
std::vector<ExpectedImage> expectedImages()
{
    using namespace EmbeddedAssets;
    std::vector<ExpectedImage> images {
        { "headerBar", headerBar, 1024, 78 },
        { "pageBackground", pageBackground, 1024, 637 },
        { "connectButtonNormal", connectButtonNormal, 79, 27 },
        { "connectButtonDown", connectButtonDown, 79, 27 },
        { "lampConnected", lampConnected, 35, 18 },
        { "lampDisconnected", lampDisconnected, 35, 18 },
        { "storeButtonNormal", storeButtonNormal, 76, 38 },
        { "storeButtonDown", storeButtonDown, 76, 38 },
        { "saveButtonNormal", saveButtonNormal, 76, 38 },
        { "saveButtonDown", saveButtonDown, 76, 38 },
        { "openButtonNormal", openButtonNormal, 76, 38 },
        { "openButtonDown", openButtonDown, 76, 38 },
        { "resetButtonNormal", resetButtonNormal, 76, 38 },
        { "resetButtonDown", resetButtonDown, 76, 38 },
        { "onOffButtonNormal", onOffButtonNormal, 36, 42 },
        { "onOffButtonDown", onOffButtonDown, 36, 42 },
        { "micPositionButtonNormal", micPositionButtonNormal, 93, 24 },
        { "micPositionButtonDown", micPositionButtonDown, 93, 24 },
        { "micGrid", micGrid, 307, 307 },
        { "cabinet", cabinet, 74, 52 },
        { "hornMarkerLeft", [] { return micMarker (0); }, 20, 20 },
        { "hornMarkerRight", [] { return micMarker (1); }, 20, 20 },
        { "drumMarkerLeft", [] { return micMarker (2); }, 14, 14 },
        { "drumMarkerRight", [] { return micMarker (3); }, 14, 14 },
        { "contactMapBackground", contactMapBackground, 988, 222 },
        { "contactMapStrip", contactMapStrip, 980, 30 },
        { "storeDialogPanel", storeDialogPanel, 480, 280 },
        { "storeConfirmButtonNormal", storeConfirmButtonNormal, 96, 38 },
        { "storeConfirmButtonDown", storeConfirmButtonDown, 96, 38 },
        { "storeCancelButtonNormal", storeCancelButtonNormal, 96, 38 },
        { "storeCancelButtonDown", storeCancelButtonDown, 96, 38 },
    };

    // Rows are pages and columns are states. The column number is also cast to ButtonImageState
    // below, so the columns have to stay in the order of that enum's values.
    static const char* const pageButtonNames[6][3] = {
        { "pageButton0Normal", "pageButton0Over", "pageButton0Down" },
        { "pageButton1Normal", "pageButton1Over", "pageButton1Down" },
        { "pageButton2Normal", "pageButton2Over", "pageButton2Down" },
        { "pageButton3Normal", "pageButton3Over", "pageButton3Down" },
        { "pageButton4Normal", "pageButton4Over", "pageButton4Down" },
        { "pageButton5Normal", "pageButton5Over", "pageButton5Down" },
    };

    // The lambdas capture page and state by value, because they are called long after these loops
    // have ended.
    for (int page = 0; page < 6; ++page)
        for (int state = 0; state < 3; ++state)
            images.push_back ({ pageButtonNames[page][state],
                                [page, state] { return pageButton (page, (ButtonImageState) state); },
                                96,
                                78 });

    return images;
}

// The pixels of an image as bytes, for exact comparison.
std::vector<juce::uint8> pixelBytes (const juce::Image& source)
{
    // One common format gives four bytes per pixel in the same order, so pictures stored in
    // different formats can still be compared byte by byte.
    const auto image = source.convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::vector<juce::uint8> bytes;

    // Rows are copied one at a time because a line in memory may be longer than its pixels. A 79
    // pixel row gives 79 x 4 = 316 bytes, and any padding after it, whose content means nothing,
    // stays out of the comparison.
    for (int y = 0; y < image.getHeight(); ++y)
        bytes.insert (bytes.end(),
                      data.getLinePointer (y),
                      data.getLinePointer (y) + image.getWidth() * data.pixelStride);

    return bytes;
}

juce::Image renderText (const juce::Font& font, const juce::String& text)
{
    // The software image type keeps the drawing in the framework's own renderer, so pixels do not
    // depend on a native graphics backend. The canvas starts transparent, which lets
    // countInkedPixels tell text from background.
    juce::Image image (juce::Image::ARGB, 240, 48, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    // The last argument turns off the ellipsis, so a text too wide for the canvas would be cut
    // rather than given dots that belong to no sample.
    g.drawText (text, image.getBounds(), juce::Justification::centredLeft, false);
    return image;
}

// A pixel counts as inked with any alpha above zero, so the faint edges of smoothed shapes count
// as well. Colour plays no part: a black pixel is ink, a transparent one is not.
int countInkedPixels (const juce::Image& image)
{
    auto count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;

    return count;
}
} // namespace

TEST (EmbeddedImages, EveryImageDecodesAtItsExactSize)
{
    for (const auto& expected : expectedImages())
    {
        SCOPED_TRACE (expected.name);
        const auto image = expected.load();
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), expected.width);
        EXPECT_EQ (image.getHeight(), expected.height);
        // The right size alone would also be met by a fully transparent picture.
        EXPECT_GT (countInkedPixels (image), 0);
    }
}

TEST (EmbeddedImages, EveryImageHasADoubleSizeVersionForTheZoomedSteps)
{
    for (const auto& expected : expectedImages())
    {
        SCOPED_TRACE (expected.name);
        const auto image = expected.load();
        // Comparing getPixelData() asks whether both images share the same pixel object, not
        // whether they look alike. At scale 1 the picture itself has to come back.
        EXPECT_EQ (EmbeddedAssets::sharpestFor (image, 1.0f).getPixelData(), image.getPixelData());

        // The scales lie just above 1, at 2 and beyond 2. All three have to give the double-size
        // version: at 3 there is nothing larger, and at 1.25 it is scaled down rather than the
        // small one up.
        for (const auto scale : { 1.25f, 2.0f, 3.0f })
        {
            const auto doubled = EmbeddedAssets::sharpestFor (image, scale);
            ASSERT_TRUE (doubled.isValid());
            EXPECT_EQ (doubled.getWidth(), 2 * expected.width);
            EXPECT_EQ (doubled.getHeight(), 2 * expected.height);
        }

        // Scaled down to the picture's size, it is about the picture: the same shapes, finer.
        const auto halved = EmbeddedAssets::sharpestFor (image, 2.0f)
                                .rescaled (expected.width, expected.height, juce::Graphics::highResamplingQuality);
        // A pixel is far off when its brightness or its alpha differs by more than a quarter of
        // the full range. It counts once even if both do.
        int farOff = 0;
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
            {
                const auto a = image.getPixelAt (x, y), b = halved.getPixelAt (x, y);
                farOff += std::abs (a.getBrightness() - b.getBrightness()) > 0.25f
                                  || std::abs (a.getFloatAlpha() - b.getFloatAlpha()) > 0.25f
                              ? 1
                              : 0;
            }
        // Fewer than one pixel in twenty may be far off. The division is in whole numbers: a 14 x
        // 14 marker has 196 / 20 = 9, so at most 8 pixels, and the 1024 x 78 header has 3993, so
        // at most 3992.
        EXPECT_LT (farOff, expected.width * expected.height / 20) << "small text is hinted differently";
    }

    // A picture that is not one of ours is drawn as it is.
    const juce::Image other (juce::Image::ARGB, 4, 4, true);
    EXPECT_EQ (EmbeddedAssets::sharpestFor (other, 2.0f).getPixelData(), other.getPixelData());
}

TEST (EmbeddedImages, TheGalleryListHoldsExactlyTheAccessorsImages)
{
    const auto expected = expectedImages();
    const auto all = EmbeddedAssets::allImages();
    // Three checks together make the lists equal: the same length, no name twice in the gallery,
    // and each expected name found there. Any one of them alone would let an extra, a doubled or a
    // missing picture through.
    ASSERT_EQ (all.size(), expected.size());

    std::set<juce::String> names;

    for (const auto& named : all)
        names.insert (named.name);

    EXPECT_EQ (names.size(), all.size());

    for (const auto& entry : expected)
    {
        SCOPED_TRACE (entry.name);
        const auto found = std::find_if (all.begin(), all.end(), [&] (const auto& n) { return n.name == entry.name; });
        // This has to be an ASSERT, since the next line dereferences found and must not run on the
        // end iterator.
        ASSERT_NE (found, all.end());
        EXPECT_EQ (pixelBytes (found->image), pixelBytes (entry.load()));
    }
}

TEST (EmbeddedImages, IndicesOutsideTheSetsGiveNullImages)
{
    // The indices lie just outside the ranges that expectedImages() uses: pages 0 to 5, states 0
    // to 2 and markers 0 to 3. The answer has to be a null image, which callers can test with
    // isValid().
    EXPECT_FALSE (EmbeddedAssets::pageButton (-1, ButtonImageState::normal).isValid());
    EXPECT_FALSE (EmbeddedAssets::pageButton (6, ButtonImageState::down).isValid());
    EXPECT_FALSE (EmbeddedAssets::pageButton (0, (ButtonImageState) 3).isValid());
    EXPECT_FALSE (EmbeddedAssets::micMarker (-1).isValid());
    EXPECT_FALSE (EmbeddedAssets::micMarker (4).isValid());
}

TEST (EmbeddedImages, EveryButtonLooksDifferentWhenDownAndEachPageHasItsOwnLabel)
{
    using namespace EmbeddedAssets;
    // Most rows set two states of one control against each other. The last two set different
    // buttons of equal size and state against each other, which would catch one picture being
    // embedded under two names.
    const std::pair<const char*, std::pair<juce::Image, juce::Image>> pairs[] = {
        { "connect", { connectButtonNormal(), connectButtonDown() } },
        { "lamp", { lampDisconnected(), lampConnected() } },
        { "store", { storeButtonNormal(), storeButtonDown() } },
        { "save", { saveButtonNormal(), saveButtonDown() } },
        { "open", { openButtonNormal(), openButtonDown() } },
        { "reset", { resetButtonNormal(), resetButtonDown() } },
        { "on/off", { onOffButtonNormal(), onOffButtonDown() } },
        { "mic position", { micPositionButtonNormal(), micPositionButtonDown() } },
        { "confirm", { storeConfirmButtonNormal(), storeConfirmButtonDown() } },
        { "cancel", { storeCancelButtonNormal(), storeCancelButtonDown() } },
        { "store vs save", { storeButtonNormal(), saveButtonNormal() } },
        { "confirm vs cancel", { storeConfirmButtonNormal(), storeCancelButtonNormal() } },
    };

    for (const auto& [what, images] : pairs)
    {
        SCOPED_TRACE (what);
        EXPECT_NE (pixelBytes (images.first), pixelBytes (images.second));
    }

    // A set keeps equal byte vectors once, so its size reaches 6 x 3 = 18 only if no two page
    // buttons match, be it across pages or across states.
    std::set<std::vector<juce::uint8>> distinct;

    for (int page = 0; page < 6; ++page)
        for (int state = 0; state < 3; ++state)
            distinct.insert (pixelBytes (pageButton (page, (ButtonImageState) state)));

    EXPECT_EQ (distinct.size(), 18u);
}

TEST (EmbeddedTypefaces, EachFaceLoadsOnceFromMemoryAndDrawsText)
{
    // The table holds the accessors rather than their results, so that the loop can call each one
    // twice and compare what comes back.
    const std::pair<const char*, std::function<juce::Typeface::Ptr()>> faces[] = {
        { "calibri", EmbeddedAssets::calibriTypeface },      { "calibri bold", EmbeddedAssets::calibriBoldTypeface },
        { "lucida", EmbeddedAssets::lucidaTypeface },        { "arial", EmbeddedAssets::arialTypeface },
        { "arial bold", EmbeddedAssets::arialBoldTypeface },
    };

    std::set<std::vector<juce::uint8>> renders;

    for (const auto& [what, face] : faces)
    {
        SCOPED_TRACE (what);
        const auto typeface = face();
        ASSERT_NE (typeface, nullptr);
        // Both calls have to return the same object. A face built anew on each call would draw the
        // same text but fail here.
        EXPECT_EQ (typeface.get(), face().get());

        const auto image = renderText (juce::Font (typeface).withHeight (24.0f), "Drawbar 5 1/3'");
        // The count guards the comparison of renders below: a face that draws next to nothing is
        // reported here by name.
        EXPECT_GT (countInkedPixels (image), 100);
        renders.insert (pixelBytes (image));
    }

    // Five different faces draw the same text five different ways.
    EXPECT_EQ (renders.size(), 5u);

    // The accessors are named after the fonts being replaced, while the font data reports its own
    // family. A lookup by getName() therefore has to use these names.
    EXPECT_EQ (EmbeddedAssets::calibriTypeface()->getName(), "Carlito");
    EXPECT_EQ (EmbeddedAssets::lucidaTypeface()->getName(), "DejaVu Sans");
    EXPECT_EQ (EmbeddedAssets::arialTypeface()->getName(), "Liberation Sans");
}

TEST (EmbeddedTypefaces, TheLucidaStandInDrawsTheAngleSymbol)
{
    // The rotary/amp page writes its angle symbol with this face.
    const auto font = juce::Font (EmbeddedAssets::lucidaTypeface()).withHeight (30.0f);
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    // The three escaped bytes are one UTF-8 character. Read through CharPointer_UTF8 they give a
    // single glyph, where a plain char string would be taken as three characters.
    font.getGlyphPositions (juce::CharPointer_UTF8 ("\xe2\x88\xa0"), glyphs, offsets);
    ASSERT_EQ (glyphs.size(), 1);

    juce::Path outline;
    EXPECT_TRUE (EmbeddedAssets::lucidaTypeface()->getOutlineForGlyph (glyphs[0], outline));
    // A glyph can exist and still have nothing to draw, as a space does, so the outline itself is
    // checked too.
    EXPECT_FALSE (outline.isEmpty());
}

// The default look is state shared by the whole process, so the fixture installs it before each
// test and takes it away afterwards.
class EditorLookAndFeelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        // Clearing comes after the switch: a name such as "Arial" that was resolved under the
        // previous look would otherwise be answered from the cache.
        juce::Typeface::clearTypefaceCache();
    }

    void TearDown() override
    {
        // The default is reset here because look is a member and is destroyed after TearDown. The
        // cache is emptied as well, so that later tests do not meet the embedded faces under
        // system font names.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    EditorLookAndFeel look;
};

TEST_F (EditorLookAndFeelTest, FontNamesResolveToTheEmbeddedFaces)
{
    struct Case
    {
        const char* what;
        juce::Font font;
        juce::Typeface::Ptr expected;
    };

    // The table is built inside the test, when SetUp has already installed the look. The row made
    // bold starts from the regular Calibri face and has to arrive at the separate bold face, not
    // at a thickened regular one.
    const Case cases[] = {
        { "Arial 14", juce::Font ("Arial", 14.0f, juce::Font::plain), EmbeddedAssets::arialTypeface() },
        { "Arial 15 bold", juce::Font ("Arial", 15.0f, juce::Font::bold), EmbeddedAssets::arialBoldTypeface() },
        { "default sans", juce::Font (20.0f), EmbeddedAssets::arialTypeface() },
        { "default font", juce::Font(), EmbeddedAssets::arialTypeface() },
        { "Calibri", juce::Font ("Calibri", 25.0f, juce::Font::plain), EmbeddedAssets::calibriTypeface() },
        { "calibriFont made bold",
          juce::Font (EmbeddedAssets::calibriTypeface()).withHeight (19.0f).boldened(),
          EmbeddedAssets::calibriBoldTypeface() },
        { "Lucida Sans Unicode",
          juce::Font ("Lucida Sans Unicode", 23.0f, juce::Font::plain),
          EmbeddedAssets::lucidaTypeface() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Pointers are compared, so a different typeface object with the same name would not pass.
        EXPECT_EQ (c.font.getTypefacePtr().get(), c.expected.get());
    }

    // Names it does not cover are left to the framework.
    const juce::Font serif (juce::Font::getDefaultSerifFontName(), 14.0f, juce::Font::plain);
    // The null answer is what hands the name on: the next line shows that the font still gets a
    // typeface from the framework.
    EXPECT_EQ (EditorLookAndFeel::embeddedTypefaceFor (serif.getTypefaceName(), false), nullptr);
    EXPECT_NE (serif.getTypefacePtr(), nullptr);
}

TEST_F (EditorLookAndFeelTest, ArialTextDrawsExactlyAsTheEmbeddedFaceDoes)
{
    const auto byName = renderText (juce::Font ("Arial", 14.0f, juce::Font::plain), "Firmware 1.04");
    const auto byFace = renderText (juce::Font (EmbeddedAssets::arialTypeface()).withHeight (14.0f), "Firmware 1.04");

    // Two empty images would be equal as well, so ink is required before the comparison means
    // anything.
    EXPECT_GT (countInkedPixels (byName), 50);
    EXPECT_EQ (pixelBytes (byName), pixelBytes (byFace));

    // A look that ignored the style and returned the regular face for bold text would pass the
    // checks above, but not this one.
    const auto bold = renderText (juce::Font ("Arial", 14.0f, juce::Font::bold), "Firmware 1.04");
    EXPECT_NE (pixelBytes (bold), pixelBytes (byName));
}
