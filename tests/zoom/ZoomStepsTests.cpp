// The zoom steps: the desktop's default, stepping, the largest step a screen holds, and the
// step kept in the settings file.

#include <gtest/gtest.h>

#include "support/EditorFixture.h"
#include "zoom/ZoomControl.h"
#include "zoom/ZoomSteps.h"

// Checks the zoom from the arithmetic up to the menu. The pure functions of ZoomSteps are tried
// first with tables of inputs. ZoomControl then runs on real settings objects, where a kept step
// beats the desktop's and the screen's limit caps both. Last, a whole editor builds its menu,
// which has to show the same steps.
TEST (ZoomSteps, DesktopDefaultIsTheNearestStepToXftDpiOrGdkScale)
{
    struct Case
    {
        const char* resources;
        const char* gdkScale;
        int expected;
    };

    // The ratio is the dpi over 96: 120 gives 1.25 and so 125, while 110 gives about 1.146, just
    // past the 1.125 midpoint, and also goes up to 125.
    const Case cases[] {
        { "", "", 100 },
        { "Xft.dpi:\t96\n", "", 100 },
        { "Xft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n", "", 125 },
        { "Xft.dpi:\t144\n", "2", 150 }, // the resource comes first
        { "Xft.dpi:\t168\n", "", 175 },
        { "Xft.dpi:\t192\n", "", 200 },
        { "Xft.dpi:\t288\n", "", 200 }, // beyond the last step
        { "Xft.dpi:\t72\n", "", 100 },  // below the first
        { "Xft.dpi:\t108\n", "", 100 }, // 1.125: a tie goes down
        { "Xft.dpi:\t110\n", "", 125 },
        { "Xft.dpi:\tlarge\n", "2", 200 }, // unreadable: GDK_SCALE decides
        { "", "2", 200 },
        { "", "1", 100 },
        { "", "x", 100 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZoomSteps::desktopDefault (c.resources, c.gdkScale), c.expected)
            << "resources " << c.resources << " GDK_SCALE " << c.gdkScale;
}

TEST (ZoomSteps, StepsUpAndDownStopAtTheEnds)
{
    EXPECT_EQ (ZoomSteps::above (100), 125);
    EXPECT_EQ (ZoomSteps::above (175), 200);
    EXPECT_EQ (ZoomSteps::above (200), 200);
    EXPECT_EQ (ZoomSteps::below (125), 100);
    // 100 is the lowest step, so stepping down returns it unchanged, as 200 does going up.
    EXPECT_EQ (ZoomSteps::below (100), 100);
    EXPECT_EQ (ZoomSteps::below (200), 175);
}

TEST (ZoomSteps, LargestFittingStepCountsTheFrame)
{
    struct Case
    {
        juce::Rectangle<int> area;
        juce::BorderSize<int> frame;
        int expected;
    };

    // The frame is given as top, left, bottom, right, so it adds 2 to the width and 25 to the
    // height. At 125 % the window needs 1282 x 919, which is why 1280 misses by two pixels. At 150
    // % it needs 1072 + 25 = 1097 in height, too much for 1080.
    const Case cases[] {
        { { 0, 0, 1280, 1024 }, { 24, 1, 1, 1 }, 100 }, // 1280 wide at 125 %, frame beside it
        { { 0, 0, 1282, 1024 }, { 24, 1, 1, 1 }, 125 },
        { { 0, 0, 1920, 1080 }, { 24, 1, 1, 1 }, 125 }, // 150 % is 1072 high
        { { 0, 0, 1920, 1200 }, { 24, 1, 1, 1 }, 150 },
        { { 0, 0, 2560, 1440 }, { 24, 1, 1, 1 }, 175 }, // 200 % is 1430 high
        { { 0, 0, 3840, 2160 }, { 24, 1, 1, 1 }, 200 },
        { { 0, 0, 800, 600 }, { 24, 1, 1, 1 }, 100 }, // none fits: the layout's own size
    };

    for (const auto& c : cases)
        EXPECT_EQ (ZoomSteps::largestFitting (c.area, c.frame, 1024, 715), c.expected) << c.area.toString();

    // 715 x 1.25 is 893.75, which rounds up to 894; 715 x 1.75 is 1251.25, which rounds down.
    EXPECT_EQ (ZoomSteps::scaledSize (1024, 715, 125), juce::Rectangle<int> (1280, 894));
    EXPECT_EQ (ZoomSteps::scaledSize (1024, 715, 175), juce::Rectangle<int> (1792, 1251));
    EXPECT_EQ (ZoomSteps::scaledSize (1024, 715, 150),
               juce::Rectangle<int> (1536, 1072)); // half to even, as the framework rounds
}

TEST (ZoomControl, StepsAreHeldToTheLimitAndKeptInTheSettingsFile)
{
    test::TemporaryHome home;
    std::vector<int> applied;

    {
        // This scope destroys the first settings and control before the file is read again, so the
        // 150 found below can only come from the file.
        EditorSettings settings;
        settings.configureSettingsFile();
        settings.loadSettings();
        EXPECT_EQ (settings.zoomPercent, 0);

        ZoomControl zoom (settings);
        // A set limit keeps the result independent of the display the test runs on.
        zoom.largestFitting = [] { return 175; };
        zoom.onChange = [&] (int percent) { applied.push_back (percent); };

        EXPECT_EQ (zoom.start (150), 150); // the desktop's, on a first start
        EXPECT_TRUE (applied.empty());

        zoom.zoomIn();
        zoom.zoomIn(); // past the limit: nothing
        EXPECT_FALSE (zoom.canZoomIn());
        // 200 is held to 175, already the current step, so onChange stays silent.
        zoom.setPercent (200);
        zoom.zoomOut();
        // The default is the 150 given to start, which zoomOut has just reached.
        zoom.zoomToDefault();
        EXPECT_EQ (applied, (std::vector<int> { 175, 150 })); // the same step again changes nothing
    }

    EditorSettings settings;
    settings.configureSettingsFile();
    settings.loadSettings();
    EXPECT_EQ (settings.zoomPercent, 150);

    ZoomControl zoom (settings);
    EXPECT_EQ (zoom.start (200), 150); // what the player chose wins over the desktop

    zoom.largestFitting = [] { return 125; };
    // The limit applies to the kept 150 as well.
    EXPECT_EQ (zoom.start (200), 125); // a smaller screen since
}

TEST (ZoomCommands, TheZoomSubmenuHoldsTheStepsWithTheCurrentTicked)
{
    test::TemporaryHome home;
    VirtualMidiPorts ports;
    MainComponent editor (ports);
    auto menu = editor.getCommands().buildMenu();
    // Points into an item owned by menu, so menu must outlive it.
    const juce::PopupMenu* zoomMenu = nullptr;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == "Zoom")
            zoomMenu = it.getItem().subMenu.get();

    ASSERT_NE (zoomMenu, nullptr);
    juce::StringArray items;

    // Each item becomes one string: "-" marks a disabled one, "(on) " a ticked one, and the
    // shortcuts follow in brackets.
    for (juce::PopupMenu::MenuItemIterator it (*zoomMenu); it.next();)
        if (! it.getItem().isSeparator)
            items.add ((it.getItem().isEnabled ? "" : "-") + juce::String (it.getItem().isTicked ? "(on) " : "")
                       + it.getItem().text + " [" + it.getItem().shortcutKeyDescription + "]");

    // At 100 % the zoom is both the lowest step and the default, so those two commands are
    // disabled.
    EXPECT_EQ (items,
               juce::StringArray ({ "Zoom In [Ctrl+=, Ctrl++, Ctrl+Shift++, Ctrl+Numpad +]",
                                    "-Zoom Out [Ctrl+-, Ctrl+Numpad -]",
                                    "-Default Zoom (100 %) [Ctrl+0]",
                                    "(on) 100 % []",
                                    "125 % []",
                                    "150 % []",
                                    "175 % []",
                                    "200 % []" }))
        << items.joinIntoString ("\n");
}
