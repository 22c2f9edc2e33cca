#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "app/FixedSizeHints.h"
#include "app/KeyboardModifiers.h"
#include "editor/KeyboardControl.h"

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
    ~MainWindow() override;
    /** The close button or the window manager's close: unstored changes are asked about
        first, and Cancel keeps the editor open. */
    void closeButtonPressed() override;

    /** Back in front (the monitor closed with Alt+F4, another application left): the modifier
        keys believed held are checked against the keyboard at the next key. */
    void activeWindowStatusChanged() override;

    /** Asks about unstored changes; false when the player chose to stay. */
    bool mayClose();

    /** What an agreed close does: ends the application. */
    std::function<void()> onCloseAgreed = [] { juce::JUCEApplicationBase::quit(); };

    /** Tab, the controls' keys and the focus mark. */
    KeyboardControl& getKeyboard() noexcept { return *keyboard; }

    /** The window's size on the screen, in physical pixels. */
    juce::Rectangle<int> physicalSize() const;

private:
    /** The zoom is the framework's desktop scale: every window of the editor (menus, message
        boxes, dialogs) draws its vector text and shapes at that scale, and mouse positions come
        back in layout coordinates. Its own platform scale (a desktop's integer scale) is part
        of the zoom, not added to it. */
    void setDesktopScale (int percent);

    /** Another step while shown: new size limits first, then the scale and the size. */
    void applyZoom (int percent);

    /** The largest step whose window and frame fit the work area of the window's screen. */
    int largestFittingStep() const;

    /** The work area (the screen less the desktop's panels) and the window manager's frame, in
        physical pixels. */
    juce::Rectangle<int> physicalWorkArea() const;
    juce::BorderSize<int> physicalFrame() const;

    /** The window's top left, in physical pixels, moved as little as it takes for a window of
        that size and its frame to lie inside the work area. */
    juce::Point<int> keptInWorkArea (juce::Point<int> topLeft, int width, int height) const;

    /** The editor's own size, at 100 %. Every step scales this, never the window's size of the
        moment, which a window manager may still be bringing to the last step's size. */
    juce::Rectangle<int> layout;

    /** Made once the native window exists; as a member it goes before the window does. */
    std::unique_ptr<FixedSizeHints> fixedSize;
    std::unique_ptr<KeyboardControl> keyboard;
    StaleModifierKeys staleModifiers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};

/** "Tavelle Ember Editor" + " v" + "1.02", nothing between them. */
juce::String buildWindowTitle (const juce::String& applicationName, const juce::String& version);
