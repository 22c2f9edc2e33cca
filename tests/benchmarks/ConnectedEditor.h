#pragma once

// The editor as the benchmarks meet it: in its window, connected to the simulated instrument on
// its own thread through ports that note when each frame is handed to an output.

#include "BenchmarkSupport.h"
#include "app/MainWindow.h"
#include "editor/MainComponent.h"
#include "sim/SimulatedInstrument.h"

namespace bench
{
struct ConnectedEditor
{
    ConnectedEditor()
    {
        auto component = std::make_unique<MainComponent> (stamped);
        editor = component.get();
        window = std::make_unique<MainWindow> ("Tavelle Ember Editor", std::move (component), "1.02");
        runUntil ([this] { return window->isShowing(); });

        editor->getHeader().connectButton.triggerClick();
        connected = runUntil ([this] { return editor->getLinkState().connected; });
    }

    ~ConnectedEditor()
    {
        // The window (and the editor in it) goes before the instrument it talks to.
        window = nullptr;
        instrument = nullptr;
    }

    VirtualMidiPorts ports;
    std::unique_ptr<SimulatedInstrument> instrument = std::make_unique<SimulatedInstrument> (ports);
    StampedPorts stamped { ports };
    MainComponent* editor = nullptr;
    std::unique_ptr<MainWindow> window;
    bool connected = false;
};
} // namespace bench
