// A screen too small for the next zoom step, as a player meets it: the greyed steps of the
// command menu say why, and Ctrl+= pressed on the window says so in a note instead of doing
// nothing silently.

#include "app/MainWindow.h"
#include "commands/EditorCommandIds.h"
#include "support/EditorWindowRun.h"
#include "zoom/ZoomSteps.h"

TEST (ZoomLimit, GreyedStepsSayTheyAreLargerThanTheScreenAndTheKeySaysSoToo)
{
    test::EditorWindowRun run;
    auto& editor = *run.editor;

    // A 1280 by 800 screen: no step above 100 % fits.
    editor.getZoom().largestFitting = [] { return ZoomSteps::smallest; };
    auto& commands = editor.getCommands();
    commands.commandStatesChanged();

    EXPECT_EQ (commands.menuTextOf (EditorCommandIds::zoomIn), "Zoom In (larger than this screen)");
    EXPECT_EQ (commands.menuTextOf (EditorCommandIds::zoomFirstStep), "100 %");

    for (int index = 1; index < (int) ZoomSteps::percents.size(); ++index)
    {
        const auto id = EditorCommandIds::zoomFirstStep + index;
        EXPECT_EQ (commands.menuTextOf (id),
                   juce::String (ZoomSteps::percents[(size_t) index]) + " % (larger than this screen)");

        for (const auto& command : commands.getCommands())
            if (command.id == id)
                EXPECT_FALSE (commands.menuItemOf (command).isEnabled);
    }

    // Ctrl+= through the window, wherever the focus is: no zoom, and a note that says why.
    ASSERT_TRUE (test::runUntil ([&] { return run.window->getPeer() != nullptr; }));
    EXPECT_FALSE (editor.getZoomNote().isVisible());
    run.window->getPeer()->handleKeyPress (juce::KeyPress ('=', juce::ModifierKeys::commandModifier, 0));
    test::pump (30);
    EXPECT_EQ (editor.getZoom().getPercent(), 100);
    EXPECT_TRUE (editor.getZoomNote().isShowing());
    EXPECT_EQ (editor.getZoomNote().getText(), "Zoom In: 125 % is larger than this screen");

    // Where the step fits, the key zooms and says nothing.
    editor.getZoom().largestFitting = [] { return ZoomSteps::largest; };
    commands.commandStatesChanged();
    EXPECT_EQ (commands.menuTextOf (EditorCommandIds::zoomIn), "Zoom In");
    run.window->getPeer()->handleKeyPress (juce::KeyPress ('=', juce::ModifierKeys::commandModifier, 0));
    EXPECT_TRUE (test::runUntil ([&] { return editor.getZoom().getPercent() == 125; }));
}
