// Each page drawn at 200 % is the page at 100 % at twice the size: the 200 % picture, halved by
// averaging each 2 by 2 block, matches the 100 % picture but for anti-aliasing at edges.

#include "look/EmbeddedAssets.h"
#include "support/EditorFixture.h"

namespace
{
// Each pixel of the result is the mean of a 2 by 2 block. An odd last row or column is dropped by
// the integer division of the size.
juce::Image halved (const juce::Image& large)
{
    // Left uncleared, since the loops below write every pixel.
    juce::Image small (juce::Image::RGB, large.getWidth() / 2, large.getHeight() / 2, false);
    const juce::Image::BitmapData from (large, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (small, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < small.getHeight(); ++y)
        for (int x = 0; x < small.getWidth(); ++x)
        {
            int sum[3] {};

            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                {
                    const auto c = from.getPixelColour (2 * x + dx, 2 * y + dy);
                    sum[0] += c.getRed();
                    sum[1] += c.getGreen();
                    sum[2] += c.getBlue();
                }

            // The division cuts off the fraction: a block of 255, 255, 255 and 0 sums to 765 and
            // gives 191, not 191.25.
            to.setPixelColour (
                x,
                y,
                juce::Colour ((juce::uint8) (sum[0] / 4), (juce::uint8) (sum[1] / 4), (juce::uint8) (sum[2] / 4)));
        }

    return small;
}

struct Difference
{
    double meanPerChannel = 0.0; // 0 to 255
    double shareFarOff = 0.0;    // pixels off by more than a quarter of the range in some channel
};

// Walks the size of a and reads b at the same coordinates, so b must be at least as large and a
// must not be empty. For two pixels off by {30, 0, 0} and {90, 60, 0}, the total of 180 over 6
// channel values gives a mean of 30, and one far pixel of two gives a share of 0.5.
Difference differenceOf (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    double total = 0.0;
    int farOff = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = pa.getPixelColour (x, y), cb = pb.getPixelColour (x, y);
            const int d[3] { std::abs (ca.getRed() - cb.getRed()),
                             std::abs (ca.getGreen() - cb.getGreen()),
                             std::abs (ca.getBlue() - cb.getBlue()) };
            total += d[0] + d[1] + d[2];
            // A pixel counts once, by its worst channel: a difference of 64 does not count, 65
            // does.
            farOff += std::max ({ d[0], d[1], d[2] }) > 64 ? 1 : 0;
        }

    const auto pixels = (double) a.getWidth() * a.getHeight();
    return { total / (pixels * 3.0), farOff / pixels };
}
} // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ZoomSnapshotTest : public test::EditorFixture
{
};

TEST_F (ZoomSnapshotTest, EveryPageAt200PercentIsThePageAtTwiceTheSize)
{
    ASSERT_TRUE (connect());

    for (int page = 0; page < MainComponent::numPages; ++page)
    {
        // Sent synchronously, so the button's listeners have run before the pump starts.
        editor->getHeader().pageButtons[(size_t) page].setToggleState (true, juce::sendNotificationSync);
        test::pump (50);

        const auto normal =
            editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f).convertedToFormat (juce::Image::RGB);
        // Needs no conversion to RGB: halved reads it through getPixelColour and makes an RGB
        // image itself.
        const auto zoomed = editor->createComponentSnapshot (editor->getLocalBounds(), true, 2.0f);
        // Asserted before the comparison, because differenceOf does not check that its two images
        // have the same size.
        ASSERT_EQ (zoomed.getWidth(), 2 * MainComponent::width);
        ASSERT_EQ (zoomed.getHeight(), 2 * MainComponent::height);

        const auto difference = differenceOf (halved (zoomed), normal);
        std::cout << "page " << page << ": mean " << difference.meanPerChannel << ", far off " << difference.shareFarOff
                  << "\n";
        // The two limits catch different faults: the mean catches a slight shift over the whole
        // page, the share a small area that is plainly wrong and would vanish in the mean.
        EXPECT_LT (difference.meanPerChannel, 3.0) << "page " << page;
        EXPECT_LT (difference.shareFarOff, 0.01) << "page " << page;
    }
}

TEST_F (ZoomSnapshotTest, At200PercentThePicturesAreTheirDoubleSizeVersionsPixelForPixel)
{
    // The header's own picture where nothing lies on it, and the six page buttons over it, at
    // 100 % from the pictures and at 200 % from their double-size versions, none resampled.
    editor->getHeader().pageButtons[modelSettingsPage].setToggleState (true, juce::sendNotificationSync);
    test::pump (50);

    for (const auto scale : { 1, 2 })
    {
        SCOPED_TRACE (scale);
        const auto sharpest = [scale] (const juce::Image& picture)
        { return EmbeddedAssets::sharpestFor (picture, (float) scale); };

        // The expected picture is built in physical pixels, with each position multiplied by the
        // scale and no transform on the Graphics, so drawing resamples nothing. The header bar is
        // 1024 wide and is cut off at 778, where the last button ends: 202 + 6 * 96.
        juce::Image expected (juce::Image::ARGB, 778 * scale, 78 * scale, true);
        {
            // The inner scope ends the drawing before the pixels are read.
            juce::Graphics g (expected);
            g.drawImageAt (sharpest (EmbeddedAssets::headerBar()), 0, 0);

            for (int page = 0; page < MainComponent::numPages; ++page)
                g.drawImageAt (sharpest (EmbeddedAssets::pageButton (
                                   page,
                                   page == modelSettingsPage ? ButtonImageState::down : ButtonImageState::normal)),
                               (202 + 96 * page) * scale,
                               0);
        }

        // Makes sure that the double-size picture was really found: at scale 2 it must be 2048
        // wide.
        ASSERT_EQ (sharpest (EmbeddedAssets::headerBar()).getWidth(), 1024 * scale);
        // Converted to the format of the expected image, so that the ARGB values can be compared
        // directly.
        const auto shot = editor->createComponentSnapshot ({ 0, 0, 778, 78 }, true, (float) scale)
                              .convertedToFormat (juce::Image::ARGB);
        ASSERT_EQ (shot.getWidth(), expected.getWidth());

        int differing = 0;
        // The first area is bare header, the second the strip of buttons. At scale 2 the strip
        // covers columns 404 to 1555 and rows 0 to 155; what lies outside both areas is not
        // compared.
        for (const auto& area : { juce::Rectangle<int> (0, 0, 200, 40), juce::Rectangle<int> (202, 0, 576, 78) })
            for (int y = area.getY() * scale; y < area.getBottom() * scale; ++y)
                for (int x = area.getX() * scale; x < area.getRight() * scale; ++x)
                    differing += shot.getPixelAt (x, y).getARGB() != expected.getPixelAt (x, y).getARGB() ? 1 : 0;

        EXPECT_EQ (differing, 0);
    }
}
