// What a new user sees on the first connect of the demo program: the simulated instrument holds
// what a player's instrument would, so every box on every page names an item and every bar
// stands on a value, and the factory views say why they are empty.

#include "app/DemoSession.h"
#include "controls/MessageBoxTestHelpers.h"
#include "pages/EffectsPage.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "pages/VibratoChorusPage.h"
#include "support/EditorFixture.h"

#include <cmath>

namespace
{
/** Shown within the page: the control and every component between it and the page are visible. */
bool shownOn (const juce::Component& component, const juce::Component& page)
{
    // Walks up the parents from the component. Running out of parents before reaching the page
    // means the component is not inside it, which counts as not shown. The page's own visibility
    // is not tested.
    for (auto* c = &component; c != &page; c = c->getParentComponent())
        if (c == nullptr || ! c->isVisible())
            return false;

    return true;
}

// Collects the shown controls of one type at any depth below the page, parents before their
// children. The pointers are not owned and hold only as long as the page keeps those components.
template <typename Control>
std::vector<Control*> shownControls (juce::Component& page)
{
    std::vector<Control*> found;
    // A std::function rather than a plain lambda, because the walk has to call itself by name.
    std::function<void (juce::Component&)> walk = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* control = dynamic_cast<Control*> (child); control != nullptr && shownOn (*control, page))
                found.push_back (control);

            // Descends into every child, whether it matched or not, since controls can sit inside
            // panels. Hidden panels add nothing, because shownOn() checks the whole chain of
            // parents.
            walk (*child);
        }
    };

    walk (page);
    return found;
}

/** One view of a page: how to choose it as a user does, and whether it is a factory view. */
struct View
{
    int page;
    juce::String name;
    std::function<void (MainComponent&)> choose;
    bool factory;
};

// Lists the views both tests step through. With six effect categories that makes 2 + 4 * (3 + 6) =
// 38: two pages without presets, then four presets on three pages and in each category.
std::vector<View> everyView()
{
    std::vector<View> views;

    views.push_back ({ modelSettingsPage, "model settings", [] (MainComponent&) {}, false });
    views.push_back ({ contactMapPage, "contact map", [] (MainComponent&) {}, false });

    // Presets 0 and 1 are the two custom ones; 2 is the first factory preset and 5 one further
    // along.
    for (int preset : { 0, 1, 2, 5 })
    {
        const auto factory = preset >= 2;
        const auto suffix = " preset " + juce::String (preset);

        // The lambdas capture preset by value, because they run long after this loop has ended.
        views.push_back ({ vibratoChorusPage,
                           "vibrato/chorus" + suffix,
                           [preset] (MainComponent& editor)
                           {
                               dynamic_cast<VibratoChorusPage&> (editor.getPage (vibratoChorusPage))
                                   .getPresetSelector()
                                   .setSelectedItemIndex (preset, juce::sendNotificationSync);
                           },
                           factory });
        views.push_back ({ rotaryAmpPage,
                           "rotary/amp" + suffix,
                           [preset] (MainComponent& editor)
                           {
                               dynamic_cast<RotaryAmpPage&> (editor.getPage (rotaryAmpPage))
                                   .getPresetSelector()
                                   .setSelectedItemIndex (preset, juce::sendNotificationSync);
                           },
                           factory });
        views.push_back ({ reverbPage,
                           "reverb" + suffix,
                           [preset] (MainComponent& editor)
                           {
                               dynamic_cast<ReverbPage&> (editor.getPage (reverbPage))
                                   .getPresetSelector()
                                   .setSelectedItemIndex (preset, juce::sendNotificationSync);
                           },
                           factory });

        for (int category = 0; category < EffectsPage::numCategories; ++category)
            views.push_back (
                { effectsPage,
                  "effects category " + juce::String (category) + suffix,
                  [category, preset] (MainComponent& editor)
                  {
                      // The category is chosen first, so that the preset is then picked in the
                      // selector of the panel on show. Both selections notify synchronously, so
                      // the page's handlers have run before the next line.
                      auto& page = dynamic_cast<EffectsPage&> (editor.getPage (effectsPage));
                      page.getCategorySelector().setSelectedItemIndex (category, juce::sendNotificationSync);
                      page.getPresetSelector (category).setSelectedItemIndex (preset, juce::sendNotificationSync);
                  },
                  factory });
    }

    return views;
}

/** The factory hint of a page with factory views; null for the others. */
juce::Label* factoryHintOf (MainComponent& editor, int page)
{
    switch (page)
    {
        case vibratoChorusPage:
            return &dynamic_cast<VibratoChorusPage&> (editor.getPage (page)).getFactoryHint();
        case rotaryAmpPage:
            return &dynamic_cast<RotaryAmpPage&> (editor.getPage (page)).getFactoryHint();
        case reverbPage:
            return &dynamic_cast<ReverbPage&> (editor.getPage (page)).getFactoryHint();
        case effectsPage:
        {
            auto& effects = dynamic_cast<EffectsPage&> (editor.getPage (page));
            // The index is -1 when no category is selected; the check below keeps it from being
            // used to look up a panel.
            const auto category = effects.getCategorySelector().getSelectedItemIndex();
            return category >= 0 ? &effects.getPanel (category).factoryHint : nullptr;
        }
        default:
            return nullptr;
    }
}

// Gives each test a fresh editor connected to its own simulated instrument. A test body starts
// only after the connection is up and the first exchange has settled.
class DemoFirstLookTest : public msgbox_test::WindowTest
{
protected:
    void SetUp() override
    {
        session = std::make_unique<DemoSession> (DemoOptions {});
        editor = std::make_unique<MainComponent> (session->getPorts());
        session->attach (*editor);

        editor->getHeader().connectButton.triggerClick();
        // A fatal assertion: if the link is not up within the time limit, the test body is
        // skipped, while TearDown() still runs.
        ASSERT_TRUE (test::runUntil ([&] { return editor->getLinkState().connected; }, 10000));
        settle();
    }

    void TearDown() override
    {
        // The editor goes first, because it was built on the session's ports and attached to the
        // session.
        editor = nullptr;
        session = nullptr;
    }

    // Waits for the instrument before pumping messages. The other order could return with replies
    // still to be handled, as the editor's image changes only on the message thread.
    void settle()
    {
        session->getInstrument()->waitUntilIdle();
        test::pump (50);
    }

    void showPage (int page)
    {
        // Setting the toggle state with a notification makes the page change go through the
        // button's own handler, as a click would.
        editor->getHeader().pageButtons[(size_t) page].setToggleState (true, juce::sendNotificationSync);
        test::pump (20);
    }

    // Declared first, so it is built before the session and editor and destroyed after them.
    test::TemporaryHome home;
    std::unique_ptr<DemoSession> session;
    std::unique_ptr<MainComponent> editor;
};
} // namespace

// Goes through all views in one editor, so selections carry over from one view to the next. Each
// view therefore sets everything it depends on.
TEST_F (DemoFirstLookTest, EveryBoxNamesAnItemAndEveryBarHasAValueOnEveryView)
{
    for (const auto& view : everyView())
    {
        SCOPED_TRACE (view.name.toStdString());
        showPage (view.page);
        view.choose (*editor);
        settle();

        auto& page = editor->getPage (view.page);
        const auto boxes = shownControls<juce::ComboBox> (page);
        const auto bars = shownControls<CustomSliderBar> (page);
        // Without this check, a page whose boxes were not found would pass, since the loop below
        // would have nothing to test. Bars get no such check.
        EXPECT_FALSE (boxes.empty());

        for (auto* box : boxes)
            EXPECT_TRUE (box->getText().isNotEmpty()) << "a box at " << box->getBounds().toString();

        for (auto* bar : bars)
        {
            // The value must lie within the bar's own range and also produce a text to display.
            const auto value = bar->getValue();
            EXPECT_TRUE (std::isfinite (value) && value >= bar->getMinimum() && value <= bar->getMaximum());
            EXPECT_TRUE (bar->getTextFromValue (value).isNotEmpty());
        }
    }
}

// Checks the untouched state first and the views afterwards, because choosing a view changes the
// very selections that the first part reads.
TEST_F (DemoFirstLookTest, StartsOnCustomOneAndExplainsOnlyTheFactoryViews)
{
    // The first look: Custom 1 on each page with factory presets, so each opens full.
    for (int page : { vibratoChorusPage, effectsPage, rotaryAmpPage, reverbPage })
    {
        showPage (page);
        auto* hint = factoryHintOf (*editor, page);
        // Stops the test here, as the next line dereferences the pointer.
        ASSERT_NE (hint, nullptr);
        EXPECT_FALSE (shownOn (*hint, editor->getPage (page))) << page;
    }

    auto& effects = dynamic_cast<EffectsPage&> (editor->getPage (effectsPage));
    EXPECT_EQ (effects.getPresetSelector (effects.getCategorySelector().getSelectedItemIndex()).getSelectedItemIndex(),
               0);
    EXPECT_EQ (dynamic_cast<VibratoChorusPage&> (editor->getPage (vibratoChorusPage))
                   .getPresetSelector()
                   .getSelectedItemIndex(),
               0);
    EXPECT_EQ (
        dynamic_cast<RotaryAmpPage&> (editor->getPage (rotaryAmpPage)).getPresetSelector().getSelectedItemIndex(),
        0);
    EXPECT_EQ (dynamic_cast<ReverbPage&> (editor->getPage (reverbPage)).getPresetSelector().getSelectedItemIndex(), 0);

    for (const auto& view : everyView())
    {
        SCOPED_TRACE (view.name.toStdString());
        showPage (view.page);
        view.choose (*editor);
        settle();

        auto* hint = factoryHintOf (*editor, view.page);

        // The model settings and contact map pages have no factory hint, so there is nothing to
        // check on them.
        if (hint == nullptr)
            continue;

        // Comparing with the flag tests both directions: the hint must be hidden for presets 0 and
        // 1 and shown for 2 and 5.
        EXPECT_EQ (shownOn (*hint, editor->getPage (view.page)), view.factory);
        EXPECT_EQ (hint->getText(), "Factory presets are played as they are.\nCustom 1 and Custom 2 can be edited.");
        // The hint is only there to be read: it must not take keyboard focus or accept typing.
        EXPECT_FALSE (hint->getWantsKeyboardFocus());
        EXPECT_FALSE (hint->isEditable());
    }
}
