#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An image component for the editor's embedded pictures: at a zoomed step it draws the
    picture's double-size version into the place the picture takes, so that it is as sharp as
    at 100 %. The image it holds, its size and its placement stay the picture's own. */
class PictureComponent : public juce::ImageComponent
{
public:
    using juce::ImageComponent::ImageComponent;

    void paint (juce::Graphics& g) override;
};
