#pragma once

// Shared by the page tests: the editor fixture with windows allowed on screen, and ways to use
// a page's controls as a user does.

#include "controls/MessageBoxTestHelpers.h"
#include "support/EditorFixture.h"
#include "support/PeerMouse.h"
#include "support/SliderTyping.h"

namespace pages_test
{
/** The editor with the simulated instrument, ready for message boxes on screen. */
class PageFixture : public test::EditorFixture
{
protected:
    PageFixture() { msgbox_test::useTheApplicationsXErrorHandling(); }

    /** Waits for the frames the editor sends next: clears the record of what went before. */
    void forgetFramesSent()
    {
        instrument->waitUntilIdle();
        instrument->clearRecording();
    }

    /** Clicks a button as the mouse does and lets the click be handled. */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        test::pump (30);
    }
};

using test::valueBoxOf;

/** Types into the slider's text box and presses Return. */
inline void typeInto (juce::Slider& slider, const juce::String& text) { test::typeIntoSlider (slider, text); }

/** A double-click of the left button in the middle of the slider, sent through its window as
    the windowing system delivers it: two presses and releases, 30 ms apart. The component that
    holds the slider is put on screen first if it is not there yet. */
inline void doubleClick (juce::Slider& slider)
{
    auto* window = slider.getTopLevelComponent();

    if (window->getPeer() == nullptr)
    {
        window->addToDesktop (0);
        window->setVisible (true);
        test::pump (30);
    }

    ASSERT_TRUE (slider.isShowing());

    // Far from any earlier click, so the two presses count as one double-click and no more.
    static juce::int64 clock = 0;
    clock = std::max (clock + 5000, juce::Time::currentTimeMillis());

    const auto position = slider.getLocalBounds().getCentre().toFloat();
    const int down = juce::ModifierKeys::leftButtonModifier, up = 0;

    for (const int mods : { down, up, down, up })
    {
        clock += 30;
        test::mouseThroughPeer (slider, position, juce::ModifierKeys (mods), clock);
    }

    juce::ModifierKeys::currentModifiers = {};
}

/** Item ids and texts of a menu, sub-menus under their names: "Pipe/17 Baroque Pipe". */
inline juce::StringArray menuItems (const juce::PopupMenu& menu, const juce::String& prefix = {})
{
    juce::StringArray items;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.subMenu != nullptr)
            items.addArray (menuItems (*item.subMenu, prefix + item.text + "/"));
        else
            items.add (prefix + juce::String (item.itemID) + " " + item.text);
    }

    return items;
}

/** Answers the message box the editor shows next with the named button, noting what it showed. */
class BoxAnswerer : private juce::Timer
{
public:
    BoxAnswerer (MessageBoxHost& hostToWatch, juce::String buttonToPress, std::function<void()> whenShown = {})
        : host (hostToWatch)
        , button (std::move (buttonToPress))
        , onShown (std::move (whenShown))
    {
        startTimer (10);
    }

    ~BoxAnswerer() override { stopTimer(); }

    bool answered = false;
    juce::String title, message;
    std::vector<msgbox_test::ButtonSeen> buttons;

private:
    void timerCallback() override
    {
        auto* box = host.getCurrentMessageBox();
        if (box == nullptr || ! box->isShowing())
            return;

        stopTimer();
        title = box->getName();
        message = msgbox_test::messageOf (*box);
        buttons = msgbox_test::buttonSummary (*box);

        if (onShown != nullptr)
            onShown();

        answered = true;
        msgbox_test::pressButton (host, button);
    }

    MessageBoxHost& host;
    juce::String button;
    std::function<void()> onShown;
};
/** While it lives, every preset flow the editor starts is backed out of: the store dialog
    cancelled, no file chosen, a question answered "Cancel". */
class PresetFlowsBackedOut : private juce::Timer
{
public:
    explicit PresetFlowsBackedOut (MainComponent& editorToWatch)
        : editor (editorToWatch)
    {
        editor.getPresets().chooseFile = [] (const PresetFileRequest&) { return juce::File(); };
        startTimer (10);
    }

    ~PresetFlowsBackedOut() override { stopTimer(); }

private:
    void timerCallback() override
    {
        if (auto& dialog = editor.getPresets().getStoreDialog(); dialog.isCurrentlyModal())
            dialog.exitModalState (0);

        if (auto* box = editor.getMessageBoxes().getCurrentMessageBox(); box != nullptr && box->isShowing())
            msgbox_test::pressButton (editor.getMessageBoxes(), "Cancel");
    }

    MainComponent& editor;
};

/** A GlobalValue frame as the editor sends it, in hex. */
inline std::string globalFrame (int index, int value)
{
    return test::hex (buildByteCommandFrame (CommandCode::GlobalValue, 0, (uint8_t) index, 0, (uint8_t) value));
}

/** Every child of the page as "visible x,y,w,h text": what a user sees of it. */
inline std::vector<std::string> viewOf (juce::Component& page)
{
    std::vector<std::string> view;

    for (auto* child : page.getChildren())
    {
        juce::String text;

        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            text = slider->getTextFromValue (slider->getValue());
        else if (auto* box = dynamic_cast<juce::ComboBox*> (child))
            text = box->getText() + " #" + juce::String (box->getSelectedId());
        else if (auto* button = dynamic_cast<juce::Button*> (child))
            text = button->getToggleState() ? "on" : "off";
        else if (auto* label = dynamic_cast<juce::Label*> (child))
            text = label->getText();

        view.push_back ((child->isVisible() ? "shown " : "hidden ") + child->getBounds().toString().toStdString() + " "
                        + text.toStdString());
    }

    return view;
}
} // namespace pages_test
