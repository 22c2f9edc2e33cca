// Mouse events at a zoomed window's coordinates reach the same controls as at the layout's own
// size and send the same frames: the editor in its own window, the simulated instrument on its
// own thread behind the virtual ports, mouse events through the window's peer as the windowing
// system delivers them.

#include "app/MainWindow.h"
#include "commands/EditorCommandIds.h"
#include "pages/ReverbPage.h"
#include "support/EditorWindowRun.h"
#include "zoom/ZoomSteps.h"

namespace
{
/** A fresh editor window and instrument for each run; the frames one mouse sequence sends. */
class ZoomedMouse : public test::EditorWindowRun
{
public:
    explicit ZoomedMouse (int percent)
    {
        // The test's display may be smaller than the window at this step; the events do not care.
        editor->getZoom().largestFitting = [] { return ZoomSteps::largest; };
        const auto index =
            std::find (ZoomSteps::percents.begin(), ZoomSteps::percents.end(), percent) - ZoomSteps::percents.begin();
        editor->getCommands().run (EditorCommandIds::zoomFirstStep + (int) index);
        test::pump (50);
    }

    void click (juce::Component& c)
    {
        const auto centre = c.getLocalBounds().getCentre().toFloat();
        mouse (c, centre, juce::ModifierKeys::leftButtonModifier);
        mouse (c, centre, 0);
        test::pump (30);
    }

    /** Shows the reverb page with a click on its button and drags its time bar. */
    std::vector<FrameBytes> framesOfADrag()
    {
        click (editor->getHeader().pageButtons[reverbPage]);
        auto& reverb = dynamic_cast<ReverbPage&> (editor->getPage (reverbPage));
        EXPECT_TRUE (reverb.isShowing());

        // A custom preset, whose bars take edits.
        reverb.getPresetSelector().setSelectedItemIndex (1, juce::sendNotificationSync);
        test::pump (30);
        instrument->waitUntilIdle();
        instrument->clearRecording();

        auto& time = reverb.getSlider (ReverbPage::timeRow);
        const auto y = (float) time.getHeight() / 2.0f;
        const auto w = (float) time.getWidth();
        const auto left = juce::ModifierKeys::leftButtonModifier;
        mouse (time, { w * 0.2f, y }, left);

        for (int step = 1; step <= 24; ++step)
            mouse (time, { w * (0.2f + 0.025f * (float) step), y }, left);

        mouse (time, { w * 0.8f, y }, 0);
        return editsReceived();
    }
};
} // namespace

TEST (ZoomedMouse, ADragOnABarAt150PercentSendsWhatTheSameDragAt100PercentSends)
{
    std::vector<FrameBytes> atLayoutSize, zoomed;

    {
        ZoomedMouse run (100);
        EXPECT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);
        ASSERT_TRUE (run.connect());
        atLayoutSize = run.framesOfADrag();
    }

    {
        ZoomedMouse run (150);
        EXPECT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.5f);
        EXPECT_EQ (run.window->physicalSize(), juce::Rectangle<int> (1536, 1072));
        ASSERT_TRUE (run.connect());
        zoomed = run.framesOfADrag();
    }

    EXPECT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);
    ASSERT_GE (atLayoutSize.size(), 3u);
    ASSERT_EQ (zoomed.size(), atLayoutSize.size());

    for (size_t i = 0; i < zoomed.size(); ++i)
        EXPECT_EQ (test::hex (zoomed[i]), test::hex (atLayoutSize[i])) << "frame " << i;
}
