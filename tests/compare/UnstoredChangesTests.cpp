// Unstored changes as a player meets them: the lit mark on the Store button of an edited preset,
// and the question before a disconnect (a real click on the connect button) with each of its
// three answers. The simulated instrument's stored presets show what each answer did.

#include "app/MainWindow.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "presets/PresetTestSupport.h"
#include "support/OpenList.h"
#include "support/ScreenGrab.h"

namespace
{
// Compared with the box's text up to its first line break, so the spaces at both ends count. It
// fits only while exactly two records differ.
const char* const question = "  2 presets have changes that are not stored in the instrument.  ";

// The tests share editTwoRecords, which leaves two records of different kinds unstored, and each
// then checks how the editor deals with them.
class UnstoredChangesTest : public presets_test::PresetFixture
{
protected:
    // A cast to a reference throws if the page has another type, so a wrong index ends the test
    // instead of editing some other page.
    ReverbPage& reverb() { return dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)); }
    ModelSettingsPage& model() { return dynamic_cast<ModelSettingsPage&> (editor->getPage (modelSettingsPage)); }

    /** A model setting and a custom reverb preset edited; the reverb page shown. */
    void editTwoRecords()
    {
        editor->getHeader().pageButtons[modelSettingsPage].triggerClick();
        test::pump (20);
        auto& slider = model().sliders[0];
        // Going to the minimum, or to the maximum if already there, makes the value change
        // wherever the slider stood. A second call can undo the first: from a stored maximum, one
        // call gives the minimum and the next the maximum again.
        slider.setValue (slider.getValue() > slider.getMinimum() ? slider.getMinimum() : slider.getMaximum(),
                         juce::sendNotificationSync);
        editor->getHeader().pageButtons[reverbPage].triggerClick();
        test::pump (20);
        // The preset is chosen before its slider moves, so that the edit lands in it. Index 1 is
        // the entry the tests later read as reverbPresets[1] and reverbNames[1].
        reverb().getPresetSelector().setSelectedItemIndex (1, juce::sendNotificationSync);
        auto& time = reverb().getSlider (ReverbPage::timeRow);
        time.setValue (time.getValue() > time.getMinimum() ? time.getMinimum() : time.getMaximum(),
                       juce::sendNotificationSync);
        test::pump (30);
    }

    /** Opens the box's list with a click and counts, item by item from the top, the pixels of
        the lit mark that each item shows. */
    std::vector<int> markPixelsPerItem (juce::ComboBox& box)
    {
        click (box);
        test::pump (300);
        std::vector<int> counts;

        // If no list window is found, the counts stay empty, and the caller must check the size
        // before it reads an item.
        if (auto* popup = test::openListWindow (editor.get()))
        {
            const auto shot = popup->createComponentSnapshot (popup->getLocalBounds());

            for (auto* item : test::itemsOfList (*popup))
            {
                // The snapshot has the popup's own coordinates, so each item's bounds are
                // converted to them before its pixels are read.
                const auto area = popup->getLocalArea (item, item->getLocalBounds());
                int lit = 0;
                for (int y = area.getY(); y < area.getBottom(); ++y)
                    for (int x = area.getX(); x < area.getRight(); ++x)
                        lit += shot.getPixelAt (x, y).getARGB() == 0xFFFFB020;
                counts.push_back (lit);
            }
        }

        // The open list is closed before returning, so that it does not take the input of the
        // steps that follow.
        juce::PopupMenu::dismissAllActiveMenus();
        test::pump (100);
        return counts;
    }
};
} // namespace

TEST_F (UnstoredChangesTest, TheStoreButtonOfAnEditedPresetIsMarkedUntilItIsStored)
{
    connectToInstrument();
    editor->getHeader().pageButtons[reverbPage].triggerClick();
    test::pump (20);
    EXPECT_FALSE (editor->getUnstoredMark().isVisible());

    editTwoRecords();
    EXPECT_TRUE (editor->getUnstoredMark().isShowing());
    // The button's bounds are taken into the editor's coordinates, because a button's own local
    // bounds start at zero wherever it sits.
    const auto store = editor->getLocalArea (&reverb().getStoreButton(), reverb().getStoreButton().getLocalBounds());
    EXPECT_TRUE (store.intersects (editor->getUnstoredMark().getBounds()));

    // The list marks the edited preset, Custom 2, and no other; its name stays as it was.
    auto& selector = reverb().getPresetSelector();
    // The names are read before the list opens, so the texts below show whether marking an item
    // has altered its name.
    const auto names = editor->getDeviceImage().reverbNames;
    const auto marks = markPixelsPerItem (selector);
    ASSERT_GE (marks.size(), 3u);
    EXPECT_EQ (marks[0], 0);
    EXPECT_GT (marks[1], 20);
    // Counts over all the items, not just the first three, so a mark on any later preset would
    // fail here too.
    EXPECT_EQ (std::count_if (marks.begin(), marks.end(), [] (int n) { return n > 0; }), 1);
    EXPECT_EQ (selector.getText(), names[1]);
    EXPECT_EQ (selector.getItemText (1), names[1]);
    EXPECT_TRUE (model().modelSelector.isItemMarked (model().modelSelector.getSelectedId()));

    // Undone, the record is what is stored again.
    editor->getHistory().undo();
    EXPECT_FALSE (editor->getUnstoredMark().isVisible());
    // Marks are looked up by item id, not by index: Custom 2 has index 1 and id 2.
    EXPECT_FALSE (selector.isItemMarked (2));
}

TEST_F (UnstoredChangesTest, ADisconnectAsksAndEachAnswerDoesWhatItSays)
{
    struct Case
    {
        const char* answer;
        bool disconnects, stores;
    };

    // The order matters: Cancel keeps the link and both edits for the next round, while Don't
    // Store ends the link, so the last round has to connect again.
    for (const auto& c :
         { Case { "Cancel", false, false }, Case { "Don't Store", true, false }, Case { "Store All", true, true } })
    {
        SCOPED_TRACE (c.answer);
        ASSERT_TRUE (editor->getLinkState().connected || connect());
        forgetFramesSent();

        // After Cancel both records still differ and are used again. Editing them a second time
        // could put a slider back on its stored value and leave fewer than two changes.
        if (editor->getReferences().allDiffering (editor->getDeviceImage()).empty())
            editTwoRecords();

        // Taken after the edits and before the answer, so any later difference comes from the
        // answer alone.
        const auto storedBefore = instrument->getStoredPresets();
        const auto model = editor->getSelection().currentModel;

        // The answerer is in place before the click, because the question comes up while the click
        // is being handled.
        pages_test::BoxAnswerer box (editor->getMessageBoxes(), c.answer);
        clickAndRun (editor->getHeader().connectButton);
        ASSERT_TRUE (box.answered);
        EXPECT_EQ (box.message.upToFirstOccurrenceOf ("\n", false, false), question);
        EXPECT_TRUE (box.message.contains ("Custom Reverb: ")) << box.message;
        EXPECT_TRUE (box.message.contains ("Model Settings: ")) << box.message;
        EXPECT_EQ (
            box.buttons,
            (std::vector<msgbox_test::ButtonSeen> { { "Store All", 1 }, { "Don't Store", 2 }, { "Cancel", 3 } }));

        // For Cancel the condition holds at once, as connected is true and disconnects is false.
        // For the other answers it waits up to three seconds for the link to end.
        test::runUntil ([&] { return editor->getLinkState().connected != c.disconnects; }, 3000);
        EXPECT_EQ (editor->getLinkState().connected, ! c.disconnects);
        EXPECT_EQ (editor->getHeader().connectButton.getToggleState(), ! c.disconnects);
        // Frames may still be on their way, so the instrument is left to finish before its memory
        // is read.
        instrument->waitUntilIdle();

        const auto stored = instrument->getStoredPresets();
        const auto working = instrument->getMemory();

        if (c.stores)
        {
            // Both sides come from the instrument: what it has stored must equal what it is
            // working with, for the two edited records and the reverb names.
            EXPECT_EQ (stored.reverbPresets[1], working.reverbPresets[1]);
            EXPECT_EQ (stored.modelSettings[(size_t) model], working.modelSettings[(size_t) model]);
            EXPECT_EQ (stored.reverbNames, working.reverbNames);
        }
        else
        {
            // Compares all stored presets, so a write to a record that was not edited would show
            // as well.
            EXPECT_TRUE (stored == storedBefore);
        }

        if (! c.disconnects)
        {
            // Cancel left everything as it was; the edits are still unstored.
            EXPECT_EQ (editor->getReferences().allDiffering (editor->getDeviceImage()).size(), 2u);
        }
    }

    // Nothing unstored: a disconnect asks nothing.
    ASSERT_TRUE (connect());
    // Were a box to open, it would be answered with Cancel and the link would stay, so the checks
    // below would fail rather than wait for an answer.
    pages_test::BoxAnswerer box (editor->getMessageBoxes(), "Cancel");
    clickAndRun (editor->getHeader().connectButton);
    test::runUntil ([&] { return ! editor->getLinkState().connected; }, 3000);
    EXPECT_FALSE (box.answered);
    EXPECT_FALSE (editor->getLinkState().connected);
}

TEST_F (UnstoredChangesTest, QuittingAsksTheSameQuestion)
{
    connectToInstrument();
    // True means that quitting may go on.
    EXPECT_TRUE (editor->askAboutUnstoredChanges()); // nothing unstored: no box

    // One preset changed: the question speaks of one.
    auto& slider = model().sliders[1];
    slider.setValue (slider.getValue() > slider.getMinimum() ? slider.getMinimum() : slider.getMaximum(),
                     juce::sendNotificationSync);
    test::pump (20);
    {
        // The block ends this answerer's life before the loop below makes its own for the same
        // message boxes.
        pages_test::BoxAnswerer box (editor->getMessageBoxes(), "Cancel");
        EXPECT_FALSE (editor->askAboutUnstoredChanges());
        EXPECT_EQ (box.message.upToFirstOccurrenceOf ("\n", false, false),
                   "  1 preset has changes that are not stored in the instrument.  ");
    }

    // The first slider belongs to the same model record as the second one moved above, so with the
    // reverb preset the question counts two records, not three.
    editTwoRecords();
    // Neither answer stores anything, so the second round must meet the same question with the
    // same count.
    for (const auto& [answer, quits] : { std::pair { "Cancel", false }, std::pair { "Don't Store", true } })
    {
        pages_test::BoxAnswerer box (editor->getMessageBoxes(), answer);
        EXPECT_EQ (editor->askAboutUnstoredChanges(), quits) << answer;
        EXPECT_TRUE (box.answered);
        EXPECT_EQ (box.message.upToFirstOccurrenceOf ("\n", false, false), question);
    }
}

TEST_F (UnstoredChangesTest, ClosingTheWindowAsksAndEachAnswerDoesWhatItSays)
{
    connectToInstrument();
    editTwoRecords();

    // The editor in the application's own window, closed as the window manager closes it.
    MainWindow window ("Tavelle Ember Editor", std::unique_ptr<MainComponent> (editor.release()), "1.02");
    auto& shown = dynamic_cast<MainComponent&> (*window.getContentComponent());
    int closes = 0;
    // Agreed closes are only counted. The window stays alive, so one window can serve every round.
    window.onCloseAgreed = [&] { ++closes; };
    test::pump (100);

    struct Case
    {
        const char* answer;
        bool closes, stores;
    };

    for (const auto& c :
         { Case { "Cancel", false, false }, Case { "Don't Store", true, false }, Case { "Store All", true, true } })
    {
        SCOPED_TRACE (c.answer);
        // The counter runs on through the rounds, so each round looks at its own increase: 0 for
        // Cancel, then 1 and 1.
        const auto closesBefore = closes;
        const auto storedBefore = instrument->getStoredPresets();

        pages_test::BoxAnswerer box (shown.getMessageBoxes(), c.answer);
        ASSERT_TRUE (test::askWindowToClose ({}, (unsigned long) (juce::pointer_sized_uint) window.getWindowHandle()));
        // The request comes in through the window system, so the box opens some time after the
        // call and has to be waited for.
        ASSERT_TRUE (test::runUntil ([&] { return box.answered; }, 3000));
        // Gives the close callback time to run once the box is answered, before the counter is
        // read.
        test::pump (50);
        EXPECT_EQ (box.message.upToFirstOccurrenceOf ("\n", false, false), question);
        EXPECT_EQ (closes - closesBefore, c.closes ? 1 : 0);

        // Still connected either way: the application ends after an agreed close.
        EXPECT_TRUE (shown.getLinkState().connected);
        instrument->waitUntilIdle();
        const auto stored = instrument->getStoredPresets();
        const auto working = instrument->getMemory();

        if (c.stores)
        {
            EXPECT_EQ (stored.reverbPresets[1], working.reverbPresets[1]);
            // The last part of the test relies on this: with nothing left differing, the next
            // close must not ask.
            EXPECT_TRUE (shown.getReferences().allDiffering (shown.getDeviceImage()).empty());
        }
        else
        {
            EXPECT_EQ (stored.reverbPresets, storedBefore.reverbPresets);
            EXPECT_EQ (stored.modelSettings, storedBefore.modelSettings);
        }
    }

    // Nothing unstored: the window closes without a question.
    pages_test::BoxAnswerer noBox (shown.getMessageBoxes(), "Cancel");
    const auto closesBefore = closes;
    ASSERT_TRUE (test::askWindowToClose ({}, (unsigned long) (juce::pointer_sized_uint) window.getWindowHandle()));
    // Here the agreed close itself is awaited, as there is no box whose answer could be waited
    // for.
    ASSERT_TRUE (test::runUntil ([&] { return closes > closesBefore; }, 3000));
    EXPECT_FALSE (noBox.answered);
}
