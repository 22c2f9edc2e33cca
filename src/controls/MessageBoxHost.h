#pragma once

#include "controls/CustomAlertWindow.h"

#include <functional>

/** Holds the one message box on screen and is the one way to show a message or ask a question.

    A synchronous box runs its modal loop inside showMessageBox; timers and posted messages keep
    being dispatched meanwhile, so another box may replace it (the waiting call then returns 0).
    An asynchronous box returns at once; the framework calls the callback and then deletes the box.
    Message thread only. */
class MessageBoxHost
{
public:
    /** Receives the result of an asynchronous box and the host that showed it, or nullptr when
        that host has been destroyed meanwhile. */
    using Callback = void (*) (int result, MessageBoxHost* owner);

    MessageBoxHost();
    ~MessageBoxHost();

    /** Dismisses any box on screen with result 0, then shows a new one. Empty button texts add no
        button. Without a callback, returns the result of the pressed button (0 when a later box or
        closeMessageBox dismissed it); with a callback, returns 0 at once.

        The first button has the keyboard focus, marked: Return presses the focused button and
        Tab moves the focus. Escape presses the button whose result is escapeResult, and does
        nothing when none has it (0: the instrument's own boxes ignore Escape). */
    int showMessageBox (const juce::String& title,
                        const juce::String& message,
                        const juce::String& button1Text,
                        int button1Result,
                        const juce::String& button2Text = {},
                        int button2Result = 0,
                        const juce::String& button3Text = {},
                        int button3Result = 0,
                        Callback callback = nullptr,
                        int escapeResult = 0);

    /** Replaces the message of the box on screen, if any. */
    void setMessageBoxText (const juce::String& text);

    /** Dismisses the box on screen, if any, with result 0. */
    void closeMessageBox();

    /** The callback of the device-search box: logs the result, and a result of 2 while the owner
        still has a box on screen calls onSearchCancelled. */
    static void messageBoxCallback (int result, MessageBoxHost* owner);

    /** Called by messageBoxCallback when the user cancels the device search. */
    std::function<void()> onSearchCancelled;

    /** The box on screen; nullptr once it has gone, whoever deleted it. */
    CustomAlertWindow* getCurrentMessageBox() const noexcept { return currentMessageBox.getComponent(); }

private:
    juce::Component::SafePointer<CustomAlertWindow> currentMessageBox;
    bool currentIsAsync = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MessageBoxHost)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MessageBoxHost)
};
