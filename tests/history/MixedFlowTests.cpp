// The screen shows what the instrument holds whatever the player mixes: edits, undo, compare,
// the instrument's own reports and the effect's AMOUNT and RATE, each flow through the window's
// keys and mouse, and after each the simulated instrument's memory equal to the editor's image.

#include "HistoryFixture.h"
#include "state/Conversions.h"
#include "support/SliderTyping.h"

namespace
{
using namespace history_test;

const juce::KeyPress compareKey ('b', juce::ModifierKeys (ctrl), 0);

enum
{
    ringMod,
    overdrive,
    phaserFlanger,
    wah
};

class MixedFlowTest : public HistoryFixture
{
protected:
    EffectsPage& effects() { return page<EffectsPage> (effectsPage); }
    ReverbPage& reverb() { return page<ReverbPage> (reverbPage); }

    CustomSliderBar&
        effectSlider (int category, const char* caption, EffectRows::RowSet set = EffectRows::RowSet::shared)
    {
        auto* row = effects().findRow (category, caption, set);
        EXPECT_NE (row, nullptr) << caption;
        return *row->slider;
    }

    /** Chooses the category and its preset as a player does; the instrument's answers arrive. */
    void chooseEffect (int category, int preset)
    {
        pressKey (pageKey (effectsPage));
        choose (effects().getCategorySelector(), category);
        choose (effects().getPresetSelector (category), preset);
        ASSERT_TRUE (instrumentHoldsTheImage());
        forgetFramesSent();
    }

    /** Drags the reverb page's Reverb Time bar across half its width, away from the end it is
        nearer to, so that the value changes. */
    void dragReverbTime()
    {
        pressKey (pageKey (reverbPage));

        // A factory preset shows no Reverb Time: the first custom one does.
        if (editor->getSelection().currentReverbPreset >= 2)
        {
            choose (reverb().getPresetSelector(), 0);
            ASSERT_TRUE (instrumentHoldsTheImage());
        }

        auto& time = reverb().getSlider (ReverbPage::timeRow);
        ASSERT_TRUE (time.isShowing());
        const auto h = (float) time.getHeight() / 2.0f, w = (float) time.getWidth();
        const auto rightwards = time.valueToProportionOfLength (time.getValue()) < 0.5;
        drag (time, { { rightwards ? 10.0f : w - 10.0f, h }, { rightwards ? w * 0.6f : w * 0.4f, h } });
        EXPECT_EQ (history().undoName(), "Reverb Time") << "the drag is a step";
    }

    static juce::String shown (juce::Slider& s) { return s.getTextFromValue (s.getValue()); }

    std::vector<std::string> sent()
    {
        std::vector<std::string> lines;
        for (const auto& frame : editsSent())
            lines.push_back (test::hex (frame));
        return lines;
    }

    uint8_t effectByte (int category, int preset, int number)
    {
        return image().effectPresets[(size_t) category][(size_t) preset][number];
    }
};

std::string frame (CommandCode command, int a1, int a2, int d1, int d2)
{
    return test::hex (buildByteCommandFrame (command, (uint8_t) a1, (uint8_t) a2, (uint8_t) d1, (uint8_t) d2));
}
} // namespace

// An undo or a compare refreshes every page; a refresh shows the image and changes nothing in it,
// so the effect's Drive stays what the instrument holds.
TEST_F (MixedFlowTest, AnUndoOrACompareOnAnotherPageLeavesTheEffectAsTheInstrumentHoldsIt)
{
    connectOnScreen();
    chooseEffect (overdrive, 1);

    auto& drive = effectSlider (overdrive, "Drive  [AMOUNT]");
    test::typeIntoSlider (drive, "7.5");
    EXPECT_EQ (sent(), (std::vector<std::string> { frame (CommandCode::EffectPresetValue, 1, 1, 1, 0x5F) }));
    ASSERT_TRUE (instrumentHoldsTheImage());

    // An edit and its undo on the reverb page.
    dragReverbTime();
    forgetFramesSent();
    pressKey (undoKey);
    ASSERT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (editsSent().size(), 1u) << "only the reverb's frame goes out";

    pressKey (pageKey (effectsPage));
    EXPECT_EQ (shown (drive), "7.5");
    EXPECT_EQ (effectByte (overdrive, 1, 1), 0x5F);

    // A compare on the reverb page, on and off.
    dragReverbTime();
    pressKey (compareKey);
    ASSERT_TRUE (editor->isComparing());
    pressKey (compareKey);
    ASSERT_FALSE (editor->isComparing());
    ASSERT_TRUE (instrumentHoldsTheImage());

    pressKey (pageKey (effectsPage));
    EXPECT_EQ (shown (drive), "7.5");
    EXPECT_TRUE (instrumentHoldsTheImage());
}

// The instrument keeps the current preset's AMOUNT and RATE bytes and settings 35 and 36 equal, so
// the category chosen again reports the Drive just typed, not the one the preset was loaded with.
TEST_F (MixedFlowTest, UndoingAcrossACategoryChoiceSendsAndShowsTheValuesBeforeEachStep)
{
    connectOnScreen();
    chooseEffect (overdrive, 1);
    const auto driveBefore = effectByte (overdrive, 1, 1);
    ASSERT_NE (driveBefore, 0x5F);

    auto& drive = effectSlider (overdrive, "Drive  [AMOUNT]");
    test::typeIntoSlider (drive, "7.5");
    ASSERT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (image().globalSettings[35], 0x5F) << "the current preset's AMOUNT is setting 35";

    choose (effects().getCategorySelector(), wah);
    ASSERT_TRUE (instrumentHoldsTheImage());
    forgetFramesSent();

    pressKey (undoKey); // the category
    ASSERT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (editor->getSelection().currentEffectCategory, overdrive);
    EXPECT_EQ (shown (drive), "7.5");
    forgetFramesSent();

    pressKey (undoKey); // the Drive
    EXPECT_EQ (sent(), (std::vector<std::string> { frame (CommandCode::EffectPresetValue, 1, 1, 1, driveBefore) }));
    ASSERT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (toMidiValue ((float) drive.getValue()), driveBefore) << "the page shows the image";
    EXPECT_EQ (image().globalSettings[35], driveBefore);
}

// A factory preset's AMOUNT goes to the instrument as setting 35, and the image holds the setting
// with the byte, so the instrument and the editor agree and a check finds nothing to send.
TEST_F (MixedFlowTest, AFactoryPresetsAmountIsWrittenAsTheSettingItIs)
{
    connectOnScreen();
    chooseEffect (phaserFlanger, 4);

    const auto flanger = effectByte (phaserFlanger, 4, 0) != 0;
    auto& amount = flanger ? effectSlider (phaserFlanger, "Dry/Wet  [AMOUNT]", EffectRows::RowSet::flanger)
                           : effectSlider (phaserFlanger, "Feedback  [AMOUNT]", EffectRows::RowSet::phaser);
    ASSERT_TRUE (amount.isShowing());

    test::typeIntoSlider (amount, "6");
    EXPECT_EQ (sent(), (std::vector<std::string> { frame (CommandCode::GlobalValue, 0, 35, 0, 0x4C) }));
    EXPECT_EQ (image().globalSettings[35], 0x4C);
    EXPECT_EQ (effectByte (phaserFlanger, 4, flanger ? 9 : 5), 0x4C);
    EXPECT_TRUE (instrumentHoldsTheImage());

    // Taken back: the setting again, with the value before.
    forgetFramesSent();
    pressKey (undoKey);
    ASSERT_EQ (editsSent().size(), 1u);
    EXPECT_EQ (editsSent()[0][SysexFrame::commandOffset], (uint8_t) CommandCode::GlobalValue);
    EXPECT_TRUE (instrumentHoldsTheImage());
}
