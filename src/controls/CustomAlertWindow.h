#pragma once

#include "controls/AWLookAndFeel.h"

/** An AlertWindow with a look of its own. It has no associated component, so it is centred on
    the screen as a top-level window. Message thread only. */
class CustomAlertWindow : public juce::AlertWindow
{
public:
    CustomAlertWindow (const juce::String& title, const juce::String& message);
    ~CustomAlertWindow() override;

    /** Copies the font into the window's look; it is used from the next layout on. */
    void setAlertFont (const juce::Font& font);

    AWLookAndFeel& getAlertLook() noexcept { return *look; }

    /** Before the window is mapped, its X window takes the box's picture as its background, and
        before it is unmapped, the windows beneath take theirs: no black shows before either is
        painted (see WindowBackground.h). */
    void visibilityChanged() override;

private:
    std::unique_ptr<AWLookAndFeel> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAlertWindow)
};
