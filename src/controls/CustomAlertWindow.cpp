#include "controls/CustomAlertWindow.h"

CustomAlertWindow::CustomAlertWindow (const juce::String& title, const juce::String& message)
    : AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, nullptr)
    , look (std::make_unique<AWLookAndFeel>())
{
    setLookAndFeel (look.get());
    setOpaque (false);
}

namespace
{
/** Asks every window on the desktop to repaint what lies under the area, given in screen
    coordinates. */
void repaintBeneath (juce::Rectangle<int> area)
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i))
            window->repaint (window->getLocalArea (nullptr, area));
}
} // namespace

CustomAlertWindow::~CustomAlertWindow()
{
    // Under a window manager without compositing, a box that was on screen only briefly (the
    // device search) can leave its unpainted area on the window beneath, which no expose event
    // clears. Once the box has left the desktop, the windows beneath repaint that area.
    if (isOnDesktop())
        juce::MessageManager::callAsync ([area = getScreenBounds()] { repaintBeneath (area); });

    // The look dies before the AlertWindow base, so the window must stop referring to it first.
    setLookAndFeel (nullptr);

    look.reset();
}

void CustomAlertWindow::setAlertFont (const juce::Font& font) { look->setFont (font); }
