// Where the editor's windows stand on a real desktop: the editor started as a user starts it on a
// fresh display with openbox, driven with keys through the window manager. The MIDI monitor
// opens beside the editor and comes back where the player put it; a zoomed window stays inside
// the screen's work area.

#include "support/EditorDesktop.h"

namespace
{
const juce::String monitorTitle = "MIDI Monitor";

struct LargeScreen : test::EditorDesktopTest
{
    LargeScreen()
        : EditorDesktopTest ("3200x1800x24")
    {
    }
};

struct LaptopScreen : test::EditorDesktopTest
{
    LaptopScreen()
        : EditorDesktopTest ("1600x1000x24")
    {
    }
};
} // namespace

TEST_F (LargeScreen, TheMonitorOpensBesideTheEditorAndComesBackWhereThePlayerPutIt)
{
    const auto editor = start();
    ASSERT_TRUE (editor.isNotEmpty());
    const juce::Rectangle<int> screen (0, 0, 3200, 1800);

    press (editor, "ctrl+m");
    auto monitor = framed (desktop.waitForWindow (monitorTitle, 20000));
    ASSERT_TRUE (monitor.isNotEmpty());
    ASSERT_TRUE (test::waitFor ([&] { return boundsOf (monitor).getWidth() == 900; }, 10000))
        << desktop.sizeOf (monitor);

    const auto editorPlace = framedBoundsOf (editor);
    const auto monitorPlace = framedBoundsOf (monitor);
    EXPECT_EQ (boundsOf (monitor).getHeight(), 480);
    EXPECT_FALSE (monitorPlace.intersects (editorPlace))
        << monitorPlace.toString() << " covers the editor at " << editorPlace.toString();
    EXPECT_TRUE (screen.contains (monitorPlace)) << monitorPlace.toString();

    // Moved by the player and closed: its place is in the settings file while the editor runs.
    desktop.x ({ "xdotool", "windowmove", "--sync", monitor, "140", "1010" });
    ASSERT_TRUE (test::waitFor ([&] { return boundsOf (monitor).getY() > 900; }, 10000));
    const auto moved = boundsOf (monitor);
    press (monitor, "alt+F4");
    ASSERT_TRUE (test::waitFor (
        [&] {
            return desktop.x ({ "xdotool", "search", "--onlyvisible", "--name", "^MIDI Monitor$" }).trim().isEmpty();
        },
        10000));
    const auto written = [&]
    {
        return juce::Rectangle<int>::fromString (
            settingsText()
                .fromFirstOccurrenceOf ("\"MidiMonitorBounds\" val=\"", false, false)
                .upToFirstOccurrenceOf ("\"", false, false));
    };
    EXPECT_TRUE (test::waitFor ([&] { return written().getY() > 900 && written().getWidth() == 900; }, 5000))
        << moved.toString() << "\n"
        << settingsText();

    // The editor has the keys again once the monitor has gone; opened again, the monitor comes
    // back where the player put it.
    press (editor, "ctrl+m");
    monitor = framed (desktop.waitForWindow (monitorTitle, 20000));
    EXPECT_TRUE (test::waitFor ([&] { return boundsOf (monitor) == moved; }, 10000))
        << boundsOf (monitor).toString() << " instead of " << moved.toString();
}

TEST_F (LaptopScreen, AZoomedWindowMovesIntoTheWorkArea)
{
    const auto editor = start();
    ASSERT_TRUE (editor.isNotEmpty());
    ASSERT_TRUE (test::waitFor ([&] { return desktop.sizeOf (editor) == "1024x715"; }, 10000));

    // Where the window manager put it: 125 % there would take its bottom off the screen.
    const auto x = boundsOf (editor).getX();
    ASSERT_GT (boundsOf (editor).getY() + 894, 1000) << boundsOf (editor).toString();

    press (editor, "ctrl+equal");
    ASSERT_TRUE (test::waitFor ([&] { return desktop.sizeOf (editor) == "1280x894"; }, 10000))
        << desktop.sizeOf (editor);

    const juce::Rectangle<int> screen (0, 0, 1600, 1000);
    EXPECT_TRUE (test::waitFor ([&] { return screen.contains (framedBoundsOf (editor)); }, 5000))
        << framedBoundsOf (editor).toString();
    EXPECT_EQ (boundsOf (editor).getX(), x) << "only as far as it must";
}
