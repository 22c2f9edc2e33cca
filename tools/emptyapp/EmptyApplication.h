#pragma once

// The reference for the editor's start-up: a JUCE application with one empty window of the
// editor's size, its native title bar and buttons, and nothing else. The benchmarks start it
// beside the editor, built with the same flags and the same framework libraries.

#include <juce_gui_basics/juce_gui_basics.h>

class EmptyApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Empty Window"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override { window = std::make_unique<Window>(); }
    void shutdown() override { window = nullptr; }
    void systemRequestedQuit() override { quit(); }

private:
    class Window : public juce::DocumentWindow
    {
    public:
        Window()
            : DocumentWindow (
                "Empty Window",
                juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                DocumentWindow::minimiseButton | DocumentWindow::closeButton)
        {
            setUsingNativeTitleBar (true);
            auto content = std::make_unique<juce::Component>();
            content->setSize (1024, 715);
            setContentOwned (content.release(), true);
            setResizable (false, false);
            centreWithSize (getWidth(), getHeight());
            setVisible (true);
        }

        void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
    };

    std::unique_ptr<Window> window;
};
