// Dialogs and questions by keyboard: the editor in its own window with the simulated instrument
// behind the virtual ports, keys through the peer of the window that has them, as the windowing
// system delivers them. While a dialog or a box is up, keys reach only it.

#include "../controls/MessageBoxTestHelpers.h"
#include "../pages/RotaryAmpPageTestSupport.h"
#include "commands/EditorCommandIds.h"
#include "controls/AWLookAndFeel.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "presets/PresetTestSupport.h"
#include "support/EditorWindowRun.h"

namespace
{
// JUCE's commandModifier is Ctrl on every platform but Apple's, which agrees with the "Ctrl+S"
// expected of the menu below.
const auto ctrl = juce::ModifierKeys::commandModifier;
const auto shift = juce::ModifierKeys::shiftModifier;

// The text character is left 0, which JUCE's comparison of key presses accepts as matching any
// character.
juce::KeyPress key (int code, int modifiers = 0) { return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0); }

/** Pixels of exactly this colour in the component's picture. */
int pixelsOf (juce::Component& c, juce::uint32 argb)
{
    // Only exact matches count, so blended pixels at the edges of a shape are left out. The tests
    // therefore compare the result with a lower bound and not with an exact number.
    const auto shot = c.createComponentSnapshot (c.getLocalBounds());
    int count = 0;

    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            count += shot.getPixelAt (x, y).getARGB() == argb;

    return count;
}

// One editor window with its instrument, made anew by each test and shared by all steps within it.
// Steps that run while a dialog or box is up use press, and steps outside use pressAndSettle.
class DialogRun : public test::EditorWindowRun
{
public:
    DialogRun()
    {
        // Keys and focus checks depend on the window having the keyboard. EXPECT is used because
        // gtest's fatal assertions cannot stand in a constructor.
        EXPECT_TRUE (test::giveWindowTheKeyboard (*window));
        test::pump (300);
        // An agreed close is only counted, so the window stays up and the test can go on after a
        // quit.
        window->onCloseAgreed = [this] { ++closesAgreed; };
    }

    /** A key through the editor's window; inside a flow's modal loop nothing is pumped here. */
    void press (const juce::KeyPress& k) { window->getPeer()->handleKeyPress (k); }

    void pressAndSettle (const juce::KeyPress& k)
    {
        // The key is handled before press returns; the pump then lets through whatever it posted
        // to the message loop.
        press (k);
        test::pump (40);
    }

    void click (juce::Component& c)
    {
        const auto centre = c.getLocalBounds().getCentre().toFloat();
        // The button goes down and comes up at the same point, which makes it a click and not a
        // drag.
        mouse (c, centre, juce::ModifierKeys::leftButtonModifier);
        mouse (c, centre, 0);
        test::pump (40);
    }

    // The cast to a reference throws if the page at that index is of another type, so a wrong
    // index cannot pass unnoticed.
    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }
    ModelSettingsPage& model() { return dynamic_cast<ModelSettingsPage&> (editor->getPage (modelSettingsPage)); }
    StorePresetDialog& dialog() { return editor->getPresets().getStoreDialog(); }
    // Being visible is not enough, the dialog must also be modal. The false makes JUCE count it
    // even when another modal component lies on top.
    bool dialogShown() { return dialog().isVisible() && dialog().isCurrentlyModal (false); }
    CustomAlertWindow* box() { return editor->getMessageBoxes().getCurrentMessageBox(); }

    /** Moves a bar to its other end, as a drag would: one step, unstored. */
    static void edit (juce::Slider& bar)
    {
        // A bar above its minimum goes to the minimum, one at its minimum goes to the maximum, so
        // the value changes wherever it stood. The synchronous notification has the listeners run
        // before this returns.
        bar.setValue (bar.getValue() > bar.getMinimum() ? bar.getMinimum() : bar.getMaximum(),
                      juce::sendNotificationSync);
    }

    /** The reverb page on its second custom preset, with its time edited. */
    void editReverb()
    {
        pressAndSettle (key ('5', ctrl));
        // The preset is chosen before the bar is moved, so that the edit belongs to index 1, the
        // entry whose name the compare test reads from reverbNames.
        reverb().getPresetSelector().setSelectedItemIndex (1, juce::sendNotificationSync);
        edit (reverb().getSlider (ReverbPage::timeRow));
        test::pump (30);
    }

    juce::PopupMenu::Item menuItem (juce::CommandID id)
    {
        // The item is a copy made from the command's state at the time of the call, so it has to
        // be fetched again after that state changes. An id that is not in the list gives an item
        // with empty text.
        for (const auto& command : editor->getCommands().getCommands())
            if (command.id == id)
                return editor->getCommands().menuItemOf (command);

        return {};
    }

    int closesAgreed = 0;
};
} // namespace

TEST (DialogKeyboard, TheStoreDialogKeepsTheKeyboardAndEscapeCancelsIt)
{
    DialogRun run;
    ASSERT_TRUE (run.connect());
    run.editReverb();
    const auto steps = run.editor->getHistory().getNumUndoSteps();
    // With no step to undo, a Ctrl+Z that got past the dialog would leave no trace.
    ASSERT_GE (steps, 1);
    // Drops what the preparation sent, so the check at the end sees only what was sent while the
    // dialog was up or after it.
    run.instrument->clearRecording();

    auto& dialog = run.dialog();
    // The button of a page other than the one shown: a Space that reached it would change the page
    // index read below.
    auto& behind = run.editor->getHeader().pageButtons[vibratoChorusPage];
    std::vector<juce::Component*> focusSeen;
    int markPixels = 0, pageWhileOpen = -1;
    bool stillOpenAfterSpace = false, closedByEscape = false;
    // Shorter than the 30 seconds the script is given, so a dialog that ignores Escape is closed
    // by the script itself and the test ends in a failed expectation.
    const auto giveUpAt = juce::Time::getMillisecondCounter() + 20000;

    // Each step waits for its condition and then acts. What the steps see is kept in the locals
    // above and checked once the dialog is gone.
    presets_test::UserScript script;
    script
        .then ([&] { return run.dialogShown(); },
               [&]
               {
                   // The focus starts on the name, marked; Tab goes round the field and the buttons.
                   focusSeen.push_back (dialog.focusedControl());
                   // Taken before the first Tab, while the name field still has the focus.
                   markPixels = pixelsOf (dialog, StorePresetDialog::focusMarkColour);

                   // Three Tabs visit both buttons and come back to the field; the Shift+Tab after
                   // them goes from the field to the Cancel button, so the round is closed in both
                   // directions.
                   for (int i = 0; i < 3; ++i)
                   {
                       run.press (key (juce::KeyPress::tabKey));
                       focusSeen.push_back (dialog.focusedControl());
                   }

                   run.press (key (juce::KeyPress::tabKey, shift));
                   focusSeen.push_back (dialog.focusedControl());
               })
        .then (
            [&]
            {
                // Keys behind the dialog: the undo, and Space on a page button that has the focus.
                run.press (key ('z', ctrl));
                // The focus is asked for first, as Space would press this button if the dialog let
                // go of the keyboard.
                behind.grabKeyboardFocus();
                run.press (key (juce::KeyPress::spaceKey));
                pageWhileOpen = run.editor->getPageIndex();
                // Read before Escape is sent, since Escape is expected to close the dialog.
                stillOpenAfterSpace = run.dialogShown();
                run.press (key (juce::KeyPress::escapeKey));
            })
        .then ([&] { return ! run.dialogShown() || juce::Time::getMillisecondCounter() > giveUpAt; },
               [&]
               {
                   closedByEscape = ! run.dialogShown();

                   if (! closedByEscape)
                       dialog.exitModalState (StorePresetDialog::cancelled);
               });

    // The script is complete before this key opens the dialog, so its first step is already
    // waiting.
    run.pressAndSettle (key ('s', ctrl));
    ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }, 30000));
    test::runUntil ([&] { return ! run.dialogShown(); }, 3000);

    EXPECT_EQ (focusSeen,
               (std::vector<juce::Component*> { &dialog.presetNameField,
                                                &dialog.storeConfirmButton,
                                                &dialog.storeCancelButton,
                                                &dialog.presetNameField,
                                                &dialog.storeCancelButton }));
    EXPECT_GT (markPixels, 100) << "no focus mark around the name field";
    EXPECT_TRUE (stillOpenAfterSpace);
    EXPECT_EQ (pageWhileOpen, reverbPage);
    EXPECT_TRUE (closedByEscape);

    // Nothing happened behind it, and Escape stored nothing.
    EXPECT_EQ (run.editor->getHistory().getNumUndoSteps(), steps);
    EXPECT_EQ (run.editor->getPageIndex(), reverbPage);
    EXPECT_TRUE (run.editsReceived().empty());
}

TEST (DialogKeyboard, TheUnstoredQuestionSaysWhatFollowsMarksItsDefaultAndEscapeCancels)
{
    DialogRun run;
    ASSERT_TRUE (run.connect());

    // The number of presets is how many must differ from their stored state when the question
    // comes; leaves says that a close is agreed, stores that the instrument's stored presets
    // change.
    struct Case
    {
        const char* trigger; // "Ctrl+Q" or "connect"
        int presets;
        int keyCode;
        const char* asks;
        const char* firstButton;
        bool leaves, stores;
    };

    // The cases share one run, so their order matters. Escape keeps the edits: the first case goes
    // from no differing preset to one, the second adds the reverb to make two, and the third finds
    // those two in place. The case that stores comes last because it leaves no differences.
    const Case cases[] {
        { "Ctrl+Q", 1, juce::KeyPress::escapeKey, "Store it before quitting?", "Store", false, false },
        { "connect", 2, juce::KeyPress::escapeKey, "Store them before disconnecting?", "Store All", false, false },
        { "Ctrl+Q", 2, juce::KeyPress::returnKey, "Store them before quitting?", "Store All", true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.trigger) + ", " + juce::String (c.presets) + " presets");

        if (run.editor->getReferences().allDiffering (run.editor->getDeviceImage()).empty())
        {
            run.pressAndSettle (key ('1', ctrl));
            DialogRun::edit (run.model().sliders[1]);
        }

        if (c.presets == 2 && run.editor->getReferences().allDiffering (run.editor->getDeviceImage()).size() < 2)
            run.editReverb();

        // Makes sure of the starting point, as the wording and the first button depend on whether
        // one preset or several differ.
        ASSERT_EQ (run.editor->getReferences().allDiffering (run.editor->getDeviceImage()).size(), (size_t) c.presets);
        // Both are taken anew for each case, because stored presets and agreed closes carry over
        // from the case before.
        const auto storedBefore = run.instrument->getStoredPresets();
        const auto closesBefore = run.closesAgreed;

        juce::String message, focusedText;
        std::vector<msgbox_test::ButtonSeen> buttons;
        int ringPixels = 0;
        bool answered = false;
        const auto giveUpAt = juce::Time::getMillisecondCounter() + 20000;

        presets_test::UserScript script;
        script
            .then ([&] { return run.box() != nullptr && run.box()->isShowing(); },
                   [&]
                   {
                       // Everything is read from the box before the key is sent, since the key is
                       // expected to take the box away.
                       auto& box = *run.box();
                       message = msgbox_test::messageOf (box);
                       buttons = msgbox_test::buttonSummary (box);

                       // If the focus is elsewhere or on another kind of component, the text stays
                       // empty and the count 0, and the expectations below report it.
                       if (auto* focused =
                               dynamic_cast<juce::TextButton*> (juce::Component::getCurrentlyFocusedComponent()))
                       {
                           focusedText = focused->getButtonText();
                           ringPixels = pixelsOf (*focused, AWLookAndFeel::focusColour);
                       }

                       msgbox_test::pressKey (box, c.keyCode);
                   })
            .then ([&] { return run.box() == nullptr || juce::Time::getMillisecondCounter() > giveUpAt; },
                   [&]
                   {
                       // A box that is still up after the deadline is closed here, so that the
                       // flow waiting for its answer can end.
                       answered = run.box() == nullptr;
                       if (! answered)
                           run.editor->getMessageBoxes().closeMessageBox();
                   });

        if (juce::String (c.trigger) == "connect")
            run.click (run.editor->getHeader().connectButton);
        else
            run.pressAndSettle (key ('q', ctrl));

        ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }, 30000));
        test::pump (50);

        EXPECT_TRUE (answered) << "the key did not answer the question";
        EXPECT_TRUE (message.contains (juce::String ("\n\n") + c.asks + "\n")) << message;
        EXPECT_TRUE (message.endsWith ("\nDon't Store: the instrument keeps the changes\nuntil it is switched off."))
            << message;
        // Fatal, because the next line indexes the list.
        ASSERT_EQ (buttons.size(), 3u);
        EXPECT_EQ (buttons[0].text, c.firstButton);
        EXPECT_EQ (focusedText, c.firstButton) << "the default is the focused button";
        EXPECT_GT (ringPixels, 40) << "the default button shows no focus";

        // Holds in all three cases: the disconnect is cancelled, and the one agreed quit only
        // raises the counter.
        EXPECT_TRUE (run.editor->getLinkState().connected);
        EXPECT_EQ (run.closesAgreed - closesBefore, c.leaves ? 1 : 0);
        // Storing reaches the instrument through the link, so its presets are compared only after
        // it has dealt with what it was sent.
        run.instrument->waitUntilIdle();
        const auto stored = run.instrument->getStoredPresets();
        // Compares two truths: the stored presets are unchanged exactly when the case does not
        // store. The next line asks the same of the editor's own references.
        EXPECT_EQ (stored == storedBefore, ! c.stores);
        EXPECT_EQ (run.editor->getReferences().allDiffering (run.editor->getDeviceImage()).empty(), c.stores);
    }
}

TEST (DialogKeyboard, StoreIsGreyedOfflineWithTheReason)
{
    DialogRun run;
    run.pressAndSettle (key ('5', ctrl));
    // The run has not connected yet. The button being on show establishes that the reverb page is
    // up, so the missing link is the reason for the greyed command.
    ASSERT_TRUE (run.reverb().getStoreButton().isShowing());

    auto item = run.menuItem (EditorCommandIds::storeShownPreset);
    EXPECT_FALSE (item.isEnabled);
    EXPECT_EQ (item.text, "Store Preset (connect first)");
    EXPECT_EQ (item.shortcutKeyDescription, "Ctrl+S");
    // The shortcut must respect the greyed state too, not just the menu.
    run.pressAndSettle (key ('s', ctrl));
    EXPECT_FALSE (run.dialogShown());

    ASSERT_TRUE (run.connect());
    run.reverb().getPresetSelector().setSelectedItemIndex (1, juce::sendNotificationSync);
    // The earlier item still holds the offline state, so a new one is made.
    item = run.menuItem (EditorCommandIds::storeShownPreset);
    EXPECT_TRUE (item.isEnabled);
    EXPECT_EQ (item.text, "Store Preset");
}

TEST (DialogKeyboard, TheCompareBannerNamesThePresetAndAClickOnItReturns)
{
    DialogRun run;
    ASSERT_TRUE (run.connect());
    run.editReverb();
    const auto name = run.editor->getDeviceImage().reverbNames[1];

    run.pressAndSettle (key ('b', ctrl));
    ASSERT_TRUE (run.editor->isComparing());
    auto& banner = run.editor->getCompareBanner();
    EXPECT_TRUE (banner.isShowing());
    EXPECT_TRUE (banner.getText().contains ("Custom Reverb: " + name)) << banner.getText();

    // The page's buttons are greyed, and so are their commands.
    for (auto id :
         { EditorCommandIds::storeShownPreset, EditorCommandIds::saveShownPreset, EditorCommandIds::openPresetFile })
        EXPECT_FALSE (run.menuItem (id).isEnabled) << run.menuItem (id).text;

    // Leaves only what the return from comparing sends, which must include the edited preset.
    run.instrument->clearRecording();
    run.click (banner);
    EXPECT_FALSE (run.editor->isComparing());
    EXPECT_FALSE (banner.isVisible());
    EXPECT_FALSE (run.editsReceived().empty()) << "the edited preset was not sent back";
    EXPECT_TRUE (run.menuItem (EditorCommandIds::storeShownPreset).isEnabled);
}

TEST (DialogKeyboard, TabGoesDownOnePanelThenTheNext)
{
    DialogRun run;
    ASSERT_TRUE (run.connect());

    for (const auto page : { modelSettingsPage, rotaryAmpPage })
    {
        SCOPED_TRACE (page);
        // The digit keys follow the page indices: '1' plus the index is the page's shortcut.
        run.pressAndSettle (key ('1' + page, ctrl));
        auto& rotary = dynamic_cast<RotaryAmpPage&> (run.editor->getPage (rotaryAmpPage));

        // A rotary speaker's preset, whose drum rows and microphones show.
        for (int i = 0; page == rotaryAmpPage && ! rotary.getSlider (RotaryAmpRows::drumSlowRow).isShowing()
                        && i < rotary.getPresetSelector().getNumItems();
             ++i)
            rotary.getPresetSelector().setSelectedItemIndex (i, juce::sendNotificationSync);

        run.pressAndSettle (key ('1' + page, ctrl));
        // Counted after the preset is chosen, because the preset decides which rows are shown.
        // That many Tabs make one full round.
        const auto count = run.window->getKeyboard().focusOrder().size();
        std::vector<juce::Component*> visited;

        for (size_t i = 0; i < count; ++i)
        {
            // The focus is noted before each Tab, so the list begins with the control that had it
            // at the start.
            visited.push_back (juce::Component::getCurrentlyFocusedComponent());
            run.pressAndSettle (key (juce::KeyPress::tabKey));
        }

        // From the page's first control on: once in the right column, no control of the left
        // one follows until the header comes round again.
        const auto headerBottom = run.editor->getHeader().getBottom();
        bool inRight = false;
        juce::String trail;

        for (auto* c : visited)
        {
            // No focused component at all would be a break in the round, and the pointer is used
            // on the next line.
            ASSERT_NE (c, nullptr);
            const auto area = run.editor->getLocalArea (c, c->getLocalBounds());
            trail << area.toString() << "; ";

            // A control that starts above the header's lower edge means the round has reached the
            // header, where going back to the left is allowed.
            if (area.getY() < headerBottom)
                break;

            // Once set, inRight stays set for the page. A control at x 600, y 200 sets it, and one
            // at x 40, y 300 after that is a failure. Controls above y 130 are not counted to
            // either column.
            if (area.getY() >= 130 && area.getX() >= 512)
                inRight = true;
            else if (area.getY() >= 130 && inRight)
                ADD_FAILURE() << "back to the left column at " << area.toString() << " after " << trail;
        }

        if (page == rotaryAmpPage)
        {
            const auto slow =
                std::find (visited.begin(), visited.end(), &rotary.getSlider (RotaryAmpRows::drumSlowRow));
            // Both iterators are checked before the one after slow is dereferenced: the slow row
            // may be absent or be the last control visited.
            ASSERT_NE (slow, visited.end());
            ASSERT_NE (std::next (slow), visited.end());
            EXPECT_EQ (*std::next (slow), &rotary.getSlider (RotaryAmpRows::drumFastRow));
        }
    }
}
