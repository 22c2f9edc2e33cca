/*
 * Builds the strip across the top of the window, with a button per page, a connect toggle, a lamp
 * and two text lines. Clicks go to the listener given to the constructor, which acts on them;
 * showLamp later swaps the lamp's image.
 */
#include "pages/HeaderBar.h"

#include "look/EmbeddedAssets.h"
#include "pages/FrameBuilders.h"

namespace
{
void configureHeaderLabel (juce::Label& label, int y, juce::Colour colour, juce::Component& parent)
{
    label.setFont (juce::Font ("Arial", 15.0f, juce::Font::bold));
    label.setBounds (872, y, 140, 15);
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (juce::Justification::right);
    label.setWantsKeyboardFocus (false);
    parent.addAndMakeVisible (label);
}
} // namespace

HeaderBar::HeaderBar (juce::Button::Listener& listener)
{
    // Clicks on the bar's empty areas pass through it, while its child buttons still get theirs.
    setInterceptsMouseClicks (false, true);
    setBounds (0, 0, 1024, 78);

    addImageComponent (headerImage, 0, 0, EmbeddedAssets::headerBar(), *this);

    // Buttons stand 96 pixels apart: page 2 starts at 202 + 96 * 2 = 394.
    for (int page = 0; page < numPages; ++page)
        addPageButton (pageButtons[(size_t) page],
                       202 + 96 * page,
                       0,
                       EmbeddedAssets::pageButton (page, ButtonImageState::normal),
                       EmbeddedAssets::pageButton (page, ButtonImageState::over),
                       EmbeddedAssets::pageButton (page, ButtonImageState::down),
                       listener,
                       *this);

    addPageButton (connectButton,
                   888,
                   9,
                   EmbeddedAssets::connectButtonNormal(),
                   EmbeddedAssets::connectButtonNormal(),
                   EmbeddedAssets::connectButtonDown(),
                   listener,
                   *this);
    // Must follow addPageButton, which sets group 1: in that group, switching this on would switch
    // off the shown page's button.
    connectButton.setRadioGroupId (0); // toggles by itself, outside the page buttons' group

    addImageComponent (connectionLamp, 975, 14, EmbeddedAssets::lampDisconnected(), *this);

    configureHeaderLabel (headerModelLabel, 42, juce::Colour (0xFFF0F0F0), *this);
    configureHeaderLabel (headerFirmwareLabel, 57, juce::Colour (0xFFA0A0A0), *this);
}

// The component keeps its bounds, so either image is drawn unscaled from the top edge.
void HeaderBar::showLamp (bool connected)
{
    connectionLamp.setImage (connected ? EmbeddedAssets::lampConnected() : EmbeddedAssets::lampDisconnected(),
                             juce::RectanglePlacement::doNotResize | juce::RectanglePlacement::yTop);
}
