// ember_imagegen <output folder> <picture name>...
// ember_imagegen --double <output folder> <picture name>...
// ember_imagegen --icon <output folder> <size>...
//
// Draws the editor's pictures into PNG files named after them, and each one also into
// "<name>.pixels": the pixels the editor reads in place (look/InPlacePicture.h), exactly those its
// PNG decodes to. The build names every picture it embeds; a name the generator does not know, or
// a picture the build does not ask for, is an error, so the two lists stay the same. With --double
// it draws them with twice the pixels each way, for the editor's zoomed steps, into
// "<name>_2x.png" only. With --icon it draws the application icon instead, once for each size,
// into "<size>.png".

#include "Pictures.h"

#include "look/InPlacePicture.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace
{
using ImageGen::ButtonLook;

struct Picture
{
    std::string name;
    std::function<juce::Image()> draw;
};

std::vector<Picture> allPictures()
{
    std::vector<Picture> pictures {
        { "headerBar", ImageGen::headerBar },
        { "pageBackground", ImageGen::pageBackground },
        { "connectButtonNormal", [] { return ImageGen::connectButton (ButtonLook::normal); } },
        { "connectButtonDown", [] { return ImageGen::connectButton (ButtonLook::down); } },
        { "lampConnected", [] { return ImageGen::lamp (true); } },
        { "lampDisconnected", [] { return ImageGen::lamp (false); } },
        { "onOffButtonNormal", [] { return ImageGen::onOffButton (false); } },
        { "onOffButtonDown", [] { return ImageGen::onOffButton (true); } },
        { "micPositionButtonNormal", [] { return ImageGen::micPositionButton (ButtonLook::normal); } },
        { "micPositionButtonDown", [] { return ImageGen::micPositionButton (ButtonLook::down); } },
        { "micGrid", ImageGen::micGrid },
        { "cabinet", ImageGen::cabinet },
        { "hornMarkerLeft", [] { return ImageGen::micMarker (0); } },
        { "hornMarkerRight", [] { return ImageGen::micMarker (1); } },
        { "drumMarkerLeft", [] { return ImageGen::micMarker (2); } },
        { "drumMarkerRight", [] { return ImageGen::micMarker (3); } },
        { "contactMapBackground", ImageGen::contactMapBackground },
        { "contactMapStrip", ImageGen::contactMapStrip },
        { "storeDialogPanel", ImageGen::storeDialogPanel },
        { "storeConfirmButtonNormal", [] { return ImageGen::dialogButton ("Store", ButtonLook::normal); } },
        { "storeConfirmButtonDown", [] { return ImageGen::dialogButton ("Store", ButtonLook::down); } },
        { "storeCancelButtonNormal", [] { return ImageGen::dialogButton ("Cancel", ButtonLook::normal); } },
        { "storeCancelButtonDown", [] { return ImageGen::dialogButton ("Cancel", ButtonLook::down); } },
    };

    const char* const lookNames[] = { "Normal", "Over", "Down" };

    for (int page = 0; page < 6; ++page)
        for (int look = 0; look < 3; ++look)
            pictures.push_back ({ "pageButton" + std::to_string (page) + lookNames[look],
                                  [page, look] { return ImageGen::pageButton (page, (ButtonLook) look); } });

    struct Action
    {
        const char* normalName;
        const char* downName;
        const char* label;
    };

    for (const auto& action : { Action { "storeButtonNormal", "storeButtonDown", "Store" },
                                Action { "saveButtonNormal", "saveButtonDown", "Save" },
                                Action { "openButtonNormal", "openButtonDown", "Open" },
                                Action { "resetButtonNormal", "resetButtonDown", "Reset" } })
    {
        const juce::String label (action.label);
        pictures.push_back (
            { action.normalName, [label] { return ImageGen::actionButton (label, ButtonLook::normal); } });
        pictures.push_back ({ action.downName, [label] { return ImageGen::actionButton (label, ButtonLook::down); } });
    }

    return pictures;
}

bool isOpaque (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() != 255)
                return false;

    return true;
}

// A picture without a transparent pixel is written without alpha: the editor then decodes less
// and copies it to the screen instead of blending it.
bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream data;
    const auto written =
        image.hasAlphaChannel() && isOpaque (image) ? image.convertedToFormat (juce::Image::RGB) : image;

    if (! juce::PNGImageFormat().writeImageToStream (written, data))
        return false;

    return file.replaceWithData (data.getData(), data.getDataSize());
}

// The pixels file holds the PNG's decoded pixels rather than the drawing's own, so that a picture
// read in place is the one a PNG gave before, down to the rounding of its alpha.
bool writePixels (const juce::File& png, const juce::File& file)
{
    const auto pixels = InPlacePicture::encode (juce::ImageFileFormat::loadFrom (png));
    return ! pixels.isEmpty() && file.replaceWithData (pixels.getData(), pixels.getSize());
}

int writeIcons (const juce::File& folder, const juce::StringArray& sizes)
{
    for (const auto& text : sizes)
    {
        const auto size = text.getIntValue();
        const auto file = folder.getChildFile (text + ".png");

        if (size < 16 || size > 1024 || ! text.containsOnly ("0123456789"))
        {
            std::cerr << "ember_imagegen: no icon size " << text << "\n";
            return 1;
        }

        if (! writePng (ImageGen::applicationIcon (size), file))
        {
            std::cerr << "ember_imagegen: cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    const ImageGen::Session session;
    const auto icons = argc >= 2 && juce::String (argv[1]) == "--icon";
    const auto doubled = argc >= 2 && juce::String (argv[1]) == "--double";
    const auto first = icons || doubled ? 2 : 1;

    if (argc < first + 1)
    {
        std::cerr << "usage: ember_imagegen <output folder> <picture name>...\n"
                     "       ember_imagegen --double <output folder> <picture name>...\n"
                     "       ember_imagegen --icon <output folder> <size>...\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[first]));

    if (! folder.createDirectory())
    {
        std::cerr << "ember_imagegen: cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    if (icons)
    {
        juce::StringArray sizes;
        for (int i = first + 1; i < argc; ++i)
            sizes.add (argv[i]);
        return writeIcons (folder, sizes);
    }

    if (doubled)
        ImageGen::setDrawingScale (2);

    const auto pictures = allPictures();
    const juce::String suffix (doubled ? "_2x.png" : ".png");
    juce::StringArray requested;

    for (int i = first + 1; i < argc; ++i)
        requested.add (argv[i]);

    auto failed = false;

    for (const auto& name : requested)
        if (std::none_of (pictures.begin(),
                          pictures.end(),
                          [&] (const Picture& p) { return name == juce::String (p.name); }))
        {
            std::cerr << "ember_imagegen: no picture named " << name << "\n";
            failed = true;
        }

    for (const auto& picture : pictures)
    {
        if (! requested.contains (juce::String (picture.name)))
        {
            std::cerr << "ember_imagegen: the build does not embed " << picture.name << "\n";
            failed = true;
            continue;
        }

        const auto file = folder.getChildFile (juce::String (picture.name) + suffix);
        const auto pixelsFile = file.withFileExtension ("pixels");

        if (! writePng (picture.draw(), file))
        {
            std::cerr << "ember_imagegen: cannot write " << file.getFullPathName() << "\n";
            failed = true;
        }
        else if (! doubled && ! writePixels (file, pixelsFile))
        {
            std::cerr << "ember_imagegen: cannot write " << pixelsFile.getFullPathName() << "\n";
            failed = true;
        }
    }

    return failed ? 1 : 0;
}
