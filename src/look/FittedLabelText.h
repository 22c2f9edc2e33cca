#pragma once

// Label text that fits its label without being squeezed. The framework draws a text wider than
// its label's text area narrower than its font (down to 70 % of the width), which leaves some
// captions visibly thinner than the rows around them. The editor's looks draw such a one-line
// text in a smaller font of the same shape instead. Message thread only, as all painting.

#include <juce_gui_basics/juce_gui_basics.h>

/** The font at the largest height, up to its own, at which the text is no wider than `width`. */
juce::Font fontFittingWidth (const juce::Font& font, const juce::String& text, float width);

/** Draws a label as the framework's own look does (background, text, outline), except that a
    one-line text wider than the label's text area is drawn in fontFittingWidth's font. */
void drawLabelWithFittedText (juce::Label::LookAndFeelMethods& look, juce::Graphics& g, juce::Label& label);
