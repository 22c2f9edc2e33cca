#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Look of one combo box: a rounded box with a small filled triangle, and the fonts of the
    box's text and of its popup menu. */
class CBLookAndFeel : public juce::LookAndFeel_V3
{
public:
    CBLookAndFeel();
    ~CBLookAndFeel() override;

    void setComboBoxFont (const juce::Font& font) { boxFont = font; }
    void setPopupMenuFont (const juce::Font& font) { popupFont = font; }

    /** When false, no triangle is drawn and the text may use the whole box. */
    void setShowArrow (bool shouldShow) noexcept { showArrow = shouldShow; }
    bool getShowArrow() const noexcept { return showArrow; }

    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text,
                                    bool isSeparator,
                                    int standardMenuItemHeight,
                                    int& idealWidth,
                                    int& idealHeight) override;

    void drawComboBox (juce::Graphics&,
                       int width,
                       int height,
                       bool isButtonDown,
                       int buttonX,
                       int buttonY,
                       int buttonW,
                       int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    /** The box's text: smaller when it is too wide, never squeezed, and clear of the triangle. */
    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** A marked item carries a lit dot at its right end (see CustomComboBox::setItemMarks). */
    void drawPopupMenuItem (juce::Graphics&,
                            const juce::Rectangle<int>& area,
                            bool isSeparator,
                            bool isActive,
                            bool isHighlighted,
                            bool isTicked,
                            bool hasSubMenu,
                            const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    /** The text an item's shortcut field holds when the item is marked; drawn as a dot. */
    static const juce::String markedItemText;

    enum ColourIds
    {
        itemMarkColourId = 0x7e01100,
        itemMarkOutlineColourId = 0x7e01101,
    };

private:
    juce::Font boxFont;
    juce::Font popupFont;
    bool showArrow = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CBLookAndFeel)
};

/** The editor's drop-down box. It owns its look, so colours and fonts set on it reach this
    box, its text label and its popup menu, and nothing else. */
class CustomComboBox : public juce::ComboBox
{
public:
    CustomComboBox();
    ~CustomComboBox() override;

    void setComboBoxFont (const juce::Font& font) { look->setComboBoxFont (font); }
    void setPopupMenuFont (const juce::Font& font) { look->setPopupMenuFont (font); }

    /** The look this box owns; it stays installed for the box's whole life. */
    CBLookAndFeel& getOwnedLookAndFeel() noexcept { return *look; }

    /** Marks the items (in submenus too) for which isMarked is true and unmarks the others;
        the items' texts and ids stay as they are. A refill clears the marks. */
    void setItemMarks (const std::function<bool (int itemId)>& isMarked);

    /** Whether the item with this id carries a mark. */
    bool isItemMarked (int itemId);

    /** Gaining focus does not repaint the box; losing it still does. */
    void focusGained (FocusChangeType) override {}

private:
    std::unique_ptr<CBLookAndFeel> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomComboBox)
};
