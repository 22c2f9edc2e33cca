#include "editor/FocusKeeper.h"

FocusKeeper::FocusKeeper (juce::Component& o)
    : owner (o)
{
    owner.setWantsKeyboardFocus (true);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

FocusKeeper::~FocusKeeper() { juce::Desktop::getInstance().removeFocusChangeListener (this); }

void FocusKeeper::globalFocusChanged (juce::Component* focused)
{
    // Only while the window is the active one: a dialog or another program keeps its focus.
    if (focused != nullptr || ! owner.isShowing() || owner.isCurrentlyBlockedByAnotherModalComponent())
        return;

    if (auto* peer = owner.getPeer(); peer != nullptr && peer->isFocused())
        owner.grabKeyboardFocus();
}
