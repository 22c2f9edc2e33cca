#pragma once

// The header across the top of the window: page buttons, the command menu's button, the connect
// button, the connection
// lamp and the instrument's model and firmware labels. MainComponent listens to its buttons;
// the link sets the lamp, the labels and the connect button's state. Message thread only.

#include <array>

#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/PictureComponent.h"
#include "link/LinkDisplay.h"

/** The command menu's button: three bars on the header's dark face, lit while the mouse is over
    it or the menu is open. */
class HeaderMenuButton : public juce::Button
{
public:
    HeaderMenuButton();

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};

class HeaderBar : public juce::Component, public LinkDisplay
{
public:
    static constexpr int numPages = 6;

    explicit HeaderBar (juce::Button::Listener& listener);

    void showLamp (bool connected) override;

    // LinkDisplay
    bool isConnectButtonDown() const override { return connectButton.getToggleState(); }
    void showConnectButtonDown() override { connectButton.setToggleState (true, juce::dontSendNotification); }
    void releaseConnectButton() override;
    void showModelText (const juce::String& text) override;
    void showFirmwareText (const juce::String& text) override;
    juce::Component& linkControlsParent() override { return *this; }

    PictureComponent headerImage;
    std::array<juce::ImageButton, numPages> pageButtons;
    juce::ImageButton connectButton;
    HeaderMenuButton menuButton;
    PictureComponent connectionLamp;
    juce::Label headerModelLabel;
    juce::Label headerFirmwareLabel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderBar)
};
