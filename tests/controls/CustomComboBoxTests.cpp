/*
 * Checks how the combo box places its text label, paints its background, outline and triangle,
 * sizes its popup items and numbers its entries. The painting tests render a box straight into an
 * ARGB image without a window and compare single pixels, so their coordinates follow from the
 * box's size. Two helpers set up the boxes with different sizes, fonts and colours. Others search
 * the component tree for the label and the desktop for the popup, which is opened in a harness
 * window with the message loop running.
 */
#include "ControlTestSupport.h"
#include "controls/CustomComboBox.h"

using namespace controls_test;

namespace
{
juce::Font fontOfHeight (float height)
{
    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, juce::Font::plain);
}

// The two configurations the pages give their boxes.
void configureParameterBox (CustomComboBox& box)
{
    // The position does not matter for the pixel tests, since render() draws the box in its own
    // coordinates. The size does: the expected triangle and outline positions depend on 242 by 28.
    box.setBounds (237, 100, 242, 28);
    box.setComboBoxFont (fontOfHeight (23.0f));
    box.setPopupMenuFont (fontOfHeight (23.0f));
    auto& look = box.getLookAndFeel();
    look.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x20FFFFFF));
    look.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xFF8B8B8B));
    look.setColour (juce::ComboBox::buttonColourId, juce::Colour (0xFF8B8B8B));
    look.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xFFF0F0F0));
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFF388AF9));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xFFF0F0F0));
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centred);
    box.addItemList ({ "Off", "Low", "Medium", "High" }, 1);
}

void configureSelectorBox (CustomComboBox& box)
{
    box.setBounds (299, 18, 180, 38);
    box.setComboBoxFont (fontOfHeight (25.0f));
    box.setPopupMenuFont (fontOfHeight (25.0f));
    auto& look = box.getLookAndFeel();
    look.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x8000A0FF));
    look.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xFFC8C8C8));
    look.setColour (juce::ComboBox::buttonColourId, juce::Colour (0xFFC8C8C8));
    // The look's arrow colour is fully transparent while the box's own, set below, is opaque. The
    // triangle is therefore visible only if painting asks the box for the colour before the look.
    look.setColour (juce::ComboBox::arrowColourId, juce::Colour (0x00000000));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xFFF0F0F0));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xFFF0F0F0));
    box.setJustificationType (juce::Justification::left);
    box.addItemList ({ "Custom 1", "Custom 2", "Factory 1" }, 1);
}

juce::Label* labelOf (juce::ComboBox& box)
{
    // Looks at direct children only and returns the first label, or nullptr if there is none.
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}

// Finds the popup window that a box opened, among the desktop's top-level components.
juce::Component* findPopupWindow()
{
    auto& desktop = juce::Desktop::getInstance();

    // Skips hidden components, document windows and the harness itself. If several others remain,
    // the one with the highest index is returned.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->isVisible()
                                                && dynamic_cast<juce::DocumentWindow*> (c) == nullptr
                                                && dynamic_cast<DesktopHarness*> (c) == nullptr)
            return c;

    return nullptr;
}

// Gathers the heights of the leaf components below c, at any depth. Components that have children
// of their own are searched but not counted, and leaves without width are left out.
void collectHeights (juce::Component& c, std::vector<int>& heights)
{
    for (auto* child : c.getChildren())
    {
        if (child->getNumChildComponents() == 0 && child->getWidth() > 0)
            heights.push_back (child->getHeight());

        collectHeights (*child, heights);
    }
}
} // namespace

TEST (CustomComboBox, TextLabelLeavesRoomForTheTriangle)
{
    struct Case
    {
        int width, height;
        bool showArrow;
        juce::Rectangle<int> expected;
    };

    // The label starts at x = 4 and is 2 pixels lower than the box. With the triangle it ends
    // where the button area begins: 4 + 226 = 230 leaves 12 pixels in the 28-high box, and 4 + 154
    // = 158 leaves 22 in the 38-high one. Without the triangle it runs to 4 + 236 = 240, 2 pixels
    // short of the edge.
    const Case cases[] = {
        { 242, 28, true, { 4, 1, 226, 26 } },
        { 180, 38, true, { 4, 1, 154, 36 } },
        { 242, 28, false, { 4, 1, 236, 26 } },
    };

    for (const auto& c : cases)
    {
        CustomComboBox box;
        box.setComboBoxFont (fontOfHeight (23.0f));
        box.getOwnedLookAndFeel().setShowArrow (c.showArrow);
        box.setBounds (0, 0, c.width, c.height);
        box.resized();
        auto* label = labelOf (box);
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getBounds(), c.expected);
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 23.0f);
    }
}

TEST (CustomComboBox, DrawsRoundedBoxOutlineAndTriangle)
{
    CustomComboBox box;
    configureParameterBox (box);
    // Pixel (231, 12) is well inside the triangle: halfway down that row, at y = 12.5, the shape
    // still reaches 5 * 4.5 / 6 = 3.75 pixels to each side of x = 231.
    const auto image = render (box);

    // Triangle of the 28-high box: button area 230..242, centre (236, 14); the triangle
    // runs from (226, 11) to (236, 11) down to (231, 17).
    EXPECT_EQ (argbAt (image, 231, 12), 0xFFF0F0F0u);
    // Only alpha is compared here. The background alone has 0x20, and an opaque triangle over it
    // would raise that to 0xFF.
    EXPECT_EQ (argbAt (image, 231, 18) & 0xFF000000u, 0x20000000u); // below the tip: plain background
    EXPECT_EQ (argbAt (image, 238, 12) & 0xFF000000u, 0x20000000u); // right of the triangle

    // One-pixel outline (28 / 16 = 1) along the top edge; inside it the background alone.
    EXPECT_EQ (argbAt (image, 120, 0), 0xFF8B8B8Bu);
    EXPECT_EQ (argbAt (image, 120, 1) & 0xFF000000u, 0x20000000u);

    // Rounded corner: the very corner pixel is not fully covered.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 0xFF);
}

TEST (CustomComboBox, DisabledBoxFadesOnlyItsTriangle)
{
    CustomComboBox box;
    configureParameterBox (box);
    const auto enabled = render (box);
    box.setEnabled (false);
    const auto disabled = render (box);

    // One pixel of the outline and one of the background must be identical in both images, so the
    // fade is not applied to the box as a whole.
    EXPECT_EQ (argbAt (disabled, 120, 0), argbAt (enabled, 120, 0));
    EXPECT_EQ (argbAt (disabled, 20, 20), argbAt (enabled, 20, 20));

    // 30 % of the opaque triangle over the 0x20 background: 0.3 + 0.7 * 32 / 255.
    const auto expectedAlpha = juce::roundToInt ((0.3 + 0.7 * 32.0 / 255.0) * 255.0);
    // The sum comes to 76.5 + 22.4 = 98.9, so about 99. An unfaded triangle would give 255 and a
    // missing one 32; the tolerance of 2 absorbs rounding in the blend.
    EXPECT_NEAR (disabled.getPixelAt (231, 12).getAlpha(), expectedAlpha, 2);
}

TEST (CustomComboBox, OutlineThicknessFollowsHeight)
{
    struct Case
    {
        int height;
        bool outlineVisible;
    };

    // The thickness is the height divided by 16 in whole numbers: 15 gives 0 and no outline, 16
    // gives 1 and 32 gives 2.
    for (auto c : { Case { 15, false }, Case { 16, true }, Case { 32, true } })
    {
        CustomComboBox box;
        // With no triangle and opaque black and white, a pixel's colour depends on the outline
        // alone.
        box.getOwnedLookAndFeel().setShowArrow (false);
        box.getLookAndFeel().setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFF000000));
        box.getLookAndFeel().setColour (juce::ComboBox::outlineColourId, juce::Colour (0xFFFFFFFF));
        box.setBounds (0, 0, 100, c.height);
        const auto image = render (box);
        EXPECT_EQ (argbAt (image, 50, 0) == 0xFFFFFFFFu, c.outlineVisible) << c.height;
    }

    CustomComboBox tall;
    tall.getOwnedLookAndFeel().setShowArrow (false);
    tall.getLookAndFeel().setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFF000000));
    tall.getLookAndFeel().setColour (juce::ComboBox::outlineColourId, juce::Colour (0xFFFFFFFF));
    tall.setBounds (0, 0, 100, 32);
    const auto image = render (tall);
    // Two pixels thick, centred on the half-pixel line: one row full, the next half covered.
    EXPECT_EQ (argbAt (image, 50, 0), 0xFFFFFFFFu);
    // Two pixels centred on y = 0.5 span -0.5 to 1.5. Row 1 is half white over black, which is
    // about 0x80, and row 2 is not touched.
    EXPECT_NEAR (image.getPixelAt (50, 1).getRed(), 0x80, 2);
    EXPECT_EQ (argbAt (image, 50, 2), 0xFF000000u);
}

TEST (CustomComboBox, SelectorDrawsTriangleInTheBoxOwnColour)
{
    CustomComboBox box;
    configureSelectorBox (box);
    // With the same offsets from the centre as in the 28-high box, the triangle runs from (159,
    // 16) to (169, 16) and down to (164, 22), so pixel (164, 17) is inside it.
    const auto image = render (box);

    // 38-high box: button area from 154 + 4 = 158, 22 wide, centre (169, 19).
    EXPECT_EQ (argbAt (image, 164, 17), 0xFFF0F0F0u);
}

TEST (CustomComboBox, PopupItemSizesFollowThePopupFont)
{
    CBLookAndFeel look;
    int w = 0, h = 0;

    // The standard heights passed in, 17 and then 80, must not change the result: a text item
    // stays 30 high with the 23-pixel font. The width is the text's width rounded up plus 60.
    look.setPopupMenuFont (fontOfHeight (23.0f));
    look.getIdealPopupMenuItemSize ("Medium", false, 17, w, h);
    EXPECT_EQ (h, 30);
    EXPECT_EQ (w, (int) std::ceil (fontOfHeight (23.0f).getStringWidthFloat ("Medium")) + 60);
    look.getIdealPopupMenuItemSize ("Medium", false, 80, w, h);
    EXPECT_EQ (h, 30);

    look.setPopupMenuFont (fontOfHeight (25.0f));
    look.getIdealPopupMenuItemSize ("Medium", false, 0, w, h);
    EXPECT_EQ (h, 32);

    // Separators do use the standard height: they take half of it, so 24 gives 12, and fall back
    // to 10 when it is 0. Their width is 50.
    look.getIdealPopupMenuItemSize ({}, true, 24, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 12);
    look.getIdealPopupMenuItemSize ({}, true, 0, w, h);
    EXPECT_EQ (h, 10);
}

TEST (CustomComboBox, ShownPopupHasItemsOfThePopupFontHeight)
{
    DesktopHarness harness;
    CustomComboBox box;
    configureParameterBox (box);
    harness.addAndMakeVisible (box);

    // The menu window appears through the message loop, so the desktop is searched only after
    // messages have run.
    box.showPopup();
    pumpMessages (100);

    auto* popup = findPopupWindow();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (&popup->getLookAndFeel(), &box.getOwnedLookAndFeel());

    std::vector<int> heights;
    collectHeights (*popup, heights);
    // Four entries were added, and the 23-pixel popup font makes each item 30 high, as in the size
    // test above.
    EXPECT_EQ (std::count (heights.begin(), heights.end(), 30), 4);

    // The menu uses the look that belongs to the box, so it is closed, with time to go, before the
    // box leaves scope.
    box.hidePopup();
    pumpMessages (50);
}

TEST (CustomComboBox, ItemsCountFromOne)
{
    CustomComboBox box;
    box.addItemList ({ "A", "B" }, 1);
    // Id 0 means that nothing is selected, which is why the entries are added from 1. Index 0 then
    // corresponds to id 1.
    EXPECT_EQ (box.getSelectedId(), 0);
    box.setSelectedItemIndex (0, juce::dontSendNotification);
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (box.getText(), "A");
}
