/*
 * Shows a modal window and does the caller's work in short steps from a timer, so the message loop
 * goes on while the work is under way. The step ends the wait through finish(), which closes the
 * modal state with 1, while the Cancel button gives 0.
 */
#include "backup/ProgressBox.h"

ProgressBox::ProgressBox (const juce::String& title, const juce::String& message)
    : window (title, message)
{
    // The look of the message boxes (MessageBoxHost).
    window.setAlertFont (juce::Font ("Arial", 20.0f, juce::Font::plain));
    window.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xF8FFFFFF));
    window.setColour (juce::AlertWindow::textColourId, juce::Colours::black);
    window.setColour (juce::AlertWindow::outlineColourId, juce::Colours::black);
    window.getAlertLook().setColour (juce::TextButton::textColourOffId, juce::Colours::black);
    window.getAlertLook().setColour (juce::TextButton::buttonColourId, juce::Colour (0xFFE2E2E2));
    window.getAlertLook().setColour (juce::ProgressBar::foregroundColourId, juce::Colour (0xFF388AF9));

    window.addProgressBarComponent (progress);
    window.addButton (cancelText, 0, juce::KeyPress (juce::KeyPress::escapeKey));
}

ProgressBox::~ProgressBox() { stopTimer(); }

bool ProgressBox::run (std::function<void()> stepToRun)
{
    step = std::move (stepToRun);
    finished = false;
    startTimer (1);

    window.setVisible (true);
    window.toFront (true);
    const auto result = window.runModalLoop();

    stopTimer();
    window.setVisible (false);
    // The flag has to be set as well as the result being 1, so an end that did not come through
    // finish() counts as cancelled.
    return result == 1 && finished;
}

void ProgressBox::finish()
{
    finished = true;
    stopTimer();

    if (window.isCurrentlyModal (false))
        window.exitModalState (1);
}

void ProgressBox::timerCallback()
{
    // A tick that comes before the modal loop has begun is skipped: a step calling finish() then
    // would stop the timer with no modal state to end, and the loop would start with nothing left
    // to finish it.
    if (! window.isCurrentlyModal (false) || finished)
        return;

    if (step != nullptr)
        step();
}
