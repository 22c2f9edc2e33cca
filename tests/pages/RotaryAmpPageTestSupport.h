#pragma once

// Shared by the rotary/amp page tests: the editor connected to a simulated instrument whose
// memory holds known rotary/amp records, and mouse and keyboard input delivered through the
// editor window as the window system delivers it.

#include "PageTestSupport.h"
#include "pages/RotaryAmpPage.h"
#include "sim/InstrumentFrames.h"
#include "support/PeerMouse.h"

namespace rotary_test
{
using SliderRow = RotaryAmpRows::SliderRow;
using ComboRow = RotaryAmpRows::ComboRow;

/** Custom preset 0, a rotary speaker with a value in every row, some beyond their range. */
// clang-format off
constexpr std::array<uint8_t, 41> rotaryRecord {
    1,   64,  121, 40,  200, 64,  60,  80,  0,   127, // kind, balance, drum slow/fast/rise/fall, horn slow/fast/rise/fall
    0,                                                 // microphone position switch
    60,  60,  30,  100, 0,   50,  60,  100,            // angle step and distance of the four microphones
    124, 4,   64,  124, 1,   0,   0,   0,              // rotary gain, microphone EQ, model, unused, speaker type
    127, 9,   4,   6,   100, 4,   0,   64,  34,  94,   // power amp gain, pre-amp code, hidamp, power type/character, cabinet, EQ
    0,   0,   0,   0
};
// clang-format on

/** Custom preset 1: an amplifier. */
inline RotaryAmpPreset ampRecord()
{
    RotaryAmpPreset record;
    std::copy (rotaryRecord.begin(), rotaryRecord.end(), record.bytes.begin());
    record[0] = 0;
    record[26] = 1;
    record[28] = 12;
    return record;
}

inline std::vector<std::string> hexFrames (const std::vector<FrameBytes>& frames)
{
    std::vector<std::string> lines;
    for (const auto& frame : frames)
        lines.push_back (test::hex (frame));
    return lines;
}

inline std::string recordFrame (int preset, int byteNumber, int value)
{
    return test::hex (buildByteCommandFrame (CommandCode::RotaryAmpPresetValue,
                                             (uint8_t) preset,
                                             (uint8_t) byteNumber,
                                             0,
                                             (uint8_t) value));
}

/** Mouse and keys as the window system hands them over: through the editor window's peer, so
    the framework finds the component under the mouse and counts clicks itself. */
class WindowInput
{
public:
    explicit WindowInput (juce::Component& windowToUse)
        : window (windowToUse)
    {
    }

    // A press and its drag go in back to back: while the message loop runs in between, the
    // framework may ask the X server for the real buttons, find none held and end the gesture.
    void press (juce::Component& target, juce::Point<float> at) { send (target, at, leftButton(), false); }
    void dragTo (juce::Component& target, juce::Point<float> at) { send (target, at, leftButton(), false); }
    void release (juce::Component& target, juce::Point<float> at) { send (target, at, {}, true); }

    /** Press and release back to back: the framework takes a press held for long as a drag,
        and a busy machine must not turn a click into one. */
    void click (juce::Component& target, juce::Point<float> at)
    {
        send (target, at, leftButton(), false);
        send (target, at, {}, true);
    }

    /** Types the text key by key, then presses Return. */
    void type (const juce::String& text)
    {
        for (auto c : text)
            key (juce::KeyPress ((int) c, juce::ModifierKeys(), c));

        key (juce::KeyPress (juce::KeyPress::returnKey));
    }

    void key (const juce::KeyPress& keyPress)
    {
        if (auto* peer = window.getPeer())
            peer->handleKeyPress (keyPress);
        else
            ADD_FAILURE() << "the editor is not on the desktop";

        test::pump (20);
    }

private:
    static juce::ModifierKeys leftButton() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }

    void send (juce::Component& target, juce::Point<float> at, juce::ModifierKeys buttons, bool thenWait)
    {
        if (! test::mouseThroughPeer (target, at, buttons, juce::Time::currentTimeMillis()))
            return;

        if (thenWait)
            test::pump (20);
    }

    juce::Component& window;
};

class RotaryAmpPageTest : public pages_test::PageFixture
{
protected:
    RotaryAmpPage& page() { return dynamic_cast<RotaryAmpPage&> (editor->getPage (3)); }
    CustomSliderBar& slider (SliderRow row) { return page().getSlider (row); }
    CustomComboBox& combo (ComboRow row) { return page().getCombo (row); }
    RotaryAmpMicrophones::Row& mic (int microphone) { return page().getMicrophones().getRow (microphone); }
    MicGrid& grid() { return page().getMicrophones().getGrid(); }
    juce::String shownText (SliderRow row) { return slider (row).getTextFromValue (slider (row).getValue()); }
    const RotaryAmpPreset& imageRecord (int preset)
    {
        return editor->getDeviceImage().rotaryAmpPresets[(size_t) preset];
    }
    std::vector<std::string> sent() { return hexFrames (editsSent()); }

    /** The instrument holds the known records: 0 rotary, 1 amplifier, 2 a rotary and 3 an
        amplifier factory preset; custom preset 0 is current, with known global rows. */
    void prepareInstrument()
    {
        instrument->editMemory (
            [] (DeviceImage& m)
            {
                std::copy (rotaryRecord.begin(), rotaryRecord.end(), m.rotaryAmpPresets[0].bytes.begin());
                m.rotaryAmpPresets[1] = ampRecord();
                m.rotaryAmpPresets[2] = m.rotaryAmpPresets[0];
                m.rotaryAmpPresets[3] = m.rotaryAmpPresets[1];
                m.globalSettings[45] = 1;
                m.globalSettings[46] = 0;
                m.globalSettings[47] = 2;
                m.globalSettings[48] = 1;
                m.globalSettings[124] = 64;
            });
    }

    /** Connects with the known records, shows the page and chooses a preset by its item id. */
    void connectAndChoose (int itemId)
    {
        prepareInstrument();
        ASSERT_TRUE (connect());
        editor->getHeader().pageButtons[3].triggerClick();
        page().getPresetSelector().setSelectedId (itemId, juce::sendNotificationSync);
        forgetFramesSent();
    }

    /** Puts the editor on screen, where the window's peer takes mouse and keys. */
    void showOnScreen()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->toFront (true);
        test::pump (100);

        // The search box of the connection closes asynchronously; while it is modal the window
        // takes no mouse input, which a busy machine can stretch beyond the pause above.
        ASSERT_TRUE (
            test::runUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    }

    /** The page's children that are visible. */
    std::vector<juce::Component*> shownChildren()
    {
        std::vector<juce::Component*> shown;
        for (auto* child : page().getChildren())
            if (child->isVisible())
                shown.push_back (child);
        return shown;
    }
};
} // namespace rotary_test
