#pragma once

// The editor by keyboard. Tab and Shift+Tab go through the controls of the header and the shown
// page in reading order, with a mark around the focused one; a focused bar takes the arrows,
// Page Up/Down, Home and End, a focused box opens its list with Space or Return, a focused
// button is pressed with Space; in the microphone grid, 1 to 4 choose a microphone and the arrows
// move it by one angle step or one distance step (the contact map and the contact order take
// their own keys); Ctrl+1 to Ctrl+6 show a page and focus its first control. Each
// key goes through the control's own edit path (its value, its list, its click), so it sends
// what the same change by mouse sends, and each key press is one step of the history.
// Message thread only; made by the window that shows the editor, for its life.

#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;
class MicGrid;

class KeyboardControl : private juce::KeyListener, private juce::FocusChangeListener, private juce::MouseListener
{
public:
    enum ColourIds
    {
        focusMarkColourId = 0x2E10001
    };

    KeyboardControl (MainComponent& editor, juce::Component& window);
    ~KeyboardControl() override;

    /** The controls that Tab visits now, in reading order: the header's, then the shown page's. */
    std::vector<juce::Component*> focusOrder();

    /** Focuses the first control of the shown page and shows the mark. */
    void focusFirstControlOfPage();

    /** The mark drawn around the focused control while the keyboard is in use. */
    juce::Component& getFocusMark() noexcept { return mark; }

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    void globalFocusChanged (juce::Component* focused) override;
    void mouseDown (const juce::MouseEvent&) override;

    bool moveFocus (bool forwards);
    bool editBar (juce::Slider& bar, const juce::KeyPress& key);
    bool moveMicrophone (MicGrid& grid, const juce::KeyPress& key);
    void focus (juce::Component& control);
    void placeMark();

    struct FocusMark : juce::Component
    {
        FocusMark();
        void paint (juce::Graphics&) override;
    };

    MainComponent& editor;
    juce::Component& window;
    FocusMark mark;
    bool byKeyboard = false;

    /** The control the keyboard put the focus on last. A window system may take the window's
        focus away and give it back when a control takes it; the focus then lands on the window
        or the editor, and goes back to the control, three times at most. */
    juce::Component::SafePointer<juce::Component> keyboardTarget;
    int focusReturnsLeft = 0;

    /** The microphone the grid's keys move while none is selected by the mouse (keys 1 to 4). */
    int chosenMicrophone = 0;
    std::vector<juce::Component::SafePointer<juce::Component>> listenedTo;
};
