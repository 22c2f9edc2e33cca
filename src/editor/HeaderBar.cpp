/*
 * Builds the window's header strip at fixed pixel positions and shows the link's state on it. The
 * constructor creates the whole layout and hands one listener to the page, connect and menu
 * buttons, so clicks are handled outside this class. Later calls only swap the lamp's picture, the
 * label texts and the connect button's state, and they change texts and toggle state without
 * notification, so an update from the link is not taken for a user's click.
 */
#include "editor/HeaderBar.h"

#include "look/EmbeddedAssets.h"
#include "pages/FrameBuilders.h"

namespace
{
// Labels end at x = 1012, 12 pixels short of the bar's right edge. At 15 pixels high, the ones at
// y = 42 and y = 57 stack without a gap.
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

HeaderMenuButton::HeaderMenuButton()
    : juce::Button ("Menu")
{
    setTooltip ("Commands and their keys");
    // A mouse click leaves the focus where it was; KeyboardControl::focus turns this on once Tab
    // reaches the button.
    setWantsKeyboardFocus (false);
    setTriggeredOnMouseDown (true);
}

void HeaderMenuButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto area = getLocalBounds().toFloat().reduced (1.5f);
    // The toggle state counts too, as MainComponent::showCommandMenu holds it on while the menu is
    // open.
    const auto lit = highlighted || down || getToggleState();

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (lit ? 0xFF4A4A4A : 0xFF363636),
                                                       area.getY(),
                                                       juce::Colour (lit ? 0xFF2A2A2A : 0xFF1C1C1C),
                                                       area.getBottom()));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (juce::Colour (0xFF5C5C5C));
    g.drawRoundedRectangle (area, 4.0f, 1.0f);

    // Three bars, centred.
    g.setColour (juce::Colour (lit ? 0xFFF0F0F0 : 0xFFA0A0A0));
    const auto centre = area.getCentre();

    // Offsets of -7, 0 and 7 from the centre: in a 60 by 40 button the bars start at y = 11.5,
    // 18.5 and 25.5.
    for (int bar = -1; bar <= 1; ++bar)
        g.fillRoundedRectangle (centre.x - 11.0f, centre.y + 7.0f * (float) bar - 1.5f, 22.0f, 3.0f, 1.5f);
}

HeaderBar::HeaderBar (juce::Button::Listener& listener)
{
    // Clicks on the bar's bare areas pass to what lies behind; its children still receive theirs.
    setInterceptsMouseClicks (false, true);
    // KeyboardControl takes the bottom edge, 78, as the place where the page's own controls begin.
    setBounds (0, 0, 1024, 78);

    // Added first, so that the controls added after it lie in front.
    addImageComponent (headerImage, 0, 0, EmbeddedAssets::headerBar(), *this);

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
    connectButton.setRadioGroupId (0); // toggles by itself, outside the page buttons' group

    // In the free space between the last page button and the connect panel.
    menuButton.setBounds (790, 20, 60, 40);
    menuButton.addListener (&listener);
    addAndMakeVisible (menuButton);

    addImageComponent (connectionLamp, 975, 14, EmbeddedAssets::lampDisconnected(), *this);

    configureHeaderLabel (headerModelLabel, 42, juce::Colour (0xFFF0F0F0), *this);
    configureHeaderLabel (headerFirmwareLabel, 57, juce::Colour (0xFFA0A0A0), *this);
}

void HeaderBar::releaseConnectButton()
{
    connectButton.setToggleState (false, juce::dontSendNotification);
    // The drawn state is separate from the toggle state, so both are reset.
    connectButton.setState (juce::Button::buttonNormal);
}

void HeaderBar::showModelText (const juce::String& text)
{
    headerModelLabel.setText (text, juce::dontSendNotification);
}

void HeaderBar::showFirmwareText (const juce::String& text)
{
    headerFirmwareLabel.setText (text, juce::dontSendNotification);
}

void HeaderBar::showLamp (bool connected)
{
    connectionLamp.setImage (connected ? EmbeddedAssets::lampConnected() : EmbeddedAssets::lampDisconnected(),
                             juce::RectanglePlacement::doNotResize | juce::RectanglePlacement::yTop);
}
