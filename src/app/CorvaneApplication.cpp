#include "app/CorvaneApplication.h"

#include <iostream>

#include "editor/MainComponent.h"

namespace
{
/** Without a screen there is nowhere to put the window: the framework then finds no display, and
    centring a window on it would crash. */
bool hasDisplay() { return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr; }

juce::String noDisplayText()
{
    const juce::String name (std::getenv ("DISPLAY") != nullptr ? std::getenv ("DISPLAY") : "");

    return "Tavelle Ember Editor: no display could be opened ("
           + (name.isEmpty() ? juce::String ("DISPLAY is not set") : "DISPLAY=" + name + " cannot be reached")
           + ").\n"
             "Start it from a desktop session, over ssh with X forwarding (ssh -X), or on a virtual\n"
             "display: xvfb-run -a COMMAND.\n";
}
} // namespace

void CorvaneApplication::initialise (const juce::String& commandLine)
{
    if (! hasDisplay())
    {
        std::cerr << noDisplayText();
        setApplicationReturnValue (1);
        quit();
        return;
    }

    mainWindow =
        std::make_unique<MainWindow> (getApplicationName(), createMainComponent (commandLine), getApplicationVersion());
}

void CorvaneApplication::shutdown() { mainWindow = nullptr; }

void CorvaneApplication::systemRequestedQuit()
{
    // Unstored changes are asked about first; Cancel keeps the editor running.
    if (mainWindow == nullptr || mainWindow->mayClose())
        quit();
}

std::unique_ptr<MainComponent> CorvaneApplication::createMainComponent (const juce::String&)
{
    // The editor itself ignores its command line.
    return std::make_unique<MainComponent>();
}
