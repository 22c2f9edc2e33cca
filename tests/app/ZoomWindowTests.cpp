// The editor's zoom as a user meets it: started on a fresh display with openbox, zoomed with
// the keys, closed and started again. At every step the window is the layout times the step,
// held there by its size limits, and never larger than the screen allows.

#include "support/EditorDesktop.h"

namespace
{
class ZoomWindowTest : public test::EditorDesktopTest
{
protected:
    explicit ZoomWindowTest (juce::String screen = "2400x1600x24")
        : test::EditorDesktopTest (std::move (screen))
    {
    }

    /** Waits until the window has the size, and its limits say that size. */
    bool settlesAt (const juce::String& window, int width, int height)
    {
        const auto size = juce::String (width) + "x" + juce::String (height);
        const auto limits = juce::String (width) + " by " + juce::String (height);

        const auto settled = test::waitFor (
            [&]
            {
                const auto hints = desktop.x ({ "xprop", "-id", window, "WM_NORMAL_HINTS" });
                return desktop.sizeOf (window) == size && hints.contains ("program specified minimum size: " + limits)
                       && hints.contains ("program specified maximum size: " + limits);
            },
            10000);

        // Whatever the window manager makes of the hints the framework writes after a while.
        juce::Thread::sleep (500);
        return settled && desktop.sizeOf (window) == size;
    }

    int close (const juce::String& window)
    {
        press (window, "alt+F4");
        return program->waitForExit (20000);
    }
};

class SmallScreenZoomTest : public ZoomWindowTest
{
protected:
    SmallScreenZoomTest()
        : ZoomWindowTest ("1280x1024x24")
    {
    }
};
} // namespace

TEST_F (ZoomWindowTest, EachStepSizesTheFixedWindowAndTheStepSurvivesARestart)
{
    auto window = start();
    ASSERT_TRUE (window.isNotEmpty());
    ASSERT_TRUE (settlesAt (window, 1024, 715));

    struct Step
    {
        const char* keys;
        int width, height;
    };

    // Each of the keys that zoom in, and the last step holding at the largest.
    const Step steps[] {
        { "ctrl+equal", 1280, 894 },  { "ctrl+plus", 1536, 1072 },  { "ctrl+KP_Add", 1792, 1251 },
        { "ctrl+equal", 2048, 1430 }, { "ctrl+equal", 2048, 1430 }, { "ctrl+minus", 1792, 1251 },
    };

    for (const auto& step : steps)
    {
        press (window, step.keys);
        EXPECT_TRUE (settlesAt (window, step.width, step.height)) << step.keys << ": " << desktop.sizeOf (window);
    }

    // Not resizable: a request for another size leaves it as it is.
    desktop.x ({ "xdotool", "windowsize", window, "600", "400" });
    juce::Thread::sleep (500);
    EXPECT_EQ (desktop.sizeOf (window), "1792x1251");

    EXPECT_EQ (close (window), 0);
    EXPECT_TRUE (settingsText().contains ("175")) << settingsText();

    window = start();
    ASSERT_TRUE (window.isNotEmpty());
    EXPECT_TRUE (settlesAt (window, 1792, 1251)) << desktop.sizeOf (window);

    // Back to the desktop's step: this display asks for none, so the layout's own size.
    press (window, "ctrl+0");
    EXPECT_TRUE (settlesAt (window, 1024, 715)) << desktop.sizeOf (window);

    // Four steps at once, faster than the window manager answers: each step scales the layout,
    // not the size the window has at that moment, so it ends at the largest step's size.
    desktop.x ({ "xdotool", "windowactivate", "--sync", window });
    desktop.x ({ "xdotool", "key", "--clearmodifiers", "ctrl+equal", "ctrl+equal", "ctrl+equal", "ctrl+equal" });
    EXPECT_TRUE (settlesAt (window, 2048, 1430)) << desktop.sizeOf (window);
    EXPECT_EQ (close (window), 0);
}

TEST_F (ZoomWindowTest, FirstStartFollowsTheDesktopsXftDpi)
{
    desktop.x ({ "xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", "Xft.dpi:\t144\n" });

    const auto window = start();
    ASSERT_TRUE (window.isNotEmpty());
    EXPECT_TRUE (settlesAt (window, 1536, 1072)) << desktop.sizeOf (window);
    EXPECT_EQ (close (window), 0);
}

TEST_F (SmallScreenZoomTest, TheWindowNeverGrowsPastTheScreen)
{
    // 125 % would be the screen's whole width, with the window manager's frame beyond it.
    const auto window = start();
    ASSERT_TRUE (window.isNotEmpty());
    ASSERT_TRUE (settlesAt (window, 1024, 715));

    press (window, "ctrl+equal");
    juce::Thread::sleep (500);
    EXPECT_TRUE (settlesAt (window, 1024, 715)) << desktop.sizeOf (window);
    EXPECT_EQ (close (window), 0);
}
