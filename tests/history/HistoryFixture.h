#pragma once

// The editor connected to the simulated instrument in a window of its own, with Ctrl+Z and the
// other keys pressed through the window, the mouse through its peer, and the check that matters
// most: the simulated instrument's memory equals the editor's image.

#include "../pages/RotaryAmpPageTestSupport.h"
#include "commands/EditorCommandIds.h"
#include "device/PresetFileFormat.h"
#include "pages/ContactMapPage.h"
#include "pages/EffectsPage.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "pages/VibratoChorusPage.h"
#include "presets/PresetTestSupport.h"
#include "support/PeerMouse.h"

namespace history_test
{
inline const int ctrl = juce::ModifierKeys::commandModifier;
inline const int shift = juce::ModifierKeys::shiftModifier;

inline const juce::KeyPress undoKey ('z', juce::ModifierKeys (ctrl), 0);
inline const juce::KeyPress redoKey ('Z', juce::ModifierKeys (ctrl | shift), 0);
inline const juce::KeyPress redoKeyY ('y', juce::ModifierKeys (ctrl), 0);

inline juce::KeyPress pageKey (int page) { return juce::KeyPress ('1' + page, juce::ModifierKeys (ctrl), 0); }

class HistoryFixture : public presets_test::PresetFixture
{
protected:
    ~HistoryFixture() override { juce::ModifierKeys::currentModifiers = {}; }

    template <typename Page>
    Page& page (int index)
    {
        return dynamic_cast<Page&> (editor->getPage (index));
    }

    EditHistory& history() { return editor->getHistory(); }
    const DeviceImage& image() { return editor->getDeviceImage(); }

    /** Connected, on screen, with no box left open by the connection. */
    void connectOnScreen()
    {
        connectToInstrument();
        ASSERT_TRUE (
            test::runUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
        ASSERT_TRUE (instrumentHoldsTheImage());
    }

    void pressKey (const juce::KeyPress& key)
    {
        ASSERT_NE (editor->getPeer(), nullptr);
        editor->getPeer()->handleKeyPress (key);
        test::pump (20);
    }

    /** The instrument's memory as the editor's image holds it: settings 22 and 23 are copies of
        the model choice that the editor keeps for itself and never sends. */
    DeviceImage instrumentMemory()
    {
        instrument->waitUntilIdle();
        auto memory = instrument->getMemory();

        for (int copy : { 22, 23 })
            memory.globalSettings[copy] = image().globalSettings[copy];

        return memory;
    }

    /** Waits until every frame has reached the instrument and every answer the editor; then the
        two must agree. */
    bool instrumentHoldsTheImage()
    {
        if (test::runUntil ([this] { return instrumentMemory() == image(); }, 3000))
            return true;

        ADD_FAILURE() << "the instrument differs from the image in: " << differences (instrumentMemory(), image());
        return false;
    }

    /** The fields and indices where two images differ, for a failure's message. */
    static std::string differences (const DeviceImage& a, const DeviceImage& b)
    {
        std::string text;
        const auto records = [&] (const char* name, const auto& x, const auto& y)
        {
            for (size_t i = 0; i < x.size(); ++i)
                if (! (x[i] == y[i]))
                    text += std::string (name) + "[" + std::to_string (i) + "] ";
        };
        records ("modelSettings", a.modelSettings, b.modelSettings);
        records ("vibratoChorus", a.vibratoChorusPresets, b.vibratoChorusPresets);
        records ("rotaryAmp", a.rotaryAmpPresets, b.rotaryAmpPresets);
        records ("reverb", a.reverbPresets, b.reverbPresets);
        for (size_t c = 0; c < a.effectPresets.size(); ++c)
            records (("effect" + std::to_string (c)).c_str(), a.effectPresets[c], b.effectPresets[c]);
        records ("globals", a.globalSettings.bytes, b.globalSettings.bytes);
        records ("extended", a.extendedSettings.bytes, b.extendedSettings.bytes);
        records ("contactMaps", a.contactMaps, b.contactMaps);
        if (a.vibratoChorusNames != b.vibratoChorusNames || a.rotaryAmpNames != b.rotaryAmpNames
            || a.reverbNames != b.reverbNames || a.effectNames != b.effectNames
            || a.contactMapNames != b.contactMapNames || a.organModelNames != b.organModelNames)
            text += "names";
        return text;
    }

    /** A control's value changed as its listener sees it; the step ends after it. */
    static void setSlider (juce::Slider& slider, double value)
    {
        slider.setValue (value, juce::sendNotificationSync);
        test::pump (10);
    }

    static void choose (juce::ComboBox& box, int itemIndex)
    {
        box.setSelectedItemIndex (itemIndex, juce::sendNotificationSync);
        test::pump (10);
    }

    /** Mouse events through the window, as the windowing system delivers them. */
    void mouse (juce::Component& c, juce::Point<float> local, int buttons)
    {
        clock += buttons != 0 ? 2000 : 30;
        test::mouseThroughPeer (c, local, juce::ModifierKeys (buttons), clock);
    }

    /** Press, moves with the button held through the points in small steps, release: back to
        back, then the loop runs. */
    void drag (juce::Component& c, std::initializer_list<juce::Point<float>> path, int pumpAfter = 30)
    {
        const auto left = juce::ModifierKeys::leftButtonModifier;
        auto at = *path.begin();
        mouse (c, at, left);

        for (auto point : path)
        {
            const auto from = at;

            for (int step = 1; step <= 8; ++step)
                mouse (c, from + (point - from) * ((float) step / 8.0f), left);

            at = point;
        }

        mouse (c, at, 0);
        test::pump (pumpAfter);
    }

    juce::int64 clock = juce::Time::currentTimeMillis();
};

} // namespace history_test
