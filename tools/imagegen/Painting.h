// Shared colours, typefaces and drawing helpers of the picture generator.

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ImageGen
{
// The editor's dark theme. The text, heading, slider and selector colours are the ones the
// controls use, so that the pictures sit well beside them.
namespace Colours
{
    const juce::Colour text { 0xFFF0F0F0 };
    const juce::Colour textDim { 0xFFA0A0A0 };
    const juce::Colour heading { 0xFFD2232C };
    const juce::Colour sliderFill { 0xFF2C62B1 };
    const juce::Colour selector { 0x8000A0FF };
    const juce::Colour highlight { 0xFF388AF9 };
    const juce::Colour ground { 0xFF15171A };
    const juce::Colour groundLight { 0xFF1E2126 };
    const juce::Colour panel { 0xFF2A2E35 };
    const juce::Colour panelLight { 0xFF3B414A };
    const juce::Colour edge { 0xFF0A0B0D };
    const juce::Colour outline { 0xFF8B8B8B };
} // namespace Colours

// Typefaces created from the embedded font data; the generator never asks the system.
enum class Face
{
    sans,
    sansBold,
    calibri,
    calibriBold
};

juce::Font font (Face face, float height);

/** The generator's run: the framework set up as a program with a GUI sets it up, around all the
    drawing. One lives in main. On leaving, the typefaces that font() made are let go first and
    then the framework's caches and singletons (the typeface and glyph caches, the FreeType
    library), so that nothing is left for the leak detectors at exit. */
class Session
{
public:
    Session() = default;
    ~Session();

private:
    juce::ScopedJuceInitialiser_GUI framework;

    JUCE_DECLARE_NON_COPYABLE (Session)
};

// A button face: raised when up, sunk and lit when pressed.
enum class ButtonLook
{
    normal,
    over,
    down
};

void drawButtonBody (juce::Graphics& g, juce::Rectangle<float> area, ButtonLook look, float cornerSize);

// Text centred in the area, moved one pixel down and right when the button is pressed.
void drawButtonText (
    juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& font, ButtonLook look);

// The usual action-button picture: a body with a centred label.
juce::Image labelledButton (int width, int height, const juce::String& text, ButtonLook look, float textHeight);

// A round lamp-like dot with a soft glow, used by the lamps and toggles.
void drawLed (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, bool lit);

/** The pictures are drawn for the editor at 100 % (scale 1) and, with twice the pixels each way,
    for its zoomed steps (scale 2). Set once, before any drawing. */
void setDrawingScale (int scale);
int getDrawingScale();

/** A clear picture of the layout's width x height, with the drawing scale's pixels. */
juce::Image newImage (int width, int height);

/** Makes the context draw on a picture from newImage in the layout's pixels. */
void inLayoutPixels (juce::Graphics& g);

/** A picture's area in the layout's pixels. */
juce::Rectangle<float> layoutBounds (const juce::Image& image);
} // namespace ImageGen
