// What the X server shows of a box and of the window beneath before the framework paints them:
// read back from the server right after the box is mapped or unmapped, before the message loop
// has run again, so no paint of ours can have reached either window. Without a compositor, a
// window with no background of its own showed black (under a window manager) or stale pixels
// there until its paint arrived: a box giving way to another flashed a black rectangle.

#include "MessageBoxTestHelpers.h"
#include "support/EditorFixture.h"
#include "support/ScreenGrab.h"

using namespace msgbox_test;

namespace
{
/** An opaque window with a picture of its own (stripes of colours no box has), where the box
    shows up over it. */
class Beneath : public juce::Component
{
public:
    Beneath()
    {
        setOpaque (true);
        setBounds (
            juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.withSizeKeepingCentre (900, 600));
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override
    {
        for (int x = 0; x < getWidth(); x += 20)
            g.setColour (x % 40 == 0 ? juce::Colour (0xFF2040A0) : juce::Colour (0xFF30A050)),
                g.fillRect (x, 0, 20, getHeight());
    }
};

unsigned long windowOf (juce::Component& c)
{
    return (unsigned long) reinterpret_cast<juce::pointer_sized_uint> (c.getPeer()->getNativeHandle());
}

/** The window's area on screen, once the server has dealt with everything sent on the
    framework's connection. */
juce::Image shownOnScreen (juce::Component& window, juce::Rectangle<int> area)
{
    window.getPeer()->isMinimised(); // a round trip
    const auto whole =
        test::grabWindow (std::getenv ("DISPLAY"), windowOf (window), window.getWidth(), window.getHeight());
    return whole.isValid() ? whole.getClippedImage (area) : juce::Image();
}

/** Pixels that differ by more than a few steps in any channel. */
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight() + 1;

    int differing = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            differing += std::abs (p.getRed() - q.getRed()) > 3 || std::abs (p.getGreen() - q.getGreen()) > 3
                         || std::abs (p.getBlue() - q.getBlue()) > 3;
        }

    return differing;
}

class BoxWindowPicture : public WindowTest
{
protected:
    void SetUp() override
    {
        if (std::getenv ("DISPLAY") == nullptr)
            GTEST_SKIP() << "no display";

        test::pump (100);
    }

    Beneath beneath;
    MessageBoxHost host;
};
} // namespace

TEST_F (BoxWindowPicture, ABoxShowsItsPictureFromTheMomentItIsMapped)
{
    // Asynchronous: the box is mapped inside this call, and nothing runs before the read.
    host.showMessageBox ("Tavelle Ember Editor",
                         "  Sending the backup to the instrument...  ",
                         "OK",
                         1,
                         "Cancel",
                         2,
                         {},
                         0,
                         [] (int, MessageBoxHost*) {});
    auto* box = host.getCurrentMessageBox();
    ASSERT_NE (box, nullptr);
    ASSERT_NE (box->getPeer(), nullptr);

    const auto beforeItsPaint = shownOnScreen (*box, box->getLocalBounds());
    ASSERT_TRUE (beforeItsPaint.isValid());

    ASSERT_TRUE (test::runUntil (
        [&]
        {
            test::pump (20);
            return test::countBlackPixels (shownOnScreen (*box, box->getLocalBounds())) > 100; // its text
        }));
    const auto painted = shownOnScreen (*box, box->getLocalBounds());

    const auto area = box->getWidth() * box->getHeight();
    EXPECT_LT (differingPixels (beforeItsPaint, painted), area / 100)
        << "black before its paint: " << test::countBlackPixels (beforeItsPaint) << " of " << area;
    host.closeMessageBox();
    test::pump (50);
}

TEST_F (BoxWindowPicture, TheWindowBeneathShowsItsOwnPictureWhereABoxLeaves)
{
    // Hidden, as a progress box is when its work ends; and destroyed while showing, as a
    // waiting box is when its answer comes.
    for (const bool destroyed : { false, true })
    {
        SCOPED_TRACE (destroyed ? "destroyed" : "hidden");
        auto box = std::make_unique<CustomAlertWindow> ("Tavelle Ember Editor", "  Reading the instrument...  ");
        box->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xF8FFFFFF));
        box->addButton ("Cancel", 0);
        box->setVisible (true);
        box->toFront (false);

        const auto left = beneath.getLocalArea (nullptr, box->getScreenBounds());
        ASSERT_TRUE (beneath.getLocalBounds().contains (left));
        ASSERT_TRUE (test::runUntil (
            [&]
            {
                test::pump (20);
                return test::countBlackPixels (shownOnScreen (beneath, left)) > 100; // the box's text
            }));

        if (destroyed)
            box.reset();
        else
            box->setVisible (false);

        const auto shown = shownOnScreen (beneath, left);
        ASSERT_TRUE (shown.isValid());
        const auto own = beneath.createComponentSnapshot (left, true, 1.0f);
        EXPECT_LT (differingPixels (shown, own), left.getWidth() * left.getHeight() / 100)
            << "before its repaint, the window beneath shows " << test::countBlackPixels (shown) << " black pixels";

        box.reset();
        test::pump (50);
    }
}
