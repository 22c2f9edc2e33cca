// The message box's look and window on their own: fonts and sizes derived from the look's font,
// the plain box drawing, and the window's life with its own look.

#include "MessageBoxTestHelpers.h"

using namespace msgbox_test;

// Deriving from WindowTest runs its constructor before the test body, so the X error handling is
// in place before the first window is created. Tests that only ask a look for fonts and sizes open
// no window and use plain TEST.
class MessageBoxWindow : public WindowTest
{
};

namespace
{
// One input height with the values the look must derive from it.
struct FontCase
{
    float fontHeight;
    // Four fifths of the font height, never below 0.1: 15.5 gives 12.4, while 0.1 would give 0.08
    // and is raised.
    float buttonFontHeight;
    // The font height times 1.4, cut to a whole number, so 0.1 gives 0.14 and ends as 0.
    int buttonHeight;
};

const FontCase fontCases[] = {
    { 20.0f, 16.0f, 28 }, // the height every box uses
    { 10.0f, 8.0f, 14 },
    { 15.5f, 12.4f, 21 }, // 21.7 truncated
    { 0.1f, 0.1f, 0 },    // button text would be 0.08: held at the smallest height
    { 10000.0f, 8000.0f, 14000 },
};
} // namespace

TEST (MessageBoxLook, FontsAndButtonSizesFollowTheLooksFont)
{
    for (const auto& c : fontCases)
    {
        // Adds the row's height to a failure message, which would otherwise not tell which case
        // broke.
        SCOPED_TRACE (c.fontHeight);

        AWLookAndFeel look;
        look.setFont (juce::Font ("Arial", c.fontHeight, juce::Font::plain));
        juce::TextButton button ("OK");

        EXPECT_FLOAT_EQ (look.getAlertWindowMessageFont().getHeight(), c.fontHeight);
        EXPECT_FLOAT_EQ (look.getAlertWindowFont().getHeight(), c.fontHeight);
        EXPECT_EQ (look.getAlertWindowMessageFont().getTypefaceName(), "Arial");
        EXPECT_EQ (look.getAlertWindowFont().getTypefaceName(), "Arial");

        // The button height passed in stays 28 for every row while the expected font runs from 0.1
        // to 8000, so the result has to come from the look's font and not from the button.
        const auto buttonFont = look.getTextButtonFont (button, 28);
        EXPECT_NEAR (buttonFont.getHeight(), c.buttonFontHeight, 1.0e-3f);
        EXPECT_EQ (buttonFont.getTypefaceName(), "Arial");
        EXPECT_EQ (look.getAlertWindowButtonHeight(), c.buttonHeight);
    }
}

TEST (MessageBoxLook, TitleIsTheMessageFontTenPercentLargerAndBold)
{
    AWLookAndFeel look;
    look.setFont (juce::Font ("Arial", 20.0f, juce::Font::plain));

    const auto title = look.getAlertWindowTitleFont();
    // 20 * 1.1.
    EXPECT_FLOAT_EQ (title.getHeight(), 22.0f);
    EXPECT_TRUE (title.isBold());
    EXPECT_EQ (title.getTypefaceName(), "Arial");
    EXPECT_FALSE (look.getAlertWindowMessageFont().isBold());
}

TEST (MessageBoxLook, StartsWithTheFrameworksDefaultFont)
{
    AWLookAndFeel look;
    const juce::Font defaultFont;

    // Expected values come from a default-constructed font instead of literals, so the test holds
    // whatever height the framework chooses.
    EXPECT_EQ (look.getFont(), defaultFont);
    EXPECT_EQ (look.getAlertWindowButtonHeight(), (int) ((double) defaultFont.getHeight() * 1.4));
}

TEST_F (MessageBoxWindow, DrawsBackgroundOutlineAndTextWithoutIcon)
{
    CustomAlertWindow box ("Title", "  Some message text  ");
    box.setAlertFont (juce::Font ("Arial", 20.0f, juce::Font::plain));
    box.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xF8FFFFFF));
    box.setColour (juce::AlertWindow::textColourId, juce::Colour (0xFF000000));
    box.setColour (juce::AlertWindow::outlineColourId, juce::Colour (0xFFFF0000));
    // The text must differ from the constructor's: JUCE lays an alert window out again only when
    // its message changes, and the image below takes its size from that layout.
    box.setMessage ("  Some other message text  ");

    // Cleared to transparent, so the alpha read back later is the box's own and not that of a
    // backdrop.
    juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    {
        juce::Graphics g (image);
        box.paintEntireComponent (g, false);
    }

    const int w = image.getWidth();
    const int h = image.getHeight();
    ASSERT_GT (w, 40);
    ASSERT_GT (h, 40);

    // A one-pixel red outline on all four edges, and the translucent white just inside it.
    for (const auto p : { juce::Point<int> (0, 0),
                          juce::Point<int> (w - 1, h / 2),
                          juce::Point<int> (w / 2, h - 1),
                          juce::Point<int> (0, h / 2) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y).getARGB(), 0xFFFF0000u) << p.toString();

    const auto inside = image.getPixelAt (1, 1);
    EXPECT_EQ (inside.getAlpha(), 0xF8);
    // The image stores colours multiplied by their alpha, so white at alpha 0xF8 may come back
    // slightly off 0xFF; the alpha itself must match exactly.
    EXPECT_GE (inside.getRed(), 0xFD);
    EXPECT_GE (inside.getGreen(), 0xFD);
    EXPECT_GE (inside.getBlue(), 0xFD);

    // Black text somewhere, and nothing in the top-left corner where an icon would sit.
    int darkPixels = 0;
    int darkPixelsInIconCorner = 0;

    for (int y = 1; y < h - 1; ++y)
    {
        for (int x = 1; x < w - 1; ++x)
        {
            const auto c = image.getPixelAt (x, y);

            // An untouched transparent pixel also has brightness 0, so without the alpha test it
            // would count as black text.
            if (c.getAlpha() > 0x80 && c.getBrightness() < 0.3f)
            {
                ++darkPixels;

                if (x < 60 && y < 60)
                    ++darkPixelsInIconCorner;
            }
        }
    }

    // A loose lower bound, because the number of dark pixels depends on how the installed font is
    // rasterised.
    EXPECT_GT (darkPixels, 50);
    EXPECT_EQ (darkPixelsInIconCorner, 0);
}

TEST_F (MessageBoxWindow, OwnsItsLookAndStandsAloneOnTheScreen)
{
    CustomAlertWindow box ("Tavelle Ember Editor", "  Hello  ");

    // Compares addresses: the box must use the very object it hands out, or fonts set on that look
    // would not reach its drawing.
    EXPECT_EQ (&box.getLookAndFeel(), &box.getAlertLook());
    EXPECT_EQ (box.getName(), "Tavelle Ember Editor");
    EXPECT_EQ (messageOf (box), "  Hello  ");
    EXPECT_EQ (box.getAlertType(), juce::MessageBoxIconType::NoIcon);
    EXPECT_FALSE (box.isOpaque());
    EXPECT_EQ (box.getParentComponent(), nullptr);
    EXPECT_TRUE (box.isOnDesktop());
    EXPECT_EQ (box.getNumButtons(), 0);

    box.setAlertFont (juce::Font ("Arial", 20.0f, juce::Font::plain));
    EXPECT_FLOAT_EQ (box.getAlertLook().getFont().getHeight(), 20.0f);
    EXPECT_EQ (box.getAlertLook().getFont().getTypefaceName(), "Arial");

    // No associated component: the framework centres the box on the display.
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // One pixel of slack for halving odd widths and heights in whole numbers.
    EXPECT_NEAR (box.getBounds().getCentreX(), area.getCentreX(), 1);
    EXPECT_NEAR (box.getBounds().getCentreY(), area.getCentreY(), 1);
}

TEST_F (MessageBoxWindow, CanBeDestroyedWhileShowingAndModal)
{
    // A SafePointer becomes null when its component is deleted, so it can be checked after the
    // owner is gone.
    juce::Component::SafePointer<CustomAlertWindow> watch;
    {
        auto box = std::make_unique<CustomAlertWindow> ("Title", "  Message  ");
        box->addButton ("OK", 1);
        box->setVisible (true);
        settle();
        EXPECT_TRUE (box->isShowing());
        watch = box.get();
    }
    EXPECT_EQ (watch, nullptr);

    // The same while it is the modal component, deleted from outside the modal manager.
    bool callbackRan = false;
    // Starts at a value other than the expected 0, so a callback that never ran cannot pass for
    // one that delivered 0.
    int callbackResult = -1;
    auto* modalBox = new CustomAlertWindow ("Title", "  Message  ");
    modalBox->addButton ("OK", 1);
    modalBox->enterModalState (true,
                               juce::ModalCallbackFunction::create (
                                   [&] (int result)
                                   {
                                       callbackRan = true;
                                       callbackResult = result;
                                   }),
                               true);
    watch = modalBox;
    settle();
    ASSERT_TRUE (modalBox->isCurrentlyModal());

    // Entering the modal state with true as the last argument lets the modal manager delete the
    // box on dismissal. Deleting it here comes first, and the manager must then not delete it
    // again.
    delete modalBox;
    EXPECT_EQ (watch, nullptr);
    // The callback arrives through the message loop, not inside the delete. It captures locals by
    // reference, so it has to run before this test returns.
    EXPECT_TRUE (runUntil ([&] { return callbackRan; }));
    EXPECT_EQ (callbackResult, 0);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}
