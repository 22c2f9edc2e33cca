// The monitor beside the pages: an edit made on a page, the model chosen in its selector or a
// value typed into a row, shows in the monitor in the words of that page.

#include "monitor/MonitorWindow.h"
#include "pages/EffectsPage.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "presets/PresetTestSupport.h"
#include "support/PeerMouse.h"

namespace
{
// Drives the editor through its window and reads back the monitor's rows as text. A test brings up
// a page with show(), changes a control there, and then waits in shows() until the expected line
// is among the outbound rows.
class MonitorFieldWordsTest : public presets_test::PresetFixture
{
protected:
    // The current modifiers are static state in JUCE, so a button left down by a simulated click
    // would carry over into the next test.
    ~MonitorFieldWordsTest() override { juce::ModifierKeys::currentModifiers = {}; }

    // Clicks the header button of the page and returns that page. The clock jumps 2000 ms first so
    // that two calls in a row cannot count as a double-click, and the release follows 20 ms after
    // the press. The cast to a reference throws if the page at this index is of another type.
    template <typename Page>
    Page& show (int index)
    {
        auto& button = editor->getHeader().pageButtons[(size_t) index];
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        clock += 2000;
        test::mouseThroughPeer (button, centre, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), clock);
        test::mouseThroughPeer (button, centre, {}, clock + 20);
        test::pump (30);
        EXPECT_EQ (editor->getPageIndex(), index);
        return dynamic_cast<Page&> (editor->getPage (index));
    }

    /** The monitor's outbound rows. */
    juce::StringArray sentRows()
    {
        auto& monitor = editor->getMidiMonitor()->getMonitor();
        monitor.takeCapturedFrames();
        auto& history = monitor.getHistory();
        juce::StringArray lines;

        for (int i = 0; i < history.getNumRows(); ++i)
            if (history.isOutbound (history.getRow (i)))
                lines.add (history.meaningOf (history.getRow (i)));

        return lines;
    }

    // Waits up to 3 seconds, reading the rows afresh at each check. The whole line has to match,
    // not a part of it. Each ">" in the text stands for the arrow, so a literal ">" cannot be
    // expected here.
    bool shows (const char* text)
    {
        const auto line = juce::String (juce::CharPointer_UTF8 (text)).replace (">", arrow);
        return test::runUntil ([&] { return sentRows().contains (line); }, 3000);
    }

    juce::int64 clock = juce::Time::currentTimeMillis();
    // Wrapped as UTF-8 because a juce::String made from a plain char pointer expects ASCII.
    const juce::String arrow { juce::CharPointer_UTF8 ("\xe2\x80\xba") };
};
} // namespace

TEST_F (MonitorFieldWordsTest, AnEditOnAPageShowsInThePagesWords)
{
    editor->getPeer()->handleKeyPress (juce::KeyPress ('m', juce::ModifierKeys::commandModifier, 0));
    test::pump (30);
    ASSERT_NE (editor->getMidiMonitor(), nullptr);
    connectToInstrument();

    // The model of the group chosen, as the model selector lists it.
    auto& model = show<ModelSettingsPage> (0);
    model.modelSelector.setSelectedId (17, juce::sendNotificationSync); // Pipe › Baroque Pipe
    EXPECT_TRUE (shows ("Setting 21 (model) = Baroque Pipe")) << sentRows().joinIntoString ("\n");

    auto& reverb = show<ReverbPage> (4);
    // Index 1 is the second item, hence "Custom 2" in the line expected below.
    reverb.getPresetSelector().setSelectedItemIndex (1, juce::sendNotificationSync);
    pages_test::typeInto (reverb.getSlider (ReverbPage::timeRow), "3.1");
    EXPECT_TRUE (shows ("Reverb > Custom 2 > Reverb Time = 3.1")) << sentRows().joinIntoString ("\n");

    auto& effects = show<EffectsPage> (2);
    effects.getCategorySelector().setSelectedId (3, juce::sendNotificationSync); // Phaser/Flanger
    effects.getPresetSelector (2).setSelectedItemIndex (0, juce::sendNotificationSync);
    // The first modulation type makes this a phaser, which is why the next lookup names the phaser
    // row set and the monitor line says "Phaser".
    effects.findRow (2, "Mod. Type")->box->setSelectedItemIndex (0, juce::sendNotificationSync);
    // The row is found by its full caption, "[RATE]" included, while the monitor line carries only
    // "LFO Speed".
    auto* speed = effects.findRow (2, "LFO Speed  [RATE]", EffectRows::RowSet::phaser);
    ASSERT_NE (speed, nullptr);
    pages_test::typeInto (*speed->slider, "8.6");
    EXPECT_TRUE (shows ("Effects > Phaser > Custom 1 > LFO Speed = 8.6")) << sentRows().joinIntoString ("\n");
}
