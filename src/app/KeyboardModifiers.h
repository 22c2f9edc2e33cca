#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The modifier keys (Shift, Ctrl, Alt) held on the keyboard now, as the X server has them, in
    the framework's flags; nothing where there is no X server. Message thread. */
std::optional<int> keyboardModifiersHeld();

/** Puts right the modifier keys that the framework believes held and the keyboard let go of
    while no window of ours had the keyboard.

    The framework follows those keys from the key events its windows receive. The Alt of the
    Alt+F4 that closes the MIDI monitor is let go while the window manager holds the keyboard
    for its own shortcut, so no window of ours hears of it, and the editor's window then took
    Ctrl+M for Ctrl+Alt+M until a click (whose event carries the real state) put it right.

    When the window becomes active, the keys believed held are not trusted; the first key pressed
    in it after that is looked at against the keyboard, and if one of them is no longer held, the
    key is passed on again without it. Keys pressed while the window is active are the
    framework's own, read from their events, and never second-guessed: a quick Ctrl+M may well be
    over on the server when it is handled. */
class StaleModifierKeys : public juce::KeyListener
{
public:
    /** The window became active (or stopped being). */
    void windowActivated (bool active);

    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

private:
    int unconfirmed = 0;
};
