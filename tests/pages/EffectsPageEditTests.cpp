// The effects page as a user edits it: sliders, boxes, selectors and buttons, on custom and
// factory presets, with the frames that reach the simulated instrument compared byte for byte.

#include "EffectsPageTestSupport.h"

using namespace effects_test;

namespace
{
using Strings = std::vector<std::string>;

/** Factory records whose views the cases rely on; the rest of the instrument's memory stays as made. */
void prepareFactoryRecords (DeviceImage& m)
{
    // Byte 0 of a ring mod record says what RATE drives: bit 0x10 is the frequency and bit 0x20
    // the LFO speed. Preset 2 therefore gets the Frequency row, and preset 3, with both bits set,
    // the combined row.
    m.effectPresets[ringMod][2][0] = 0x10;
    m.effectPresets[ringMod][3][0] = 0x30;
    // Byte 0 here is the modulation type, 0 for phaser and 1 for flanger, and it decides which
    // group of rows is shown. The cases below need a phaser in preset 2 and a flanger in preset 3.
    m.effectPresets[phaserFlanger][2][0] = 0;
    m.effectPresets[phaserFlanger][3][0] = 1;
}
} // namespace

// Moves each slider to the same value twice, on custom preset 1 and then on a factory preset. The
// byte is the same both times; what differs is where it is sent, to a byte of the record or to
// global setting 35 or 36.
TEST_F (EffectsPageTest, AmountAndRateRowsSendRecordOrGlobalEditsByPreset)
{
    // The records are changed before connecting because the editor takes its copy of them from the
    // dump.
    instrument->editMemory (prepareFactoryRecords);
    connectAndShow();

    struct Case
    {
        int category;
        int factoryPreset;
        const char* caption;
        Set set;
        int byteNumber;
        int setting; // 35 AMOUNT, 36 RATE
        double value;
        int byte;
    };

    // Sliders that run from 0 to 10 store the value times 12.7, rounded: 2.5 gives 31.75 and so
    // 32, 5.0 gives 63.5 and so 64, 9.9 gives 125.73 and so 126. Tone and Time hold the byte
    // itself, hence 100 and 20 in both columns.
    const std::vector<Case> cases {
        { ringMod, 2, "Dry/Wet  [AMOUNT]", Set::shared, 7, 35, 2.5, 32 },
        { ringMod, 2, "Frequency", Set::shared, 2, 36, 10.0, 127 },
        { overdrive, 4, "Drive  [AMOUNT]", Set::shared, 1, 35, 2.5, 32 },
        { overdrive, 4, "Tone  [RATE]", Set::shared, 9, 36, 100, 100 },
        { phaserFlanger, 2, "Feedback  [AMOUNT]", Set::phaser, 5, 35, 2.5, 32 },
        { phaserFlanger, 2, "LFO Speed  [RATE]", Set::phaser, 4, 36, 0.1, 1 },
        { phaserFlanger, 3, "Dry/Wet  [AMOUNT]", Set::flanger, 9, 35, 2.5, 32 },
        { wah, 7, "Resonance  [AMOUNT]", Set::shared, 3, 35, 2.5, 32 },
        { wah, 7, "Control", Set::shared, 5, 36, 9.9, 126 },
        { tremolo, 2, "LFO Depth  [AMOUNT]", Set::shared, 3, 35, 2.5, 32 },
        { tremolo, 2, "LFO Speed  [RATE]", Set::shared, 4, 36, 5.0, 64 },
        { delay, 19, "Dry/Wet  [AMOUNT]", Set::shared, 6, 35, 2.5, 32 },
        { delay, 19, "Time  [RATE]", Set::shared, 1, 36, 20, 20 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.caption) + " of category " + std::to_string (c.category));

        // A custom preset: a record edit.
        choose (c.category, 1);
        moveTo (slider (c.category, c.caption, c.set), c.value);
        // The whole list of frames is compared, so an extra frame fails the case just as a wrong
        // byte does. The next two lines check the editor's copy and the instrument's memory
        // separately.
        EXPECT_EQ (sent(), Strings { recordFrame (c.category, 1, c.byteNumber, c.byte) });
        EXPECT_EQ (record (c.category, 1)[c.byteNumber], c.byte);
        EXPECT_EQ (instrument->getMemory().effectPresets[(size_t) c.category][1][c.byteNumber], c.byte);

        // A factory preset: the global setting, and the byte of that factory record.
        choose (c.category, c.factoryPreset);
        auto& s = slider (c.category, c.caption, c.set);
        // A hidden slider can still be moved and still sends, so the frame alone would not show
        // that this preset has the wrong row.
        ASSERT_TRUE (s.isVisible());
        moveTo (s, c.value);
        EXPECT_EQ (sent(), Strings { globalFrame (c.setting, c.byte) });
        // The global frame names no preset, yet the editor also writes the byte into its own
        // record of the factory preset, which keeps that record in step with the slider.
        EXPECT_EQ (record (c.category, c.factoryPreset)[c.byteNumber], c.byte);
        EXPECT_EQ (instrument->getMemory().globalSettings[c.setting], c.byte);
    }
}

TEST_F (EffectsPageTest, RingModRateAssignmentMovesFrequencyAndLfoSpeedTogether)
{
    instrument->editMemory (prepareFactoryRecords);
    connectAndShow();
    choose (ringMod, 0);
    auto& frequency = slider (ringMod, "Frequency");
    auto& lfoSpeed = slider (ringMod, "LFO Speed");

    chooseItem (box (ringMod, "Rate Control Assign"), 3);
    // The item id goes into the high four bits of byte 0, so item 3 is stored as 0x30: both rate
    // bits, and both captions gain the RATE mark.
    EXPECT_EQ (sent(), Strings { recordFrame (ringMod, 0, 0, 0x30) });
    EXPECT_EQ (row (ringMod, "Frequency").caption.getText(), "Frequency  [RATE]");
    EXPECT_EQ (row (ringMod, "LFO Speed").caption.getText(), "LFO Speed  [RATE]");

    // Either slider moves the other without sending it.
    moveTo (frequency, 5.0);
    // 5.0 times 12.7 is 63.5, stored as 64. Bytes 2 and 3 of the editor's record both take it, but
    // only byte 2, that of the slider moved, is in the frames.
    EXPECT_EQ (sent(), Strings { recordFrame (ringMod, 0, 2, 64) });
    EXPECT_EQ (record (ringMod, 0)[2], 64);
    EXPECT_EQ (record (ringMod, 0)[3], 64);
    EXPECT_EQ (shownText (lfoSpeed), "5.0");

    moveTo (lfoSpeed, 1.0);
    EXPECT_EQ (sent(), Strings { recordFrame (ringMod, 0, 3, 13) });
    EXPECT_EQ (record (ringMod, 0)[2], 13);
    EXPECT_EQ (shownText (frequency), "1.0");

    // Only the LFO speed: the frequency goes alone.
    forgetFramesSent();
    // The box is set directly here, so the frames logged so far are dropped first and the list
    // below holds just what this selection sends.
    box (ringMod, "Rate Control Assign").setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (sent(), Strings { recordFrame (ringMod, 0, 0, 0x20) });
    EXPECT_EQ (row (ringMod, "Frequency").caption.getText(), "Frequency");
    moveTo (frequency, 7.9);
    EXPECT_EQ (sent(), Strings { recordFrame (ringMod, 0, 2, 100) });
    EXPECT_EQ (record (ringMod, 0)[3], 13);
    EXPECT_EQ (shownText (lfoSpeed), "1.0");

    // "Freq+LFO Speed  [RATE]" always sends the RATE setting, custom presets included.
    auto& both = slider (ringMod, "Freq+LFO Speed  [RATE]");
    // The combined row is hidden on a custom preset but its slider still works. It writes both
    // bytes although the assignment is now 0x20, which covers the LFO speed alone.
    EXPECT_FALSE (both.isVisible());
    moveTo (both, 2.5);
    EXPECT_EQ (sent(), Strings { globalFrame (36, 32) });
    EXPECT_EQ (record (ringMod, 0)[2], 32);
    EXPECT_EQ (record (ringMod, 0)[3], 32);

    // A factory preset with both assigned shows only that row at the RATE position.
    choose (ringMod, 3);
    // Each row is listed with the position of its caption and then of its control, 203 to the
    // right: 34 and 237 in the AMOUNT column, 524 and 727 in the RATE column.
    EXPECT_EQ (
        visibleRows (ringMod),
        (Strings { "Dry/Wet  [AMOUNT] at 34, 136 / 237, 136", "Freq+LFO Speed  [RATE] at 524, 136 / 727, 136" }));
    moveTo (both, 10.0);
    EXPECT_EQ (sent(), Strings { globalFrame (36, 127) });
    EXPECT_EQ (record (ringMod, 3)[2], 127);
    EXPECT_EQ (record (ringMod, 3)[3], 127);

    // On a factory preset, Frequency alone moves and sends the RATE setting.
    choose (ringMod, 2);
    // Read after the preset is chosen and before the slider moves, so the last check can tell that
    // the LFO speed stayed put under assignment 0x10.
    const auto lfoByte = record (ringMod, 2)[3];
    moveTo (frequency, 0.1);
    EXPECT_EQ (sent(), Strings { globalFrame (36, 1) });
    EXPECT_EQ (record (ringMod, 2)[2], 1);
    EXPECT_EQ (record (ringMod, 2)[3], lfoByte);
}

TEST_F (EffectsPageTest, CombosStoreTheirCodesAndAdjustThePanel)
{
    connectAndShow();

    struct Case
    {
        int category;
        const char* caption;
        Set set;
        int itemId, byteNumber, byte;
    };

    // Item ids start at 1, but the stored codes follow a rule of their own in each box. Delay Type
    // and the ring mod LFO Wave store the id itself, the tremolo LFO Wave and Filter Type one
    // less, and Overdrive Type stores 10 for item 3 and 20 for item 5.
    const std::vector<Case> cases {
        { overdrive, "Overdrive Type", Set::shared, 3, 3, 10 },
        { overdrive, "Overdrive Type", Set::shared, 5, 3, 20 },
        { phaserFlanger, "Flanger Type", Set::flanger, 2, 2, 5 },
        { phaserFlanger, "Phaser Type", Set::phaser, 4, 1, 3 },
        { delay, "Delay Type", Set::shared, 2, 0, 2 },
        { delay, "Delay Type", Set::shared, 1, 0, 1 },
        { ringMod, "LFO Wave", Set::shared, 2, 4, 2 },
        { ringMod, "Rate Control Assign", Set::shared, 1, 0, 0x10 },
        { tremolo, "LFO Wave", Set::shared, 4, 1, 3 },
        { wah, "Filter Type", Set::shared, 3, 4, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.caption) + " item " + std::to_string (c.itemId));
        choose (c.category, 0);
        chooseItem (box (c.category, c.caption, c.set), c.itemId);
        EXPECT_EQ (sent(), Strings { recordFrame (c.category, 0, c.byteNumber, c.byte) });
        EXPECT_EQ (instrument->getMemory().effectPresets[(size_t) c.category][0][c.byteNumber], c.byte);
    }

    // The type boxes that change the panel.
    choose (phaserFlanger, 1);
    // Item 2 stores 1, the flanger. The same choice swaps the two groups of rows, so each
    // direction checks one row that must appear and one that must go.
    chooseItem (box (phaserFlanger, "Mod. Type"), 2);
    EXPECT_EQ (sent(), Strings { recordFrame (phaserFlanger, 1, 0, 1) });
    EXPECT_TRUE (row (phaserFlanger, "Pre Delay", Set::flanger).caption.isVisible());
    EXPECT_FALSE (row (phaserFlanger, "Manual", Set::phaser).caption.isVisible());
    chooseItem (box (phaserFlanger, "Mod. Type"), 1);
    EXPECT_EQ (sent(), Strings { recordFrame (phaserFlanger, 1, 0, 0) });
    EXPECT_TRUE (row (phaserFlanger, "Manual", Set::phaser).caption.isVisible());
    EXPECT_FALSE (row (phaserFlanger, "Pre Delay", Set::flanger).caption.isVisible());

    choose (wah, 1);
    chooseItem (box (wah, "Wah Type"), 2);
    EXPECT_EQ (sent(), Strings { recordFrame (wah, 1, 0, 1) });
    // The row is still looked up as "Control" after its caption has changed with the wah type.
    EXPECT_EQ (row (wah, "Control").caption.getText(), "LFO Speed  [RATE]");

    choose (tremolo, 1);
    chooseItem (box (tremolo, "Mod. Type"), 2);
    EXPECT_EQ (sent(), Strings { recordFrame (tremolo, 1, 0, 1) });
    EXPECT_FALSE (row (tremolo, "LFO Wave").control().isVisible());
    chooseItem (box (tremolo, "Mod. Type"), 1);
    EXPECT_EQ (sent(), Strings { recordFrame (tremolo, 1, 0, 0) });
    EXPECT_TRUE (row (tremolo, "LFO Wave").control().isVisible());
}

TEST_F (EffectsPageTest, SliderConversionsAtTheirBoundaries)
{
    connectAndShow();

    struct Case
    {
        int category;
        const char* caption;
        Set set;
        double value;
        int byteNumber, byte;
    };

    // The cases pin down how each conversion rounds. The Eq gains store 64 plus 5 per dB and drop
    // the fraction: -0.1 gives 63.5 and so 63, 0.1 gives 64.5 and so 64. At their centres Output
    // Gain and the flanger's Feedback both come to 63.5, yet the first is stored as 63 and the
    // second as 64.
    const std::vector<Case> cases {
        { ringMod, "Eq Low Gain", Set::shared, -12.0, 5, 4 },
        { ringMod, "Eq Low Gain", Set::shared, 12.0, 5, 124 },
        { ringMod, "Eq High Gain", Set::shared, -0.1, 6, 63 },
        { ringMod, "Eq High Gain", Set::shared, 0.1, 6, 64 },
        { ringMod, "L/R Phase", Set::shared, 127, 8, 127 },
        { overdrive, "Output Gain", Set::shared, 6.0, 2, 127 },
        { overdrive, "Output Gain", Set::shared, -6.0, 2, 0 },
        { overdrive, "Output Gain", Set::shared, 0.0, 2, 63 },
        { overdrive, "Bass Boost", Set::shared, -0.1, 7, 63 },
        { overdrive, "Character", Set::shared, 1, 8, 1 },
        { phaserFlanger, "Feedback", Set::flanger, -5.0, 5, 0 },
        { phaserFlanger, "Feedback", Set::flanger, 5.0, 5, 127 },
        { phaserFlanger, "Feedback", Set::flanger, 0.0, 5, 64 },
        { phaserFlanger, "Pre Delay", Set::flanger, 100, 11, 100 },
        { phaserFlanger, "Manual", Set::phaser, 10.0, 10, 127 },
        { wah, "Bottom", Set::shared, 0.8, 1, 10 },
        { tremolo, "LR Phase", Set::shared, 0, 5, 0 },
        { delay, "High Damp", Set::shared, 7.9, 3, 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.caption) + " " + std::to_string (c.value));

        // Preset 0 is chosen only when the category changes, so cases of one category must stay
        // together. A list that began with the category already selected would edit whichever
        // preset that category was showing.
        if (editor->getSelection().currentEffectCategory != c.category)
            choose (c.category, 0);

        moveTo (slider (c.category, c.caption, c.set), c.value);
        EXPECT_EQ (sent(), Strings { recordFrame (c.category, 0, c.byteNumber, c.byte) });
    }
}

//==============================================================================
TEST_F (EffectsPageTest, CategorySwitchSendsOnlyTheCategory)
{
    connectAndShow();
    // While the instrument does not answer, the page has to show the Delay panel from what it
    // already holds; the view taken below must come back unchanged.
    withoutEffectReports();
    choose (ringMod, 1);
    const auto delayView = viewOf (page().getPanel (delay));

    page().getCategorySelector().setSelectedId (6, juce::sendNotificationSync);
    // Item id 6 is category 5. No frame for setting 34 goes with it, so the choice of preset is
    // left to the instrument.
    EXPECT_EQ (sent(), Strings { globalFrame (33, 5) });
    EXPECT_EQ (editor->getDeviceImage().globalSettings[33], 5);
    EXPECT_EQ (visiblePanels(), std::vector<int> { delay });
    EXPECT_EQ (viewOf (page().getPanel (delay)), delayView);

    // With the instrument answering, its preset of the new category is shown.
    auto options = instrument->getOptions();
    options.reportEffectChoice = true;
    instrument->setOptions (options);
    forgetFramesSent();
    page().getCategorySelector().setSelectedId (5, juce::sendNotificationSync);
    settle();
    EXPECT_EQ (sent(), Strings { globalFrame (33, 4) });
    EXPECT_EQ (visiblePanels(), std::vector<int> { tremolo });
    EXPECT_EQ (currentPreset (tremolo), instrument->getMemory().globalSettings[34]);
}

TEST_F (EffectsPageTest, PresetChoiceLandsOnItsPanel)
{
    connectAndShow();
    choose (ringMod, 0);

    // The instrument changed its category alone, which shows nothing.
    instrument->playerChangeGlobal (33, 4);
    settle();
    EXPECT_EQ (visiblePanels(), std::vector<int> { ringMod });
    forgetFramesSent();

    page().getPresetSelector (ringMod).setSelectedId (2, juce::sendNotificationSync);
    // The instrument is now on category 4, so the preset number alone would land on Tremolo. The
    // category has to go first and the preset second; Tremolo's own preset stays at 0.
    EXPECT_EQ (sent(), (Strings { globalFrame (33, 0), globalFrame (34, 1) }));
    EXPECT_EQ (currentPreset (ringMod), 1);
    EXPECT_EQ (currentPreset (tremolo), 0);
    settle();

    // The next edit goes to the record shown.
    forgetFramesSent();
    moveTo (slider (ringMod, "LFO Depth"), 10.0);
    EXPECT_EQ (sent(), Strings { recordFrame (ringMod, 1, 1, 127) });
}

TEST_F (EffectsPageTest, ActionButtonsFollowTheShownPanelAndTurnThemselvesOff)
{
    connectAndShow();
    // With reports on, the instrument's preset would replace the one Delay was left on, and the
    // buttons would no longer depend on the panel's own custom preset 0.
    withoutEffectReports();
    choose (delay, 0);
    choose (overdrive, 3);
    EXPECT_FALSE (actionButtonsVisible());

    // Delay still shows its custom preset: the buttons come back, and go again with Overdrive.
    page().getCategorySelector().setSelectedId (6, juce::sendNotificationSync);
    EXPECT_TRUE (actionButtonsVisible());
    page().getCategorySelector().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FALSE (actionButtonsVisible());
    page().getCategorySelector().setSelectedId (6, juce::sendNotificationSync);
    forgetFramesSent();
    const pages_test::PresetFlowsBackedOut backedOut (*editor);

    for (auto* button : { &page().getStoreButton(), &page().getSaveButton(), &page().getOpenButton() })
    {
        click (*button);
        EXPECT_FALSE (button->getToggleState());
    }

    // The message after << is evaluated only when the check fails, so sent()[0] is never read from
    // an empty list.
    EXPECT_TRUE (sent().empty()) << sent()[0];

    // The on/off button sends its state.
    const auto on = page().getOnOffButton().getToggleState();
    click (page().getOnOffButton());
    click (page().getOnOffButton());
    EXPECT_EQ (sent(), (Strings { globalFrame (32, on ? 0 : 1), globalFrame (32, on ? 1 : 0) }));
    EXPECT_EQ (editor->getDeviceImage().globalSettings[32], on ? 1 : 0);
}
