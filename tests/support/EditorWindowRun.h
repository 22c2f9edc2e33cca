#pragma once

// The editor in the application's own window, with the simulated instrument on its own thread
// behind the virtual ports; mouse events go in through the window's peer as the windowing
// system delivers them, at the window's zoom.

#include "app/MainWindow.h"
#include "support/EditorFixture.h"
#include "support/PeerMouse.h"

namespace test
{
class EditorWindowRun
{
public:
    EditorWindowRun()
    {
        instrument = std::make_unique<SimulatedInstrument> (ports);
        window = std::make_unique<MainWindow> ("Tavelle Ember Editor", std::make_unique<MainComponent> (ports), "1.02");
        editor = dynamic_cast<MainComponent*> (window->getContentComponent());
    }

    virtual ~EditorWindowRun()
    {
        window = nullptr;
        instrument = nullptr;
        juce::ModifierKeys::currentModifiers = {};
    }

    /** Clicks the connect button and waits for the dump; what was sent so far is forgotten. */
    bool connect()
    {
        editor->getHeader().connectButton.triggerClick();
        const auto connected = runUntil ([this] { return editor->getLinkState().connected; }, 8000);
        instrument->waitUntilIdle();
        pump (50);
        instrument->clearRecording();
        return connected;
    }

    /** One mouse event at a point of the control, in the window peer's own coordinates. */
    void mouse (juce::Component& c, juce::Point<float> local, int buttons)
    {
        clock += buttons != 0 ? 2000 : 30;
        mouseThroughPeer (c, local, juce::ModifierKeys (buttons), clock);
    }

    /** The frames the instrument received since the recording was cleared, keep-alive left out. */
    std::vector<FrameBytes> editsReceived()
    {
        pump (60);
        instrument->waitUntilIdle();
        std::vector<FrameBytes> frames;
        for (const auto& frame : instrument->getRecording())
            if (frame.direction == SimulatedInstrument::Direction::toInstrument
                && frame.bytes != buildVersionRequestFrame())
                frames.push_back (frame.bytes);
        return frames;
    }

    TemporaryHome home;
    VirtualMidiPorts ports;
    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<MainWindow> window;
    MainComponent* editor = nullptr;
    juce::int64 clock = juce::Time::currentTimeMillis();
};
} // namespace test
