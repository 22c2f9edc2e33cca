#pragma once

// Builders for the frame's image components and image buttons: each configures a control that
// already exists as a member and adds it to its parent.

#include <juce_gui_basics/juce_gui_basics.h>

/** An image drawn at its own size, top-aligned; the component has exactly the image's size. */
void addImageComponent (
    juce::ImageComponent& component, int x, int y, const juce::Image& image, juce::Component& parent);

/** A page button: toggles on mouse-down, radio group 1, no keyboard focus. */
void addPageButton (juce::ImageButton& button,
                    int x,
                    int y,
                    const juce::Image& normal,
                    const juce::Image& over,
                    const juce::Image& down,
                    juce::Button::Listener& listener,
                    juce::Component& parent);

/** An action button (store, save, open...): like a page button, but the normal image serves as
    the over image, there is no radio group and the focus setting is left as it is. */
void addActionButton (juce::ImageButton& button,
                      int x,
                      int y,
                      const juce::Image& normal,
                      const juce::Image& down,
                      juce::Button::Listener& listener,
                      juce::Component& parent);

/** A page component: (0, 78, 1024, 637), added but not made visible. */
void addPageContainer (juce::Component& page, juce::Component& parent, int zOrder = -1);
