#include "controls/CustomAlertWindow.h"

#include "controls/WindowBackground.h"

CustomAlertWindow::CustomAlertWindow (const juce::String& title, const juce::String& message)
    : AlertWindow (title, message, juce::MessageBoxIconType::NoIcon, nullptr)
    , look (std::make_unique<AWLookAndFeel>())
{
    setLookAndFeel (look.get());
    setOpaque (false);
}

namespace
{
/** Before the box leaves the screen: the box's window and frame take its colour, and each of
    our windows beneath takes its own picture of the area the box leaves, so the server shows
    what belongs there from the moment it exposes them (see WindowBackground.h). */
void prepareToLeave (CustomAlertWindow& box)
{
    const auto colour = box.findColour (juce::AlertWindow::backgroundColourId);
    setWindowBackground (box, colour);

    const auto area = box.getScreenBounds();
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i))
            if (window != &box && window->isOpaque() && window->isVisible()
                && window->getScreenBounds().intersects (area))
                setWindowBackgroundPicture (*window,
                                            window->getLocalArea (nullptr, area),
                                            window->findColour (juce::ResizableWindow::backgroundColourId));
}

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
    {
        if (isVisible())
            prepareToLeave (*this);

        juce::MessageManager::callAsync ([area = getScreenBounds()] { repaintBeneath (area); });
    }

    // The look dies before the AlertWindow base, so the window must stop referring to it first.
    setLookAndFeel (nullptr);

    look.reset();
}

void CustomAlertWindow::setAlertFont (const juce::Font& font) { look->setFont (font); }

void CustomAlertWindow::visibilityChanged()
{
    // Called before the framework maps or unmaps the window, which it does right after: the
    // server shows the box's picture from the moment it maps it, and what lies beneath from the
    // moment it unmaps it.
    if (isOnDesktop())
    {
        if (isVisible())
            setWindowBackgroundPicture (*this, getLocalBounds(), findColour (juce::AlertWindow::backgroundColourId));
        else
            prepareToLeave (*this);
    }

    AlertWindow::visibilityChanged();
}
