// The model settings page shown from the image: after the dump, on the instrument's own
// changes, and for values the instrument should not send. A refresh never sends anything.

#include <cmath>
#include <limits>

#include "PageTestSupport.h"
#include "pages/ModelSettingsPage.h"

using namespace pages_test;

// MainComponent's PageIndex names its pages with the same words as the page classes.
using ModelPage = class ModelSettingsPage;

namespace
{
class ModelSettingsRefreshTest : public PageFixture
{
protected:
    ModelPage& page() { return dynamic_cast<ModelPage&> (editor->getPage (0)); }

    /** The value each slider shows, from the first slider on. */
    std::vector<double> sliderValues()
    {
        std::vector<double> values;
        for (auto& slider : page().sliders)
            values.push_back (slider.getValue());
        return values;
    }

    /** What the sliders show for a record: its values converted and rounded to each slider's step. */
    static std::vector<double> expectedValues (const ModelSettings& record)
    {
        const auto tenths = [] (double v) { return std::round (v * 10.0) / 10.0; };
        const auto db = [&] (float percent) { return tenths (20.0 * std::log10 ((double) percent / 100.0)); };

        std::vector<double> values {
            tenths (record.getValue (0)),     db (record.getValue (1)),
            db (record.getValue (3)),         db (record.getValue (4)),
            std::round (record.getValue (5)), tenths (record.getValue (6)),
            std::round (record.getValue (7)), std::round (100.0 - (record.getValue (8) - 33.0) / 0.95)
        };
        for (int k = 0; k < 9; ++k)
            values.push_back (tenths (record.getValue (9 + k)));

        // The instrument may hold values beyond what a slider shows.
        for (size_t row = 0; row < values.size(); ++row)
            values[row] =
                juce::jlimit (ModelPage::parameters[row].minimum, ModelPage::parameters[row].maximum, values[row]);

        return values;
    }

    static void expectNear (const std::vector<double>& actual, const std::vector<double>& expected)
    {
        ASSERT_EQ (actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR (actual[i], expected[i], 1e-9) << "slider " << i;
    }

    bool settingsShown() { return page().sliders[0].isVisible() && page().storeButton.isVisible(); }
};

FrameBytes globalValueFrame (int index, int value)
{
    return buildByteCommandFrame (CommandCode::GlobalValue, 0, (uint8_t) index, 0, (uint8_t) value);
}
} // namespace

TEST_F (ModelSettingsRefreshTest, AfterTheDumpShowsTheInstrumentsNamesModelAndValues)
{
    ASSERT_TRUE (connect());
    const auto memory = instrument->getMemory();

    EXPECT_EQ (editor->getDeviceImage().organModelNames, memory.organModelNames);
    EXPECT_EQ (page().modelSelector.getSelectedId(), 3);
    EXPECT_EQ (page().modelSelector.getText(), memory.organModelNames[2]);
    EXPECT_EQ (editor->getSelection().currentModel, 2);
    EXPECT_TRUE (settingsShown());
    expectNear (sliderValues(), expectedValues (memory.modelSettings[2]));

    // The rebuilt selector's one late notification repeats the instrument's own choice to it,
    // and the refreshes themselves send nothing.
    const auto sent = editsSent();
    const auto dumpRequest = std::find (sent.begin(), sent.end(), buildDumpRequestFrame());
    ASSERT_NE (dumpRequest, sent.end());
    EXPECT_EQ (std::vector<FrameBytes> (dumpRequest + 1, sent.end()),
               (std::vector<FrameBytes> { globalValueFrame (20, 0), globalValueFrame (21, 2) }));
}

TEST_F (ModelSettingsRefreshTest, InstrumentChangesRefreshThePageAndNothingIsSentBack)
{
    ASSERT_TRUE (connect());
    forgetFramesSent();
    const auto memory = instrument->getMemory();

    // The player chooses the fifth tonewheel model.
    instrument->playerChangeGlobal (21, 4);
    ASSERT_TRUE (test::runUntil ([&] { return editor->getSelection().currentModel == 4; }));
    EXPECT_EQ (page().modelSelector.getSelectedId(), 5);
    expectNear (sliderValues(), expectedValues (memory.modelSettings[4]));

    // The group alone refreshes nothing; the model number that follows shows the choice.
    instrument->playerChangeGlobal (20, 2);
    test::pump (100);
    EXPECT_TRUE (settingsShown());
    EXPECT_EQ (page().modelSelector.getSelectedId(), 5);

    instrument->playerChangeGlobal (21, 1);
    ASSERT_TRUE (test::runUntil ([&] { return ! settingsShown(); }));
    EXPECT_EQ (page().modelSelector.getSelectedId(), 34);
    EXPECT_EQ (editor->getSelection().currentModel, 4);

    instrument->playerChangeGlobal (20, 0);
    instrument->playerChangeGlobal (21, 0);
    ASSERT_TRUE (test::runUntil ([&] { return settingsShown(); }));
    EXPECT_EQ (page().modelSelector.getSelectedId(), 1);

    // A new record for the shown model.
    instrument->editMemory ([] (DeviceImage& m) { m.modelSettings[0].setValue (14, -4.0f); });
    instrument->playerSendRecord (SimulatedInstrument::RecordKind::modelSettings, 0, 0);
    ASSERT_TRUE (test::runUntil ([&] { return page().sliders[13].getValue() == -4.0; }));

    // And the page's own refreshes.
    page().refreshPage();
    page().refreshGlobalSetting (21);
    test::pump (50);

    EXPECT_EQ (editsSent().size(), 0u);
}

TEST_F (ModelSettingsRefreshTest, ValuesTheInstrumentShouldNotSendShowWithoutHarm)
{
    ASSERT_TRUE (connect());
    forgetFramesSent();

    // Not a number, and a click level of nothing at all (minus infinity dB): the range's bottom.
    instrument->editMemory (
        [] (DeviceImage& m)
        {
            m.modelSettings[2].setValue (0, std::numeric_limits<float>::quiet_NaN());
            m.modelSettings[2].setValue (1, 0.0f);
            m.modelSettings[2].setValue (9, 1.0e30f);
        });
    instrument->playerSendRecord (SimulatedInstrument::RecordKind::modelSettings, 0, 2);
    ASSERT_TRUE (test::runUntil ([&] { return page().sliders[1].getValue() == -12.0; }));
    EXPECT_EQ (page().sliders[0].getValue(), -12.0);
    EXPECT_EQ (page().sliders[8].getValue(), 3.0);

    // A tonewheel model beyond the six records: nothing to show, nothing selected.
    instrument->playerChangeGlobal (21, 9);
    ASSERT_TRUE (test::runUntil ([&] { return ! settingsShown(); }));
    EXPECT_EQ (page().modelSelector.getSelectedId(), 0);
    EXPECT_EQ (editor->getSelection().currentModel, 2);

    // The dump that follows rebuilds the selector; its late notification finds nothing chosen
    // and sends nothing.
    forgetFramesSent();
    editor->refreshAfterDump();
    test::pump (100);
    EXPECT_FALSE (settingsShown());
    EXPECT_TRUE (editsSent().empty());
}
