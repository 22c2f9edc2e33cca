/*
 * Gives a combo box its own fonts, outline, triangle and item marks through a look that the box
 * owns. The box installs the look on construction and takes it out of use before destroying it. A
 * mark travels in the menu item's shortcut text: setItemMarks writes it, isItemMarked reads it
 * back, and drawPopupMenuItem turns it into a dot. Label placement and triangle drawing depend on
 * the same measures, so they have to change together.
 */
#include "controls/CustomComboBox.h"

#include "look/FittedLabelText.h"
#include <cmath>

CBLookAndFeel::CBLookAndFeel() = default;
CBLookAndFeel::~CBLookAndFeel() = default;

juce::Font CBLookAndFeel::getPopupMenuFont() { return popupFont; }

void CBLookAndFeel::getIdealPopupMenuItemSize (
    const juce::String& text, bool isSeparator, int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // Half a standard item, or 10 pixels when the menu proposes no height.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    // The item height follows the popup font only, whatever the menu proposes.
    idealHeight = (int) std::nearbyint (popupFont.getHeight() * 1.3f);
    // Needs idealHeight from the line above, as two item heights are added for the room beside the
    // text. A font 20 high gives 26, so a text 80.3 wide asks for 81 + 52 = 133.
    idealWidth = (int) std::ceil (popupFont.getStringWidthFloat (text)) + 2 * idealHeight;
}

void CBLookAndFeel::drawComboBox (juce::Graphics& g,
                                  int width,
                                  int height,
                                  bool,
                                  int buttonX,
                                  int buttonY,
                                  int buttonW,
                                  int buttonH,
                                  juce::ComboBox& box)
{
    const float cornerSize = 3.0f;

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerSize);

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    // The half-pixel inset keeps a one-pixel line sharp on the pixel grid. Its thickness is an
    // integer division: heights from 16 to 31 give 1, from 32 to 47 give 2.
    g.drawRoundedRectangle (0.5f,
                            0.5f,
                            (float) juce::jmax (width - 1, 0),
                            (float) juce::jmax (height - 1, 0),
                            cornerSize,
                            (float) (height / 16));

    if (! showArrow)
        return;

    const auto cx = (float) buttonX + (float) buttonW / 2.0f;
    const auto cy = (float) buttonY + (float) buttonH / 2.0f;

    juce::Path triangle;
    // The triangle points down and spans cx - 10 to cx, so it sits left of the button area's
    // centre. positionComboBoxText repeats the 10 to keep the text clear of it.
    triangle.addTriangle (cx - 10.0f, cy - 3.0f, cx, cy - 3.0f, cx - 5.0f, cy + 3.0f);

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.3f));
    g.fillPath (triangle);
}

juce::Font CBLookAndFeel::getComboBoxFont (juce::ComboBox&) { return boxFont; }

void CBLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // A box of 120 by 24 gets a label 108 wide with the triangle, ending at 112, and 114 wide
    // without it, ending at 118.
    const auto labelWidth = showArrow ? box.getWidth() - box.getHeight() + 12 : box.getWidth() - 6;
    label.setBounds (4, 1, labelWidth, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));

    // The triangle is drawn centred right of the label, its left corner 10 pixels before the
    // centre: the text ends at least 6 pixels before it.
    if (showArrow)
    {
        // In the same box the triangle starts at 112 + 4 - 10 = 106, inside the label. The right
        // border becomes 112 - 100 = 12, so the text stops at 100. The border never falls below 5.
        const auto triangleLeft = label.getRight() + (box.getWidth() - label.getRight()) / 2 - 10;
        label.setBorderSize ({ 1, 5, 1, juce::jmax (5, label.getRight() - (triangleLeft - 6)) });
    }
}

void CBLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label) { drawLabelWithFittedText (*this, g, label); }

const juce::String CBLookAndFeel::markedItemText = juce::String::fromUTF8 ("\xe2\x97\x8f"); // a black circle

void CBLookAndFeel::drawPopupMenuItem (juce::Graphics& g,
                                       const juce::Rectangle<int>& area,
                                       bool isSeparator,
                                       bool isActive,
                                       bool isHighlighted,
                                       bool isTicked,
                                       bool hasSubMenu,
                                       const juce::String& text,
                                       const juce::String& shortcutKeyText,
                                       const juce::Drawable* icon,
                                       const juce::Colour* textColour)
{
    // The shortcut text serves as a flag here. A marked item passes an empty one to the base,
    // which would otherwise print the circle as text; real shortcut texts go through untouched.
    const auto marked = shortcutKeyText == markedItemText;
    LookAndFeel_V3::drawPopupMenuItem (g,
                                       area,
                                       isSeparator,
                                       isActive,
                                       isHighlighted,
                                       isTicked,
                                       hasSubMenu,
                                       text,
                                       marked ? juce::String() : shortcutKeyText,
                                       icon,
                                       textColour);

    if (! marked)
        return;

    // The same lit dot as on the Store button of a preset with unstored changes.
    const auto size = juce::jmin (9.0f, (float) area.getHeight() * 0.4f);
    // The dot grows with the row up to 9 pixels: a row 20 high gives 8, centred 10 pixels from the
    // right edge. It comes after the base drawing, so the highlight cannot cover it.
    const auto dot =
        juce::Rectangle<float> (size, size)
            .withCentre ({ (float) area.getRight() - (float) area.getHeight() * 0.5f, (float) area.getCentreY() });
    g.setColour (findColour (itemMarkColourId));
    g.fillEllipse (dot);
    g.setColour (findColour (itemMarkOutlineColourId));
    g.drawEllipse (dot, 1.0f);
}

//==============================================================================
CustomComboBox::CustomComboBox()
    : juce::ComboBox (juce::String())
    , look (std::make_unique<CBLookAndFeel>())
{
    // These two ids belong to this look alone and LookAndFeel_V3 has no colours for them, so they
    // are set before any marked item is drawn.
    look->setColour (CBLookAndFeel::itemMarkColourId, juce::Colour (0xFFFFB020));
    look->setColour (CBLookAndFeel::itemMarkOutlineColourId, juce::Colour (0xFF7A4A00));
    setLookAndFeel (look.get());
}

void CustomComboBox::setItemMarks (const std::function<bool (int itemId)>& isMarked)
{
    // The true makes the iterator descend into submenus.
    for (juce::PopupMenu::MenuItemIterator items (*getRootMenu(), true); items.next();)
    {
        auto& item = items.getItem();

        // Id 0 is no selectable choice in JUCE menus, as with separators, so isMarked is not asked
        // about it. For the other items the mark replaces any shortcut text they had.
        if (item.itemID != 0)
            item.shortcutKeyDescription = isMarked (item.itemID) ? CBLookAndFeel::markedItemText : juce::String();
    }
}

bool CustomComboBox::isItemMarked (int itemId)
{
    // The first item with the id decides; an unknown id counts as unmarked.
    for (juce::PopupMenu::MenuItemIterator items (*getRootMenu(), true); items.next();)
        if (items.getItem().itemID == itemId)
            return items.getItem().shortcutKeyDescription == CBLookAndFeel::markedItemText;

    return false;
}

CustomComboBox::~CustomComboBox()
{
    // An open popup window holds the look too: close it (which also detaches the look from
    // its windows) before the look goes. The base would do so only after the look is gone.
    hidePopup();
    // Menu and box can both refer to the look. Each lets go before the reset, because JUCE asserts
    // in debug builds when a look is destroyed while still in use.
    getRootMenu()->setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
    look.reset();
}
