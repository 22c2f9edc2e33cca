#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/FixedSizeHints.h"

class MainComponent;

/** The one window: native title bar, minimise and close only, fixed at the content's size.

    It goes on the desktop only once its content, size and title are in place. On the desktop,
    each change of title-bar kind or resizability makes the framework build a new native window
    and bring it to the front, which shows it at its initial 128 by 128; a window manager could
    then manage it at that size before the real one arrived. */
class MainWindow : public juce::DocumentWindow
{
public:
    MainWindow (const juce::String& name, std::unique_ptr<MainComponent> content, const juce::String& version);
    /** The close button or the window manager's close: unstored changes are asked about
        first, and Cancel keeps the editor open. */
    void closeButtonPressed() override;

    /** Asks about unstored changes; false when the player chose to stay. */
    bool mayClose();

    /** What an agreed close does: ends the application. */
    std::function<void()> onCloseAgreed = [] { juce::JUCEApplicationBase::quit(); };

private:
    /** Made once the native window exists; as a member it goes before the window does. */
    std::unique_ptr<FixedSizeHints> fixedSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};

/** "Tavelle Ember Editor" + " v" + "1.02", nothing between them. */
juce::String buildWindowTitle (const juce::String& applicationName, const juce::String& version);
