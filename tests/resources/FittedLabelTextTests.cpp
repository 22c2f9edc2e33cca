// Captions and box texts too wide for their place are drawn smaller, never squeezed, and a box's
// text stays clear of its triangle.

#include "controls/CustomComboBox.h"
#include "look/EditorLookAndFeel.h"
#include "look/EmbeddedAssets.h"
#include "look/FittedLabelText.h"

#include <gtest/gtest.h>

namespace
{
// A font made from a typeface starts with a default height, so the wanted one has to be set
// explicitly.
juce::Font calibri (float height) { return juce::Font (EmbeddedAssets::calibriTypeface()).withHeight (height); }

std::vector<juce::uint8> pixelsOf (juce::Component& component)
{
    // Bringing both snapshots to ARGB gives them the same byte layout, so equal vectors mean equal
    // pixels.
    const auto image =
        component.createComponentSnapshot (component.getLocalBounds(), false).convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::vector<juce::uint8> bytes;

    for (int y = 0; y < image.getHeight(); ++y)
        bytes.insert (bytes.end(),
                      data.getLinePointer (y),
                      data.getLinePointer (y) + image.getWidth() * data.pixelStride);

    return bytes;
}

// Both looks are members, so they outlive the components that a test body creates. TearDown
// removes the default look before look itself is destroyed.
class FittedLabelTextTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::LookAndFeel::setDefaultLookAndFeel (&look); }
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    EditorLookAndFeel look;
    juce::LookAndFeel_V4 plain; // the framework's own drawing, which squeezes
};
} // namespace

TEST_F (FittedLabelTextTest, TooWideTextsGetTheLargestFontThatFitsAndTheOthersKeepTheirs)
{
    // A parameter caption: 190 wide, less the label's five pixels each side.
    const auto width = 180.0f;

    for (auto* text : { "Click Level Percussion",
                        "Drawbar Level 5 1/3'",
                        "Resonance  [AMOUNT]",
                        "LFO Depth  [AMOUNT]",
                        "Power Amp Character" })
    {
        SCOPED_TRACE (text);
        // The checks below fix the result from both sides: the text may be at most 180 wide but
        // must exceed 178, so a font far smaller than needed fails. A horizontal scale of exactly
        // 1 shows that the width came from the height alone.
        const auto fitted = fontFittingWidth (calibri (25.0f), text, width);
        EXPECT_LT (fitted.getHeight(), 25.0f);
        EXPECT_LE (fitted.getStringWidthFloat (text), width);
        EXPECT_GT (fitted.getStringWidthFloat (text), width - 2.0f);
        EXPECT_EQ (fitted.getHorizontalScale(), 1.0f);
    }

    // These texts already fit at 25, so the height has to come back unchanged, not merely close.
    for (auto* text : { "Pedals Level", "Drawbar Level 8'", "LFO Speed" })
        EXPECT_EQ (fontFittingWidth (calibri (25.0f), text, width).getHeight(), 25.0f) << text;
}

TEST_F (FittedLabelTextTest, ACaptionTooWideIsDrawnInTheFittedFontNotSqueezed)
{
    const juce::String text ("Click Level Percussion");

    juce::Label caption, fitted;

    for (auto* label : { &caption, &fitted })
    {
        label->setBounds (0, 0, 190, 25);
        label->setText (text, juce::dontSendNotification);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
    }

    // The caption gets the full 25 pixel font and relies on the default look to shrink it. The
    // other label gets by hand what that look should arrive at, for the 190 - 2 x 5 = 180 pixels
    // inside the border.
    caption.setFont (calibri (25.0f));
    fitted.setFont (fontFittingWidth (calibri (25.0f), text, 180.0f));
    // A minimum scale of 1 forbids squeezing, so this label shows the fitted font at its natural
    // width.
    fitted.setMinimumHorizontalScale (1.0f);

    // Squeezed, the 25 pixel font would draw other pixels than the fitted one at full width.
    EXPECT_EQ (pixelsOf (caption), pixelsOf (fitted));

    juce::Label squeezed;
    squeezed.setBounds (0, 0, 190, 25);
    squeezed.setText (text, juce::dontSendNotification);
    squeezed.setColour (juce::Label::textColourId, juce::Colours::white);
    squeezed.setFont (calibri (25.0f));
    // The counterexample: a look set on the component overrides the default one. If the
    // framework's own drawing gave the same pixels, the equality above would prove nothing.
    squeezed.setLookAndFeel (&plain);
    EXPECT_NE (pixelsOf (squeezed), pixelsOf (fitted));
    squeezed.setLookAndFeel (nullptr);
}

TEST_F (FittedLabelTextTest, ABoxsTextEndsSixPixelsBeforeItsTriangle)
{
    for (auto [width, height] : { std::pair { 242, 28 }, std::pair { 180, 38 }, std::pair { 170, 32 } })
    {
        SCOPED_TRACE (std::to_string (width) + " x " + std::to_string (height));
        CustomComboBox box;
        box.setBounds (0, 0, width, height);
        box.addItem ("Frequency + LFO Speed", 1);
        box.setSelectedId (1, juce::dontSendNotification);

        // The box keeps its text in a child label, which is found by type among the children.
        juce::Label* label = nullptr;
        for (auto* child : box.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                label = l;

        ASSERT_NE (label, nullptr);
        const auto textRight = label->getRight() - label->getBorderSize().getRight();
        // The triangle is centred between the label's right edge and the box's, and starts 10
        // pixels left of that centre. If the label ended at 212 in the 242 wide box, the centre
        // would be 212 + 15 = 227 and the triangle would start at 217, so the text would have to
        // end by 211.
        const auto triangleLeft = label->getRight() + (width - label->getRight()) / 2 - 10;
        EXPECT_LE (textRight, triangleLeft - 6);
        // The usual five pixel border is the least allowed, even where the triangle would leave
        // room for more text.
        EXPECT_GE (label->getBorderSize().getRight(), 5);
    }
}
