// The editor by keyboard alone: the editor in its own window with the simulated instrument on its
// own thread behind the virtual ports, key presses through the window's peer as the windowing
// system delivers them, and the frames compared with those of the same changes by mouse.

#include "../pages/RotaryAmpPageTestSupport.h"
#include "app/MainWindow.h"
#include "commands/EditorCommandIds.h"
#include "pages/ContactMapPage.h"
#include "pages/EffectsPage.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "pages/VibratoChorusPage.h"
#include "sim/InstrumentFrames.h"
#include "support/EditorWindowRun.h"
#include "support/OpenList.h"
#include "support/PeerMouse.h"

namespace
{
class EditorWindow : public test::EditorWindowRun
{
public:
    EditorWindow()
    {
        // Focused, and the window system's focus events handled, before the first key.
        EXPECT_TRUE (test::giveWindowTheKeyboard (*window));
        test::pump (300);
    }

    void press (const juce::KeyPress& key)
    {
        window->getPeer()->handleKeyPress (key);
        test::pump (40);
    }

    static juce::KeyPress key (int code, int modifiers = 0)
    {
        return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0);
    }

    /** Tab until the control has the focus; false if it never comes. */
    bool tabTo (juce::Component& control)
    {
        for (int i = 0; i < 80 && juce::Component::getCurrentlyFocusedComponent() != &control; ++i)
        {
            press (key (juce::KeyPress::tabKey));
            test::runUntil ([&] { return juce::Component::getCurrentlyFocusedComponent() == &control; }, 100);
        }

        return juce::Component::getCurrentlyFocusedComponent() == &control;
    }

    void click (juce::Component& c, juce::Point<float> local)
    {
        mouse (c, local, juce::ModifierKeys::leftButtonModifier);
        mouse (c, local, 0);
        test::pump (40);
    }

    void click (juce::Component& c) { click (c, c.getLocalBounds().getCentre().toFloat()); }

    std::vector<FrameBytes> framesSent() { return editsReceived(); }

    template <typename Page>
    Page& page (int index)
    {
        return dynamic_cast<Page&> (editor->getPage (index));
    }
};

const auto ctrl = juce::ModifierKeys::commandModifier;

std::vector<std::string> hexAll (const std::vector<FrameBytes>& frames)
{
    std::vector<std::string> texts;
    for (const auto& f : frames)
        texts.push_back (test::hex (f));
    return texts;
}
} // namespace

TEST (Keyboard, TabGoesThroughTheControlsInReadingOrderWithAVisibleMark)
{
    EditorWindow run;
    auto& keyboard = run.window->getKeyboard();

    // Ctrl+5 shows the reverb page with the focus on its first control.
    run.press (EditorWindow::key ('5', ctrl));
    auto& reverb = run.page<ReverbPage> (reverbPage);
    ASSERT_TRUE (reverb.isShowing());
    auto* first = juce::Component::getCurrentlyFocusedComponent();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (reverb.isParentOf (first));
    EXPECT_TRUE (keyboard.getFocusMark().isVisible());
    EXPECT_TRUE (
        keyboard.getFocusMark().getBounds().contains (run.editor->getLocalArea (first, first->getLocalBounds())));

    // Every control once, in rows from the top, left to right within a row, then round again.
    const auto order = keyboard.focusOrder();
    ASSERT_GT (order.size(), 8u);
    std::vector<juce::Component*> visited;

    for (size_t i = 0; i < order.size(); ++i)
    {
        visited.push_back (juce::Component::getCurrentlyFocusedComponent());
        run.press (EditorWindow::key (juce::KeyPress::tabKey));
    }

    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), first);
    std::sort (visited.begin(), visited.end());
    EXPECT_EQ (std::unique (visited.begin(), visited.end()), visited.end());
    EXPECT_EQ (visited.size(), order.size());

    for (size_t i = 1; i < order.size(); ++i)
    {
        const auto a = run.editor->getLocalArea (order[i - 1], order[i - 1]->getLocalBounds());
        const auto b = run.editor->getLocalArea (order[i], order[i]->getLocalBounds());
        EXPECT_TRUE (b.getCentreY() > a.getCentreY() - 13
                     && (b.getCentreY() > a.getCentreY() + 12 || b.getX() >= a.getX()))
            << "control " << i << " at " << b.toString() << " after " << a.toString();
    }

    run.press (EditorWindow::key (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(),
               order[(size_t) (std::find (order.begin(), order.end(), first) - order.begin() + order.size() - 1)
                     % order.size()]);

    // A click puts the mouse in charge: the mark goes.
    run.click (run.editor->getHeader().pageButtons[vibratoChorusPage]);
    EXPECT_FALSE (keyboard.getFocusMark().isVisible());
}

TEST (Keyboard, KeysOnABoxABarAndAToggleSendWhatTheMouseSends)
{
    std::vector<FrameBytes> byKeys, byMouse;
    std::vector<int> presetMoves;
    double finalTime = 0.0;

    {
        EditorWindow run;
        ASSERT_TRUE (run.connect());
        auto& reverb = run.page<ReverbPage> (reverbPage);

        // A mouse press before the keys: a key's edit is still named after its own control.
        run.click (run.editor->getHeader().pageButtons[modelSettingsPage]);

        // The preset box: Ctrl+5 focuses it first; Down chooses the next preset.
        run.press (EditorWindow::key ('5', ctrl));
        ASSERT_TRUE (test::runUntil (
            [&] { return juce::Component::getCurrentlyFocusedComponent() == &reverb.getPresetSelector(); },
            2000));
        // Up to the second custom preset, whose bars take edits.
        for (int i = 0; i < 40 && reverb.getPresetSelector().getSelectedItemIndex() != 1; ++i)
        {
            run.press (EditorWindow::key (reverb.getPresetSelector().getSelectedItemIndex() > 1
                                              ? juce::KeyPress::upKey
                                              : juce::KeyPress::downKey));
            presetMoves.push_back (reverb.getPresetSelector().getSelectedItemIndex());
        }

        ASSERT_EQ (reverb.getPresetSelector().getSelectedItemIndex(), 1);

        // The time bar: one step, ten steps, the end.
        auto& time = reverb.getSlider (ReverbPage::timeRow);
        ASSERT_TRUE (run.tabTo (time));
        run.press (EditorWindow::key (juce::KeyPress::rightKey));
        run.press (EditorWindow::key (juce::KeyPress::pageUpKey));
        run.press (EditorWindow::key (juce::KeyPress::homeKey));
        finalTime = time.getValue();
        EXPECT_DOUBLE_EQ (finalTime, time.getMinimum());
        EXPECT_EQ (run.editor->getCommands().menuTextOf (EditorCommandIds::undo), "Undo Reverb Time");

        // A toggle on the vibrato page.
        run.press (EditorWindow::key ('2', ctrl));
        auto& toggle = run.page<VibratoChorusPage> (vibratoChorusPage).getToggleButton (0);
        ASSERT_TRUE (run.tabTo (toggle));
        run.press (EditorWindow::key (juce::KeyPress::spaceKey));
        byKeys = run.framesSent();
        EXPECT_EQ (run.editor->getHistory().getNumUndoSteps(), (int) presetMoves.size() + 4) << "one step a key";
    }

    {
        EditorWindow run;
        ASSERT_TRUE (run.connect());
        auto& reverb = run.page<ReverbPage> (reverbPage);
        run.click (run.editor->getHeader().pageButtons[reverbPage]);
        for (const auto index : presetMoves)
        {
            reverb.getPresetSelector().setSelectedItemIndex (index);
            test::pump (40);
        }

        // The same values by clicks on the bar where they lie.
        auto& time = reverb.getSlider (ReverbPage::timeRow);
        const auto y = (float) time.getHeight() / 2.0f;
        const auto start = time.getValue();
        const auto step = time.getInterval();

        // The bar follows a drag from where it is pressed: one move from one value's place to
        // the next is one change.
        for (const auto value : { start + step, start + 11.0 * step, time.getMinimum() })
        {
            const juce::Point<float> from ((float) time.getPositionOfValue (time.getValue()), y);
            const juce::Point<float> to ((float) time.getPositionOfValue (value), y);
            run.mouse (time, from, juce::ModifierKeys::leftButtonModifier);
            run.mouse (time, to, juce::ModifierKeys::leftButtonModifier);
            run.mouse (time, to, 0);
            test::pump (40);
        }

        EXPECT_DOUBLE_EQ (time.getValue(), finalTime);
        run.click (run.editor->getHeader().pageButtons[vibratoChorusPage]);
        run.click (run.page<VibratoChorusPage> (vibratoChorusPage).getToggleButton (0));
        byMouse = run.framesSent();
    }

    ASSERT_GE (byKeys.size(), 5u);
    EXPECT_EQ (hexAll (byKeys), hexAll (byMouse));
}

namespace
{
/** The instrument as the demo starts it, on the first custom preset of every page, with its
    first rotary preset a rotary speaker whose microphones are in the grid. */
void customPresetsShown (DeviceImage& m)
{
    chooseFirstCustomPresets (m);
    std::copy (rotary_test::rotaryRecord.begin(), rotary_test::rotaryRecord.end(), m.rotaryAmpPresets[0].bytes.begin());
}
} // namespace

TEST (Keyboard, OneChangeOnEachPageByKeysAloneSendsWhatTheSameChangesByMouseSend)
{
    // Per page, the frames of its change, from the keyboard's run and from the mouse's.
    std::vector<std::vector<std::string>> byKeys, byMouse;
    int categoryChosen = -1, keyChosen = -1;

    {
        EditorWindow run;
        run.instrument->editMemory (customPresetsShown);
        ASSERT_TRUE (run.connect());
        const auto done = [&]
        {
            byKeys.push_back (hexAll (run.framesSent()));
            run.instrument->clearRecording();
        };

        // Model settings: the first bar one step up.
        run.press (EditorWindow::key ('1', ctrl));
        auto& model = run.page<ModelSettingsPage> (modelSettingsPage);
        ASSERT_TRUE (run.tabTo (model.sliders[0]));
        run.press (EditorWindow::key (model.sliders[0].getValue() < model.sliders[0].getMaximum()
                                          ? juce::KeyPress::rightKey
                                          : juce::KeyPress::leftKey));
        done();

        // Vibrato/chorus: a toggle.
        run.press (EditorWindow::key ('2', ctrl));
        auto& toggle = run.page<VibratoChorusPage> (vibratoChorusPage).getToggleButton (0);
        ASSERT_TRUE (run.tabTo (toggle));
        run.press (EditorWindow::key (juce::KeyPress::spaceKey));
        done();

        // Effects: the next category, chosen in the box's open list.
        run.press (EditorWindow::key ('3', ctrl));
        auto& category = run.page<EffectsPage> (effectsPage).getCategorySelector();
        ASSERT_TRUE (run.tabTo (category));
        const auto before = category.getSelectedItemIndex();

        // An open list closes at once while the application has no focus, which a loaded X server
        // may hand over late: the list is opened again then (opening and closing it sends nothing).
        bool listOpen = false;

        for (int tries = 0; tries < 3 && ! listOpen; ++tries)
        {
            test::runUntil ([&] { return run.window->getPeer()->isFocused(); }, 3000);
            ASSERT_TRUE (run.tabTo (category));
            run.press (EditorWindow::key (juce::KeyPress::spaceKey));
            listOpen = test::runUntil ([&] { return category.isPopupActive(); }, 2000);
        }

        ASSERT_TRUE (listOpen);
        test::pump (200);
        run.press (
            EditorWindow::key (before + 1 < category.getNumItems() ? juce::KeyPress::downKey : juce::KeyPress::upKey));
        run.press (EditorWindow::key (juce::KeyPress::returnKey));
        ASSERT_TRUE (test::runUntil ([&] { return ! category.isPopupActive(); }, 2000));
        categoryChosen = category.getSelectedItemIndex();
        EXPECT_EQ (std::abs (categoryChosen - before), 1);
        done();

        // Rotary/amp: the second microphone one angle step and one distance step.
        run.press (EditorWindow::key ('4', ctrl));
        auto& grid = run.page<RotaryAmpPage> (rotaryAmpPage).getMicrophones().getGrid();
        ASSERT_TRUE (run.tabTo (grid));
        run.press (EditorWindow::key ('2'));
        run.press (EditorWindow::key (juce::KeyPress::rightKey));
        run.press (EditorWindow::key (juce::KeyPress::upKey));
        done();

        // Reverb: the time bar one step up.
        run.press (EditorWindow::key ('5', ctrl));
        auto& time = run.page<ReverbPage> (reverbPage).getSlider (ReverbPage::timeRow);
        ASSERT_TRUE (run.tabTo (time));
        run.press (EditorWindow::key (time.getValue() < time.getMaximum() ? juce::KeyPress::rightKey
                                                                          : juce::KeyPress::leftKey));
        done();

        // Contact map: the eighth key chosen on the map, then its first and third contacts swapped.
        run.press (EditorWindow::key ('6', ctrl));
        auto& contacts = run.page<ContactMapPage> (contactMapPage);
        ASSERT_TRUE (run.tabTo (contacts.getContactMap()));
        run.press (EditorWindow::key (juce::KeyPress::homeKey));
        for (int i = 0; i < 7; ++i)
            run.press (EditorWindow::key (juce::KeyPress::rightKey));
        keyChosen = contacts.getContactMap().getSelectedKey();
        EXPECT_EQ (keyChosen, 7);
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &contacts.getContactMap());
        ASSERT_TRUE (run.tabTo (contacts.getContactOrder()));
        const auto third = (char) ('0' + contacts.getContactOrder().getDigit (2));
        run.press (juce::KeyPress (third, {}, third));
        done();
    }

    {
        EditorWindow run;
        run.instrument->editMemory (customPresetsShown);
        ASSERT_TRUE (run.connect());
        const auto done = [&]
        {
            byMouse.push_back (hexAll (run.framesSent()));
            run.instrument->clearRecording();
        };
        const auto left = juce::ModifierKeys::leftButtonModifier;
        auto& pages = run.editor->getHeader().pageButtons;

        // A bar follows a drag from where it is pressed: one move to the next value's place.
        const auto dragOneStep = [&] (juce::Slider& bar)
        {
            const auto y = (float) bar.getHeight() / 2.0f;
            const auto target = bar.getValue() < bar.getMaximum() ? bar.getValue() + bar.getInterval()
                                                                  : bar.getValue() - bar.getInterval();
            const juce::Point<float> from ((float) bar.getPositionOfValue (bar.getValue()), y);
            const juce::Point<float> to ((float) bar.getPositionOfValue (target), y);
            run.mouse (bar, from, left);
            run.mouse (bar, to, left);
            run.mouse (bar, to, 0);
            test::pump (40);
        };

        run.click (pages[modelSettingsPage]);
        dragOneStep (run.page<ModelSettingsPage> (modelSettingsPage).sliders[0]);
        done();

        run.click (pages[vibratoChorusPage]);
        run.click (run.page<VibratoChorusPage> (vibratoChorusPage).getToggleButton (0));
        done();

        // The list opened with a click, the item clicked in the list's own window.
        run.click (pages[effectsPage]);
        auto& category = run.page<EffectsPage> (effectsPage).getCategorySelector();

        // An open list closes at once while the application has no focus, which a loaded X
        // server may hand over late: a list that closed before its item was clicked is opened
        // and clicked again (opening and closing a list sends nothing).
        for (int tries = 0; tries < 3 && category.getSelectedItemIndex() != categoryChosen; ++tries)
        {
            run.window->toFront (true);
            test::runUntil ([&] { return run.window->getPeer()->isFocused(); }, 3000);
            run.click (category);

            if (! test::runUntil ([&] { return category.isPopupActive(); }, 1000))
                continue;

            test::pump (200);
            auto* list = test::openListWindow (run.window.get());

            if (list == nullptr || list->getPeer() == nullptr)
                continue;

            const auto items = test::itemsOfList (*list);
            ASSERT_GT ((int) items.size(), categoryChosen);
            const auto item = items[(size_t) categoryChosen];
            const auto itemCentre = list->getLocalArea (item, item->getLocalBounds()).getCentre().toFloat();

            const juce::Component::SafePointer<juce::Component> shown (list);

            for (const int buttons : { 0, (int) left, 0 })
            {
                run.clock += 300;

                if (shown == nullptr || shown->getPeer() == nullptr)
                    break;

                test::mouseThroughPeer (*shown, itemCentre, juce::ModifierKeys (buttons), run.clock);
                test::pump (100);
            }

            test::runUntil ([&] { return ! category.isPopupActive(); }, 2000);
        }

        EXPECT_EQ (category.getSelectedItemIndex(), categoryChosen);
        done();

        // Each microphone move a press on the marker, one move to the next step's place, a release.
        run.click (pages[rotaryAmpPage]);
        auto& grid = run.page<RotaryAmpPage> (rotaryAmpPage).getMicrophones().getGrid();
        const auto& record = run.editor->getDeviceImage().rotaryAmpPresets[0];
        const auto distance = (float) record[RotaryAmpMicrophones::distanceByte (1)];
        const auto angleStep = (float) record[RotaryAmpMicrophones::angleByte (1)];

        for (const auto [d, a] :
             { std::pair { distance, angleStep + 1.0f }, std::pair { distance + 1.0f, angleStep + 1.0f } })
        {
            const auto from = grid.getMarkerCentre (1);
            const auto to = MicGrid::centreFor (d + 0.5f, a * 3.0f - 180.0f + 1.5f);
            run.mouse (grid, from, left);
            run.mouse (grid, to, left);
            run.mouse (grid, to, 0);
            test::pump (40);
        }
        done();

        run.click (pages[reverbPage]);
        dragOneStep (run.page<ReverbPage> (reverbPage).getSlider (ReverbPage::timeRow));
        done();

        // The key clicked on the map; the first contact dragged onto the third.
        run.click (pages[contactMapPage]);
        auto& contacts = run.page<ContactMapPage> (contactMapPage);
        run.click (contacts.getContactMap(), { 16.0f * (float) keyChosen + 8.0f, 90.0f });
        auto& order = contacts.getContactOrder();
        const auto cell = [] (int i) { return juce::Point<float> (27.0f * (float) i + 14.0f, 14.0f); };
        run.mouse (order, cell (0), left);
        for (const auto point : { cell (0) + juce::Point<float> (6.0f, 0.0f), cell (1), cell (2) })
            run.mouse (order, point, left);
        run.mouse (order, cell (2), 0);
        test::pump (400);
        done();
    }

    ASSERT_EQ (byKeys.size(), 6u);
    ASSERT_EQ (byMouse.size(), 6u);

    for (size_t page = 0; page < byKeys.size(); ++page)
    {
        EXPECT_FALSE (byKeys[page].empty()) << "page " << page + 1;
        EXPECT_EQ (byKeys[page], byMouse[page]) << "page " << page + 1;
    }
}
