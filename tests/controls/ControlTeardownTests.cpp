// Every control is destroyed with whatever it has open: its popup, its editor, a drag. The
// framework reports a look destroyed while still in use, and similar misuse, as assertions
// on the error stream; none may appear.

#include "ControlTestSupport.h"
#include "controls/ContactMap.h"
#include "controls/ContactOrder.h"
#include "controls/CustomComboBox.h"
#include "controls/CustomLabel.h"
#include "controls/CustomSliderBar.h"
#include "controls/MicGrid.h"
#include "controls/NumericLabel.h"

using namespace controls_test;

namespace
{
// Treats whatever top-level component is not a DesktopHarness as a popup, so the test's own window
// never counts.
bool anyPopupOnDesktop()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && dynamic_cast<DesktopHarness*> (c) == nullptr)
            return true;

    return false;
}
} // namespace

TEST (ControlTeardown, ReportWatchSeesFrameworkAssertions)
{
#if JUCE_DEBUG
    DesktopHarness harness;
    ContactOrder order;
    harness.addAndMakeVisible (order);

    // The watch has to exist before the misuse, because it redirects the error stream only from
    // its construction on. This test shows that an assertion really reaches the watch, which gives
    // the search for the same words in the next test its meaning.
    ReportWatch watch;
    harness.startDragging ({}, &order); // outside a mouse event: the framework complains
    EXPECT_TRUE (watch.stop().contains ("JUCE Assertion"));
#else
    GTEST_SKIP() << "assertions are reported in debug builds only";
#endif
}

TEST (ControlTeardown, EveryControlGoesWithItsPopupEditorOrDragOpen)
{
    DesktopHarness harness;
    // Created after the harness and stopped before the harness is destroyed, so what it captures
    // covers the controls' lives and not the window's own set-up and removal.
    ReportWatch watch;

    {
        auto bar = std::make_unique<CustomSliderBar>();
        bar->setBounds (10, 10, 242, 28);
        harness.addAndMakeVisible (*bar);
        bar->showTextBox();
        pumpMessages (20);
        bar.reset();
    }

    {
        auto box = std::make_unique<CustomComboBox>();
        box->setBounds (10, 50, 242, 28);
        box->addItemList ({ "One", "Two", "Three" }, 1);
        harness.addAndMakeVisible (*box);
        box->showPopup();
        pumpMessages (100);
        // Without this check the later EXPECT_FALSE would also pass if the popup had never opened.
        ASSERT_TRUE (anyPopupOnDesktop());
        box.reset();
        // Closing the menu may need the message loop, so messages run before the desktop is
        // searched again.
        pumpMessages (100);
        EXPECT_FALSE (anyPopupOnDesktop());
    }

    {
        // The popup was asked for by a click but has not opened yet.
        auto box = std::make_unique<CustomComboBox>();
        box->setBounds (10, 50, 242, 28);
        box->addItemList ({ "One", "Two" }, 1);
        harness.addAndMakeVisible (*box);
        harness.press (*box, { 100.0f, 14.0f });
        // No messages are pumped between the press and this reset, so the box is gone before the
        // loop can act on the request.
        box.reset();
        // The box no longer exists, so the release goes through the harness. It lands where the
        // press did: 10 + 100 = 110 and 50 + 14 = 64 in window coordinates.
        harness.release (harness, { 110.0f, 64.0f });
        pumpMessages (100);
        EXPECT_FALSE (anyPopupOnDesktop());
    }

    {
        auto label = std::make_unique<CustomLabel>();
        label->setBounds (10, 90, 200, 24);
        label->setAllowedCharacters ("ABC");
        label->setEditable (true, false, false);
        harness.addAndMakeVisible (*label);
        label->showEditor();
        ASSERT_NE (label->getCurrentTextEditor(), nullptr);
        // Leaves typed text in the editor that was never committed when the label goes.
        label->getCurrentTextEditor()->insertTextAtCaret ("AB");
        label.reset();
    }

    {
        auto field = std::make_unique<NumericLabel>();
        field->setBounds (10, 130, 48, 28);
        field->setEditable (true, false, false);
        harness.addAndMakeVisible (*field);
        field->showEditor();
        ASSERT_NE (field->getCurrentTextEditor(), nullptr);
        field.reset();
    }

    {
        auto grid = std::make_unique<MicGrid>();
        harness.addAndMakeVisible (*grid);
        grid->setMicPosition (0, 100.0f, 90.0f);
        harness.press (*grid, grid->getMarkerCentre (0));
        harness.drag (*grid, grid->getMarkerCentre (0) + juce::Point<float> (5.0f, 5.0f));
        grid.reset();
        // Lets go of the button after the grid has died in mid-drag, so the next block starts with
        // no button held.
        harness.release (harness, { 900.0f, 500.0f });
    }

    {
        auto map = std::make_unique<ContactMap>();
        harness.addAndMakeVisible (*map);
        harness.press (*map, { 40.0f, 40.0f });
        map.reset();
        harness.release (harness, { 60.0f, 200.0f });
    }

    {
        auto order = std::make_unique<ContactOrder>();
        harness.addAndMakeVisible (*order);
        harness.press (*order, { 68.0f, 14.0f });
        harness.drag (*order, { 80.0f, 14.0f });
        // Moving 12 pixels from the press must have started a real drag; otherwise destroying the
        // control would test nothing.
        ASSERT_TRUE (harness.isDragAndDropActive());
        order.reset();
        // The drag goes on and ends over the harness, although the component that started it is
        // already destroyed.
        harness.drag (harness, { 400.0f, 440.0f });
        harness.release (harness, { 400.0f, 440.0f });
        pumpMessages (400);
        EXPECT_FALSE (harness.isDragAndDropActive());
    }

    // Delivers what is still queued while the watch is capturing, so a late assertion counts too.
    pumpMessages (50);
    const auto reports = watch.stop();
    EXPECT_FALSE (reports.contains ("JUCE Assertion")) << reports;
}
