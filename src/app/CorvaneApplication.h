#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/MainWindow.h"

/** The editor application: one window holding MainComponent. Takes no command line. */
class CorvaneApplication : public juce::JUCEApplication
{
public:
    CorvaneApplication() = default;

    const juce::String getApplicationName() override { return "Tavelle Ember Editor"; }
    const juce::String getApplicationVersion() override { return "1.02"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String&) override {}
    void systemRequestedQuit() override;

protected:
    /** The editor's content; the demo program builds it with its simulated instrument. */
    virtual std::unique_ptr<MainComponent> createMainComponent (const juce::String& commandLine);

private:
    std::unique_ptr<MainWindow> mainWindow;
};
