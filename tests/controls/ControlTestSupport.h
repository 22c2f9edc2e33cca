#pragma once

// Helpers for the control tests: a top-level window on the (virtual) desktop that feeds real
// mouse events through its peer, and a watch on the framework's assertion reports.

#include <cstdio>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <unistd.h>

#include "support/PeerMouse.h"

namespace controls_test
{
inline void pumpMessages (int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** A window on the desktop that hosts the controls under test and is a drag-and-drop
    container, as the main component is. Mouse events go through the window's peer, so the
    framework's mouse sources, click counting and drag state all take part. */
class DesktopHarness : public juce::Component, public juce::DragAndDropContainer
{
public:
    explicit DesktopHarness (int width = 1024, int height = 715)
    {
        setOpaque (true);
        setBounds (0, 0, width, height);
        addToDesktop (0);
        setVisible (true);
        // Focused, so the process counts as the foreground one (popup menus close otherwise).
        toFront (true);
        pumpMessages (20);
    }

    ~DesktopHarness() override { juce::ModifierKeys::currentModifiers = {}; }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    void press (juce::Component& c, juce::Point<float> local)
    {
        clock += 2000; // far from the previous click: no double-click
        send (c, local, juce::ModifierKeys::leftButtonModifier);
    }

    void pressAgain (juce::Component& c, juce::Point<float> local)
    {
        clock += 30; // within the double-click time
        send (c, local, juce::ModifierKeys::leftButtonModifier);
    }

    void drag (juce::Component& c, juce::Point<float> local)
    {
        clock += 30;
        send (c, local, juce::ModifierKeys::leftButtonModifier);
    }

    void release (juce::Component& c, juce::Point<float> local)
    {
        clock += 30;
        send (c, local, juce::ModifierKeys());
    }

    void click (juce::Component& c, juce::Point<float> local)
    {
        press (c, local);
        release (c, local);
    }

private:
    void send (juce::Component& c, juce::Point<float> local, juce::ModifierKeys mods)
    {
        test::mouseThroughPeer (c, local, mods, clock);
    }

    juce::int64 clock = juce::Time::currentTimeMillis();
};

/** Captures what the framework writes to the error stream (its assertion and leak reports go
    there in debug builds) while it lives. */
class ReportWatch
{
public:
    ReportWatch()
    {
        std::fflush (stderr);
        savedFd = ::dup (2);
        file = std::tmpfile();

        if (file != nullptr)
            ::dup2 (::fileno (file), 2);
    }

    ~ReportWatch() { stop(); }

    /** Stops capturing and returns everything written meanwhile. */
    juce::String stop()
    {
        if (savedFd >= 0)
        {
            std::cerr.flush();
            std::fflush (stderr);
            ::dup2 (savedFd, 2);
            ::close (savedFd);
            savedFd = -1;

            if (file != nullptr)
            {
                std::rewind (file);
                char buffer[4096];

                for (size_t n; (n = std::fread (buffer, 1, sizeof (buffer), file)) > 0;)
                    captured += juce::String::fromUTF8 (buffer, (int) n);

                std::fclose (file);
                file = nullptr;
            }
        }

        return captured;
    }

private:
    int savedFd = -1;
    std::FILE* file = nullptr;
    juce::String captured;
};

/** Renders a component (and its children) into an ARGB image of its size. */
inline juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

inline juce::uint32 argbAt (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getARGB(); }
} // namespace controls_test
