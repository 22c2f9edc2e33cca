// The frame's page navigation: one page shown at a time, chosen by the page buttons, without
// anything sent to the instrument; the connect button stays out of the page buttons' group.

#include "pages/PageTestSupport.h"

using namespace pages_test;

namespace
{
// Page visibility, button toggles and the editor's own page index are read separately, and the
// tests compare them with one another's expected value after a click. The helpers return whole
// lists, so a second visible page or a second lit button fails a comparison just as a missing one
// does.
class FrameTest : public PageFixture
{
protected:
    std::vector<int> visiblePages()
    {
        std::vector<int> shown;
        for (int index = 0; index < MainComponent::numPages; ++index)
            if (editor->getPage (index).isVisible())
                shown.push_back (index);
        return shown;
    }

    std::vector<bool> pageButtonStates()
    {
        std::vector<bool> states;
        for (auto& button : editor->getHeader().pageButtons)
            states.push_back (button.getToggleState());
        return states;
    }

    // The index has to lie between 0 and numPages - 1, since it is used unchecked. Comparing with
    // this list also requires as many page buttons as there are pages.
    static std::vector<bool> onlyButton (int index)
    {
        std::vector<bool> states ((size_t) MainComponent::numPages, false);
        states[(size_t) index] = true;
        return states;
    }
};
} // namespace

TEST_F (FrameTest, StartsWithTheModelSettingsPageAlone)
{
    EXPECT_EQ (visiblePages(), std::vector<int> { 0 });
    EXPECT_EQ (pageButtonStates(), onlyButton (0));
    EXPECT_EQ (editor->getPageIndex(), 0);
    EXPECT_FALSE (editor->getHeader().connectButton.getToggleState());
}

TEST_F (FrameTest, PageButtonsSwitchPagesWithoutSendingAnything)
{
    ASSERT_TRUE (connect());
    // Drops what connecting has recorded, so the count at the end covers the clicks alone.
    forgetFramesSent();
    auto& buttons = editor->getHeader().pageButtons;

    click (buttons[4]);
    EXPECT_EQ (visiblePages(), std::vector<int> { 4 });
    EXPECT_EQ (pageButtonStates(), onlyButton (4));
    EXPECT_EQ (editor->getPageIndex(), 4);

    // The shown page's own button keeps it.
    click (buttons[4]);
    EXPECT_EQ (visiblePages(), std::vector<int> { 4 });
    EXPECT_EQ (pageButtonStates(), onlyButton (4));
    EXPECT_EQ (editor->getPageIndex(), 4);

    // Starting from page 4, each click changes the page, forwards and back: 4 to 5, 1, 3, 2 and 0.
    for (int index : { 5, 1, 3, 2, 0 })
    {
        click (buttons[(size_t) index]);
        EXPECT_EQ (visiblePages(), std::vector<int> { index });
        EXPECT_EQ (pageButtonStates(), onlyButton (index));
        EXPECT_EQ (editor->getPageIndex(), index);
    }

    EXPECT_EQ (editsSent().size(), 0u);
}

TEST_F (FrameTest, TheConnectButtonLeavesThePageButtonsAlone)
{
    auto& buttons = editor->getHeader().pageButtons;
    // Page 3 rather than the starting page 0, so that connecting or disconnecting would be caught
    // if it went back to the first page.
    click (buttons[3]);

    ASSERT_TRUE (connect());
    EXPECT_TRUE (editor->getHeader().connectButton.getToggleState());
    EXPECT_EQ (pageButtonStates(), onlyButton (3));
    EXPECT_EQ (visiblePages(), std::vector<int> { 3 });

    click (editor->getHeader().connectButton);
    // The link may go down some time after the click returns, so the toggle is read only once the
    // editor reports it.
    ASSERT_TRUE (test::runUntil ([this] { return ! editor->getLinkState().connected; }));
    EXPECT_FALSE (editor->getHeader().connectButton.getToggleState());
    EXPECT_EQ (pageButtonStates(), onlyButton (3));
    EXPECT_EQ (visiblePages(), std::vector<int> { 3 });
    EXPECT_EQ (editor->getPageIndex(), 3);
}
