#pragma once

// Where the link shows itself in the editor's frame: the connect button, the connection lamp and
// the instrument's model and firmware labels. The frame's header implements it, so that the link
// and what builds on it (reconnecting) need nothing of the frame. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class LinkDisplay
{
public:
    virtual ~LinkDisplay() = default;

    /** Whether the connect button is down: the player asked for the link. */
    virtual bool isConnectButtonDown() const = 0;

    /** Puts the connect button down without telling its listener. */
    virtual void showConnectButtonDown() = 0;

    /** Lets the connect button up without telling its listener, and shows it at rest. */
    virtual void releaseConnectButton() = 0;

    virtual void showLamp (bool lit) = 0;

    /** The text of the instrument's model label: its model, or what the link is doing. */
    virtual void showModelText (const juce::String& text) = 0;

    virtual void showFirmwareText (const juce::String& text) = 0;

    /** The component the link's own controls are put on (reconnecting's Cancel). */
    virtual juce::Component& linkControlsParent() = 0;
};
