#include "editor/KeyboardControl.h"

#include <algorithm>

#include "commands/EditorCommandIds.h"
#include "controls/ContactMap.h"
#include "controls/ContactOrder.h"
#include "controls/MicGrid.h"
#include "editor/MainComponent.h"
#include "pages/RotaryAmpMicrophones.h"

namespace
{
/** The kinds of control the keyboard reaches; their own children (a bar's value box, a box's
    text) are part of them. */
bool isControl (juce::Component& c)
{
    return dynamic_cast<juce::Slider*> (&c) != nullptr || dynamic_cast<juce::ComboBox*> (&c) != nullptr
           || dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<ContactOrder*> (&c) != nullptr
           || dynamic_cast<MicGrid*> (&c) != nullptr || dynamic_cast<ContactMap*> (&c) != nullptr;
}

void collectControls (juce::Component& parent, std::vector<juce::Component*>& found)
{
    for (auto* child : parent.getChildren())
    {
        if (! child->isShowing() || ! child->isEnabled())
            continue;

        if (isControl (*child))
            found.push_back (child);
        else
            collectControls (*child, found);
    }
}

const auto pageKeyModifiers = juce::ModifierKeys::commandModifier;
} // namespace

KeyboardControl::FocusMark::FocusMark()
{
    setInterceptsMouseClicks (false, false);
    setAlwaysOnTop (true);

    // The editor's highlight, bright on every page's dark ground. The mark's own colour, so
    // that no other editor's look (or none) decides it.
    setColour (focusMarkColourId, juce::Colour (0xFFFFC83A));
}

void KeyboardControl::FocusMark::paint (juce::Graphics& g)
{
    g.setColour (findColour (focusMarkColourId));
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.5f), 4.0f, 3.0f);
}

KeyboardControl::KeyboardControl (MainComponent& e, juce::Component& w)
    : editor (e)
    , window (w)
{
    editor.addChildComponent (mark);
    editor.addKeyListener (this);
    window.addKeyListener (this);
    editor.addMouseListener (this, true);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

KeyboardControl::~KeyboardControl()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    editor.removeMouseListener (this);
    editor.removeKeyListener (this);
    window.removeKeyListener (this);

    for (auto& control : listenedTo)
        if (control != nullptr)
            control->removeKeyListener (this);
}

std::vector<juce::Component*> KeyboardControl::focusOrder()
{
    std::vector<juce::Component*> controls;
    collectControls (editor, controls);

    struct Placed
    {
        juce::Component* control;
        juce::Rectangle<int> area;
    };

    std::vector<Placed> placed;

    for (auto* c : controls)
        placed.push_back ({ c, editor.getLocalArea (c, c->getLocalBounds()) });

    // Rows first: controls whose middles lie within a few pixels of the row's first are on it.
    std::stable_sort (placed.begin(),
                      placed.end(),
                      [] (const Placed& a, const Placed& b) { return a.area.getCentreY() < b.area.getCentreY(); });

    std::vector<juce::Component*> order;

    for (size_t start = 0; start < placed.size();)
    {
        auto end = start + 1;
        while (end < placed.size() && placed[end].area.getCentreY() - placed[start].area.getCentreY() <= 12)
            ++end;

        std::stable_sort (placed.begin() + (long) start,
                          placed.begin() + (long) end,
                          [] (const Placed& a, const Placed& b) { return a.area.getX() < b.area.getX(); });

        for (auto i = start; i < end; ++i)
            order.push_back (placed[i].control);

        start = end;
    }

    // A page of two columns of panels: down the left one, then down the right one.
    if (const auto columns = editor.getPage (editor.getPageIndex()).focusColumns(); columns.splitX > 0)
    {
        const auto column = [&] (juce::Component* c)
        {
            const auto area = editor.getLocalArea (c, c->getLocalBounds());
            return area.getY() < columns.top ? 0 : (area.getX() < columns.splitX ? 1 : 2);
        };

        std::stable_sort (order.begin(),
                          order.end(),
                          [&] (juce::Component* a, juce::Component* b) { return column (a) < column (b); });
    }

    return order;
}

void KeyboardControl::focus (juce::Component& control)
{
    byKeyboard = true;

    // A control that the mouse leaves alone takes the focus from the keyboard only.
    if (! control.getWantsKeyboardFocus())
    {
        control.setMouseClickGrabsKeyboardFocus (false);
        control.setWantsKeyboardFocus (true);
    }

    keyboardTarget = &control;
    focusReturnsLeft = 3;
    control.grabKeyboardFocus();

    // The contact order takes its digits and arrows at its mark: the first cell to begin with.
    if (auto* order = dynamic_cast<ContactOrder*> (&control))
        order->resetCursor();
    placeMark();
}

void KeyboardControl::focusFirstControlOfPage()
{
    const auto controls = focusOrder();
    const auto headerBottom = editor.getHeader().getBottom();

    for (auto* control : controls)
        if (editor.getLocalArea (control, control->getLocalBounds()).getY() >= headerBottom)
        {
            focus (*control);
            return;
        }
}

bool KeyboardControl::moveFocus (bool forwards)
{
    const auto controls = focusOrder();

    if (controls.empty())
        return false;

    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto at = std::find_if (controls.begin(),
                            controls.end(),
                            [focused] (juce::Component* c) { return c == focused || c->isParentOf (focused); });

    juce::Component* next = nullptr;

    if (at == controls.end())
        next = forwards ? controls.front() : controls.back();
    else if (forwards)
        next = std::next (at) == controls.end() ? controls.front() : *std::next (at);
    else
        next = at == controls.begin() ? controls.back() : *std::prev (at);

    focus (*next);
    return true;
}

bool KeyboardControl::editBar (juce::Slider& bar, const juce::KeyPress& key)
{
    const auto range = bar.getRange();
    const auto step = bar.getInterval() > 0.0 ? bar.getInterval() : range.getLength() / 100.0;
    const auto value = bar.getValue();
    double target = value;

    if (key.isKeyCode (juce::KeyPress::rightKey) || key.isKeyCode (juce::KeyPress::upKey))
        target = value + step;
    else if (key.isKeyCode (juce::KeyPress::leftKey) || key.isKeyCode (juce::KeyPress::downKey))
        target = value - step;
    else if (key.isKeyCode (juce::KeyPress::pageUpKey))
        target = value + 10.0 * step;
    else if (key.isKeyCode (juce::KeyPress::pageDownKey))
        target = value - 10.0 * step;
    else if (key.isKeyCode (juce::KeyPress::homeKey))
        target = range.getStart();
    else if (key.isKeyCode (juce::KeyPress::endKey))
        target = range.getEnd();
    else
        return false;

    // As one step of a drag: the bar's value, with its listeners told at once; one history step.
    editor.getHistory().endStep();
    bar.setValue (range.clipValue (target), juce::sendNotificationSync);
    editor.getHistory().endStep();
    return true;
}

bool KeyboardControl::moveMicrophone (MicGrid& grid, const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    if (code >= '1' && code < '1' + RotaryAmpMicrophones::numMicrophones)
    {
        chosenMicrophone = code - '1';
        return true;
    }

    const auto microphone = grid.getSelectedMarker() != MicGrid::noMarker ? grid.getSelectedMarker() : chosenMicrophone;
    const auto& record =
        editor.getDeviceImage().rotaryAmpPresets[(size_t) editor.getSelection().currentRotaryAmpPreset];
    auto distance = (int) record[RotaryAmpMicrophones::distanceByte (microphone)];
    auto angleStep = (int) record[RotaryAmpMicrophones::angleByte (microphone)];

    if (key.isKeyCode (juce::KeyPress::upKey))
        ++distance;
    else if (key.isKeyCode (juce::KeyPress::downKey))
        --distance;
    else if (key.isKeyCode (juce::KeyPress::rightKey))
        ++angleStep;
    else if (key.isKeyCode (juce::KeyPress::leftKey))
        --angleStep;
    else
        return false;

    // The middle of the step's place, as the page reads a place back into the record's steps; a
    // place on the cabinet is ignored, as a drag there is.
    const auto placeDistance = (float) juce::jlimit (0, 120, distance) + 0.5f;
    const auto placeAngle = (float) juce::jlimit (0, 119, angleStep) * 3.0f - 180.0f + 1.5f;

    editor.getHistory().endStep();
    grid.moveMarker (microphone, placeDistance, placeAngle);
    editor.getHistory().endStep();
    return true;
}

bool KeyboardControl::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // A dialog over the editor keeps the keyboard: nothing behind it moves or changes.
    if (CommandTable::aDialogIsUp())
        return false;

    const auto mods = key.getModifiers();

    if (key.isKeyCode (juce::KeyPress::tabKey) && ! mods.isCommandDown() && ! mods.isAltDown())
        return moveFocus (! mods.isShiftDown());

    // Ctrl+1 to Ctrl+6: the page's command, then the focus on its first control.
    for (int page = 0; page < MainComponent::numPages; ++page)
        if (key == juce::KeyPress ('1' + page, juce::ModifierKeys (pageKeyModifiers), 0))
        {
            if (! editor.getCommands().run (EditorCommandIds::showFirstPage + page))
                return false;

            focusFirstControlOfPage();
            return true;
        }

    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused == nullptr || ! editor.isParentOf (focused) || mods.isAnyModifierKeyDown())
        return false;

    byKeyboard = true;
    placeMark();

    // The control a key changes names the undo step, as a mouse press on it would.
    editor.controlUsedByKeyboard (*focused);

    if (auto* bar = dynamic_cast<juce::Slider*> (focused))
        return editBar (*bar, key);

    if (auto* grid = dynamic_cast<MicGrid*> (focused))
        return moveMicrophone (*grid, key);

    if (auto* box = dynamic_cast<juce::ComboBox*> (focused))
    {
        if (key.isKeyCode (juce::KeyPress::spaceKey) || key.isKeyCode (juce::KeyPress::returnKey))
        {
            // The list, once open, keeps the focus.
            focusReturnsLeft = 0;
            editor.getHistory().endStep();
            box->showPopup();
            return true;
        }

        return false; // the box's own arrows choose the next or previous item
    }

    if (auto* button = dynamic_cast<juce::Button*> (focused))
        if (key.isKeyCode (juce::KeyPress::spaceKey) || key.isKeyCode (juce::KeyPress::returnKey))
        {
            editor.getHistory().endStep();
            button->triggerClick();
            return true;
        }

    return false;
}

void KeyboardControl::globalFocusChanged (juce::Component* focused)
{
    // A dialog's focus is its own: the editor's controls do not take it back meanwhile.
    if (CommandTable::aDialogIsUp())
    {
        placeMark();
        return;
    }

    if (byKeyboard && keyboardTarget != nullptr && keyboardTarget->isShowing() && focusReturnsLeft > 0
        && (focused == nullptr || focused == &editor || focused == &window))
    {
        --focusReturnsLeft;
        keyboardTarget->grabKeyboardFocus();
        return;
    }

    // Keys reach this before the control's own handling, so a bar's arrows make one step each.
    if (focused != nullptr && editor.isParentOf (focused) && isControl (*focused))
    {
        focused->addKeyListener (this);
        listenedTo.emplace_back (focused);
    }

    placeMark();
}

void KeyboardControl::mouseDown (const juce::MouseEvent&)
{
    keyboardTarget = nullptr;
    // The mouse in use: no mark until the keyboard moves the focus again.
    byKeyboard = false;
    placeMark();
}

void KeyboardControl::placeMark()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const auto show = byKeyboard && ! CommandTable::aDialogIsUp() && focused != nullptr && focused != &editor
                      && editor.isParentOf (focused) && focused->isShowing();

    if (show)
    {
        mark.setBounds (editor.getLocalArea (focused, focused->getLocalBounds()).expanded (3));
        mark.toFront (false);
    }

    mark.setVisible (show);
}
