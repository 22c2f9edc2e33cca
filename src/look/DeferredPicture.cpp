/*
 * Makes images from PNG data without waiting for the pixels to be decoded. fromPng reads only the
 * size and format from the chunks, wraps them in pixel data that can decode itself, and queues
 * that for a background thread. Whichever comes first, that thread or a caller that needs the
 * pixels, does the decoding, and the others use its result. The PNG bytes are not copied, so they
 * must stay in place until the decoding is done.
 */
#include "look/DeferredPicture.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace
{
class DeferredPixelData : public juce::ImagePixelData
{
public:
    DeferredPixelData (const void* d, size_t s, juce::Image::PixelFormat format, int width, int height)
        : ImagePixelData (format, width, height)
        , data (d)
        , size (s)
    {
        // The framework's PNG reader sets this property on its images, so it is set here for code
        // that asks before the decoding.
        userData.set ("originalImageHadAlpha", format == juce::Image::ARGB);
    }

    /** Decodes now unless some thread has already; concurrent callers wait for the one decoding. */
    ImagePixelData& pixels()
    {
        std::call_once (decodeOnce,
                        [this]
                        {
                            juce::MemoryInputStream stream (data, size, false);
                            // A null image has neither the expected format nor size, so one check
                            // covers both a failed decoding and a result that disagrees with the
                            // header. The size given out earlier therefore always holds.
                            const auto image = juce::PNGImageFormat().decodeImage (stream);

                            // A picture that fails to decode stays blank, as a null image draws nothing.
                            decoded = image.getFormat() == pixelFormat && image.getWidth() == width
                                              && image.getHeight() == height
                                          ? image.getPixelData()
                                          : juce::Image (pixelFormat, width, height, true).getPixelData();
                        });

        // call_once returns only once the decoding is complete, so decoded is set here, and it is
        // not assigned again.
        return *decoded;
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        // A context is for drawing into the image, so listeners holding something made from the
        // old pixels are told.
        sendDataChangeMessage();
        return pixels().createLowLevelContext();
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap,
                               int x,
                               int y,
                               juce::Image::BitmapData::ReadWriteMode mode) override
    {
        pixels().initialiseBitmapData (bitmap, x, y, mode);

        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

    // Forces the decoding; the copy is made from the decoded pixels and does not use the PNG
    // bytes.
    Ptr clone() override { return pixels().clone(); }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

private:
    const void* const data;
    const size_t size;
    std::once_flag decodeOnce;
    Ptr decoded;
};

/** The background thread that decodes the pictures in the order they were asked for. Stops,
    dropping whatever is left, when the framework shuts down. */
class PictureDecoder : private juce::DeletedAtShutdown
{
public:
    PictureDecoder()
        : thread ([this] { run(); })
    {
    }

    ~PictureDecoder() override
    {
        {
            // The flag is set under the lock so that the thread cannot miss it between testing its
            // condition and going to sleep. Pictures dropped from the queue still decode when
            // their pixels are first needed.
            const std::scoped_lock lock (queueLock);
            stopping = true;
            queue.clear();
        }

        wake.notify_one();
        // Waits for a picture being decoded to finish, since the thread uses this object's
        // members.
        thread.join();
        clearSingletonInstance();
    }

    void add (juce::ReferenceCountedObjectPtr<DeferredPixelData> picture)
    {
        {
            const std::scoped_lock lock (queueLock);
            queue.push_back (std::move (picture));
        }

        wake.notify_one();
    }

    JUCE_DECLARE_SINGLETON (PictureDecoder, false)

private:
    void run()
    {
        for (;;)
        {
            // Declared inside the loop, so the reference is let go after each picture and not held
            // while waiting for the next.
            juce::ReferenceCountedObjectPtr<DeferredPixelData> next;

            {
                std::unique_lock lock (queueLock);
                wake.wait (lock, [this] { return stopping || ! queue.empty(); });

                if (stopping)
                    return;

                // Taken out under the lock but decoded after its release, so add never waits for a
                // decoding.
                next = std::move (queue.front());
                queue.pop_front();
            }

            next->pixels();
        }
    }

    std::mutex queueLock;
    std::condition_variable wake;
    std::deque<juce::ReferenceCountedObjectPtr<DeferredPixelData>> queue;
    bool stopping = false;
    // Declared last: the thread starts in the constructor and uses the members above, which must
    // exist by then.
    std::thread thread;
};

JUCE_IMPLEMENT_SINGLETON (PictureDecoder)

uint32_t readU32 (const juce::uint8* bytes)
{
    // PNG numbers have their highest byte first: 00 00 01 00 is 256.
    return ((uint32_t) bytes[0] << 24) | ((uint32_t) bytes[1] << 16) | ((uint32_t) bytes[2] << 8) | bytes[3];
}

struct PngHeader
{
    int width = 0, height = 0;
    bool hasAlpha = false;
};

/** Size and format as the framework's reader gives them: ARGB when the colour type has alpha
    or a transparency chunk comes before the image data, RGB otherwise. */
std::optional<PngHeader> readHeader (const void* data, size_t size)
{
    static const juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
    const auto* bytes = static_cast<const juce::uint8*> (data);

    // 33 bytes hold the signature (8) and the whole IHDR chunk: length and type (8), data (13) and
    // checksum (4). The fixed reads below stay within them.
    if (size < 33 || std::memcmp (bytes, signature, sizeof (signature)) != 0
        || std::memcmp (bytes + 12, "IHDR", 4) != 0)
        return std::nullopt;

    PngHeader header;
    header.width = (int) readU32 (bytes + 16);
    header.height = (int) readU32 (bytes + 20);
    const auto colourType = bytes[25];
    // Bit 4 is set in colour types 4 and 6, the ones with an alpha channel.
    header.hasAlpha = (colourType & 4) != 0;

    // A width or height above the int range turns negative in the cast and is refused here too.
    if (header.width <= 0 || header.height <= 0 || header.width > 16384 || header.height > 16384)
        return std::nullopt;

    for (size_t offset = 8; offset + 8 <= size;)
    {
        const auto length = (size_t) readU32 (bytes + offset);
        const auto* type = bytes + offset + 4;

        if (std::memcmp (type, "tRNS", 4) == 0)
            header.hasAlpha = true;

        if (std::memcmp (type, "IDAT", 4) == 0 || std::memcmp (type, "IEND", 4) == 0)
            return header;

        // Length, type and checksum take 12 bytes besides the data: from 8, an IHDR of 13 leads to
        // 33.
        offset += 12 + length;
    }

    return std::nullopt;
}
} // namespace

juce::Image DeferredPicture::fromPng (const void* data, size_t size)
{
    const auto header = readHeader (data, size);
    if (! header.has_value())
        return {};

    // This reference keeps the picture alive even if the thread finishes and drops its own before
    // the image is made.
    juce::ReferenceCountedObjectPtr<DeferredPixelData> picture (
        new DeferredPixelData (data,
                               size,
                               header->hasAlpha ? juce::Image::ARGB : juce::Image::RGB,
                               header->width,
                               header->height));

    PictureDecoder::getInstance()->add (picture);
    return juce::Image (picture.get());
}
