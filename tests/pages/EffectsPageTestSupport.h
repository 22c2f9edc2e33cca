#pragma once

// Shared by the effects page tests: the editor connected to the simulated instrument with the
// effects page shown, ways to reach a panel's rows, and the frames the page sends.

#include "PageTestSupport.h"
#include "pages/EffectsPage.h"

namespace effects_test
{
using namespace pages_test;
using Set = EffectRows::RowSet;
using Row = EffectsPage::Row;

enum Category
{
    ringMod,
    overdrive,
    phaserFlanger,
    wah,
    tremolo,
    delay
};

inline std::string recordFrame (int category, int preset, int byteNumber, int value)
{
    return test::hex (buildByteCommandFrame (CommandCode::EffectPresetValue,
                                             (uint8_t) category,
                                             (uint8_t) preset,
                                             (uint8_t) byteNumber,
                                             (uint8_t) value));
}

inline std::vector<std::string> hexFrames (const std::vector<FrameBytes>& frames)
{
    std::vector<std::string> lines;
    for (const auto& frame : frames)
        lines.push_back (test::hex (frame));
    return lines;
}

class EffectsPageTest : public PageFixture
{
protected:
    EffectsPage& page() { return dynamic_cast<EffectsPage&> (editor->getPage (2)); }

    Row& row (int category, const char* caption, Set set = Set::shared)
    {
        auto* found = page().findRow (category, caption, set);
        EXPECT_NE (found, nullptr) << caption;
        return *found;
    }

    CustomSliderBar& slider (int category, const char* caption, Set set = Set::shared)
    {
        return *row (category, caption, set).slider;
    }

    CustomComboBox& box (int category, const char* caption, Set set = Set::shared)
    {
        return *row (category, caption, set).box;
    }

    static juce::String shownText (juce::Slider& s) { return s.getTextFromValue (s.getValue()); }

    EffectPreset& record (int category, int preset)
    {
        return editor->getDeviceImage().effectPresets[(size_t) category][(size_t) preset];
    }

    int currentPreset (int category) { return editor->getSelection().currentEffectPreset[(size_t) category]; }

    /** Lets the instrument's answers arrive and be shown. */
    void settle()
    {
        instrument->waitUntilIdle();
        test::pump (60);
        instrument->waitUntilIdle();
        test::pump (20);
    }

    /** Connects and shows the effects page; the recording starts empty. */
    void connectAndShow()
    {
        ASSERT_TRUE (connect());
        editor->getHeader().pageButtons[2].triggerClick();
        settle();
        forgetFramesSent();
    }

    /** The instrument stops answering effect choices with its effect settings. */
    void withoutEffectReports()
    {
        auto options = instrument->getOptions();
        options.reportEffectChoice = false;
        instrument->setOptions (options);
    }

    /** Chooses the category and then the preset as a user does; waits for the instrument's
        answer and forgets every frame. */
    void choose (int category, int preset)
    {
        page().getCategorySelector().setSelectedItemIndex (category, juce::sendNotificationSync);
        settle();
        page().getPresetSelector (category).setSelectedItemIndex (preset, juce::sendNotificationSync);
        settle();
        forgetFramesSent();
    }

    /** The instrument reports its effect settings as a player's change. */
    void instrumentReports (int category, int preset, int amount = 64, int rate = 64, int on = 1)
    {
        instrument->playerChangeEffectGlobals (
            { (uint8_t) on, (uint8_t) category, (uint8_t) preset, (uint8_t) amount, (uint8_t) rate, 0 });
        settle();
    }

    /** Changes a record in the instrument and sends it; the editor stores it without showing it. */
    void instrumentRecord (int category, int preset, std::initializer_list<std::pair<int, int>> bytes)
    {
        instrument->editMemory (
            [&] (DeviceImage& m)
            {
                for (auto [number, value] : bytes)
                    m.effectPresets[(size_t) category][(size_t) preset][number] = (uint8_t) value;
            });
        instrument->playerSendRecord (SimulatedInstrument::RecordKind::effect, category, preset);
        settle();
    }

    /** Sets a slider as a drag does: first away from the value, then to it; the recording
        then holds only the second change. */
    void moveTo (juce::Slider& s, double value)
    {
        s.setValue (value == s.getMinimum() ? s.getMaximum() : s.getMinimum(), juce::sendNotificationSync);
        forgetFramesSent();
        s.setValue (value, juce::sendNotificationSync);
    }

    /** Chooses a box's item as a change: first another item, then, with the recording cleared,
        this one. */
    void chooseItem (juce::ComboBox& b, int itemId)
    {
        b.setSelectedId (itemId == 1 ? 2 : 1, juce::sendNotificationSync);
        forgetFramesSent();
        b.setSelectedId (itemId, juce::sendNotificationSync);
    }

    std::vector<std::string> sent() { return hexFrames (editsSent()); }

    /** "caption at x,y" of every visible row of a panel, in building order. */
    std::vector<std::string> visibleRows (int category)
    {
        std::vector<std::string> rows;

        for (auto& r : page().getPanel (category).rows)
        {
            if (r->caption.isVisible() != r->control().isVisible())
                rows.push_back ("caption and control differ: " + r->caption.getText().toStdString());

            if (r->caption.isVisible())
                rows.push_back (r->caption.getText().toStdString() + " at "
                                + r->caption.getPosition().toString().toStdString() + " / "
                                + r->control().getPosition().toString().toStdString());
        }

        return rows;
    }

    bool actionButtonsVisible()
    {
        const auto store = page().getStoreButton().isVisible();
        EXPECT_EQ (page().getSaveButton().isVisible(), store);
        EXPECT_EQ (page().getOpenButton().isVisible(), store);
        return store;
    }

    /** Which panels are visible. */
    std::vector<int> visiblePanels()
    {
        std::vector<int> shown;
        for (int c = 0; c < EffectsPage::numCategories; ++c)
            if (page().getPanel (c).isVisible())
                shown.push_back (c);
        return shown;
    }
};
} // namespace effects_test
