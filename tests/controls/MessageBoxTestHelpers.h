#pragma once

// Shared by the message box tests: finding a box's parts, answering it as a user would, and
// letting the message thread run until something has happened.

#include "controls/MessageBoxHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>
#include <functional>
#include <vector>

namespace msgbox_test
{
/** A JUCE standalone application makes X errors non-fatal when it opens the display; the test
        executable is not one, so Xlib's default handler would end the process on the first
        harmless error (a bare Xvfb has no window manager, hence no WM_STATE atom, and the first
        window's minimised-state query fails). Call before any window is created. */
inline void useTheApplicationsXErrorHandling()
{
    static const bool installed = []
    {
        using Handler = int (*) (void*, void*);
        using SetHandler = Handler (*) (Handler);

        // Kept open for the life of the process: the handler lives in the library's state.
        if (auto* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL))
            if (auto* setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
                return (setHandler ([] (void*, void*) { return 0; }), true);

        return false;
    }();

    juce::ignoreUnused (installed);
}

/** Every test that puts a window on screen derives from this. */
class WindowTest : public ::testing::Test
{
protected:
    WindowTest() { useTheApplicationsXErrorHandling(); }
};

/** The box's buttons from left to right. */
inline std::vector<juce::TextButton*> buttonsOf (juce::AlertWindow& box)
{
    std::vector<juce::TextButton*> buttons;

    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.push_back (button);

    std::sort (buttons.begin(), buttons.end(), [] (auto* a, auto* b) { return a->getX() < b->getX(); });
    return buttons;
}

struct ButtonSeen
{
    juce::String text;
    int result;

    bool operator== (const ButtonSeen&) const = default;
};

inline std::vector<ButtonSeen> buttonSummary (juce::AlertWindow& box)
{
    std::vector<ButtonSeen> seen;

    for (auto* button : buttonsOf (box))
        seen.push_back ({ button->getButtonText(), button->getCommandID() });

    return seen;
}

inline void PrintTo (const ButtonSeen& b, std::ostream* os) { *os << "{\"" << b.text << "\", " << b.result << "}"; }

/** The message as the box holds it: the window publishes "title. message" as its description. */
inline juce::String messageOf (juce::AlertWindow& box)
{
    return box.getDescription().substring ((box.getName() + ". ").length());
}

inline juce::TextButton* buttonWithText (juce::AlertWindow& box, const juce::String& text)
{
    for (auto* button : buttonsOf (box))
        if (button->getButtonText() == text)
            return button;

    return nullptr;
}

/** Presses the named button of the host's current box the way a click does. */
inline void pressButton (MessageBoxHost& host, const juce::String& text)
{
    auto* box = host.getCurrentMessageBox();

    if (box == nullptr)
    {
        ADD_FAILURE() << "no box on screen to press \"" << text << "\" on";
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        return;
    }

    if (auto* button = buttonWithText (*box, text))
    {
        button->triggerClick();
        return;
    }

    ADD_FAILURE() << "the box has no button \"" << text << "\"";
    host.closeMessageBox();
}

/** Sends a key to the box through its window peer, as the keyboard does. */
inline bool pressKey (juce::Component& box, int keyCode)
{
    auto* peer = box.getPeer();

    if (peer == nullptr)
    {
        ADD_FAILURE() << "the box is not on the desktop";
        return false;
    }

    return peer->handleKeyPress (juce::KeyPress (keyCode));
}

/** Runs the message loop in short slices until the condition holds or the budget is spent. */
inline bool runUntil (const std::function<bool()>& condition, int slices = 500)
{
    for (int i = 0; i < slices && ! condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    return condition();
}

/** Lets pending messages and modal clean-up run. */
inline void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (50); }

/** Runs the function on the message thread once the current code, e.g. a modal loop, dispatches. */
inline void whenShown (std::function<void()> action) { juce::MessageManager::callAsync (std::move (action)); }

/** Collects what is written to the framework's logger while it lives. */
class LogCapture : public juce::Logger
{
public:
    LogCapture()
        : previous (juce::Logger::getCurrentLogger())
    {
        juce::Logger::setCurrentLogger (this);
    }
    ~LogCapture() override { juce::Logger::setCurrentLogger (previous); }

    std::vector<juce::String> lines;

private:
    void logMessage (const juce::String& message) override { lines.push_back (message); }

    juce::Logger* previous;
};

inline const char* searchMessage = "  Searching for the connected device...  ";

/** Shows the device-search box as the connection does. */
inline int showSearchBox (MessageBoxHost& host)
{
    return host.showMessageBox ("Tavelle Ember Editor",
                                searchMessage,
                                "Cancel",
                                2,
                                {},
                                0,
                                {},
                                0,
                                MessageBoxHost::messageBoxCallback);
}
} // namespace msgbox_test
