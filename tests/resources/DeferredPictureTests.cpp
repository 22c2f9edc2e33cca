// A deferred picture is, pixel for pixel, the image the framework's PNG reader makes from the
// same data, whichever thread decodes it and however many ask at once; data that is no PNG gives
// no picture.

#include "look/DeferredPicture.h"

#include "EmberBinaryData.h"

#include <gtest/gtest.h>

#include "support/SamePixels.h"

#include <thread>

namespace
{
// The bytes are not owned: data points into the arrays of EmberBinaryData, so copying a Resource
// copies no picture. The size has to travel with it, because PNG bytes may contain zeros and
// cannot be measured like a string.
struct Resource
{
    juce::String name;
    const char* data;
    int size;
};

/** The embedded PNGs: the double-size pictures (the others are embedded as their pixels). */
std::vector<Resource> embeddedPictures()
{
    std::vector<Resource> pictures;

    for (int i = 0; i < EmberBinaryData::namedResourceListSize; ++i)
    {
        const auto* name = EmberBinaryData::namedResourceList[i];

        // The list holds C++ identifiers such as headerBar_2x_png, which have no dot, so the
        // extension has to be looked up in the original file name.
        if (! juce::String (EmberBinaryData::getNamedResourceOriginalFilename (name)).endsWith (".png"))
            continue;

        int size = 0;
        const auto* data = EmberBinaryData::getNamedResource (name, size);
        pictures.push_back ({ name, data, size });
    }

    return pictures;
}

/** A small PNG written by the framework, with or without alpha. */
juce::MemoryBlock pngOf (juce::Image::PixelFormat format)
{
    juce::Image image (format, 7, 5, true);
    juce::Graphics g (image);
    // Half alpha gives the ARGB picture partly transparent pixels, where rounding of colour
    // against alpha could differ between two decoders. An RGB picture has no alpha to test, so it
    // is drawn opaque.
    g.setColour (juce::Colours::orange.withAlpha (format == juce::Image::ARGB ? 0.5f : 1.0f));
    g.fillEllipse (0.0f, 0.0f, 6.0f, 4.0f);

    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}
} // namespace

TEST (DeferredPicture, EveryEmbeddedPictureHasTheFrameworksSizeFormatAndPixels)
{
    // Without this the loop below would pass on an empty list, having compared nothing.
    ASSERT_FALSE (embeddedPictures().empty());

    for (const auto& picture : embeddedPictures())
    {
        SCOPED_TRACE (picture.name.toStdString());
        const auto deferred = DeferredPicture::fromPng (picture.data, (size_t) picture.size);
        const auto reference = juce::ImageFileFormat::loadFrom (picture.data, (size_t) picture.size);

        ASSERT_TRUE (deferred.isValid());
        EXPECT_EQ (deferred.getFormat(), reference.getFormat());
        EXPECT_EQ (deferred.getBounds(), reference.getBounds());
        EXPECT_TRUE (test::samePixels (deferred, reference));
    }
}

TEST (DeferredPicture, FormatFollowsTheDataWithAndWithoutAlpha)
{
    for (auto format : { juce::Image::ARGB, juce::Image::RGB })
    {
        const auto data = pngOf (format);
        const auto deferred = DeferredPicture::fromPng (data.getData(), data.getSize());
        const auto reference = juce::ImageFileFormat::loadFrom (data.getData(), data.getSize());

        EXPECT_EQ (deferred.getFormat(), reference.getFormat());
        EXPECT_TRUE (test::samePixels (deferred, reference));
    }
}

TEST (DeferredPicture, ManyThreadsDrawingAtOnceSeeTheSamePixels)
{
    const auto pictures = embeddedPictures();
    // The size compared is that of the PNG data, not the pixel area. The reference points into the
    // vector, so pictures has to stay unchanged while big is in use.
    const auto& big = *std::max_element (pictures.begin(),
                                         pictures.end(),
                                         [] (const auto& a, const auto& b) { return a.size < b.size; });
    const auto reference = juce::ImageFileFormat::loadFrom (big.data, (size_t) big.size);

    for (int round = 0; round < 5; ++round)
    {
        // A new picture in each round lets the four threads meet at a first draw five times over,
        // rather than once.
        const auto deferred = DeferredPicture::fromPng (big.data, (size_t) big.size);
        // The vector gets its full length before any thread starts. The threads keep references to
        // its elements, which growing it would leave dangling.
        std::vector<juce::Image> drawn (4);
        std::vector<std::thread> threads;

        for (auto& target : drawn)
            threads.emplace_back (
                [&deferred, &target]
                {
                    // Each thread writes only its own element, so the deferred picture is the one
                    // image they share and no lock is needed here.
                    target = juce::Image (juce::Image::ARGB, deferred.getWidth(), deferred.getHeight(), true);
                    juce::Graphics g (target);
                    g.drawImageAt (deferred, 0, 0);
                });

        // Joining comes before the results are read, and before deferred and drawn, both captured
        // by reference, go out of scope.
        for (auto& thread : threads)
            thread.join();

        for (const auto& image : drawn)
        {
            // The reference is drawn on the same kind of cleared canvas, so both sides have gone
            // through the same blending and differ only if the decoded pixels do.
            juce::Image expected (juce::Image::ARGB, reference.getWidth(), reference.getHeight(), true);
            juce::Graphics (expected).drawImageAt (reference, 0, 0);
            EXPECT_TRUE (test::samePixels (image, expected));
        }
    }
}

TEST (DeferredPicture, DataThatIsNoPngGivesANullImage)
{
    // The text starts like a PNG but breaks off within the eight byte signature. Its sizeof counts
    // the closing zero too.
    const char junk[] = "\x89PNG but nothing after it";
    EXPECT_TRUE (DeferredPicture::fromPng (junk, sizeof (junk)).isNull());
    // Twenty bytes of a real PNG are the signature (8), a chunk length (4), a chunk type (4) and
    // the width (4), so the data ends before the height.
    EXPECT_TRUE (DeferredPicture::fromPng (EmberBinaryData::headerBar_2x_png, 20).isNull());
}
