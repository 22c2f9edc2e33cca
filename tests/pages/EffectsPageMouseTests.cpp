// The effects page through the window: mouse and key events go in through the window's peer (and
// the popup menu's), as the operating system delivers them, and the frames that reach the
// simulated instrument are compared byte for byte.

#include "EffectsPageTestSupport.h"
#include "support/PeerMouse.h"

using namespace effects_test;

namespace
{
using Strings = std::vector<std::string>;

class EffectsPageMouseTest : public EffectsPageTest
{
protected:
    EffectsPageMouseTest()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->toFront (true);
        test::pump (50);
    }

    ~EffectsPageMouseTest() override { juce::ModifierKeys::currentModifiers = {}; }

    /** One mouse event at a point of a component, through the peer of its window. */
    void mouseEvent (juce::Component& c, juce::Point<float> local, juce::ModifierKeys mods, int millisecondsLater = 40)
    {
        clock += millisecondsLater;
        test::mouseThroughPeer (c, local, mods, clock);
        test::pump (20);
    }

    static juce::Point<float> centreOf (juce::Component& c) { return c.getLocalBounds().getCentre().toFloat(); }

    void press (juce::Component& c, juce::Point<float> at, int later = 2000)
    {
        mouseEvent (c, at, {}, later); // the pointer arrives first
        mouseEvent (c, at, juce::ModifierKeys::leftButtonModifier);
    }

    void release (juce::Component& c, juce::Point<float> at) { mouseEvent (c, at, {}); }

    void click (juce::Component& c, juce::Point<float> at)
    {
        press (c, at);
        release (c, at);
    }

    void click (juce::Component& c) { click (c, centreOf (c)); }

    /** Opens a box with a click and clicks its item in the popup menu. */
    void chooseFromMenu (juce::ComboBox& box, int itemIndex)
    {
        click (box);
        juce::Component* menu = nullptr;
        ASSERT_TRUE (test::runUntil ([&] { return (menu = findMenu()) != nullptr; }));
        test::pump (300); // a menu ignores a release that follows its opening too closely

        ASSERT_LT (itemIndex, menu->getNumChildComponents());
        auto& item = *menu->getChildComponent (itemIndex);
        press (item, centreOf (item), 300);
        release (item, centreOf (item));
        ASSERT_TRUE (test::runUntil ([&] { return findMenu() == nullptr; }));
        test::pump (30);
    }

    juce::Component* findMenu()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* c = desktop.getComponent (i); c != nullptr && c != editor.get() && c->isVisible())
                return c;

        return nullptr;
    }

    /** Key presses through the window's peer, to whatever has the keyboard focus. */
    void type (const juce::String& text)
    {
        auto* peer = editor->getPeer();

        for (auto character : text)
            peer->handleKeyPress (juce::KeyPress (character, {}, character));

        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        test::pump (50);
    }

    juce::int64 clock = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F (EffectsPageMouseTest, ThePageAnswersTheMouseAndTheKeyboard)
{
    ASSERT_TRUE (connect());
    withoutEffectReports();
    click (editor->getHeader().pageButtons[2]);
    ASSERT_EQ (editor->getPageIndex(), 2);
    forgetFramesSent();

    // The category from the selector's menu.
    chooseFromMenu (page().getCategorySelector(), wah);
    EXPECT_EQ (sent(), Strings { globalFrame (33, wah) });
    EXPECT_EQ (visiblePanels(), std::vector<int> { wah });

    // Custom2 from the panel's preset menu.
    forgetFramesSent();
    chooseFromMenu (page().getPresetSelector (wah), 1);
    EXPECT_EQ (sent(), Strings { globalFrame (34, 1) });
    EXPECT_TRUE (actionButtonsVisible());

    // A box in a row.
    auto& filter = box (wah, "Filter Type");
    filter.setSelectedId (3, juce::sendNotificationSync);
    forgetFramesSent();
    chooseFromMenu (filter, 1);
    EXPECT_EQ (sent(), Strings { recordFrame (wah, 1, 4, 1) });
    EXPECT_EQ (filter.getText(), "BP");

    // A slider dragged from its left end to beyond its right end.
    auto& top = slider (wah, "Top");
    const auto y = (float) top.getHeight() / 2;
    press (top, { 1.0f, y });
    mouseEvent (top, { 60.0f, y }, juce::ModifierKeys::leftButtonModifier);
    mouseEvent (top, { (float) top.getWidth() + 40, y }, juce::ModifierKeys::leftButtonModifier);
    release (top, { (float) top.getWidth() + 40, y });
    const auto dragged = editsSent();
    ASSERT_FALSE (dragged.empty());
    EXPECT_EQ (test::hex (dragged.back()), recordFrame (wah, 1, 2, 127));
    EXPECT_EQ (shownText (top), "10.0");

    // A slider typed into: a click opens its text with all of it selected once the time for a
    // second click has passed; keys and Return apply it.
    auto& bottom = slider (wah, "Bottom");
    forgetFramesSent();
    click (bottom);
    ASSERT_TRUE (test::runUntil ([&] { return test::valueBoxOf (bottom)->getCurrentTextEditor() != nullptr; }, 2000));
    type ("2.5");
    EXPECT_EQ (sent(), Strings { recordFrame (wah, 1, 1, 32) });
    EXPECT_EQ (shownText (bottom), "2.5");

    // The on/off button, twice.
    forgetFramesSent();
    const auto on = page().getOnOffButton().getToggleState();
    click (page().getOnOffButton());
    click (page().getOnOffButton());
    EXPECT_EQ (sent(), (Strings { globalFrame (32, on ? 0 : 1), globalFrame (32, on ? 1 : 0) }));

    // An action button turns itself off again.
    const pages_test::PresetFlowsBackedOut backedOut (*editor);
    click (page().getSaveButton());
    EXPECT_FALSE (page().getSaveButton().getToggleState());
}

// A real double-click through the window returns the bar to its default and sends it.
TEST_F (EffectsPageMouseTest, DoubleClickReturnsASliderToItsDefault)
{
    ASSERT_TRUE (connect());
    click (editor->getHeader().pageButtons[2]);
    choose (delay, 0);
    auto& feedback = slider (delay, "Feedback");
    moveTo (feedback, 1.0);
    forgetFramesSent();

    const auto centre = centreOf (feedback);
    press (feedback, centre);
    release (feedback, centre);
    mouseEvent (feedback, centre, juce::ModifierKeys::leftButtonModifier, 60);
    release (feedback, centre);

    EXPECT_EQ (shownText (feedback), "5.0");
    EXPECT_EQ (sent(), Strings { recordFrame (delay, 0, 2, 64) });
}
