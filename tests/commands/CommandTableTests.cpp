// The command table as a player meets it: keys pressed through the editor's window wherever the
// focus is, the command menu opened with a real click on its button in the header, and the
// keyboard shortcuts window.

#include "commands/EditorCommandIds.h"
#include "commands/ShortcutsWindow.h"
#include "pages/ReverbPage.h"
#include "presets/PresetTestSupport.h"

using namespace pages_test;

namespace
{
const int ctrl = juce::ModifierKeys::commandModifier;

juce::KeyPress ctrlKey (int code) { return juce::KeyPress (code, juce::ModifierKeys (ctrl), 0); }
juce::KeyPress ctrlShiftKey (int code)
{
    return juce::KeyPress (code, juce::ModifierKeys (ctrl | juce::ModifierKeys::shiftModifier), 0);
}

juce::Component* shownMenuWindow()
{
    for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;)
        if (auto* c = juce::Desktop::getInstance().getComponent (i); c->getName() == "menu" && c->isShowing())
            return c;

    return nullptr;
}

/** "id text [keys]" of each item, "-" for a greyed one. */
juce::StringArray commandMenuItems (const juce::PopupMenu& menu)
{
    juce::StringArray items;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (! item.isSeparator)
            items.add ((item.isEnabled ? "" : "-") + juce::String (item.isTicked ? "(on) " : "") + item.text + " ["
                       + item.shortcutKeyDescription + "]");
    }

    return items;
}

class CommandTableTest : public presets_test::PresetFixture
{
protected:
    ~CommandTableTest() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        juce::ModifierKeys::currentModifiers = {};
    }

    void pressKey (const juce::KeyPress& key, juce::Component* window = nullptr)
    {
        auto* peer = (window != nullptr ? window : editor.get())->getPeer();
        ASSERT_NE (peer, nullptr);
        peer->handleKeyPress (key);
        test::pump (30);
    }

    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }
};
} // namespace

TEST_F (CommandTableTest, PageKeysWorkWhereverTheFocusIsAndFieldsKeepTheirEditingKeys)
{
    connectToInstrument();

    // No focus at all, then focus on a box, then on a slider: Ctrl+1 to Ctrl+6 show the pages.
    juce::Component* focusTargets[] { nullptr, &reverb().getTypeBox(), &reverb().getSlider (ReverbPage::timeRow) };

    for (auto* target : focusTargets)
    {
        for (int page = MainComponent::numPages; --page >= 0;)
        {
            if (target != nullptr && target->isShowing())
                target->grabKeyboardFocus();
            else
                juce::Component::unfocusAllComponents();

            pressKey (ctrlKey ('1' + page));
            EXPECT_EQ (editor->getPageIndex(), page);
            EXPECT_TRUE (editor->getPage (page).isVisible());
        }

        pressKey (ctrlKey ('5'));
    }

    // An edit, then a value being typed: Ctrl+Z belongs to the text field, not to the history.
    pressKey (ctrlKey ('5'));
    reverb().getPresetSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
    auto& damping = reverb().getSlider (ReverbPage::dampingRow);
    damping.setValue (damping.getMaximum(), juce::sendNotificationSync);
    test::pump (20);
    const auto steps = editor->getHistory().getNumUndoSteps();
    ASSERT_GE (steps, 1);

    auto& time = reverb().getSlider (ReverbPage::timeRow);
    time.showTextBox();
    test::pump (30);
    auto* field = test::valueBoxOf (time)->getCurrentTextEditor();
    ASSERT_NE (field, nullptr) << "the value box did not open its text field";
    field->grabKeyboardFocus();
    ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), field);
    field->insertTextAtCaret ("1");
    pressKey (ctrlKey ('z'));
    EXPECT_EQ (editor->getHistory().getNumUndoSteps(), steps);
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), field);

    // Out of the field, the same key takes the edit back.
    pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
    juce::Component::unfocusAllComponents();
    pressKey (ctrlKey ('z'));
    EXPECT_EQ (editor->getHistory().getNumUndoSteps(), steps - 1);
    EXPECT_TRUE (instrument->waitUntilIdle());
    auto memory = instrument->getMemory();

    // The editor keeps copies of the model choice in global settings 22 and 23 that it never sends.
    for (int copy : { 22, 23 })
        memory.globalSettings[copy] = editor->getDeviceImage().globalSettings[copy];

    EXPECT_TRUE (memory == editor->getDeviceImage());
}

TEST_F (CommandTableTest, InapplicableCommandsAreGreyedAndTheirKeysDoNothing)
{
    connectToInstrument();
    pressKey (ctrlKey ('5'));
    reverb().getPresetSelector().setSelectedItemIndex (0, juce::sendNotificationSync);
    test::pump (20);
    editor->getHistory().clear();

    // Nothing to take back or make again; a custom reverb preset can be stored, saved, opened.
    EXPECT_EQ (commandMenuItems (editor->getCommands().buildMenu()),
               juce::StringArray ({ "-Undo [Ctrl+Z]",
                                    "-Redo [Ctrl+Shift+Z, Ctrl+Y]",
                                    "-Compare with Stored [Ctrl+B]",
                                    "Show Model Settings [Ctrl+1]",
                                    "Show Vibrato & Chorus [Ctrl+2]",
                                    "Show Effects [Ctrl+3]",
                                    "Show Rotary & Amp [Ctrl+4]",
                                    "Show Reverb [Ctrl+5]",
                                    "Show Contact Map [Ctrl+6]",
                                    "Store Preset [Ctrl+S]",
                                    "Save Preset to File [Ctrl+Shift+S]",
                                    "Open Preset File [Ctrl+O]",
                                    "Back Up Instrument... [Ctrl+Shift+B]",
                                    "Restore Instrument... [Ctrl+Shift+O]",
                                    "Check Instrument [Ctrl+Shift+K]",
                                    "(on) Check After Storing []",
                                    "Keyboard Shortcuts [F1]",
                                    "MIDI Monitor [Ctrl+M]",
                                    "-Cancel Reconnecting []",
                                    "(on) Reconnect Automatically []",
                                    "Library... [Ctrl+L]",
                                    "Zoom []",
                                    "-Quit [Ctrl+Q]" }));

    forgetFramesSent();
    pressKey (ctrlKey ('z'));
    pressKey (ctrlKey ('b'));
    EXPECT_TRUE (editsSent().empty());

    // A factory preset has no store, save or open: greyed, and Ctrl+S opens no dialog.
    reverb().getPresetSelector().setSelectedItemIndex (reverb().getPresetSelector().getNumItems() - 1,
                                                       juce::sendNotificationSync);
    test::pump (20);
    const auto items = commandMenuItems (editor->getCommands().buildMenu());
    EXPECT_TRUE (items.contains ("-Store Preset [Ctrl+S]"));
    EXPECT_TRUE (items.contains ("-Open Preset File [Ctrl+O]"));
    EXPECT_TRUE (items.contains ("Undo Reverb Preset [Ctrl+Z]") || items.contains ("Undo Edit on Reverb [Ctrl+Z]"))
        << items.joinIntoString ("\n");
    pressKey (ctrlKey ('s'));
    EXPECT_FALSE (dialogShown());
    EXPECT_EQ (requests.size(), 0u);
}

TEST_F (CommandTableTest, TheMenuButtonOpensTheCommandMenuWhoseItemsRunTheirCommands)
{
    connectToInstrument();
    auto& button = editor->getHeader().menuButton;
    EXPECT_EQ (editor->getLocalArea (&button, button.getLocalBounds()), juce::Rectangle<int> (790, 20, 60, 40));
    EXPECT_EQ (editor->getComponentAt (820, 40), &button);

    clickAndRun (button);
    ASSERT_TRUE (test::runUntil ([] { return shownMenuWindow() != nullptr; }, 3000));
    auto* menu = shownMenuWindow();

    // Undo, Redo and Compare are greyed: the first item the keys reach is the first page.
    for (int i = 0; i < 5; ++i)
        pressKey (juce::KeyPress (juce::KeyPress::downKey), menu);

    pressKey (juce::KeyPress (juce::KeyPress::returnKey), menu);
    ASSERT_TRUE (test::runUntil ([this] { return editor->getPageIndex() == reverbPage; }, 3000));
    EXPECT_EQ (shownMenuWindow(), nullptr);

    // The shortcuts window lists every command with its keys.
    pressKey (juce::KeyPress (juce::KeyPress::F1Key));
    ASSERT_TRUE (test::runUntil ([this] { return editor->getShortcutsWindow() != nullptr; }, 3000));
    auto* window = dynamic_cast<juce::DialogWindow*> (editor->getShortcutsWindow());
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "Keyboard Shortcuts");
    auto* list = dynamic_cast<ShortcutsList*> (window->getContentComponent());
    ASSERT_NE (list, nullptr);
    EXPECT_EQ (list->getList().getModel()->getNumRows(),
               (int) editor->getCommands().getCommands().size() + ShortcutsList::numNavigationRows);
    EXPECT_TRUE (list->rowText (1).startsWith ("Redo    Ctrl+Shift+Z, Ctrl+Y    ")) << list->rowText (1);
}

TEST_F (CommandTableTest, TheInstrumentCommandsRunFromTheirKeysOnlyWhileConnected)
{
    // Not connected: greyed, and the key reads nothing.
    pressKey (ctrlShiftKey ('k'));
    test::pump (100);
    EXPECT_EQ (editor->getMessageBoxes().getCurrentMessageBox(), nullptr);
    EXPECT_TRUE (commandMenuItems (editor->getCommands().buildMenu()).contains ("-Check Instrument [Ctrl+Shift+K]"));

    connectToInstrument();
    pages_test::BoxAnswerer box (editor->getMessageBoxes(), "OK");
    pressKey (ctrlShiftKey ('k'));
    ASSERT_TRUE (test::runUntil ([&] { return box.answered; }, 10000));
    EXPECT_EQ (box.message, "  The instrument holds exactly what the editor shows.  ");

    // The setting is turned off and on from its menu item, and shows it.
    auto& commands = editor->getCommands();
    EXPECT_TRUE (commands.run (EditorCommandIds::checkAfterStoring));
    EXPECT_FALSE (editor->getBackups().isCheckAfterStoringOn());
    EXPECT_TRUE (commandMenuItems (commands.buildMenu()).contains ("Check After Storing []"));
    EXPECT_TRUE (commands.run (EditorCommandIds::checkAfterStoring));
    EXPECT_TRUE (editor->getBackups().isCheckAfterStoringOn());
}
