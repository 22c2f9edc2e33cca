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
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    // The item height follows the popup font only, whatever the menu proposes.
    idealHeight = (int) std::nearbyint (popupFont.getHeight() * 1.3f);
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
    triangle.addTriangle (cx - 10.0f, cy - 3.0f, cx, cy - 3.0f, cx - 5.0f, cy + 3.0f);

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withMultipliedAlpha (box.isEnabled() ? 1.0f : 0.3f));
    g.fillPath (triangle);
}

juce::Font CBLookAndFeel::getComboBoxFont (juce::ComboBox&) { return boxFont; }

void CBLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto labelWidth = showArrow ? box.getWidth() - box.getHeight() + 12 : box.getWidth() - 6;
    label.setBounds (4, 1, labelWidth, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));

    // The triangle is drawn centred right of the label, its left corner 10 pixels before the
    // centre: the text ends at least 6 pixels before it.
    if (showArrow)
    {
        const auto triangleLeft = label.getRight() + (box.getWidth() - label.getRight()) / 2 - 10;
        label.setBorderSize ({ 1, 5, 1, juce::jmax (5, label.getRight() - (triangleLeft - 6)) });
    }
}

void CBLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label) { drawLabelWithFittedText (*this, g, label); }

//==============================================================================
CustomComboBox::CustomComboBox()
    : juce::ComboBox (juce::String())
    , look (std::make_unique<CBLookAndFeel>())
{
    setLookAndFeel (look.get());
}

CustomComboBox::~CustomComboBox()
{
    // An open popup window holds the look too: close it (which also detaches the look from
    // its windows) before the look goes. The base would do so only after the look is gone.
    hidePopup();
    getRootMenu()->setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
    look.reset();
}
