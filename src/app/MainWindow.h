#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

/** The one window: native title bar, minimise and close only, fixed at the content's size. */
class MainWindow : public juce::DocumentWindow
{
public:
    MainWindow (const juce::String& name, std::unique_ptr<MainComponent> content, const juce::String& version);

    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};

/** "Tavelle Ember Editor" + " v" + "1.02", nothing between them. */
juce::String buildWindowTitle (const juce::String& applicationName, const juce::String& version);
