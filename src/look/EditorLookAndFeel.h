// The editor's default look. Its main job is to resolve typeface names to the faces compiled into
// the program, so that text looks the same on every machine whatever fonts it has installed:
// "Arial" and the default sans-serif name become the embedded Liberation Sans, "Calibri" the
// embedded Carlito and "Lucida Sans Unicode" the embedded DejaVu Sans, bold included.
//
// The framework resolves every Font through the default look-and-feel, so the application makes
// an instance of this class the default (LookAndFeel::setDefaultLookAndFeel) before any text is
// drawn and keeps it alive until every component is gone. Resolved typefaces are cached by the
// framework: installing it later needs juce::Typeface::clearTypefaceCache() to take effect.

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EditorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    EditorLookAndFeel() = default;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    /** A one-line text too wide for its label is drawn smaller, never squeezed (FittedLabelText). */
    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    /** The button's picture from its double-size version at a zoomed step (EmbeddedAssets). */
    void drawImageButton (juce::Graphics& g,
                          juce::Image* image,
                          int imageX,
                          int imageY,
                          int imageW,
                          int imageH,
                          const juce::Colour& overlayColour,
                          float imageOpacity,
                          juce::ImageButton& button) override;

    // The embedded face that stands for a typeface name, or nullptr for a name it does not cover.
    static juce::Typeface::Ptr embeddedTypefaceFor (const juce::String& typefaceName, bool bold);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorLookAndFeel)
};
