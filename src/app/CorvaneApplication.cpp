#include "app/CorvaneApplication.h"

#include "pages/MainComponent.h"

void CorvaneApplication::initialise (const juce::String& commandLine)
{
    mainWindow =
        std::make_unique<MainWindow> (getApplicationName(), createMainComponent (commandLine), getApplicationVersion());
}

void CorvaneApplication::shutdown() { mainWindow = nullptr; }

void CorvaneApplication::systemRequestedQuit()
{
    // Unstored changes are asked about first; Cancel keeps the editor running.
    if (mainWindow != nullptr)
        if (auto* editor = dynamic_cast<MainComponent*> (mainWindow->getContentComponent()))
            if (! editor->askAboutUnstoredChanges())
                return;

    quit();
}

std::unique_ptr<MainComponent> CorvaneApplication::createMainComponent (const juce::String&)
{
    // The editor itself ignores its command line.
    return std::make_unique<MainComponent>();
}
