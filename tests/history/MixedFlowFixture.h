#pragma once

// The fixture of the mixed-flow tests: the editor in its window on the simulated instrument, the
// effect and reverb pages at hand, the cable pulled and put back, message boxes answered with real
// clicks, and the frames sent read back as hex.

#include "HistoryFixture.h"
#include "state/Conversions.h"
#include "support/SliderTyping.h"

namespace history_test
{

inline const juce::KeyPress compareKey ('b', juce::ModifierKeys (ctrl), 0);
inline const juce::KeyPress checkKey ('k', juce::ModifierKeys (ctrl | shift), 0);
inline const juce::KeyPress backUpKey ('b', juce::ModifierKeys (ctrl | shift), 0);
inline const juce::KeyPress restoreKey ('o', juce::ModifierKeys (ctrl | shift), 0);

enum
{
    ringMod,
    overdrive,
    phaserFlanger,
    wah,
    tremolo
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

    /** The reverb page on its first custom preset, whose every row shows. */
    int showCustomReverb()
    {
        pressKey (pageKey (reverbPage));

        if (editor->getSelection().currentReverbPreset >= 2)
        {
            choose (reverb().getPresetSelector(), 0);
            EXPECT_TRUE (instrumentHoldsTheImage());
        }

        forgetFramesSent();
        return editor->getSelection().currentReverbPreset;
    }

    /** Pulls the instrument's cable and, once the editor has found the link lost, puts it back
        (switched off and on meanwhile if asked, losing what it had not stored);
        then waits until the editor is connected again. The lost link's box may run its modal loop
        meanwhile: the cable goes back in from a timer, as a player's hand would. A box shown
        afterwards stays for the caller's script to answer. */
    void cableOutAndIn (bool powerCycle = false)
    {
        presets_test::UserScript script;
        script.then ([this] { return ! editor->getLinkState().connected; },
                     [this, powerCycle]
                     {
                         if (powerCycle)
                             instrument->powerCycle();
                         instrument->replug();
                     });
        instrument->unplug();
        ASSERT_TRUE (test::runUntil ([&] { return script.finished() && editor->getLinkState().connected; }, 20000));
    }

    /** The presets the editor holds as not stored, as the disconnect question names them. */
    std::vector<StorableRecord> unstored() { return editor->getReferences().allDiffering (image()); }

    uint8_t reverbByte (int preset, int number) { return image().reverbPresets[(size_t) preset][number]; }

    /** Where a drag of the bar begins, half its width away from the end its value is nearer to. */
    static std::pair<juce::Point<float>, juce::Point<float>> dragPath (juce::Slider& bar)
    {
        const auto h = (float) bar.getHeight() / 2.0f, w = (float) bar.getWidth();
        const auto rightwards = bar.valueToProportionOfLength (bar.getValue()) < 0.5;
        return { { rightwards ? 10.0f : w - 10.0f, h }, { rightwards ? w * 0.6f : w * 0.4f, h } };
    }

    /** Moves the mouse with the button held, in small steps. */
    void moveHeld (juce::Component& c, juce::Point<float> from, juce::Point<float> to)
    {
        for (int step = 1; step <= 8; ++step)
            mouse (c, from + (to - from) * ((float) step / 8.0f), juce::ModifierKeys::leftButtonModifier);
    }

    /** Whether a message box with the button is on screen. */
    bool boxShows (const juce::String& button)
    {
        auto* box = editor->getMessageBoxes().getCurrentMessageBox();
        return box != nullptr && box->isShowing() && msgbox_test::buttonWithText (*box, button) != nullptr;
    }

    /** A button of the message box on screen, clicked through the box's window. */
    void clickBoxButton (const juce::String& text)
    {
        auto* box = editor->getMessageBoxes().getCurrentMessageBox();
        ASSERT_NE (box, nullptr);
        auto* button = msgbox_test::buttonWithText (*box, text);
        ASSERT_NE (button, nullptr) << text;
        const auto centre = button->getLocalBounds().getCentre().toFloat();
        mouse (*button, centre, juce::ModifierKeys::leftButtonModifier);
        mouse (*button, centre, 0);
    }

    /** Runs a command's keys whose flow shows boxes; each box, once shown with the button, is
        answered with a click on it. */
    void pressKeyAnswering (const juce::KeyPress& key, std::vector<juce::String> buttons)
    {
        presets_test::UserScript script;

        for (const auto& button : buttons)
            script.then ([this, button] { return boxShows (button); }, [this, button] { clickBoxButton (button); });

        pressKey (key);
        ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }, 15000));
        ASSERT_TRUE (
            test::runUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    }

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

/** The reverb record's byte that Eq High Gain edits. */
inline constexpr int highGainByte = 4;

inline std::string frame (CommandCode command, int a1, int a2, int d1, int d2)
{
    return test::hex (buildByteCommandFrame (command, (uint8_t) a1, (uint8_t) a2, (uint8_t) d1, (uint8_t) d2));
}
} // namespace history_test
