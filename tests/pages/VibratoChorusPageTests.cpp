// The vibrato/chorus page as a user and the instrument meet it: the editor connected to the
// simulated instrument, sliders moved, typed into and double-clicked, presets chosen, and the
// frames that reach the instrument compared byte for byte.

#include <limits>
#include <map>

#include "PageTestSupport.h"
#include "pages/VibratoChorusPage.h"

using namespace pages_test;

namespace
{
using Row = VibratoChorusPage::Row;

// Turns frames into hex text in the order they were recorded, so that comparing two lists checks
// the bytes, the number of frames and their order in one step. No frames gives an empty list.
std::vector<std::string> hexFrames (const std::vector<FrameBytes>& frames)
{
    std::vector<std::string> lines;
    for (const auto& frame : frames)
        lines.push_back (test::hex (frame));
    return lines;
}

// One expected edit: the index of the value within the preset record, the same index getValue
// takes, and the exact float that the frame should carry.
struct ValueSent
{
    int number;
    float value;
};

// Builds the expected frames for one preset, one frame per value in the order given, so the order
// of the arguments is part of what a test checks. The preset counts from 0: the selector's item 1
// is preset 0 here.
std::vector<std::string> valueFrames (int preset, std::initializer_list<ValueSent> values)
{
    std::vector<FrameBytes> frames;
    for (const auto& v : values)
        frames.push_back (buildFloatCommandFrame (CommandCode::VibratoChorusPresetValue,
                                                  (uint8_t) preset,
                                                  (uint8_t) v.number,
                                                  v.value));
    return hexFrames (frames);
}

/** Shown values computed from a record as the instrument defines them. */
std::map<Row, double> shownValuesOf (const VibratoChorusPreset& r)
{
    // The level L and the mix m (1.0 is 100 %) are stored mixed together as P6 = L - 3.5m and P5 =
    // L - 6.5(2 - m). Hence P6 - P5 - 13 = -10m gives the mix, and t = -3.5m is taken off P6 to
    // get the level. With P6 = -1.5 and P5 = -4.5 the sum is -10, so t = -3.5, the level is 2 dB
    // and the mix 100 %.
    const float p5 = r.getValue (5), p6 = r.getValue (6);
    const float t = ((p6 - 13.0f) - p5) * -3.5f / -10.0f;

    // These are raw results, neither snapped nor limited to a slider's range; expectSlidersShow
    // does that. The FM depth is read from value 1 alone, although its slider writes values 1, 2
    // and 3. A stored 12 in value 10 gives (12 + 15) * 3.3333333 = 90 %.
    return { { Row::vibratoLevelRow, r.getValue (4) + 1.0f },
             { Row::chorusLevelRow, p6 - t },
             { Row::frequencyRow, r.getValue (0) },
             { Row::fmDepthRow, r.getValue (1) * 5.357143f },
             { Row::am1DepthRow, r.getValue (7) * 100.0f },
             { Row::am1ColourRow, (r.getValue (10) + 15.0f) * 3.3333333f },
             { Row::am2DepthRow, r.getValue (8) * 100.0f },
             { Row::am2ColourRow, (r.getValue (11) - 1000.0f) * 0.035f },
             { Row::eqFrequencyRow, r.getValue (15) },
             { Row::eqGainRow, r.getValue (16) },
             { Row::chorusMixRow, (((p6 - p5) - 13.0f) / -10.0f) * 100.0f } };
}

class VibratoChorusPageTest : public PageFixture
{
protected:
    // The cast is to a reference, so a page 1 of another type throws std::bad_cast here instead of
    // handing a null pointer to the test.
    VibratoChorusPage& page() { return dynamic_cast<VibratoChorusPage&> (editor->getPage (1)); }

    CustomSliderBar& slider (Row row) { return page().getSlider (row); }

    /** Connects, shows the page and chooses a custom preset; the recording starts empty. */
    void connectAndChoose (int itemId)
    {
        // ASSERT_TRUE needs a function that returns void, and a failure leaves this helper, not
        // the test that called it.
        ASSERT_TRUE (connect());
        editor->getHeader().pageButtons[1].triggerClick();
        // Item ids count from 1, so id 1 is record 0 and id 2 is record 1. The choice itself sends
        // global setting 41, which is why the recording is emptied afterwards.
        page().getPresetSelector().setSelectedId (itemId, juce::sendNotificationSync);
        forgetFramesSent();
    }

    /** Moves a slider away from the value first, so that setting the value is a change. */
    void prepare (Row row, double value)
    {
        auto& s = slider (row);
        // A JUCE slider set to the value it already has notifies nobody, and the test would then
        // see no frame. The slider goes to its minimum, or to its maximum when the minimum is the
        // value to be tested, as with a colour of 0 %.
        s.setValue (value == s.getMinimum() ? s.getMaximum() : s.getMinimum(), juce::sendNotificationSync);
        forgetFramesSent();
    }

    std::vector<std::string> sent() { return hexFrames (editsSent()); }

    /** Puts the editor on screen, where a slider's text box can take the keyboard focus. */
    void showOnScreen()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        test::pump (50);
    }

    void expectSlidersShow (const VibratoChorusPreset& record)
    {
        for (const auto& [row, value] : shownValuesOf (record))
        {
            auto& s = slider (row);
            // The expected value passes through the slider's own snapping and limits. The texts
            // are then compared instead of the numbers, because the conversion factors are
            // rounded: a stored 14 becomes about 75.000002, which still reads "75 %".
            const auto expected =
                juce::jlimit (s.getMinimum(), s.getMaximum(), s.snapValue (value, juce::Slider::notDragging));
            EXPECT_EQ (s.getTextFromValue (s.getValue()), s.getTextFromValue (expected)) << "row " << (int) row;
        }
    }
};

} // namespace

//==============================================================================
TEST_F (VibratoChorusPageTest, ShowsTheInitialRecordBeforeConnecting)
{
    EXPECT_EQ (page().getPresetSelector().getText(), "Custom1");
    // Before the instrument has sent its names the list holds two entries; once connected it has
    // as many items as the instrument has names.
    EXPECT_EQ (page().getPresetSelector().getNumItems(), 2);
    EXPECT_EQ (editor->getDeviceImage().globalSettings[41], 0);

    const std::vector<std::pair<Row, const char*>> shown {
        { Row::frequencyRow, "6.87 Hz" },   { Row::fmDepthRow, "75 %" },    { Row::vibratoLevelRow, "0.0 dB" },
        { Row::chorusLevelRow, "0.0 dB" },  { Row::chorusMixRow, "100 %" }, { Row::am1DepthRow, "12 %" },
        { Row::am1ColourRow, "90 %" },      { Row::am2DepthRow, "80 %" },   { Row::am2ColourRow, "70 %" },
        { Row::eqFrequencyRow, "1800 Hz" }, { Row::eqGainRow, "10.0 dB" },
    };

    for (const auto& [row, text] : shown)
    {
        EXPECT_EQ (slider (row).getTextFromValue (slider (row).getValue()), juce::String (text));
        EXPECT_TRUE (slider (row).isVisible());
        EXPECT_TRUE (page().getCaption (row).isVisible());
    }

    EXPECT_TRUE (page().getStoreButton().isVisible());
    EXPECT_TRUE (framesSent().empty());
}

TEST_F (VibratoChorusPageTest, EachSliderWritesAndSendsItsStoredValues)
{
    connectAndChoose (1);

    // The values are listed in the order in which the slider must send them.
    struct Case
    {
        Row row;
        double value;
        std::vector<ValueSent> values;
    };

    // The comparison is exact to the last bit, so the expected values are written as float
    // expressions; regrouping an operation or rounding a result by hand can change that bit. For
    // the AM 1 colour, 90 % gives 90 * 30 / 100 - 15 = 12.
    const std::vector<Case> cases {
        { Row::frequencyRow, 6.5, { { 0, 6.5f } } },
        { Row::fmDepthRow,
          100.0,
          { { 1, 100.0f * 0.18666667f }, { 2, 100.0f * 0.37333333f }, { 3, 100.0f * 0.5466667f } } },
        { Row::fmDepthRow,
          61.0,
          { { 1, 61.0f * 0.18666667f }, { 2, 61.0f * 0.37333333f }, { 3, 61.0f * 0.5466667f } } },
        { Row::am1DepthRow, 37.0, { { 7, 37.0f / 100.0f } } },
        { Row::am2DepthRow, 3.0, { { 8, 3.0f / 100.0f } } },
        { Row::am1ColourRow, 90.0, { { 10, 12.0f } } },
        { Row::am1ColourRow, 0.0, { { 10, -15.0f } } },
        { Row::am1ColourRow, 33.0, { { 10, 33.0f * 30.0f / 100.0f - 15.0f } } },
        { Row::am2ColourRow, 70.0, { { 11, 70.0f * 28.571428f + 1000.0f } } },
        { Row::eqFrequencyRow, 950.0, { { 15, 950.0f } } },
        { Row::eqGainRow, -3.5, { { 16, -3.5f } } },
        { Row::vibratoLevelRow, 0.0, { { 4, -1.0f } } },
        { Row::vibratoLevelRow, 4.2, { { 4, 4.2f - 1.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("row " + std::to_string ((int) c.row) + " to " + std::to_string (c.value));
        // The cases share one connection and some repeat a row, so the slider is moved away and
        // the recording emptied before each.
        prepare (c.row, c.value);
        slider (c.row).setValue (c.value, juce::sendNotificationSync);

        std::vector<std::string> expected;
        for (const auto& v : c.values)
        {
            // The edit must arrive in two places with the same bits: in the frame sent, and in the
            // editor's own copy of record 0.
            expected.push_back (valueFrames (0, { v }).front());
            EXPECT_EQ (editor->getDeviceImage().vibratoChorusPresets[0].getValue (v.number), v.value);
        }

        EXPECT_EQ (sent(), expected);
    }

    // The instrument's memory took the same values.
    EXPECT_EQ (instrument->getMemory().vibratoChorusPresets[0], editor->getDeviceImage().vibratoChorusPresets[0]);
    // The single-precision product 70 * 28.571428 + 1000 need not be exactly 3000, so this check
    // allows a small error where the table above demands the exact expression. No later case moves
    // the AM 2 colour.
    EXPECT_NEAR (editor->getDeviceImage().vibratoChorusPresets[0].getValue (11), 3000.0f, 0.001f);
}

TEST_F (VibratoChorusPageTest, ChorusLevelAndMixShareTwoValuesInBothDirections)
{
    connectAndChoose (2); // Custom2: the frames carry preset 1
    auto& level = slider (Row::chorusLevelRow);
    auto& mix = slider (Row::chorusMixRow);
    // A reference, not a copy, so the later checks read the record as the sliders have just
    // changed it.
    const auto& record = editor->getDeviceImage().vibratoChorusPresets[1];

    // The level with the mix at 100 %: P6 first, then P5.
    prepare (Row::chorusMixRow, 100.0);
    mix.setValue (100.0, juce::sendNotificationSync);
    forgetFramesSent();
    level.setValue (2.0, juce::sendNotificationSync);
    // With the mix at 1.0, P6 = 2 - 3.5 = -1.5 and P5 = 2 - (2 - 1) * 6.5 = -4.5.
    EXPECT_EQ (sent(), valueFrames (1, { { 6, -1.5f }, { 5, -4.5f } }));
    EXPECT_EQ (record.getValue (6), -1.5f);
    EXPECT_EQ (record.getValue (5), -4.5f);

    // The refresh works both sliders out again from P5 and P6, so this checks that the stored pair
    // leads back to the level and mix that made it.
    page().refreshPage();
    EXPECT_EQ (level.getTextFromValue (level.getValue()), "2.0 dB");
    EXPECT_EQ (mix.getTextFromValue (mix.getValue()), "100 %");

    // The mix with the level at 0 dB.
    level.setValue (0.0, juce::sendNotificationSync);
    forgetFramesSent();
    mix.setValue (150.0, juce::sendNotificationSync);
    mix.setValue (50.0, juce::sendNotificationSync);
    // At 150 %, P6 = 0 - 1.5 * 3.5 = -5.25 and P5 = 0 - 0.5 * 6.5 = -3.25. At 50 % they are -1.75
    // and -9.75. The level stays put, yet both values are sent for either move.
    EXPECT_EQ (sent(), valueFrames (1, { { 6, -5.25f }, { 5, -3.25f }, { 6, -1.75f }, { 5, -9.75f } }));

    // Off the round numbers the pair keeps its precision: the level's pair in double precision,
    // the mix's products in single precision and its subtractions in double precision (these
    // values come out differently when computed in single precision throughout).
    mix.setValue (76.0, juce::sendNotificationSync);
    forgetFramesSent();
    level.setValue (-5.9, juce::sendNotificationSync);
    // The level is narrowed to float first and only then used in double precision. That narrowing
    // is part of the expected result, so the double cast alone would not do.
    const double d = (double) (float) level.getValue();
    const float levelP6 = (float) (d - (76.0 / 100.0) * 3.5);
    const float levelP5 = (float) (d - (2.0 - 76.0 / 100.0) * 6.5);
    // Guards the test itself: if both ways of computing gave the same float, the frame comparison
    // below could not tell them apart. A change to the numbers used here must keep this true.
    EXPECT_NE (levelP6, (float) d - 76.0f / 100.0f * 3.5f);

    mix.setValue (58.0, juce::sendNotificationSync);
    const float m = 58.0f / 100.0f;
    // For a mix edit the level is read in full double precision, unlike the level edit above; only
    // m and its products are floats. P6 comes to about -7.93 and P5 to about -15.13.
    const float mixP6 = (float) (level.getValue() - (double) (m * 3.5f));
    const float mixP5 = (float) (level.getValue() - (double) ((2.0f - m) * 6.5f));
    EXPECT_NE (mixP5, (float) level.getValue() - (2.0f - m) * 6.5f);

    EXPECT_EQ (sent(), valueFrames (1, { { 6, levelP6 }, { 5, levelP5 }, { 6, mixP6 }, { 5, mixP5 } }));

    page().refreshPage();
    EXPECT_EQ (level.getTextFromValue (level.getValue()), "-5.9 dB");
    EXPECT_EQ (mix.getTextFromValue (mix.getValue()), "58 %");
    EXPECT_EQ (instrument->getMemory().vibratoChorusPresets[1], record);
}

TEST_F (VibratoChorusPageTest, FactoryPresetsHideTheRowsAndCustomPresetsShowThem)
{
    ASSERT_TRUE (connect());
    auto& selector = page().getPresetSelector();

    // The instrument starts on a factory preset, so a custom one is chosen first to make the
    // hiding below a real change.
    selector.setSelectedId (1, juce::sendNotificationSync);
    forgetFramesSent();
    // The item index counts from 0 and equals the value of global setting 41. Index 2 is the first
    // entry after the two custom presets.
    selector.setSelectedItemIndex (2, juce::sendNotificationSync);

    EXPECT_EQ (sent(), std::vector<std::string> { globalFrame (41, 2) });
    EXPECT_EQ (editor->getDeviceImage().globalSettings[41], 2);
    EXPECT_EQ (editor->getSelection().currentVibratoChorusPreset, 2);

    for (int row = 0; row < Row::numRows; ++row)
    {
        EXPECT_FALSE (slider ((Row) row).isVisible());
        EXPECT_FALSE (page().getCaption ((Row) row).isVisible());
    }

    // The casts give the list a single element type, which the loop over buttons and headings
    // needs.
    for (auto* hidden : { (juce::Component*) &page().getStoreButton(),
                          (juce::Component*) &page().getSaveButton(),
                          (juce::Component*) &page().getOpenButton(),
                          (juce::Component*) &page().getHeading (0),
                          (juce::Component*) &page().getHeading (1) })
        EXPECT_FALSE (hidden->isVisible());

    EXPECT_TRUE (selector.isVisible());
    EXPECT_TRUE (page().getToggleButton (0).isVisible());

    // Custom2 shows everything again, with the values of record 1.
    forgetFramesSent();
    selector.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (sent(), std::vector<std::string> { globalFrame (41, 1) });

    for (int row = 0; row < Row::numRows; ++row)
        EXPECT_TRUE (slider ((Row) row).isVisible());

    EXPECT_TRUE (page().getStoreButton().isVisible());
    EXPECT_TRUE (page().getHeading (1).isVisible());
    // The expected values come from the instrument's memory, not from the editor's copy, so a
    // record that was transferred wrongly would show up here too.
    expectSlidersShow (instrument->getMemory().vibratoChorusPresets[1]);
}

TEST_F (VibratoChorusPageTest, TypingAndDoubleClickingEditLikeDragging)
{
    connectAndChoose (1);
    showOnScreen();

    prepare (Row::fmDepthRow, 90.0);
    // The text carries a leading space and the unit, and the edit must come out just as if 90 had
    // been dragged to.
    typeInto (slider (Row::fmDepthRow), " 90 %");
    EXPECT_EQ (sent(),
               valueFrames (0, { { 1, 90.0f * 0.18666667f }, { 2, 90.0f * 0.37333333f }, { 3, 90.0f * 0.5466667f } }));

    prepare (Row::vibratoLevelRow, 2.5);
    typeInto (slider (Row::vibratoLevelRow), "+2.5 dB");
    EXPECT_EQ (sent(), valueFrames (0, { { 4, 1.5f } }));

    // Typed text beyond the range is limited to it.
    prepare (Row::eqFrequencyRow, 3000.0);
    // Preparing for 3000 moved the slider to its minimum, so the limited value is a change and is
    // sent.
    typeInto (slider (Row::eqFrequencyRow), "9999");
    EXPECT_EQ (sent(), valueFrames (0, { { 15, 3000.0f } }));

    // A double-click returns to the default: 0 dB for the level, 100 % for the mix.
    slider (Row::chorusLevelRow).setValue (1.0, juce::sendNotificationSync);
    // This also discards the frames of the level edit above. The double-click then gives P6 = 1 -
    // 3.5 = -2.5 and P5 = 1 - 6.5 = -5.5.
    prepare (Row::chorusMixRow, 100.0);
    doubleClick (slider (Row::chorusMixRow));
    EXPECT_EQ (slider (Row::chorusMixRow).getValue(), 100.0);
    EXPECT_EQ (sent(), valueFrames (0, { { 6, -2.5f }, { 5, -5.5f } }));

    prepare (Row::frequencyRow, 6.87);
    doubleClick (slider (Row::frequencyRow));
    EXPECT_EQ (sent(), valueFrames (0, { { 0, 6.87f } }));
}

TEST_F (VibratoChorusPageTest, AfterTheDumpTheSelectorAndTogglesShowTheInstrument)
{
    ASSERT_TRUE (connect());
    const auto memory = instrument->getMemory();
    auto& selector = page().getPresetSelector();

    // An assertion rather than an expectation, because the loop below indexes both lists with the
    // same counter.
    ASSERT_EQ (selector.getNumItems(), memory.vibratoChorusNames.size());
    for (int i = 0; i < selector.getNumItems(); ++i)
    {
        EXPECT_EQ (selector.getItemText (i), memory.vibratoChorusNames[i]);
        // Ids are one above the index because a JUCE combo box uses id 0 for no selection.
        EXPECT_EQ (selector.getItemId (i), i + 1);
    }

    // The instrument had chosen a factory preset.
    EXPECT_EQ (selector.getSelectedItemIndex(), memory.globalSettings[41]);
    EXPECT_FALSE (slider (Row::chorusMixRow).isVisible());
    EXPECT_EQ (page().getToggleButton (0).getToggleState(), memory.globalSettings[42] != 0);
    EXPECT_EQ (page().getToggleButton (1).getToggleState(), memory.globalSettings[43] != 0);
    // Pins down the simulated instrument's starting state, one toggle on and one off, so the
    // comparisons above cover both states.
    EXPECT_TRUE (page().getToggleButton (0).getToggleState());
    EXPECT_FALSE (page().getToggleButton (1).getToggleState());

    selector.setSelectedId (1, juce::sendNotificationSync);
    expectSlidersShow (memory.vibratoChorusPresets[0]);
}

TEST_F (VibratoChorusPageTest, RefreshesSendNothing)
{
    connectAndChoose (1);
    const auto before = viewOf (page());

    // A record from the instrument refreshes the page: every slider moves, nothing goes back.
    instrument->editMemory ([] (DeviceImage& m) { m.vibratoChorusPresets[0] = m.vibratoChorusPresets[1]; });
    instrument->playerSendRecord (SimulatedInstrument::RecordKind::vibratoChorus, 0, 0);
    // The wait ends when the view differs from the snapshot, so it relies on records 0 and 1
    // showing different values.
    ASSERT_TRUE (test::runUntil ([&] { return viewOf (page()) != before; }));
    expectSlidersShow (instrument->getMemory().vibratoChorusPresets[1]);

    // Settings changed under the page, then every refresh hook.
    auto& globals = editor->getDeviceImage().globalSettings;
    // Written straight into the editor's copy, which tells the page nothing; only the refresh
    // calls below can bring the new values onto the screen. Both toggles are flipped so that each
    // button has to move.
    globals[41] = 1;
    globals[42] = globals[42] == 0 ? 1 : 0;
    globals[43] = globals[43] == 0 ? 1 : 0;

    page().refreshToggles();
    for (auto index : { 41, 42, 43 })
        page().refreshGlobalSetting (index);

    page().refillSelectors();
    page().refreshPage();
    // Gives anything the refreshes might have queued time to go out before the check that nothing
    // was sent.
    test::pump (50);

    EXPECT_EQ (page().getPresetSelector().getSelectedId(), 2);
    EXPECT_EQ (page().getToggleButton (0).getToggleState(), globals[42] != 0);
    EXPECT_EQ (page().getToggleButton (1).getToggleState(), globals[43] != 0);
    EXPECT_TRUE (sent().empty());
}

TEST_F (VibratoChorusPageTest, InstrumentGlobalsRefreshOnlyWhatTheyShow)
{
    connectAndChoose (1);
    auto& selector = page().getPresetSelector();

    // 41: the whole page, now showing Custom 2.
    instrument->playerChangeGlobal (41, 1);
    ASSERT_TRUE (test::runUntil ([&] { return selector.getSelectedId() == 2; }));
    expectSlidersShow (instrument->getMemory().vibratoChorusPresets[1]);
    EXPECT_EQ (editor->getSelection().currentVibratoChorusPreset, 1);

    // 42 and 43: each only its own toggle button.
    struct Case
    {
        int index;
        uint8_t value;
        int button;
    };

    // Every case changes the button's state, since the wait below would otherwise end at once. The
    // 5 shows that a value other than 1 also counts as on.
    for (const auto& c : { Case { 42, 0, 0 }, Case { 43, 5, 1 }, Case { 42, 1, 0 } })
    {
        SCOPED_TRACE ("global " + std::to_string (c.index));
        // The expected view is the present one with a single entry replaced, so comparing whole
        // views shows that nothing else on the page changed. It must be taken before the
        // instrument sends its change.
        auto expected = viewOf (page());
        auto& button = page().getToggleButton (c.button);
        // The button's place among the page's children serves as its index in the view, and the
        // text built below must match the format viewOf writes.
        const auto position = (size_t) page().getIndexOfChildComponent (&button);
        expected[position] = (button.isVisible() ? "shown " : "hidden ") + button.getBounds().toString().toStdString()
                             + (c.value != 0 ? " on" : " off");

        instrument->playerChangeGlobal (c.index, c.value);
        ASSERT_TRUE (test::runUntil ([&] { return button.getToggleState() == (c.value != 0); }));
        EXPECT_EQ (viewOf (page()), expected);
    }

    // 41 to a factory preset hides the rows.
    instrument->playerChangeGlobal (41, 7);
    ASSERT_TRUE (test::runUntil ([&] { return selector.getSelectedItemIndex() == 7; }));
    EXPECT_FALSE (slider (Row::vibratoLevelRow).isVisible());

    // A preset number beyond the list selects nothing and shows no record.
    instrument->playerChangeGlobal (41, 100);
    // Id 0 means that no item is selected.
    ASSERT_TRUE (test::runUntil ([&] { return selector.getSelectedId() == 0; }));
    EXPECT_FALSE (slider (Row::vibratoLevelRow).isVisible());

    EXPECT_TRUE (sent().empty());
}

TEST_F (VibratoChorusPageTest, ToggleAndActionButtons)
{
    connectAndChoose (1);

    // Each toggle button writes and sends its own global setting.
    page().getToggleButton (1).triggerClick();
    // triggerClick only posts the click, so messages must run before its effect can be seen.
    // Pumping between the two clicks also keeps the frames in the order tested below.
    test::pump (20);
    page().getToggleButton (0).triggerClick();
    test::pump (20);
    EXPECT_EQ (sent(), (std::vector<std::string> { globalFrame (43, 1), globalFrame (42, 0) }));
    EXPECT_EQ (editor->getDeviceImage().globalSettings[43], 1);
    EXPECT_EQ (editor->getDeviceImage().globalSettings[42], 0);
    EXPECT_EQ (instrument->getMemory().globalSettings[43], 1);

    // Store, save and open, backed out of (the store dialog cancelled, no file chosen), turn
    // themselves off again and send nothing.
    forgetFramesSent();
    // An empty File stands for a dialog closed without a choice, and replacing the function keeps
    // a real file dialog from opening.
    editor->getPresets().chooseFile = [] (const PresetFileRequest&) { return juce::File(); };
    for (auto* button : { &page().getStoreButton(), &page().getSaveButton(), &page().getOpenButton() })
    {
        button->triggerClick();
        // Queued behind the posted click, so the click is handled first and the store dialog is
        // there to be cancelled. Without it the store case would leave its dialog waiting for an
        // answer.
        juce::MessageManager::callAsync ([this] { editor->getPresets().getStoreDialog().exitModalState (0); });
        test::pump (30);
        EXPECT_FALSE (button->getToggleState());
    }

    EXPECT_TRUE (sent().empty());
}

TEST_F (VibratoChorusPageTest, RecordValuesThatAreNotNumbersShowAsTheRangeStart)
{
    connectAndChoose (1);
    auto& record = editor->getDeviceImage().vibratoChorusPresets[0];
    record.setValue (0, std::numeric_limits<float>::quiet_NaN());
    record.setValue (15, std::numeric_limits<float>::infinity());

    page().refreshPage();

    // Infinity is treated like NaN: the EQ frequency falls to the start of its range, 200, and not
    // to the upper end of 3000.
    EXPECT_EQ (slider (Row::frequencyRow).getValue(), 6.0);
    EXPECT_EQ (slider (Row::eqFrequencyRow).getValue(), 200.0);
    EXPECT_TRUE (sent().empty());
}
