#pragma once

// The whole editor on virtual ports with the simulated instrument on its own thread, and
// helpers to drive it as a user would and to wait for what follows.

#include <gtest/gtest.h>

#include "editor/MainComponent.h"
#include "sim/SimulatedInstrument.h"

namespace test
{
/** Runs the message loop until the condition holds or the time is up; true if it held. */
inline bool runUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}

/** Lets queued messages, timers and frames be handled for a while. */
inline void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

/** Brings the window to the front until the window system has given it the keyboard and the
    framework has taken the news. A request made before the window was mapped is lost without a
    word (and on a bare X server nothing asks again), so it is repeated. The peer's isFocused()
    asks the X server, which says yes before the focus event has reached the window: a test's
    click (which skips the event queue) could then hand the keyboard to a control, and the late
    focus event give it to the window itself. So this also waits until the window holds the
    keyboard, which it does once the focus event is handled. On a busy machine that takes a while. */
inline bool giveWindowTheKeyboard (juce::Component& window, int timeoutMs = 20000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    const auto focused = [&window]
    { return window.getPeer() != nullptr && window.getPeer()->isFocused() && window.hasKeyboardFocus (true); };

    while (! focused())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        window.toFront (true);
        runUntil (focused, 1000);
    }

    return true;
}

/** Clicks a field of a window (with `click`) until the field holds the keyboard, the window
    brought to the front before each try: after the connect's search box the keyboard may have
    stayed with another window, and on a bare X server a busy machine may take a few tries to
    hand it back. */
inline bool clickForTheKeyboard (juce::Component& window, juce::Component& field, const std::function<void()>& click)
{
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        window.toFront (true);
        runUntil ([&window] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }, 3000);
        click();

        if (runUntil ([&field] { return field.hasKeyboardFocus (true); }, 2000))
            return true;
    }

    return false;
}

/** HOME points at a temporary folder for the fixture's life, so settings stay out of the real home. */
class TemporaryHome
{
public:
    TemporaryHome()
    {
        folder.createDirectory();
        if (auto* old = getenv ("HOME"))
            previousHome = old;
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        setenv ("HOME", previousHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    juce::TemporaryFile temporary;
    juce::File folder { temporary.getFile() };
    juce::String previousHome;
};

/** The editor with the simulated instrument; connect() clicks the connect button and waits. */
class EditorFixture : public ::testing::Test
{
public:
    explicit EditorFixture (SimulatedInstrument::Options options = {})
        : instrument (std::make_unique<SimulatedInstrument> (ports, options))
    {
        editor = std::make_unique<MainComponent> (ports);
    }

    ~EditorFixture() override
    {
        editor = nullptr;
        instrument = nullptr;
    }

    /** Clicks the connect button and waits for the connected state; the dump is complete then. */
    bool connect (int timeoutMs = 8000)
    {
        editor->getHeader().connectButton.triggerClick();
        const auto connected = runUntil ([this] { return editor->getLinkState().connected; }, timeoutMs);
        if (connected)
            instrument->waitUntilIdle();
        pump (50);
        return connected;
    }

    /** Frames the editor sent to the instrument since the recording was last cleared. */
    std::vector<FrameBytes> framesSent()
    {
        instrument->waitUntilIdle();
        std::vector<FrameBytes> frames;
        for (const auto& frame : instrument->getRecording())
            if (frame.direction == SimulatedInstrument::Direction::toInstrument)
                frames.push_back (frame.bytes);
        return frames;
    }

    /** Frames the editor sent, without the keep-alive's version requests. */
    std::vector<FrameBytes> editsSent()
    {
        auto frames = framesSent();
        frames.erase (std::remove (frames.begin(), frames.end(), buildVersionRequestFrame()), frames.end());
        return frames;
    }

    TemporaryHome home;
    VirtualMidiPorts ports;
    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<MainComponent> editor;
};

/** "F0 7D 1E 35 ..." for readable failure messages. */
inline std::string hex (const FrameBytes& bytes)
{
    juce::String text;
    for (auto b : bytes)
        text << juce::String::toHexString ((int) b).paddedLeft ('0', 2).toUpperCase() << " ";
    return text.trimEnd().toStdString();
}
} // namespace test
