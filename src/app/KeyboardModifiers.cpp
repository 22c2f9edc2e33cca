/*
 * Checks the framework's record of held modifier keys against the X server's. windowActivated
 * marks the modifiers believed held as doubtful, and the next keyPressed settles them with one
 * pointer query. A modifier found released is cleared from the framework's state, and the key goes
 * through the window's peer a second time without it.
 */
#include "app/KeyboardModifiers.h"

#include "app/XlibCalls.h"

std::optional<int> keyboardModifiersHeld()
{
    const auto* x = XlibCalls::get();
    auto* display = XlibCalls::sharedDisplay();

    if (x == nullptr || display == nullptr)
        return {};

    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int state = 0;

    // Zero means the pointer is on another screen than this root; the answer is then unknown,
    // which is not the same as no key held.
    if (x->queryPointer (display,
                         x->defaultRootWindow (display),
                         &root,
                         &child,
                         &rootX,
                         &rootY,
                         &windowX,
                         &windowY,
                         &state)
        == 0)
        return {};

    // As the framework reads a key or mouse event's state: Mod1 is Alt.
    int held = 0;
    held |= (state & ShiftMask) != 0 ? juce::ModifierKeys::shiftModifier : 0;
    held |= (state & ControlMask) != 0 ? juce::ModifierKeys::ctrlModifier : 0;
    held |= (state & Mod1Mask) != 0 ? juce::ModifierKeys::altModifier : 0;
    return held;
}

// Below, the framework's KeyPress, not the X event type of that name.
#undef KeyPress

void StaleModifierKeys::windowActivated (bool active)
{
    unconfirmed =
        active ? juce::ModifierKeys::currentModifiers.getRawFlags() & juce::ModifierKeys::allKeyboardModifiers : 0;
}

bool StaleModifierKeys::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    const auto doubted = unconfirmed & key.getModifiers().getRawFlags();
    // Cleared before the key is passed on below, so the nested call finds nothing in doubt and
    // does not loop.
    unconfirmed = 0;

    if (doubted == 0 || origin == nullptr || origin->getPeer() == nullptr)
        return false;

    const auto held = keyboardModifiersHeld();

    if (! held.has_value() || (doubted & ~*held) == 0)
        return false;

    // With Ctrl and Alt in doubt and only Ctrl held, letGo is Alt alone: Ctrl+Alt+M goes on as
    // Ctrl+M.
    const auto letGo = doubted & ~*held;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutFlags (letGo);

    // Passed on again from the start, as the key the player pressed.
    return origin->getPeer()->handleKeyPress (
        juce::KeyPress (key.getKeyCode(), key.getModifiers().withoutFlags (letGo), key.getTextCharacter()));
}
