/*
 * Turns compiled-in resource bytes into shared images and typefaces. The picture accessors go
 * through fromMemory, which looks in the framework's image cache by data address and, on a miss,
 * builds the image and notes on it where its double-size data lies. sharpestFor later reads that
 * note, so a caller needs only the picture and a scale, and it keeps the double-size pixels on the
 * same picture. The typefaces take a separate path: a singleton builds all five on the first
 * request and holds them until shutdown.
 */
#include "look/EmbeddedAssets.h"

#include "look/DeferredPicture.h"
#include "look/EmbeddedTypeface.h"
#include "look/InPlacePicture.h"

#include "EmberBinaryData.h"
#include "EmberFonts.h"

#include <map>

namespace EmbeddedAssets
{
namespace
{
    // A view of compiled-in bytes; it owns nothing.
    struct ImageData
    {
        const char* data;
        int size;
    };

    // Where a picture keeps the address and size of its double-size version's data.
    const juce::Identifier doubleSizeData { "emberDoubleSizeData" };
    const juce::Identifier doubleSizeBytes { "emberDoubleSizeBytes" };
    // Set by sharpestFor once the double-size version has been asked for, as a counted reference
    // to its pixel data.
    const juce::Identifier doubleSizePixels { "emberDoubleSizePixels" };

    /** The double-size version ("<name>_2x.png") of each picture, by the address of the
        picture's own data ("<name>.pixels"). */
    const std::map<const char*, ImageData>& doubleSizeVersions()
    {
        // Built on the first call by going through the resource list once; later calls reuse the
        // map.
        static const auto versions = []
        {
            std::map<const char*, ImageData> found;

            for (int i = 0; i < EmberBinaryData::namedResourceListSize; ++i)
            {
                const juce::String name (EmberBinaryData::namedResourceList[i]);
                auto size = 0, doubledSize = 0;
                // The part after the last underscore is swapped to find the partner:
                // "headerBar_pixels" leads to "headerBar_2x_png".
                const auto* data = EmberBinaryData::getNamedResource (name.toRawUTF8(), size);
                const auto doubledName = name.upToLastOccurrenceOf ("_", false, false) + "_2x_png";
                const auto* doubled = EmberBinaryData::getNamedResource (doubledName.toRawUTF8(), doubledSize);

                // A resource for which either lookup gives null gets no entry, and sharpestFor
                // then leaves its picture alone.
                if (data != nullptr && doubled != nullptr)
                    found[data] = { doubled, doubledSize };
            }

            return found;
        }();

        return versions;
    }

    // Cached by data address, as the framework's image cache does for pictures in memory. The
    // pictures at their own size are read in place (InPlacePicture); the double-size PNGs are
    // decoded in the background (DeferredPicture), so that neither building the editor nor its
    // first paint waits for a decoder. A picture with a double-size version carries where its
    // data is.
    juce::Image fromMemory (const char* data, int size)
    {
        // The key is the address, not the content. That works because compiled-in data stays in
        // one place for the whole run; data in a reused buffer would bring back the wrong picture.
        const auto hashCode = (juce::int64) (juce::pointer_sized_int) data;
        auto image = juce::ImageCache::getFromHashCode (hashCode);

        if (image.isNull())
        {
            // The readers are tried in order of cost at start-up, each only if the one before gave
            // a null image: pixels in place, then a deferred PNG, then the framework's own reader,
            // which decodes before it returns.
            image = InPlacePicture::fromPixels (data, (size_t) size);

            if (image.isNull())
                image = DeferredPicture::fromPng (data, (size_t) size);

            if (image.isNull())
                image = juce::ImageFileFormat::loadFrom (data, (size_t) size);

            const auto& doubled = doubleSizeVersions();

            // The properties belong to the pixel data, which copies of an Image share, so a
            // caller's copy still leads to the double-size version. A null image has no properties
            // to set, hence the validity test.
            if (const auto found = doubled.find (data); found != doubled.end() && image.isValid())
            {
                // The address travels as a 64-bit integer because a var made from a char pointer
                // would take it for text. sharpestFor undoes these casts in reverse.
                image.getProperties()->set (doubleSizeData, (juce::int64) (juce::pointer_sized_int) found->second.data);
                image.getProperties()->set (doubleSizeBytes, found->second.size);
            }

            // Added under the same key that was looked up above, with the properties already in
            // place for later hits.
            juce::ImageCache::addImageToCache (image, hashCode);
        }

        return image;
    }

    // Read in place by a typeface of our own: the framework's would first open every font
    // installed on the machine and copy the data.
    juce::Typeface::Ptr typefaceFromMemory (const char* data, int size)
    {
        // The result is null when FreeType cannot open the data; the framework's loader then gets
        // the same bytes.
        if (auto face = EmbeddedTypeface::create (data, (size_t) size))
            return face;

        return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }

    // Page buttons by page, then normal, over, down.
    const ImageData pageButtonData[6][3] = {
        { { EmberBinaryData::pageButton0Normal_pixels, EmberBinaryData::pageButton0Normal_pixelsSize },
          { EmberBinaryData::pageButton0Over_pixels, EmberBinaryData::pageButton0Over_pixelsSize },
          { EmberBinaryData::pageButton0Down_pixels, EmberBinaryData::pageButton0Down_pixelsSize } },
        { { EmberBinaryData::pageButton1Normal_pixels, EmberBinaryData::pageButton1Normal_pixelsSize },
          { EmberBinaryData::pageButton1Over_pixels, EmberBinaryData::pageButton1Over_pixelsSize },
          { EmberBinaryData::pageButton1Down_pixels, EmberBinaryData::pageButton1Down_pixelsSize } },
        { { EmberBinaryData::pageButton2Normal_pixels, EmberBinaryData::pageButton2Normal_pixelsSize },
          { EmberBinaryData::pageButton2Over_pixels, EmberBinaryData::pageButton2Over_pixelsSize },
          { EmberBinaryData::pageButton2Down_pixels, EmberBinaryData::pageButton2Down_pixelsSize } },
        { { EmberBinaryData::pageButton3Normal_pixels, EmberBinaryData::pageButton3Normal_pixelsSize },
          { EmberBinaryData::pageButton3Over_pixels, EmberBinaryData::pageButton3Over_pixelsSize },
          { EmberBinaryData::pageButton3Down_pixels, EmberBinaryData::pageButton3Down_pixelsSize } },
        { { EmberBinaryData::pageButton4Normal_pixels, EmberBinaryData::pageButton4Normal_pixelsSize },
          { EmberBinaryData::pageButton4Over_pixels, EmberBinaryData::pageButton4Over_pixelsSize },
          { EmberBinaryData::pageButton4Down_pixels, EmberBinaryData::pageButton4Down_pixelsSize } },
        { { EmberBinaryData::pageButton5Normal_pixels, EmberBinaryData::pageButton5Normal_pixelsSize },
          { EmberBinaryData::pageButton5Over_pixels, EmberBinaryData::pageButton5Over_pixelsSize },
          { EmberBinaryData::pageButton5Down_pixels, EmberBinaryData::pageButton5Down_pixelsSize } },
    };

    const ImageData micMarkerData[4] = {
        { EmberBinaryData::hornMarkerLeft_pixels, EmberBinaryData::hornMarkerLeft_pixelsSize },
        { EmberBinaryData::hornMarkerRight_pixels, EmberBinaryData::hornMarkerRight_pixelsSize },
        { EmberBinaryData::drumMarkerLeft_pixels, EmberBinaryData::drumMarkerLeft_pixelsSize },
        { EmberBinaryData::drumMarkerRight_pixels, EmberBinaryData::drumMarkerRight_pixelsSize },
    };
} // namespace

// Token pasting ties each accessor to its resource: headerBar becomes headerBar() over
// headerBar_pixels and headerBar_pixelsSize. A name with no such resource therefore fails the
// build, not the run.
#define EMBER_IMAGE_ACCESSOR(name)                                                                                     \
    juce::Image name() { return fromMemory (EmberBinaryData::name##_pixels, EmberBinaryData::name##_pixelsSize); }

EMBER_IMAGE_ACCESSOR (headerBar)
EMBER_IMAGE_ACCESSOR (pageBackground)
EMBER_IMAGE_ACCESSOR (connectButtonNormal)
EMBER_IMAGE_ACCESSOR (connectButtonDown)
EMBER_IMAGE_ACCESSOR (lampConnected)
EMBER_IMAGE_ACCESSOR (lampDisconnected)
EMBER_IMAGE_ACCESSOR (storeButtonNormal)
EMBER_IMAGE_ACCESSOR (storeButtonDown)
EMBER_IMAGE_ACCESSOR (saveButtonNormal)
EMBER_IMAGE_ACCESSOR (saveButtonDown)
EMBER_IMAGE_ACCESSOR (openButtonNormal)
EMBER_IMAGE_ACCESSOR (openButtonDown)
EMBER_IMAGE_ACCESSOR (resetButtonNormal)
EMBER_IMAGE_ACCESSOR (resetButtonDown)
EMBER_IMAGE_ACCESSOR (onOffButtonNormal)
EMBER_IMAGE_ACCESSOR (onOffButtonDown)
EMBER_IMAGE_ACCESSOR (micPositionButtonNormal)
EMBER_IMAGE_ACCESSOR (micPositionButtonDown)
EMBER_IMAGE_ACCESSOR (micGrid)
EMBER_IMAGE_ACCESSOR (cabinet)
EMBER_IMAGE_ACCESSOR (contactMapBackground)
EMBER_IMAGE_ACCESSOR (contactMapStrip)
EMBER_IMAGE_ACCESSOR (storeDialogPanel)
EMBER_IMAGE_ACCESSOR (storeConfirmButtonNormal)
EMBER_IMAGE_ACCESSOR (storeConfirmButtonDown)
EMBER_IMAGE_ACCESSOR (storeCancelButtonNormal)
EMBER_IMAGE_ACCESSOR (storeCancelButtonDown)

#undef EMBER_IMAGE_ACCESSOR

juce::Image pageButton (int page, ButtonImageState state)
{
    // The enumerators count from 0 as normal, over, down, which is the column order of
    // pageButtonData. Reordering only one of the two would mix up the button states.
    const auto stateIndex = (int) state;

    // Also catches a state made by casting some other number, which would index outside the table.
    if (page < 0 || page >= 6 || stateIndex < 0 || stateIndex >= 3)
        return {};

    const auto& entry = pageButtonData[page][stateIndex];
    return fromMemory (entry.data, entry.size);
}

juce::Image micMarker (int marker)
{
    if (marker < 0 || marker >= 4)
        return {};

    return fromMemory (micMarkerData[marker].data, micMarkerData[marker].size);
}

juce::Image sharpestFor (const juce::Image& picture, float devicePixelsPerLayoutPixel)
{
    auto* properties = picture.getProperties();

    // Exactly 1 keeps the small picture, while 1.25 already selects the double-size one. The
    // properties are null for a null image, which is returned as it came.
    if (devicePixelsPerLayoutPixel <= 1.0f || properties == nullptr || ! properties->contains (doubleSizeData))
        return picture;

    // Decoded once, then held by the picture itself: the image cache would let it go while unused.
    if (auto* pixels = dynamic_cast<juce::ImagePixelData*> ((*properties)[doubleSizePixels].getObject()))
        return juce::Image (pixels);

    const auto* data = (const char*) (juce::pointer_sized_int) (juce::int64) (*properties)[doubleSizeData];
    const auto doubled = fromMemory (data, (int) (*properties)[doubleSizeBytes]);

    // Nothing is stored on failure, so the next call tries again.
    if (! doubled.isValid())
        return picture;

    // The var takes a counted reference, so the double-size pixels live as long as this picture's
    // own pixel data. The next call wraps them in an Image without going to the cache.
    properties->set (doubleSizePixels, juce::var (doubled.getPixelData()));
    return doubled;
}

void drawPicture (juce::Graphics& g, const juce::Image& picture, juce::Rectangle<float> area)
{
    // Asked for at each draw, so one picture can use its small version at one scale and its
    // double-size version at another.
    const auto sharpest = sharpestFor (picture, g.getInternalContext().getPhysicalPixelScaleFactor());
    // Stretching lets either version fill the same space: 96 x 78 pixels and 192 x 156 pixels both
    // cover a 96 x 78 area. An area of other proportions distorts the picture.
    g.drawImage (sharpest, area, juce::RectanglePlacement::stretchToFit);
}

// Walks the resource list instead of calling the accessors, so a newly embedded picture is
// included with no change here.
std::vector<NamedImage> allImages()
{
    std::vector<NamedImage> images;

    for (int i = 0; i < EmberBinaryData::namedResourceListSize; ++i)
    {
        // The list holds identifiers such as "headerBar_pixels"; the original file name,
        // "headerBar.pixels", still has the dot that the tests below rely on.
        const auto* resource = EmberBinaryData::namedResourceList[i];
        const juce::String fileName (EmberBinaryData::getNamedResourceOriginalFilename (resource));

        // A double-size version is reached through its picture by sharpestFor, so it is not listed
        // in its own right.
        if (fileName.endsWith ("_2x.png"))
            continue;

        auto size = 0;
        const auto* data = EmberBinaryData::getNamedResource (resource, size);
        // "pageButton3Down.pixels" is listed as "pageButton3Down". The image comes through the
        // same cache as the accessors' images.
        images.push_back ({ fileName.upToLastOccurrenceOf (".", false, false), fromMemory (data, size) });
    }

    return images;
}

namespace
{
    // Held until the framework shuts down rather than in function-local statics, so that the
    // faces and their glyphs are gone before the leak detectors look.
    class EmbeddedTypefaces : private juce::DeletedAtShutdown
    {
    public:
        // Leaves the singleton's pointer null rather than aimed at a deleted object.
        ~EmbeddedTypefaces() override { clearSingletonInstance(); }

        // The faces are built together with the object, so the first request for any of them opens
        // them all. They are reference counted, so a copy held elsewhere can outlast this object.
        const juce::Typeface::Ptr calibri =
            typefaceFromMemory (EmberFonts::CarlitoRegular_ttf, EmberFonts::CarlitoRegular_ttfSize);
        const juce::Typeface::Ptr calibriBold =
            typefaceFromMemory (EmberFonts::CarlitoBold_ttf, EmberFonts::CarlitoBold_ttfSize);
        const juce::Typeface::Ptr lucida =
            typefaceFromMemory (EmberFonts::DejaVuSans_ttf, EmberFonts::DejaVuSans_ttfSize);
        const juce::Typeface::Ptr arial =
            typefaceFromMemory (EmberFonts::LiberationSansRegular_ttf, EmberFonts::LiberationSansRegular_ttfSize);
        const juce::Typeface::Ptr arialBold =
            typefaceFromMemory (EmberFonts::LiberationSansBold_ttf, EmberFonts::LiberationSansBold_ttfSize);

        // Created once, on first use, from any thread.
        JUCE_DECLARE_SINGLETON (EmbeddedTypefaces, false)
    };

    JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)
} // namespace

// Each call hands out another reference to the one shared face, creating the singleton if need be.
juce::Typeface::Ptr calibriTypeface() { return EmbeddedTypefaces::getInstance()->calibri; }
juce::Typeface::Ptr calibriBoldTypeface() { return EmbeddedTypefaces::getInstance()->calibriBold; }
juce::Typeface::Ptr lucidaTypeface() { return EmbeddedTypefaces::getInstance()->lucida; }
juce::Typeface::Ptr arialTypeface() { return EmbeddedTypefaces::getInstance()->arial; }
juce::Typeface::Ptr arialBoldTypeface() { return EmbeddedTypefaces::getInstance()->arialBold; }
} // namespace EmbeddedAssets
