// The effects page as the instrument drives it: the dump, the effect settings the instrument
// reports, its global values and records, and the custom and factory views that follow. Nothing
// a refresh does may reach the instrument.

#include "EffectsPageTestSupport.h"
#include "state/Conversions.h"

using namespace effects_test;

namespace
{
using Strings = std::vector<std::string>;
} // namespace

// Nothing connects here, so what the page shows comes from the device image the editor starts
// with. That includes the positions, which pin down the layout of the custom view.
TEST_F (EffectsPageTest, BeforeConnectingShowsCustom1OfRingMod)
{
    auto& p = page();
    EXPECT_EQ (p.getCategorySelector().getText(), "Ring Mod");
    EXPECT_EQ (p.getCategorySelector().getBounds(), juce::Rectangle<int> (237, 18, 180, 38));
    EXPECT_EQ (p.getCategoryCaption().getBounds(), juce::Rectangle<int> (20, 24, 200, 25));
    EXPECT_EQ (p.getCategoryCaption().getText(), "Effect Category:");
    EXPECT_EQ (p.getPresetCaption().getBounds(), juce::Rectangle<int> (430, 24, 80, 25));
    EXPECT_EQ (p.getHeading().getText(), "Effect Settings");
    EXPECT_EQ (p.getHeading().getPosition(), juce::Point<int> (34, 88));
    EXPECT_EQ (p.getOnOffButton().getPosition(), juce::Point<int> (10, 16));
    EXPECT_EQ (p.getStoreButton().getPosition(), juce::Point<int> (726, 18));
    EXPECT_EQ (p.getSaveButton().getPosition(), juce::Point<int> (816, 18));
    EXPECT_EQ (p.getOpenButton().getPosition(), juce::Point<int> (906, 18));
    EXPECT_TRUE (actionButtonsVisible());
    EXPECT_EQ (visiblePanels(), std::vector<int> { ringMod });
    // Global setting 33 holds the category, numbered as in the Category enum, so 0 agrees with the
    // ringMod panel being the visible one.
    EXPECT_EQ (editor->getDeviceImage().globalSettings[33], 0);

    // The six selectors share the same bounds and lie on top of one another, so which one the user
    // sees depends on the category. Before a dump each holds two names only, and index 0 is
    // Custom1.
    for (int c = 0; c < EffectsPage::numCategories; ++c)
    {
        auto& selector = p.getPresetSelector (c);
        EXPECT_EQ (selector.getBounds(), juce::Rectangle<int> (526, 21, 170, 32));
        EXPECT_EQ (selector.getNumItems(), 2);
        EXPECT_EQ (selector.getText(), "Custom1");
        EXPECT_EQ (currentPreset (c), 0);
    }

    // The editor's own Ring Mod record: the frequency follows the rate.
    EXPECT_EQ (visibleRows (ringMod),
               (Strings { "Rate Control Assign at 34, 136 / 237, 136",
                          "Frequency  [RATE] at 34, 208 / 237, 208",
                          "LFO Depth at 34, 280 / 237, 280",
                          "LFO Speed at 34, 316 / 237, 316",
                          "LFO Wave at 34, 352 / 237, 352",
                          "Dry/Wet  [AMOUNT] at 34, 460 / 237, 460",
                          "L/R Phase at 34, 496 / 237, 496",
                          "Eq Low Gain at 524, 136 / 727, 136",
                          "Eq High Gain at 524, 172 / 727, 172" }));
    EXPECT_EQ (box (ringMod, "Rate Control Assign").getText(), "Frequency");
    EXPECT_EQ (box (ringMod, "LFO Wave").getText(), "Sine");
    EXPECT_EQ (shownText (slider (ringMod, "Dry/Wet  [AMOUNT]")), "7.9");
    EXPECT_EQ (shownText (slider (ringMod, "L/R Phase")), "0 deg");
    EXPECT_EQ (shownText (slider (ringMod, "Eq High Gain")), "0.0 dB");

    // The other panels in their custom views too, with the flanger rows hidden.
    EXPECT_EQ (box (phaserFlanger, "Mod. Type").getText(), "Phaser");
    // Phaser and flanger rows live in one panel, so findRow needs the row set as well as the
    // caption to tell them apart.
    EXPECT_TRUE (row (phaserFlanger, "Manual", Set::phaser).caption.isVisible());
    EXPECT_FALSE (row (phaserFlanger, "Pre Delay", Set::flanger).caption.isVisible());
    EXPECT_EQ (shownText (slider (overdrive, "Tone  [RATE]")), "0.0");
    EXPECT_EQ (shownText (slider (delay, "Time  [RATE]")), "411 ms");
    EXPECT_EQ (box (delay, "Delay Type").getText(), "Standard");
    EXPECT_EQ (row (wah, "Control").caption.getText(), "Control  [RATE]");
    EXPECT_TRUE (framesSent().empty());
}

// The expected values are read from the instrument's memory and not from the editor's image, so a
// dump that was stored wrongly cannot agree with itself.
TEST_F (EffectsPageTest, AfterTheDumpEveryPanelShowsTheInstrument)
{
    // A category with a name beyond the records, as the instrument may report.
    instrument->editMemory ([] (DeviceImage& m) { m.effectNames[4].add ("Tremolo Extra"); });
    ASSERT_TRUE (connect());
    const auto memory = instrument->getMemory();

    for (int c = 0; c < EffectsPage::numCategories; ++c)
    {
        SCOPED_TRACE ("category " + std::to_string (c));
        auto& selector = page().getPresetSelector (c);
        const auto& names = memory.effectNames[(size_t) c];
        // The selector is filled from the names, not from the records: tremolo must list one item
        // more than it has records. The count is asserted first because the loop below indexes the
        // selector by the names.
        ASSERT_EQ (selector.getNumItems(), names.size());

        for (int i = 0; i < names.size(); ++i)
        {
            EXPECT_EQ (selector.getItemText (i), names[i]);
            // Item ids are the index plus one, because a JUCE ComboBox reserves id 0 for "nothing
            // selected".
            EXPECT_EQ (selector.getItemId (i), i + 1);
        }
    }

    // The instrument's category and preset are shown; every other panel shows its first record.
    const int shownCategory = memory.globalSettings[33], shownPreset = memory.globalSettings[34];
    // A precondition for the rest of the test: the loop below leaves this category out, and the
    // last checks read its record with the byte layout of Phaser/Flanger. If the simulated
    // instrument starts in another category, the test must stop here.
    ASSERT_EQ (shownCategory, phaserFlanger);
    EXPECT_EQ (visiblePanels(), std::vector<int> { shownCategory });
    EXPECT_EQ (page().getCategorySelector().getSelectedItemIndex(), shownCategory);
    EXPECT_EQ (page().getPresetSelector (shownCategory).getSelectedItemIndex(), shownPreset);
    EXPECT_EQ (currentPreset (shownCategory), shownPreset);
    EXPECT_FALSE (actionButtonsVisible());
    EXPECT_EQ (page().getOnOffButton().getToggleState(), memory.globalSettings[32] != 0);

    // Phaser/Flanger is missing from the list because it shows the instrument's own preset, while
    // these five start at index 0.
    for (int c : { ringMod, overdrive, wah, tremolo, delay })
    {
        SCOPED_TRACE ("category " + std::to_string (c));
        EXPECT_EQ (currentPreset (c), 0);
        EXPECT_EQ (page().getPresetSelector (c).getSelectedItemIndex(), 0);
    }

    const auto& overdriveRecord = memory.effectPresets[overdrive][0];
    // A slider's value is the raw record byte and only its text is scaled. Drive, for example,
    // divides by 12.7, so byte 127 reads 10.0 and byte 64 reads 5.0.
    EXPECT_EQ (slider (overdrive, "Tone  [RATE]").getValue(), overdriveRecord[9]);
    EXPECT_EQ (slider (overdrive, "Character").getValue(), overdriveRecord[8]);
    EXPECT_EQ (shownText (slider (overdrive, "Drive  [AMOUNT]")), juce::String (overdriveRecord[1] / 12.7f, 1));
    const auto& delayRecord = memory.effectPresets[delay][0];
    // Delay times follow no formula here: byte 1 is an index into DelayTimeTable, which gives the
    // text itself.
    EXPECT_EQ (shownText (slider (delay, "Time  [RATE]")), DelayTimeTable[delayRecord[1]]);
    EXPECT_EQ (shownText (slider (delay, "Feedback")), juce::String (delayRecord[2] / 12.7f, 1));
    const auto& tremoloRecord = memory.effectPresets[tremolo][0];
    EXPECT_EQ (slider (tremolo, "LR Phase").getValue(), tremoloRecord[5]);
    // Byte 0 of a tremolo record is its mode, and the wave row belongs to mode 0 alone.
    EXPECT_EQ (row (tremolo, "LFO Wave").caption.isVisible(), tremoloRecord[0] == 0);

    // The shown factory preset of Phaser/Flanger: its two rows, the AMOUNT and RATE of the
    // instrument written into the record.
    const auto& shownRecord = record (shownCategory, shownPreset);
    // Byte 0 decides where AMOUNT goes: 0 is a phaser and AMOUNT lands in byte 5 (Feedback),
    // otherwise it is a flanger and lands in byte 9 (Dry/Wet). RATE goes to byte 4 in both.
    const auto phaser = memory.effectPresets[(size_t) shownCategory][(size_t) shownPreset][0] == 0;
    EXPECT_EQ (shownRecord[phaser ? 5 : 9], memory.globalSettings[35]);
    EXPECT_EQ (shownRecord[4], memory.globalSettings[36]);
    EXPECT_EQ (visibleRows (shownCategory).size(), 2u);
}

// A factory preset moves its AMOUNT row to the left column at 34, 136 and its RATE row to the
// right column at 524, 136, with the control 203 to the right of the caption (34 + 203 = 237, 524
// + 203 = 727).
TEST_F (EffectsPageTest, FactoryPresetsShowTheAmountAndRateRowsOnly)
{
    // The memory is edited before connecting so that the dump carries these bytes. Each one picks
    // the row that plays AMOUNT or RATE: 0x20 gives Ring Mod's RATE to LFO Speed, 1 and 0 make a
    // flanger and a phaser, and wah type 1 gives RATE to LFO Speed.
    instrument->editMemory (
        [] (DeviceImage& m)
        {
            m.effectPresets[ringMod][2][0] = 0x20;
            m.effectPresets[phaserFlanger][2][0] = 1;
            m.effectPresets[phaserFlanger][3][0] = 0;
            m.effectPresets[wah][2][0] = 1;
        });
    connectAndShow();

    struct Case
    {
        int category, preset;
        Strings rows;
    };

    // Rows are listed in building order, not from left to right, which is why RATE comes before
    // AMOUNT in some cases.
    const std::vector<Case> cases {
        { ringMod, 2, { "LFO Speed  [RATE] at 524, 136 / 727, 136", "Dry/Wet  [AMOUNT] at 34, 136 / 237, 136" } },
        { overdrive, 5, { "Drive  [AMOUNT] at 34, 136 / 237, 136", "Tone  [RATE] at 524, 136 / 727, 136" } },
        { phaserFlanger, 2, { "LFO Speed  [RATE] at 524, 136 / 727, 136", "Dry/Wet  [AMOUNT] at 34, 136 / 237, 136" } },
        { phaserFlanger,
          3,
          { "LFO Speed  [RATE] at 524, 136 / 727, 136", "Feedback  [AMOUNT] at 34, 136 / 237, 136" } },
        { wah, 2, { "LFO Speed  [RATE] at 524, 136 / 727, 136", "Resonance  [AMOUNT] at 34, 136 / 237, 136" } },
        { tremolo, 19, { "LFO Depth  [AMOUNT] at 34, 136 / 237, 136", "LFO Speed  [RATE] at 524, 136 / 727, 136" } },
        { delay, 2, { "Time  [RATE] at 524, 136 / 727, 136", "Dry/Wet  [AMOUNT] at 34, 136 / 237, 136" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("category " + std::to_string (c.category) + " preset " + std::to_string (c.preset));
        // Custom2 comes first to record how many rows the custom view shows, as the baseline for
        // the return from the factory view.
        choose (c.category, 1);
        const auto customRows = visibleRows (c.category);
        EXPECT_TRUE (actionButtonsVisible());

        choose (c.category, c.preset);
        EXPECT_EQ (visibleRows (c.category), c.rows);
        EXPECT_FALSE (actionButtonsVisible());

        // Custom2 puts every row back where it was (the rows that Custom2 showed before).
        page().getPresetSelector (c.category).setSelectedItemIndex (1, juce::sendNotificationSync);
        settle();
        EXPECT_TRUE (actionButtonsVisible());
        EXPECT_EQ (visibleRows (c.category).size(), customRows.size());

        // Hidden rows are checked too, since a row that the factory view moved must be back at its
        // table position even when the custom view does not show it.
        for (auto& r : page().getPanel (c.category).rows)
        {
            EXPECT_EQ (r->caption.getPosition(), juce::Point<int> (r->entry.captionX, r->entry.y));
            EXPECT_EQ (r->control().getPosition(), juce::Point<int> (r->entry.captionX + 203, r->entry.y));
        }
    }
}

// Ring Mod's assignment byte works as two bits: 0x10 gives RATE to Frequency (byte 2) and 0x20 to
// LFO Speed (byte 3). Both bits together show the combined row instead of two, and with neither
// bit, as in 0x00 and 0x40, there is no RATE row.
TEST_F (EffectsPageTest, RingModFactoryRateRowFollowsTheAssignment)
{
    connectAndShow();
    choose (ringMod, 4);

    const std::vector<std::pair<int, Strings>> cases {
        { 0x10, { "Frequency  [RATE] at 524, 136 / 727, 136", "Dry/Wet  [AMOUNT] at 34, 136 / 237, 136" } },
        { 0x20, { "LFO Speed  [RATE] at 524, 136 / 727, 136", "Dry/Wet  [AMOUNT] at 34, 136 / 237, 136" } },
        { 0x30, { "Dry/Wet  [AMOUNT] at 34, 136 / 237, 136", "Freq+LFO Speed  [RATE] at 524, 136 / 727, 136" } },
        { 0x00, { "Dry/Wet  [AMOUNT] at 34, 136 / 237, 136" } },
        { 0x40, { "Dry/Wet  [AMOUNT] at 34, 136 / 237, 136" } },
    };

    for (const auto& [assignment, rows] : cases)
    {
        SCOPED_TRACE (assignment);
        // Bytes 2 and 3 are seeded again in each pass because the previous report may have
        // overwritten them. 13 and 127 differ from the reported rate of 64, so an untouched byte
        // can be told from a written one. The record must go first, as it is the report that shows
        // it.
        instrumentRecord (ringMod, 4, { { 0, assignment }, { 2, 13 }, { 3, 127 } });
        instrumentReports (ringMod, 4, 100, 64);
        EXPECT_EQ (visibleRows (ringMod), rows);

        // The rate went into the assigned bytes only; the three rate sliders show them.
        const auto& r = record (ringMod, 4);
        // For 0x10 this expects byte 2 to be 64 and byte 3 still 127, for 0x20 byte 2 still 13 and
        // byte 3 to be 64. AMOUNT always goes to byte 7.
        EXPECT_EQ (r[2], (assignment & 0x10) != 0 ? 64 : 13);
        EXPECT_EQ (r[3], (assignment & 0x20) != 0 ? 64 : 127);
        EXPECT_EQ (r[7], 100);
        EXPECT_EQ (shownText (slider (ringMod, "Frequency")), juce::String (r[2] / 12.7f, 1));
        // The combined slider reads byte 3, like LFO Speed. Under 0x10 it therefore reads 10.0
        // (127 / 12.7) although Frequency reads 5.0 (64 / 12.7).
        EXPECT_EQ (shownText (slider (ringMod, "Freq+LFO Speed  [RATE]")), juce::String (r[3] / 12.7f, 1));
        EXPECT_EQ (shownText (slider (ringMod, "LFO Speed")), juce::String (r[3] / 12.7f, 1));
    }

    // The streamed sent()[0] is evaluated only when the check fails, which means there is at least
    // one frame to print.
    EXPECT_TRUE (sent().empty()) << sent()[0];
}

TEST_F (EffectsPageTest, InstrumentValuesMoveTheShownRowsAndSendNothing)
{
    connectAndShow();
    choose (overdrive, 1);
    // Declared with auto and no reference, so this is a copy that later reports do not change.
    const auto before = record (overdrive, 1);

    // RATE moves Tone on a custom preset.
    instrument->playerChangeGlobal (36, 100);
    // The change travels through the simulated instrument and the message loop, so the test polls
    // for it instead of checking at once.
    ASSERT_TRUE (test::runUntil ([&] { return slider (overdrive, "Tone  [RATE]").getValue() == 100.0; }));
    EXPECT_EQ (record (overdrive, 1)[9], 100);
    // Tone is centred and signed: 100 / 12.7 is 7.87, and 5 less is 2.87, shown as +2.9. Drive
    // below runs from 0, so 127 reads 10.0.
    EXPECT_EQ (shownText (slider (overdrive, "Tone  [RATE]")), "+2.9");

    // AMOUNT moves Drive.
    instrument->playerChangeGlobal (35, 127);
    ASSERT_TRUE (test::runUntil ([&] { return record (overdrive, 1)[1] == 127; }));
    EXPECT_EQ (shownText (slider (overdrive, "Drive  [AMOUNT]")), "10.0");

    // The whole record is compared, so a report that also disturbed another byte would fail here.
    auto expected = before;
    expected[9] = 100;
    expected[1] = 127;
    EXPECT_EQ (record (overdrive, 1), expected);

    // 33 and 34 refresh nothing; the shown record reported shows at once; 32 sets the button alone.
    const auto view = viewOf (page().getPanel (overdrive));
    instrument->playerChangeGlobal (33, 4);
    instrument->playerChangeGlobal (34, 0);
    EXPECT_EQ (viewOf (page().getPanel (overdrive)), view);
    instrumentRecord (overdrive, 1, { { 1, 3 }, { 9, 3 } });
    ASSERT_TRUE (test::runUntil ([&] { return slider (overdrive, "Tone  [RATE]").getValue() == 3.0; }));
    EXPECT_EQ (shownText (slider (overdrive, "Drive  [AMOUNT]")), "0.2");
    // Global 33 reported category 4 (tremolo) above and instrumentRecord has settled since, yet
    // the overdrive panel stays: a single report of 33 does not switch the page.
    EXPECT_EQ (visiblePanels(), std::vector<int> { overdrive });

    // Both states are reported in turn, so at least one of them is a real change whatever the
    // button showed before.
    for (auto on : { 0, 1 })
    {
        instrument->playerChangeGlobal (32, (uint8_t) on);
        ASSERT_TRUE (test::runUntil ([&] { return page().getOnOffButton().getToggleState() == (on == 1); }));
    }

    EXPECT_TRUE (sent().empty()) << sent()[0];
}

TEST_F (EffectsPageTest, EffectGlobalsShowCategoryPresetAmountRateAndOnOff)
{
    connectAndShow();
    // The seeds 1 and 2 differ from the 90 and 30 reported next, so the checks on bytes 3 and 4
    // prove that AMOUNT and RATE were written into the record. As text they are 90 / 12.7 = 7.1
    // and 30 / 12.7 = 2.4.
    instrumentRecord (tremolo, 6, { { 3, 1 }, { 4, 2 } });

    instrumentReports (tremolo, 6, 90, 30, 0);

    EXPECT_EQ (visiblePanels(), std::vector<int> { tremolo });
    EXPECT_EQ (page().getCategorySelector().getText(), "Tremolo");
    EXPECT_EQ (page().getPresetSelector (tremolo).getSelectedItemIndex(), 6);
    EXPECT_FALSE (page().getOnOffButton().getToggleState());
    EXPECT_EQ (record (tremolo, 6)[3], 90);
    EXPECT_EQ (record (tremolo, 6)[4], 30);
    EXPECT_EQ (shownText (slider (tremolo, "LFO Depth  [AMOUNT]")), "7.1");
    EXPECT_EQ (shownText (slider (tremolo, "LFO Speed  [RATE]")), "2.4");

    // The same report with only the on/off value changed, so the button has to follow it by
    // itself.
    instrumentReports (tremolo, 6, 90, 30, 1);
    EXPECT_TRUE (page().getOnOffButton().getToggleState());
    EXPECT_TRUE (sent().empty()) << sent()[0];
}

TEST_F (EffectsPageTest, CombosShowTheirBytesAndFallBack)
{
    connectAndShow();

    struct Case
    {
        int category;
        const char* caption;
        Set set;
        int byteNumber, byte;
        const char* text;
    };

    // An empty text means that no item matches the byte, and the box then selects nothing. The
    // mapping belongs to the row: Square is byte 2 for Ring Mod's wave but byte 3 for tremolo's.
    // Flanger Type and Phaser Type are both checked under the same mode byte, so a box follows its
    // byte even while its row is hidden.
    const std::vector<Case> cases {
        { overdrive, "Overdrive Type", Set::shared, 3, 21, "" },
        { overdrive, "Overdrive Type", Set::shared, 3, 7, "Overdrive 1" },
        { overdrive, "Overdrive Type", Set::shared, 3, 12, "Overdrive 4" },
        { ringMod, "Rate Control Assign", Set::shared, 0, 0x30, "Frequency + LFO Speed" },
        { ringMod, "LFO Wave", Set::shared, 4, 2, "Square" },
        { ringMod, "LFO Wave", Set::shared, 4, 0, "" },
        { phaserFlanger, "Flanger Type", Set::flanger, 2, 5, "Flanger2" },
        { phaserFlanger, "Phaser Type", Set::phaser, 1, 3, "12-Stage" },
        { tremolo, "LFO Wave", Set::shared, 1, 3, "Square" },
        { delay, "Delay Type", Set::shared, 0, 2, "PingPong" },
        { delay, "Delay Type", Set::shared, 0, 0, "" },
        { wah, "Filter Type", Set::shared, 4, 2, "HP" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.caption) + " " + std::to_string (c.byte));
        // The report that shows the record also writes its default AMOUNT and RATE of 64 into it.
        // A new case must therefore not test a byte that either of them lands in, or its value is
        // lost before the check.
        instrumentRecord (c.category, 0, { { c.byteNumber, c.byte } });
        instrumentReports (c.category, 0);
        EXPECT_EQ (box (c.category, c.caption, c.set).getText(), c.text);
    }

    // Modes beyond the lists: the flanger rows, an empty wah caption, no tremolo wave.
    instrumentRecord (phaserFlanger, 0, { { 0, 2 } });
    // Mode 2 has no item in the box, hence id 0, but the rows still need a choice: only 0 counts
    // as phaser, so 2 falls to the flanger rows.
    instrumentReports (phaserFlanger, 0);
    EXPECT_EQ (box (phaserFlanger, "Mod. Type").getSelectedId(), 0);
    EXPECT_TRUE (row (phaserFlanger, "Pre Delay", Set::flanger).caption.isVisible());
    EXPECT_FALSE (row (phaserFlanger, "Manual", Set::phaser).caption.isVisible());

    for (auto [type, caption] :
         { std::pair { 2, "Sensitivity  [RATE]" }, std::pair { 1, "LFO Speed  [RATE]" }, std::pair { 3, "" } })
    {
        instrumentRecord (wah, 0, { { 0, type } });
        instrumentReports (wah, 0);
        EXPECT_EQ (row (wah, "Control").caption.getText(), caption);
        // Type 2 has a caption of its own but no item in the box, so the index is -1 there just as
        // for the unknown type 3.
        EXPECT_EQ (box (wah, "Wah Type").getSelectedItemIndex(), type == 1 ? 1 : -1);
    }

    // The shown mode stands between two hidden ones, so the second and third passes each demand a
    // real change of visibility.
    for (auto [mode, shown] : { std::pair { 1, false }, std::pair { 0, true }, std::pair { 5, false } })
    {
        instrumentRecord (tremolo, 0, { { 0, mode } });
        instrumentReports (tremolo, 0);
        EXPECT_EQ (row (tremolo, "LFO Wave").caption.isVisible(), shown);
        EXPECT_EQ (row (tremolo, "LFO Wave").control().isVisible(), shown);
    }

    EXPECT_TRUE (sent().empty()) << sent()[0];
}

TEST_F (EffectsPageTest, SlidersClampAndSnapWhatTheRecordHolds)
{
    connectAndShow();
    // The middle byte 64 must read exactly 0.0 dB, and byte 0 the low end of -12.0 dB. Neither
    // byte is one that the report's AMOUNT (byte 1) or RATE (byte 9) overwrites.
    instrumentRecord (overdrive, 0, { { 2, 64 }, { 7, 0 } });
    instrumentReports (overdrive, 0);
    EXPECT_EQ (shownText (slider (overdrive, "Output Gain")), "0.0 dB");
    EXPECT_EQ (shownText (slider (overdrive, "Bass Boost")), "-12.0 dB");

    // Mode 1 matters beyond showing the flanger rows: a flanger takes AMOUNT in byte 9, so the
    // report leaves the 0 in byte 5, and Feedback reads 0 / 12.7 - 5 = -5.0.
    instrumentRecord (phaserFlanger, 0, { { 0, 1 }, { 5, 0 }, { 11, 127 }, { 6, 64 } });
    instrumentReports (phaserFlanger, 0);
    EXPECT_EQ (shownText (slider (phaserFlanger, "Feedback", Set::flanger)), "-5.0");
    EXPECT_EQ (shownText (slider (phaserFlanger, "Pre Delay", Set::flanger)), "50 ms");
    EXPECT_EQ (shownText (slider (phaserFlanger, "L/R Phase", Set::flanger)), "90 deg");
}

//==============================================================================
TEST_F (EffectsPageTest, PresetsBeyondTheRecordsShowNoRowsAndTouchNoRecord)
{
    // The wah category then has 21 names but only 20 records, so index 20 can be selected while
    // there is no record behind it.
    instrument->editMemory ([] (DeviceImage& m) { m.effectNames[wah].add ("Wah Extra"); });
    connectAndShow();
    choose (wah, 0);
    const auto image = editor->getDeviceImage();

    // The user chooses the 21st name: selected and sent, no rows, no record.
    page().getPresetSelector (wah).setSelectedItemIndex (20, juce::sendNotificationSync);
    // Only the preset is sent. The category was already wah, so no frame for global 33 joins it.
    EXPECT_EQ (sent(), Strings { globalFrame (34, 20) });
    EXPECT_EQ (currentPreset (wah), 20);
    EXPECT_TRUE (visibleRows (wah).empty());
    EXPECT_FALSE (actionButtonsVisible());
    // The instrument's answer to the choice has to arrive before the recording is cleared and the
    // reports below begin.
    settle();
    forgetFramesSent();

    // Neither the instrument's AMOUNT and RATE nor a stray edit reach a record.
    instrumentReports (wah, 20, 1, 2);
    // Preset 99 has no name either, so the selector ends with nothing selected (id 0), unlike
    // preset 20, which could still be shown by its name.
    instrumentReports (wah, 99, 3, 4);
    EXPECT_EQ (page().getPresetSelector (wah).getSelectedId(), 0);
    // The rows are hidden now, but their controls still exist and still notify. The page itself
    // has to drop such an edit when the current preset has no record.
    slider (wah, "Resonance  [AMOUNT]").setValue (1.0, juce::sendNotificationSync);
    box (wah, "Filter Type").setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_TRUE (sent().empty()) << sent()[0];

    // The global settings rightly follow the reports, so they are taken over from the current
    // image. Everything else, the effect records included, must equal the copy made earlier.
    auto expected = image;
    expected.globalSettings = editor->getDeviceImage().globalSettings;
    EXPECT_TRUE (editor->getDeviceImage() == expected);
}

TEST_F (EffectsPageTest, CategoriesBeyondTheSixShowNoPanel)
{
    connectAndShow();
    choose (delay, 0);

    instrumentReports (9, 0, 1, 2);
    EXPECT_TRUE (visiblePanels().empty());
    EXPECT_EQ (page().getCategorySelector().getSelectedId(), 0);
    EXPECT_FALSE (actionButtonsVisible());
    // The unknown category is kept in the selection as reported, not clamped or ignored. That is
    // why an edit from the delay panel has no record to go to.
    EXPECT_EQ (editor->getSelection().currentEffectCategory, 9);

    // A slider of the last panel shown edits nothing now.
    slider (delay, "Feedback").setValue (1.0, juce::sendNotificationSync);
    EXPECT_TRUE (sent().empty()) << sent()[0];

    // From there back to a real category.
    instrumentReports (overdrive, 0);
    // Preset 0 of overdrive is a custom preset, so the action buttons return together with the
    // panel.
    EXPECT_EQ (visiblePanels(), std::vector<int> { overdrive });
    EXPECT_TRUE (actionButtonsVisible());
    EXPECT_TRUE (sent().empty()) << sent()[0];
}

TEST_F (EffectsPageTest, RefreshesSendNothing)
{
    connectAndShow();
    choose (ringMod, 1);
    // The bytes are written straight into the editor's image, which the page does not notice. The
    // view therefore stays stale until the refreshes below, and before holds that stale state.
    record (ringMod, 1)[0] = 0x30;
    record (ringMod, 1)[8] = 127;
    const auto before = viewOf (page().getPanel (ringMod));

    page().refillSelectors();
    page().refreshPage();
    page().refreshGlobalSetting (32);
    page().refreshGlobalSetting (35);
    page().refreshGlobalSetting (36);
    page().refreshToggles();
    for (int c = 0; c < EffectsPage::numCategories; ++c)
        page().refreshEffectPanel (c);
    page().updateRateAssignCaptions();
    page().showPhaserOrFlanger();
    page().updateWahControlCaption();
    page().updateTremoloWaveRow();
    // Gives notifications that were queued by the refreshes a chance to run, so that a frame sent
    // late would still be caught.
    test::pump (50);

    // Shows that the refreshes really changed the panel; without this, an empty recording could
    // just mean that they did nothing. Assignment 0x30 includes LFO Speed, hence its [RATE]
    // caption, and byte 8 at 127 is the full 180 deg.
    EXPECT_NE (viewOf (page().getPanel (ringMod)), before);
    EXPECT_EQ (row (ringMod, "LFO Speed").caption.getText(), "LFO Speed  [RATE]");
    EXPECT_EQ (shownText (slider (ringMod, "L/R Phase")), "180 deg");
    EXPECT_TRUE (sent().empty()) << sent()[0];
}
