// ember_gallery [output folder]
//
// Writes every embedded picture, a few views that put them together the way the editor places
// them, a sample of the embedded typefaces and the controls' gallery into the output folder
// (build/gallery by default), for people to look at.

#include "ControlsGallery.h"
#include "look/EditorLookAndFeel.h"
#include "look/EmbeddedAssets.h"

#include <iostream>

namespace
{
// Encodes the picture in memory first and touches the file only if that succeeds, so a failed
// encoding leaves an earlier PNG as it was. Creates the parent folder on the way, which is why
// main can name files in "images" and "composed" without making those folders. The creation result
// isn't looked at here; a folder that can't be made shows up as a failed write and so as false.
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    juce::MemoryOutputStream data;
    return juce::PNGImageFormat().writeImageToStream (image, data)
           && file.replaceWithData (data.getData(), data.getDataSize());
}

// Font and colour stay set on g after the call, so a caller that draws shapes next has to set its
// own colour. The final true ends text too wide for its area with an ellipsis.
void drawText (juce::Graphics& g,
               const juce::String& text,
               const juce::Font& font,
               juce::Colour colour,
               juce::Rectangle<int> area,
               juce::Justification justification)
{
    g.setFont (font);
    g.setColour (colour);
    g.drawText (text, area, justification, true);
}

// The window as the editor lays it out: header, page buttons (page 0 chosen, page 2 under the
// mouse), connect button and lamp, page background with a page's top row.
juce::Image composeWindow (bool connected)
{
    // The height is the 78 pixel header plus the 637 pixel page beneath it.
    juce::Image window (juce::Image::ARGB, 1024, 715, true);
    juce::Graphics g (window);

    g.drawImageAt (EmbeddedAssets::headerBar(), 0, 0);

    for (int k = 0; k < 6; ++k)
    {
        const auto state =
            k == 0 ? ButtonImageState::down : (k == 2 ? ButtonImageState::over : ButtonImageState::normal);
        // A pitch of 96 puts the first button at x 202 and the sixth at 682, so the row ends at
        // 778, left of the connect button at 888.
        g.drawImageAt (EmbeddedAssets::pageButton (k, state), 202 + 96 * k, 0);
    }

    g.drawImageAt (connected ? EmbeddedAssets::connectButtonDown() : EmbeddedAssets::connectButtonNormal(), 888, 9);
    g.drawImageAt (connected ? EmbeddedAssets::lampConnected() : EmbeddedAssets::lampDisconnected(), 975, 14);

    if (connected)
    {
        // Both lines are right-aligned to x 1012 (872 + 140) and stack without a gap: the first
        // covers y 42 to 57, the second 57 to 72.
        const juce::Font label ("Arial", 15.0f, juce::Font::bold);
        drawText (g,
                  "Tavelle Ember 2",
                  label,
                  juce::Colour (0xFFF0F0F0),
                  { 872, 42, 140, 15 },
                  juce::Justification::right);
        drawText (g,
                  "Firmware 1.04",
                  label,
                  juce::Colour (0xFFA0A0A0),
                  { 872, 57, 140, 15 },
                  juce::Justification::right);
    }

    // From here on coordinates count from the page's top left corner, so y 18 lands at 96 in the
    // window. The origin is never moved back, so anything placed in header coordinates has to be
    // drawn above this line.
    g.setOrigin (0, 78);
    g.drawImageAt (EmbeddedAssets::pageBackground(), 0, 0);
    g.drawImageAt (connected ? EmbeddedAssets::onOffButtonDown() : EmbeddedAssets::onOffButtonNormal(), 10, 16);

    const juce::Font caption (EmbeddedAssets::calibriTypeface());
    drawText (g,
              "Effect Category:",
              caption.withHeight (25.0f),
              juce::Colour (0xFFF0F0F0),
              { 20, 24, 200, 25 },
              juce::Justification::right);
    // Alpha 0x80 lets the page background show through the block.
    g.setColour (juce::Colour (0x8000A0FF));
    g.fillRect (237, 18, 180, 38);
    g.drawImageAt (EmbeddedAssets::storeButtonNormal(), 726, 18);
    g.drawImageAt (EmbeddedAssets::saveButtonDown(), 816, 18);
    g.drawImageAt (EmbeddedAssets::openButtonNormal(), 906, 18);

    const auto heading = caption.withHeight (27.0f);
    drawText (g, "Effect Settings", heading, juce::Colour (0xFFD2232C), { 34, 88, 300, 27 }, juce::Justification::left);
    drawText (g, "Mic Settings", heading, juce::Colour (0xFFD2232C), { 524, 88, 300, 27 }, juce::Justification::left);

    for (int row = 0; row < 4; ++row)
    {
        // Rows start at 136, 172, 208 and 244. The bars grow by 50 a row, from 40 to 190, and so
        // stay inside the 242 wide frame, which is drawn after the bar to keep its outline whole.
        const auto y = 136 + 36 * row;
        drawText (g,
                  "Parameter " + juce::String (row + 1),
                  caption.withHeight (25.0f),
                  juce::Colour (0xFFF0F0F0),
                  { 34, y, 190, 25 },
                  juce::Justification::left);
        g.setColour (juce::Colour (0xFF2C62B1));
        g.fillRect (237, y, 40 + 50 * row, 28);
        g.setColour (juce::Colour (0xFF8B8B8B));
        g.drawRect (237, y, 242, 28);
    }

    return window;
}

// The rotary/amp page's microphone corner: grid, cabinet, markers and position button.
juce::Image composeMicGrid (bool shifted)
{
    juce::Image area (juce::Image::ARGB, 307, 307, true);
    juce::Graphics g (area);

    g.drawImageAt (EmbeddedAssets::micGrid(), 0, 0);

    // Each place is a distance from the centre in pixels and an angle in degrees, where 0 points
    // straight down and positive angles turn to the right.
    const float places[4][2] = { { 60.0f, -60.0f }, { 60.0f, 60.0f }, { 90.0f, -150.0f }, { 100.0f, 150.0f } };
    // Half of each marker's size, subtracted below because drawImageAt takes the top left corner
    // rather than the centre.
    const float radii[] = { 10.0f, 10.0f, 7.0f, 7.0f };

    // Counts down so that marker 0 is painted last and lies on top where markers overlap.
    for (int i = 3; i >= 0; --i)
    {
        // For the first place, 60 at -60 degrees, theta is 240 degrees, which gives x 101.5 and y
        // 183.5: left of the centre at 153.5 and below it. With a radius of 10 the picture goes to
        // (91, 173).
        const auto theta = (180.0f - places[i][1]) * juce::MathConstants<float>::pi / 180.0f;
        const auto x = 153.5f + std::sin (theta) * places[i][0];
        const auto y = 153.5f - std::cos (theta) * places[i][0];
        g.drawImageAt (EmbeddedAssets::micMarker (i), (int) (x - radii[i]), (int) (y - radii[i]));
    }

    // Drawn after the markers, so the cabinet covers any part of them it reaches. The shifted
    // state moves it 9 pixels right and 3 down.
    g.drawImageAt (EmbeddedAssets::cabinet(), shifted ? 125 : 116, shifted ? 130 : 127);
    g.drawImageAt (shifted ? EmbeddedAssets::micPositionButtonDown() : EmbeddedAssets::micPositionButtonNormal(),
                   214,
                   12);
    return area;
}

// The contact map page's background and strip, with key columns drawn as the ContactMap does.
juce::Image composeContactMap()
{
    juce::Image area (juce::Image::ARGB, 988, 222, true);
    juce::Graphics g (area);

    g.drawImageAt (EmbeddedAssets::contactMapBackground(), 0, 0);
    g.drawImageAt (EmbeddedAssets::contactMapStrip(), 4, 189);

    // One octave starting at C, indexed by key % 12, so key 0 and every twelfth key after it is a
    // C.
    const bool white[] = { true, false, true, false, true, true, false, true, false, true, false, true };
    // Moves the origin inside the background's border, so it must come after the two pictures
    // above, which are placed in whole-area coordinates. The 180 high field then ends at y 187,
    // just above the strip at 189.
    g.setOrigin (6, 7);
    g.setColour (juce::Colour (0xFF151515));
    g.fillRect (0, 0, 976, 180);
    g.setFont (juce::Font (EmbeddedAssets::calibriTypeface()).withHeight (19.0f).boldened());

    for (int key = 0; key < 61; ++key)
    {
        // Columns are 16 wide, so 61 keys fill the 976 pixels exactly. Painting only 14 of them
        // leaves a dark pixel on either side, which separates neighbours by two.
        const auto b = 16 * key;
        g.setColour (white[key % 12] ? juce::Colour (0xFFD0D0D0) : juce::Colour (0xFF444444));
        g.fillRect (b + 1, 0, 14, 180);

        // One sample highlight across the full 16 pixels. It is translucent and goes on before the
        // digits, so the key's colour shows through and the digits stay readable.
        if (key == 12)
        {
            g.setColour (juce::Colour (0x800070FF));
            g.fillRect (b, 0, 16, 180);
        }

        g.setColour (white[key % 12] ? juce::Colours::black : juce::Colours::white);

        // Counts from 9 at the top down to 1. The last row starts at 157 and ends at 176, inside
        // the 180 high column.
        for (int j = 0; j < 9; ++j)
            g.drawText (juce::String (9 - j), b, 5 + 19 * j, 16, 19, juce::Justification::centred, false);
    }

    return area;
}

// The store dialog with its labels, as the main component shows it.
juce::Image composeStoreDialog()
{
    juce::Image area (juce::Image::ARGB, 480, 320, true);
    juce::Graphics g (area);

    g.drawImageAt (EmbeddedAssets::storeDialogPanel(), 0, 0);
    drawText (g,
              "Store Custom Preset",
              juce::Font ("Arial", 23.0f, juce::Font::plain),
              juce::Colour (0xFFF0F0F0),
              { 6, 5, 470, 34 },
              juce::Justification::centred);
    drawText (g,
              "The custom preset will be stored into the Tavelle Ember",
              juce::Font ("Arial", 20.0f, juce::Font::plain),
              juce::Colour (0xFFF0F0F0),
              { 20, 61, 440, 34 },
              juce::Justification::centredLeft);
    drawText (g,
              "Preset Name:",
              juce::Font ("Arial", 20.0f, juce::Font::plain),
              juce::Colour (0xFFF0F0F0),
              { 20, 130, 190, 25 },
              juce::Justification::right);
    // The light field is painted before its text, which is black for contrast and starts 5 pixels
    // in from the left edge.
    g.setColour (juce::Colour (0xFFDDDDDD));
    g.fillRect (240, 127, 190, 32);
    drawText (g,
              "Custom",
              juce::Font ("Arial", 20.0f, juce::Font::plain),
              juce::Colours::black,
              { 245, 127, 185, 32 },
              juce::Justification::centredLeft);
    // One button is shown normal and the other pressed, so a single picture covers both looks.
    g.drawImageAt (EmbeddedAssets::storeConfirmButtonNormal(), 226, 208);
    g.drawImageAt (EmbeddedAssets::storeCancelButtonDown(), 352, 208);
    return area;
}

// One line per embedded face and per name that the look resolves, so a missing face shows.
juce::Image composeFonts()
{
    juce::Image area (juce::Image::ARGB, 760, 330, true);
    juce::Graphics g (area);
    g.fillAll (juce::Colour (0xFF1D2025));

    struct Sample
    {
        juce::String title;
        juce::Font font;
    };

    // The first three fonts take their typeface directly. The last three go by name or by default
    // and are resolved through the default look, so this must run while main has the editor's look
    // installed.
    const Sample samples[] = {
        { "calibriTypeface 25", juce::Font (EmbeddedAssets::calibriTypeface()).withHeight (25.0f) },
        { "calibri 19 bold", juce::Font (EmbeddedAssets::calibriTypeface()).withHeight (19.0f).boldened() },
        { "lucidaTypeface 30", juce::Font (EmbeddedAssets::lucidaTypeface()).withHeight (30.0f) },
        { "Font (\"Arial\", 20)", juce::Font ("Arial", 20.0f, juce::Font::plain) },
        { "Font (\"Arial\", 15, bold)", juce::Font ("Arial", 15.0f, juce::Font::bold) },
        { "default Font (22)", juce::Font (22.0f) },
    };

    auto y = 10;

    for (const auto& sample : samples)
    {
        drawText (g,
                  sample.title,
                  juce::Font ("Arial", 14.0f, juce::Font::plain),
                  juce::Colour (0xFFA0A0A0),
                  { 10, y, 200, 30 },
                  juce::Justification::centredLeft);
        // The text has non-ASCII characters written as UTF-8 bytes, which need CharPointer_UTF8 to
        // be read correctly. Keep the spaces after the escapes: without them the following "120"
        // or "d" would be taken as more hex digits.
        drawText (g,
                  juce::CharPointer_UTF8 ("Drawbar 5 1/3' \xe2\x88\xa0 120\xc2\xb0 d Tavelle Ember"),
                  sample.font,
                  juce::Colour (0xFFF0F0F0),
                  { 210, y, 540, 40 },
                  juce::Justification::centredLeft);
        // Six rows at this step start at 10 to 270, so the last 40 high sample ends at 310, inside
        // the 330 high picture.
        y += 52;
    }

    return area;
}
} // namespace

// Returns 1 if any picture written here fails. renderControlGallery returns nothing, so its
// outcome doesn't reach the exit code.
int main (int argc, char** argv)
{
    // Must outlive every JUCE object below; the inner block makes sure the look is destroyed
    // first.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    auto failed = false;

    {
        EditorLookAndFeel look;
        // JUCE keeps only the pointer, so look has to stay alive until the default is reset below.
        // Clearing the cache afterwards makes fonts resolve again through the new look.
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();

        // A relative argument is resolved against the working directory, while an absolute path is
        // taken as it stands.
        const auto folder =
            juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "build/gallery");
        folder.createDirectory();

        // The |= runs writePng for every picture even after a failure, so one bad file doesn't
        // keep the rest from being written.
        for (const auto& [name, image] : EmbeddedAssets::allImages())
            failed |= ! writePng (image, folder.getChildFile ("images").getChildFile (name + ".png"));

        const auto composed = folder.getChildFile ("composed");
        failed |= ! writePng (composeWindow (false), composed.getChildFile ("window.png"));
        failed |= ! writePng (composeWindow (true), composed.getChildFile ("windowConnected.png"));
        failed |= ! writePng (composeMicGrid (false), composed.getChildFile ("micGrid.png"));
        failed |= ! writePng (composeMicGrid (true), composed.getChildFile ("micGridShifted.png"));
        failed |= ! writePng (composeContactMap(), composed.getChildFile ("contactMap.png"));
        failed |= ! writePng (composeStoreDialog(), composed.getChildFile ("storeDialog.png"));
        failed |= ! writePng (composeFonts(), composed.getChildFile ("fonts.png"));

        const auto controls = folder.getChildFile ("controls");
        // renderControlGallery expects its folder to exist.
        controls.createDirectory();
        renderControlGallery (controls);

        // Has to happen before look goes out of scope, or JUCE would be left with a dangling
        // default. The cache is emptied as well, to drop the typefaces resolved through look.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();

        std::cout << "Gallery written to " << folder.getFullPathName() << "\n";
    }

    return failed ? 1 : 0;
}
