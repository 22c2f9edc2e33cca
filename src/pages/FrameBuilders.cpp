/*
 * Configures controls that the caller already owns and places them in their parent. The image
 * builders take a control's size from its normal picture, so a new picture changes the layout
 * without a change here. Both button builders share one image helper and differ in grouping and
 * focus. A caller can still adjust a control afterwards, as the header does with its connect
 * button.
 */
#include "pages/FrameBuilders.h"

namespace
{
void setButtonImages (juce::ImageButton& button,
                      const juce::Image& normal,
                      const juce::Image& over,
                      const juce::Image& down)
{
    const auto clear = juce::Colour (0x00000000);
    // The transparent overlays leave the pictures' colours unchanged. The alpha threshold of 0
    // makes clear pixels clickable too, so the whole rectangle reacts.
    button.setImages (true, false, false, normal, 1.0f, clear, over, 1.0f, clear, down, 1.0f, clear, 0.0f);
}
} // namespace

void addImageComponent (
    juce::ImageComponent& component, int x, int y, const juce::Image& image, juce::Component& parent)
{
    component.setImage (image, juce::RectanglePlacement::doNotResize | juce::RectanglePlacement::yTop);
    component.setBounds (x, y, image.getWidth(), image.getHeight());
    // Clicks pass through the picture to what lies behind it.
    component.setInterceptsMouseClicks (false, false);
    parent.addAndMakeVisible (component);
}

void addPageButton (juce::ImageButton& button,
                    int x,
                    int y,
                    const juce::Image& normal,
                    const juce::Image& over,
                    const juce::Image& down,
                    juce::Button::Listener& listener,
                    juce::Component& parent)
{
    setButtonImages (button, normal, over, down);
    button.setBounds (x, y, normal.getWidth(), normal.getHeight());
    button.setClickingTogglesState (true);
    button.setTriggeredOnMouseDown (true);
    // Turning one button on turns the group's others under this parent off; clicking the lit one
    // leaves it on.
    button.setRadioGroupId (1);
    button.addListener (&listener);
    button.setWantsKeyboardFocus (false);
    parent.addAndMakeVisible (button);
}

void addActionButton (juce::ImageButton& button,
                      int x,
                      int y,
                      const juce::Image& normal,
                      const juce::Image& down,
                      juce::Button::Listener& listener,
                      juce::Component& parent)
{
    setButtonImages (button, normal, normal, down);
    button.setBounds (x, y, normal.getWidth(), normal.getHeight());
    // With no group, a click flips the state, so the button stays down until code turns it off.
    button.setClickingTogglesState (true);
    button.setTriggeredOnMouseDown (true);
    button.addListener (&listener);
    parent.addAndMakeVisible (button);
}

void addPageContainer (juce::Component& page, juce::Component& parent, int zOrder)
{
    // The top edge of 78 is the header's height, so the page starts right below it.
    page.setBounds (0, 78, 1024, 637);
    parent.addChildComponent (page, zOrder);
}
