#pragma once

// Keeps the keyboard focus inside the editor's window. When the focused component goes away (a
// value box's editor closed with Return, a hidden contact editor), the framework leaves no
// component focused; a popup menu opened then closes at once wherever the window manager has put
// the window's X focus, so a combo box's list would not open. The owner takes the focus back
// instead. Message thread only; owned by the component it keeps focused.

#include <juce_gui_basics/juce_gui_basics.h>

class FocusKeeper : private juce::FocusChangeListener
{
public:
    explicit FocusKeeper (juce::Component& owner);
    ~FocusKeeper() override;

private:
    void globalFocusChanged (juce::Component* focused) override;

    juce::Component& owner;

    JUCE_DECLARE_NON_COPYABLE (FocusKeeper)
};
