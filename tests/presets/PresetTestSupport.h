#pragma once

// Shared by the preset tests: the editor on the desktop with the simulated instrument, real
// mouse and key events through the editor's window, a script of user steps that runs inside the
// flows' modal loops, and the file dialog seam.

#include <deque>

#include "device/PresetFileFormat.h"
#include "pages/PageTestSupport.h"
#include "support/PeerMouse.h"

namespace presets_test
{
/** Steps a user takes while a flow's modal loop runs: each waits for its condition, then acts.
    Runs on timer callbacks, which the modal loops keep dispatching. */
class UserScript : private juce::Timer
{
public:
    UserScript() { startTimer (10); }
    ~UserScript() override { stopTimer(); }

    UserScript& then (std::function<bool()> ready, std::function<void()> act)
    {
        steps.push_back ({ std::move (ready), std::move (act) });
        return *this;
    }

    UserScript& then (std::function<void()> act)
    {
        return then ([] { return true; }, std::move (act));
    }

    bool finished() const { return steps.empty(); }

private:
    struct Step
    {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    void timerCallback() override
    {
        if (steps.empty() || ! steps.front().ready())
            return;

        auto step = std::move (steps.front());
        steps.pop_front();
        step.act();
    }

    std::deque<Step> steps;
};

/** A file's whole content; empty when it cannot be read. */
inline juce::MemoryBlock contentsOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

/** The editor shown in a window of its own, connected or not, with its file dialogs replaced by
    files the test names. */
class PresetFixture : public pages_test::PageFixture
{
protected:
    PresetFixture()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->toFront (true);
        test::pump (20);

        folder.createDirectory();
        editor->getPresets().chooseFile = [this] (const PresetFileRequest& request)
        {
            requests.push_back (request);

            if (beforeChoosing != nullptr)
                beforeChoosing();

            return nextChoice;
        };
    }

    ~PresetFixture() override
    {
        juce::ModifierKeys::currentModifiers = {};
        folder.deleteRecursively();
    }

    void connectToInstrument()
    {
        ASSERT_TRUE (connect());
        forgetFramesSent();
    }

    PresetService& presets() { return editor->getPresets(); }
    StorePresetDialog& dialog() { return presets().getStoreDialog(); }
    bool dialogShown() { return dialog().isVisible() && dialog().isCurrentlyModal(); }

    //==============================================================================
    // The mouse and the keyboard, through the editor's window.

    void mouseDown (juce::Component& c) { sendMouse (c, juce::ModifierKeys::leftButtonModifier); }
    void mouseUp (juce::Component& c) { sendMouse (c, {}); }

    void click (juce::Component& c)
    {
        mouseDown (c);
        mouseUp (c);
    }

    /** Clicks a button that acts on mouse-down and lets its flow run; steps queued before run
        inside the flow's modal loops. */
    void clickAndRun (juce::Button& button)
    {
        clock += 2000;
        test::mouseThroughPeer (button,
                                button.getLocalBounds().getCentre().toFloat(),
                                juce::ModifierKeys::leftButtonModifier,
                                clock);
        releaseMouse (button);
        test::pump (30);
    }

    /** The first step of a script inside a flow started by clickAndRun: the button is let go. */
    void releaseMouse (juce::Component& c)
    {
        if (juce::ModifierKeys::currentModifiers.isLeftButtonDown())
            mouseUp (c);
    }

    /** Types characters, then presses the key, through the window of the focused component. */
    static void type (const juce::String& text)
    {
        for (auto c : text)
            pressKey (juce::KeyPress ((int) c, {}, c));
    }

    static void pressKey (const juce::KeyPress& key)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        ASSERT_NE (focused, nullptr) << "nothing has the keyboard focus";
        ASSERT_NE (focused->getPeer(), nullptr);
        focused->getPeer()->handleKeyPress (key);
    }

    static void pressReturn() { pressKey (juce::KeyPress (juce::KeyPress::returnKey)); }

    //==============================================================================
    /** A script that answers the store dialog: the name typed (or none), then confirm or cancel
        with the mouse, then the success box, if one comes, with OK. */
    void answerStoreDialog (UserScript& script,
                            juce::Button& storeButton,
                            std::optional<juce::String> typed,
                            bool confirm)
    {
        script.then ([&] { releaseMouse (storeButton); })
            .then ([this] { return dialogShown(); }, [this] { seenInDialog = dialogTexts(); });

        if (typed.has_value())
            script.then ([this] { click (dialog().presetNameField); })
                .then ([this] { return dialog().presetNameField.isBeingEdited(); }, [text = *typed] { type (text); });

        script.then ([this, confirm] { click (confirm ? dialog().storeConfirmButton : dialog().storeCancelButton); });
    }

    /** "title | message | name" as the dialog showed them. */
    juce::String dialogTexts()
    {
        return dialog().storeDialogTitle.getText() + " | " + dialog().storeDialogMessage.getText() + " | "
               + dialog().presetNameField.getText();
    }

    static juce::StringArray itemsOf (const juce::ComboBox& box)
    {
        juce::StringArray items;
        for (int i = 0; i < box.getNumItems(); ++i)
            items.add (juce::String (box.getItemId (i)) + " " + box.getItemText (i));
        return items;
    }

    static std::vector<std::string> hexAll (const std::vector<FrameBytes>& frames)
    {
        std::vector<std::string> lines;
        for (const auto& frame : frames)
            lines.push_back (test::hex (frame));
        return lines;
    }

    static juce::MemoryBlock bytesOf (std::initializer_list<int> values)
    {
        juce::MemoryBlock block;
        for (auto v : values)
        {
            const auto b = (uint8_t) v;
            block.append (&b, 1);
        }
        return block;
    }

    juce::TemporaryFile temporary;
    juce::File folder { temporary.getFile() };

    std::vector<PresetFileRequest> requests;
    juce::File nextChoice;
    std::function<void()> beforeChoosing;
    juce::String seenInDialog;

private:
    void sendMouse (juce::Component& c, juce::ModifierKeys mods)
    {
        clock += mods.isAnyMouseButtonDown() ? 2000 : 30;
        test::mouseThroughPeer (c, c.getLocalBounds().getCentre().toFloat(), mods, clock);
    }

    juce::int64 clock = juce::Time::currentTimeMillis();
};
} // namespace presets_test
