// A combo box's list opens on a click whatever the user did before: a double-click on a bar,
// a value typed into a bar, the contact editors hidden by a factory map. The framework closes a
// popup list at once when no component has the keyboard focus and the window manager has put the
// window's X focus elsewhere, so the editor must always keep a focused component of its own.

#include "RotaryAmpPageTestSupport.h"
#include "pages/ContactMapPage.h"

using namespace pages_test;
using namespace rotary_test;

namespace
{
class ComboListTest : public RotaryAmpPageTest
{
protected:
    /** The focused component is one of the editor's, on screen. */
    ::testing::AssertionResult editorHasTheFocus()
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();

        if (focused == nullptr)
            return ::testing::AssertionFailure() << "no component has the keyboard focus";

        if (focused != editor.get() && ! editor->isParentOf (focused))
            return ::testing::AssertionFailure() << "the focus is outside the editor";

        if (! focused->isShowing())
            return ::testing::AssertionFailure() << "the focused component is hidden";

        return ::testing::AssertionSuccess();
    }

    /** Clicks the box through the window and tells whether its list stays open. */
    bool listOpensOnAClick (juce::ComboBox& box, WindowInput& input)
    {
        input.click (box, box.getLocalBounds().getCentre().toFloat());
        test::pump (300);
        const auto open = box.isPopupActive();
        juce::PopupMenu::dismissAllActiveMenus();
        test::pump (100);
        return open;
    }
};
} // namespace

TEST_F (ComboListTest, AListOpensAfterADoubleClickOrAValueTypedIntoABar)
{
    connectAndChoose (1);
    showOnScreen();
    WindowInput input (*editor);
    auto& bar = slider (RotaryAmpRows::balanceRow);
    auto& box = combo (RotaryAmpRows::rotaryModelRow);

    pages_test::doubleClick (bar);
    test::pump (300);
    EXPECT_TRUE (editorHasTheFocus()) << "after a double-click";
    EXPECT_TRUE (listOpensOnAClick (box, input)) << "after a double-click";

    input.click (bar, bar.getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (test::runUntil ([&] { return test::valueBoxOf (bar)->getCurrentTextEditor() != nullptr; }));
    input.type ("50");
    test::pump (300);
    EXPECT_TRUE (editorHasTheFocus()) << "after a typed value";
    EXPECT_TRUE (listOpensOnAClick (box, input)) << "after a typed value";
}

TEST_F (ComboListTest, AListOpensAfterTheContactEditorsWereHidden)
{
    ASSERT_TRUE (connect());
    showOnScreen();
    WindowInput input (*editor);
    editor->getHeader().pageButtons[contactMapPage].triggerClick();
    test::pump (100);
    auto& page = dynamic_cast<ContactMapPage&> (editor->getPage (contactMapPage));
    auto& selector = page.getPresetSelector();

    // A key clicked: the contact order takes the focus; then a factory map hides the editors.
    auto& map = page.getContactMap();
    input.click (map, map.getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (page.getContactOrder().hasKeyboardFocus (false));
    selector.setSelectedId (2, juce::sendNotificationSync);
    test::pump (300);
    ASSERT_FALSE (page.getContactOrder().isVisible());

    EXPECT_TRUE (editorHasTheFocus());
    EXPECT_TRUE (listOpensOnAClick (selector, input));
}
