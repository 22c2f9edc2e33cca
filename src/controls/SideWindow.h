#pragma once

// A window of the editor's own beside its main window (the MIDI monitor, the library). It opens
// where the player last put it, else beside the editor where the screen has room, else where it
// covers the least of the editor, and keeps its place in the settings file once it has stayed
// put for a second, and when it closes. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

#include "settings/EditorSettings.h"

/** Where a side window goes when no place is remembered: beside the editor's window (right, left,
    below, above) where the work area has room for it, else where it covers the least of the
    editor. All in the same screen coordinates, frames included. */
juce::Rectangle<int> placeBeside (juce::Rectangle<int> editor, juce::Point<int> size, juce::Rectangle<int> workArea);

class SideWindow : public juce::DocumentWindow
{
public:
    /** place: the setting that keeps the window's place, as its frame's top left and its size. */
    SideWindow (const juce::String& title,
                juce::Colour background,
                EditorSettings& settings,
                juce::String EditorSettings::*place);
    ~SideWindow() override;

    /** Called when the player closes the window; the owner deletes it. */
    std::function<void()> onClose;

    void closeButtonPressed() override;
    void moved() override;
    void resized() override;
    void broughtToFront() override;

protected:
    /** Once the content is set: puts the window where it belongs, at the given size unless the
        player's place says otherwise, and shows it. editorWindow: the editor's window on the
        screen, frame included. */
    void placeAndShow (juce::Point<int> size, juce::Rectangle<int> editorWindow);

    EditorSettings& settings;

private:
    void rememberPlace();
    void holdAskedPlace();
    bool hasFrame() const;

    /** The remembered place goes into the settings file once the window has stayed put. */
    struct SaveLater : juce::Timer
    {
        explicit SaveLater (EditorSettings& s)
            : settings (s)
        {
        }
        void timerCallback() override
        {
            stopTimer();
            settings.saveSettings();
        }
        EditorSettings& settings;
    };

    juce::String EditorSettings::*place;
    juce::Rectangle<int> remembered; // read before the content sizes the window
    bool placed = false;             // the window's place is remembered once it has been put there
    bool closing = false;            // closed by the player: where it goes from now on is not their choice

    // Where the window was put (its frame's top left), held until the window manager has mapped
    // it. The manager reads the place from the size hints, which the framework rewrites without
    // it whenever it learns where the window is; a manager that reads them then puts the window
    // by its own rules (top left, about one start in six under openbox), and each such move is
    // answered with the place asked for.
    std::optional<juce::Point<int>> askedPlace;
    bool placeArmed = false; // the owner's first calls (toFront) are over
    SaveLater saveLater { settings };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SideWindow)
};
