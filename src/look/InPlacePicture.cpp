/*
 * Turns stored pixel data into a picture without decoding it, and writes that data. fromPixels
 * checks the header and the exact size, then hands the rows to an InPlacePixelData, which serves
 * reads straight from them. The first write or graphics context makes that object build one memory
 * copy, and from then on its reads and writes both go there. A once-flag builds the copy and an
 * atomic flag announces it, so threads may share the picture while this happens.
 */
#include "look/InPlacePicture.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace
{
const char magic[4] = { 'E', 'P', 'I', 'X' };

// Put together byte by byte, so neither the alignment of the data nor the machine's byte order
// matters: 10 01 00 00 in hex gives 0x110, which is 272.
uint32_t readU32 (const juce::uint8* bytes)
{
    return (uint32_t) bytes[0] | ((uint32_t) bytes[1] << 8) | ((uint32_t) bytes[2] << 16) | ((uint32_t) bytes[3] << 24);
}

void writeU32 (juce::MemoryOutputStream& out, uint32_t value)
{
    // Low byte first, the order readU32 expects.
    for (int shift = 0; shift < 32; shift += 8)
        out.writeByte ((char) ((value >> shift) & 0xff));
}

/** Serves reads from the constant rows; a write, a graphics context or a clone gets a copy, which
    from then on serves every read too, so a reader never sees pixels older than a write. */
class InPlacePixelData : public juce::ImagePixelData
{
public:
    // Keeps only the pointer, so the rows must outlive this object. Rows have no padding: 100 RGB
    // pixels make a line stride of 300.
    InPlacePixelData (const juce::uint8* r, juce::Image::PixelFormat format, int width, int height)
        : ImagePixelData (format, width, height)
        , rows (r)
        , pixelStride (format == juce::Image::ARGB ? 4 : 3)
        , lineStride (pixelStride * width)
    {
        userData.set ("originalImageHadAlpha", format == juce::Image::ARGB);
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        // Listeners are told up front, because nothing here sees when the context is drawn into.
        sendDataChangeMessage();
        return ownCopy().createLowLevelContext();
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap,
                               int x,
                               int y,
                               juce::Image::BitmapData::ReadWriteMode mode) override
    {
        if (mode == juce::Image::BitmapData::readOnly && ! copied.load (std::memory_order_acquire))
        {
            // At 100 ARGB pixels per row, x = 5 and y = 2 give 2 * 400 + 5 * 4 = 820.
            const auto offset = (size_t) (y * lineStride + x * pixelStride);
            bitmap.pixelFormat = pixelFormat;
            bitmap.pixelStride = pixelStride;
            bitmap.lineStride = lineStride;
            // Read-only access never writes through this pointer.
            bitmap.data = const_cast<juce::uint8*> (rows) + offset;
            // What is left from the first pixel asked for to the end of the rows, not the size of
            // the requested area.
            bitmap.size = (size_t) (lineStride * height) - offset;
            return;
        }

        // The copy fills in its own strides, which can differ from the ones here.
        ownCopy().initialiseBitmapData (bitmap, x, y, mode);

        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

    // Cloning before any write leaves this picture reading in place; afterwards the copy is
    // cloned, so that the writes are carried over.
    Ptr clone() override { return copied.load (std::memory_order_acquire) ? copy->clone() : copyOfRows(); }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

    Ptr copyOfRows() const
    {
        // Not cleared, since the loop below overwrites every row.
        juce::Image image (pixelFormat, width, height, false, juce::SoftwareImageType());
        const juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);

        // Row by row, because a software image may pad its rows: 5 RGB pixels are 15 bytes here
        // but may take 16 there.
        for (int y = 0; y < height; ++y)
            std::memcpy (out.getLinePointer (y), rows + (size_t) (y * lineStride), (size_t) lineStride);

        return image.getPixelData();
    }

private:
    // Threads that arrive together wait for the one making the copy, and all get the same one. The
    // flag is stored after the pointer, so whoever reads it as true can use the copy.
    ImagePixelData& ownCopy()
    {
        std::call_once (copyOnce,
                        [this]
                        {
                            copy = copyOfRows();
                            copied.store (true, std::memory_order_release);
                        });

        return *copy;
    }

    const juce::uint8* const rows;
    const int pixelStride, lineStride;
    std::once_flag copyOnce;
    std::atomic<bool> copied { false };
    Ptr copy;
};
} // namespace

namespace InPlacePicture
{
juce::MemoryBlock encode (const juce::Image& image)
{
    const auto format = image.getFormat();
    if (format != juce::Image::RGB && format != juce::Image::ARGB)
        return {};

    const auto pixelStride = format == juce::Image::ARGB ? 4 : 3;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    juce::MemoryOutputStream out;

    out.write (magic, sizeof (magic));
    writeU32 (out, (uint32_t) image.getWidth());
    writeU32 (out, (uint32_t) image.getHeight());
    writeU32 (out, (uint32_t) pixelStride);

    // Writes only the pixels of each row and leaves out any padding, which fromPixels would reject
    // as a wrong size.
    for (int y = 0; y < image.getHeight(); ++y)
        out.write (pixels.getLinePointer (y), (size_t) (image.getWidth() * pixelStride));

    return out.getMemoryBlock();
}

juce::Image fromPixels (const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);

    // The order matters: the size is known to cover the header before any byte is read.
    if (bytes == nullptr || size < headerSize || std::memcmp (bytes, magic, sizeof (magic)) != 0)
        return {};

    const auto width = readU32 (bytes + 4), height = readU32 (bytes + 8), pixelStride = readU32 (bytes + 12);

    // The limits are tested before the product is formed: 16384 * 16384 * 4 is 2^30, which fits
    // the int arithmetic used for offsets. The size must match exactly, so cut-off data and
    // trailing bytes are both refused; a 2 by 2 RGB picture is 16 + 12 = 28 bytes.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || (pixelStride != 3 && pixelStride != 4)
        || size != headerSize + (size_t) width * height * pixelStride)
        return {};

    const auto* rows = bytes + headerSize;
    // Held by a counted pointer at once, so the object is also freed when the copy is returned
    // instead.
    juce::ReferenceCountedObjectPtr<InPlacePixelData> pixels (
        new InPlacePixelData (rows,
                              pixelStride == 4 ? juce::Image::ARGB : juce::Image::RGB,
                              (int) width,
                              (int) height));

    // ARGB pixels are read as 32-bit words: rows that are not aligned for them are copied.
    if (pixelStride == 4 && reinterpret_cast<uintptr_t> (rows) % alignof (juce::PixelARGB) != 0)
        return juce::Image (pixels->copyOfRows());

    return juce::Image (pixels.get());
}
} // namespace InPlacePicture
