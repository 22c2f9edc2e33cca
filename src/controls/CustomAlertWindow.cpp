#include "controls/CustomAlertWindow.h"

CustomAlertWindow::CustomAlertWindow (const juce::String& title, const juce::String& message)
    : AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, nullptr)
    , look (std::make_unique<AWLookAndFeel>())
{
    setLookAndFeel (look.get());
    setOpaque (false);
}

CustomAlertWindow::~CustomAlertWindow()
{
    // The look dies before the AlertWindow base, so the window must stop referring to it first.
    setLookAndFeel (nullptr);

    look.reset();
}

void CustomAlertWindow::setAlertFont (const juce::Font& font) { look->setFont (font); }
