// A picture read in place is, pixel for pixel, the image its PNG decodes to, and is read from the
// program's data; a write works on a copy of its own; data that is not a whole pixels file gives no picture.

#include "look/InPlacePicture.h"

#include "EmberBinaryData.h"

#include <gtest/gtest.h>

#include "support/SamePixels.h"

namespace
{
/** A small picture drawn by the framework, with or without alpha. */
juce::Image drawing (juce::Image::PixelFormat format)
{
    juce::Image image (format, 7, 5, true);
    juce::Graphics g (image);
    // Half alpha puts partly transparent pixels into the ARGB picture, so a mistake with stored
    // alpha would show. The RGB one is drawn opaque.
    g.setColour (juce::Colours::orange.withAlpha (format == juce::Image::ARGB ? 0.5f : 1.0f));
    g.fillEllipse (0.0f, 0.0f, 6.0f, 4.0f);
    return image;
}
} // namespace

TEST (InPlacePicture, EveryEmbeddedPictureIsThePixelsItsPngDecodesTo)
{
    // Pictures are counted because the loop skips other resources. If the extension changed, it
    // would compare nothing and still pass without the check after it.
    auto checked = 0;

    for (int i = 0; i < EmberBinaryData::namedResourceListSize; ++i)
    {
        const auto* resource = EmberBinaryData::namedResourceList[i];
        const juce::String fileName (EmberBinaryData::getNamedResourceOriginalFilename (resource));

        if (! fileName.endsWith (".pixels"))
            continue;

        SCOPED_TRACE (fileName.toStdString());
        auto size = 0;
        const auto* data = EmberBinaryData::getNamedResource (resource, size);
        const auto picture = InPlacePicture::fromPixels (data, (size_t) size);
        // The reference comes from the image folder, not from the program: headerBar.pixels is
        // compared with headerBar.png there. That folder has to exist where the test runs, and a
        // picture changed in only one of the two places fails.
        const auto png = juce::File (EMBER_IMAGE_DIR).getChildFile (fileName).withFileExtension ("png");
        const auto reference = juce::ImageFileFormat::loadFrom (png);

        ASSERT_TRUE (picture.isValid());
        ASSERT_TRUE (reference.isValid());
        EXPECT_TRUE (test::samePixels (picture, reference));

        // Read where the program holds it, not from a copy.
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        // Equal addresses prove that no copy was made: the first pixel lies directly after the
        // header in the embedded data.
        EXPECT_EQ ((const void*) pixels.data, (const void*) (data + InPlacePicture::headerSize));
        ++checked;
    }

    EXPECT_GT (checked, 40);
}

TEST (InPlacePicture, RoundTripsBothFormatsAndIsDrawnAsTheImageWouldBe)
{
    for (auto format : { juce::Image::ARGB, juce::Image::RGB })
    {
        const auto image = drawing (format);
        const auto data = InPlacePicture::encode (image);
        const auto picture = InPlacePicture::fromPixels (data.getData(), data.getSize());

        // Rows are stored without padding, so 7 x 5 pixels take 140 bytes as ARGB and 105 as RGB.
        // An RGB row is 21 bytes, which would show any rounding up to a multiple of four.
        ASSERT_EQ (data.getSize(), InPlacePicture::headerSize + 7 * 5 * (format == juce::Image::ARGB ? 4u : 3u));
        EXPECT_TRUE (test::samePixels (picture, image));

        juce::Image drawnFromPicture (juce::Image::ARGB, 9, 9, true), drawnFromImage (juce::Image::ARGB, 9, 9, true);
        // Placed at (1, 2), the 7 x 5 picture covers x 1 to 7 and y 2 to 6, so a wrong offset or
        // an overrun would mark the empty border of the 9 x 9 canvas.
        juce::Graphics (drawnFromPicture).drawImageAt (picture, 1, 2);
        juce::Graphics (drawnFromImage).drawImageAt (image, 1, 2);
        EXPECT_TRUE (test::samePixels (drawnFromPicture, drawnFromImage));
    }
}

TEST (InPlacePicture, AWriteWorksOnACopyThatEveryLaterReadSees)
{
    const auto data = InPlacePicture::encode (drawing (juce::Image::ARGB));
    // This is a separate copy of the bytes, against which data is checked after the writes. The
    // picture may read straight from data, so data has to outlive it.
    const juce::MemoryBlock before (data);
    auto picture = InPlacePicture::fromPixels (data.getData(), data.getSize());
    const auto earlierCopy = picture.createCopy();

    // Writing is tried by both routes, through pixel access here and through a Graphics below. The
    // second write must add to the first one's copy, not start again from the original data.
    picture.setPixelAt (0, 0, juce::Colours::blue);
    {
        // The inner scope ends the Graphics before the pixels are read back, so its drawing is
        // complete by then.
        juce::Graphics g (picture);
        g.setColour (juce::Colours::red);
        g.fillRect (6, 4, 1, 1);
    }

    EXPECT_EQ (data, before);
    EXPECT_EQ (picture.getPixelAt (0, 0), juce::Colours::blue);
    EXPECT_EQ (picture.getPixelAt (6, 4), juce::Colours::red);
    // The copy taken before the writes has to keep the old pixels, while one taken now has to show
    // the new ones.
    EXPECT_TRUE (test::samePixels (earlierCopy, drawing (juce::Image::ARGB)));
    EXPECT_TRUE (test::samePixels (picture.createCopy(), picture));
}

TEST (InPlacePicture, PixelsThatAreNotAlignedAreReadThroughACopy)
{
    const auto image = drawing (juce::Image::ARGB);
    const auto data = InPlacePicture::encode (image);
    // The extra byte makes room for starting the file one byte into the block, which moves its
    // pixels off the boundary that a four byte pixel needs.
    juce::HeapBlock<char> shifted (data.getSize() + 1);
    std::memcpy (shifted + 1, data.getData(), data.getSize());

    EXPECT_TRUE (test::samePixels (InPlacePicture::fromPixels (shifted + 1, data.getSize()), image));
}

TEST (InPlacePicture, DataThatIsNotAWholePixelsFileGivesANullImage)
{
    const auto good = InPlacePicture::encode (drawing (juce::Image::RGB));

    // One byte of a valid file is changed in a fresh copy, so a case fails for that byte alone and
    // good stays usable for the next.
    const auto edited = [&good] (size_t offset, char value)
    {
        juce::MemoryBlock copy (good);
        copy[offset] = value;
        return copy;
    };

    // The edited offsets show the header's layout: the mark begins at 0, the width at 4, and bytes
    // per pixel stand at 12. Byte 11 is the highest of the height, so 0x7f there turns 5 into
    // 0x7f000005, about two thousand million rows, which the size check must refuse without
    // overflowing.
    const struct
    {
        const char* what;
        juce::MemoryBlock data;
    } cases[] = {
        { "empty", {} },
        { "header only", juce::MemoryBlock (good.getData(), InPlacePicture::headerSize) },
        { "one byte short", juce::MemoryBlock (good.getData(), good.getSize() - 1) },
        { "wrong mark", edited (0, 'X') },
        { "no width", edited (4, 0) },
        { "two bytes per pixel", edited (12, 2) },
        { "a height beyond any picture", edited (11, 0x7f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_TRUE (InPlacePicture::fromPixels (c.data.getData(), c.data.getSize()).isNull());
    }

    // The length has to match exactly: one byte too many is refused just as one too few is.
    auto longer = good;
    longer.append ("x", 1);
    EXPECT_TRUE (InPlacePicture::fromPixels (longer.getData(), longer.getSize()).isNull());
    EXPECT_TRUE (InPlacePicture::fromPixels (nullptr, 0).isNull());
    // A format other than the two that can be read back encodes to an empty block, which
    // fromPixels in turn answers with a null image.
    EXPECT_TRUE (InPlacePicture::encode (juce::Image (juce::Image::SingleChannel, 2, 2, true)).isEmpty());
}
