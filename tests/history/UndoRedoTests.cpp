// The undo history as a player meets it: edits on every page made with the controls, the mouse
// and the file and reset flows, then taken back and made again with Ctrl+Z and Ctrl+Shift+Z
// pressed through the editor's window. After each key the simulated instrument's memory must
// equal the editor's image.

#include <random>

#include "../pages/RotaryAmpPageTestSupport.h"
#include "commands/EditorCommandIds.h"
#include "pages/ContactMapPage.h"
#include "pages/EffectsPage.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "pages/VibratoChorusPage.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetTestSupport.h"
#include "support/PeerMouse.h"

namespace
{
const int ctrl = juce::ModifierKeys::commandModifier;
const int shift = juce::ModifierKeys::shiftModifier;

const juce::KeyPress undoKey ('z', juce::ModifierKeys (ctrl), 0);
const juce::KeyPress redoKey ('Z', juce::ModifierKeys (ctrl | shift), 0);
const juce::KeyPress redoKeyY ('y', juce::ModifierKeys (ctrl), 0);

juce::KeyPress pageKey (int page) { return juce::KeyPress ('1' + page, juce::ModifierKeys (ctrl), 0); }

class UndoRedoTest : public presets_test::PresetFixture
{
protected:
    ~UndoRedoTest() override { juce::ModifierKeys::currentModifiers = {}; }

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

    bool instrumentHoldsTheImage()
    {
        test::pump (10);
        instrument->waitUntilIdle();
        auto memory = instrument->getMemory();

        // The editor keeps copies of the model choice in global settings 22 and 23 that it never sends.
        for (int copy : { 22, 23 })
            memory.globalSettings[copy] = image().globalSettings[copy];

        if (memory == image())
            return true;

        ADD_FAILURE() << "the instrument differs from the image in: " << differences (memory, image());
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

} // namespace

TEST_F (UndoRedoTest, EditsOnEveryPageAreTakenBackAndMadeAgainWithTheKeys)
{
    // Rotary preset 0 is a rotary speaker with its microphones in the grid, and it is shown.
    instrument->editMemory (
        [] (DeviceImage& m)
        {
            std::copy (rotary_test::rotaryRecord.begin(),
                       rotary_test::rotaryRecord.end(),
                       m.rotaryAmpPresets[0].bytes.begin());
            m.globalSettings[46] = 0;
        });
    connectOnScreen();
    const auto before = image();
    EXPECT_EQ (history().getNumUndoSteps(), 0) << history().undoName();
    int steps = 0;

    const auto expectStep = [&] (const char* what)
    {
        ++steps;
        EXPECT_EQ (history().getNumUndoSteps(), steps) << what;
        EXPECT_TRUE (instrumentHoldsTheImage()) << what;
    };

    // Model settings: a slider and the model box.
    pressKey (pageKey (modelSettingsPage));
    auto& model = page<ModelSettingsPage> (modelSettingsPage);
    ASSERT_TRUE (model.isVisible());
    setSlider (model.sliders[0], model.sliders[0].getMaximum());
    expectStep ("model slider");
    choose (model.modelSelector, model.modelSelector.getSelectedItemIndex() == 0 ? 1 : 0);
    expectStep ("model box");
    setSlider (model.sliders[1], model.sliders[1].getMinimum());
    expectStep ("model slider of the new model");

    // Vibrato and chorus: a preset choice, a slider, a toggle.
    pressKey (pageKey (vibratoChorusPage));
    auto& vibrato = page<VibratoChorusPage> (vibratoChorusPage);
    ASSERT_TRUE (vibrato.isVisible());
    choose (vibrato.getPresetSelector(), 1);
    expectStep ("vibrato preset");
    setSlider (vibrato.getSlider (VibratoChorusPage::frequencyRow), 3.0);
    expectStep ("vibrato slider");
    vibrato.getToggleButton (0).triggerClick();
    test::pump (40);
    expectStep ("vibrato toggle");

    // Effects: the on/off toggle and a row of the shown custom preset.
    pressKey (pageKey (effectsPage));
    auto& effects = page<EffectsPage> (effectsPage);
    ASSERT_TRUE (effects.isVisible());
    effects.getOnOffButton().triggerClick();
    test::pump (40);
    expectStep ("effect on/off");

    // A custom preset's record row (the factory presets' rows follow the global settings).
    const auto category = editor->getSelection().currentEffectCategory;
    choose (effects.getPresetSelector (category), 0);
    expectStep ("effect preset");
    juce::Slider* recordSlider = nullptr;

    for (auto& row : effects.getPanel (category).rows)
        if (row->slider != nullptr && row->slider->isShowing() && row->entry.factory == EffectRows::Factory::record
            && row->entry.role == EffectRows::Role::plain && recordSlider == nullptr)
            recordSlider = row->slider.get();

    ASSERT_NE (recordSlider, nullptr);
    setSlider (*recordSlider,
               recordSlider->getValue() > recordSlider->getMinimum() ? recordSlider->getMinimum()
                                                                     : recordSlider->getMaximum());
    expectStep ("effect slider");

    // Rotary and amp: a microphone dragged in the grid, a box.
    pressKey (pageKey (rotaryAmpPage));
    auto& rotary = page<RotaryAmpPage> (rotaryAmpPage);
    ASSERT_TRUE (rotary.isVisible());
    auto& grid = rotary.getMicrophones().getGrid();
    const auto marker = grid.getMarkerCentre (3);
    drag (grid, { marker, marker + juce::Point<float> (30.0f, -40.0f), { 153.5f + 80.7f, 153.5f } });
    expectStep ("microphone drag");
    auto& brake = rotary.getCombo (RotaryAmpRows::brakeModeRow);
    choose (brake, (brake.getSelectedItemIndex() + 1) % brake.getNumItems());
    expectStep ("rotary box");

    // Reverb: a slider dragged from press to release is one step; a box.
    pressKey (pageKey (reverbPage));
    auto& reverb = page<ReverbPage> (reverbPage);
    ASSERT_TRUE (reverb.isVisible());
    choose (reverb.getPresetSelector(), 1);
    expectStep ("reverb preset");
    auto& time = reverb.getSlider (ReverbPage::timeRow);
    const auto y = (float) time.getHeight() / 2.0f;
    const auto w = (float) time.getWidth();
    drag (time, { { w * 0.2f, y }, { w * 0.4f, y }, { w * 0.6f, y }, { w * 0.8f, y } });
    expectStep ("reverb slider drag");
    choose (reverb.getTypeBox(), (reverb.getTypeBox().getSelectedItemIndex() + 4) % 13);
    expectStep ("reverb type");

    // Contact map: an order edited by a drag, a file opened, the map reset.
    pressKey (pageKey (contactMapPage));
    auto& contacts = page<ContactMapPage> (contactMapPage);
    ASSERT_TRUE (contacts.isVisible());
    mouse (contacts.getContactMap(), { 16.0f * 7.0f + 8.0f, 90.0f }, juce::ModifierKeys::leftButtonModifier);
    mouse (contacts.getContactMap(), { 16.0f * 7.0f + 8.0f, 90.0f }, 0);
    test::pump (30);
    const auto cell = [] (int i) { return juce::Point<float> (27.0f * (float) i + 14.0f, 14.0f); };
    drag (contacts.getContactOrder(),
          { cell (0), cell (0) + juce::Point<float> (6.0f, 0.0f), cell (2), cell (4) },
          400);
    expectStep ("contact order");

    auto file = folder.getChildFile ("Hall Test.tcm");
    ContactMapPreset scrambled;
    for (int k = 0; k < ContactMapPreset::numKeys; ++k)
        for (int j = 0; j < ContactKey::size; ++j)
            scrambled.keys[(size_t) k][j] = (uint8_t) ((j + k) % ContactKey::size);
    {
        DeviceImage content;
        content.contactMaps[1] = scrambled;
        content.contactMaps[0] = scrambled;
        const auto bytes = presetFileBytes (content, { contactMapKind, editor->getSelection().currentContactMap });
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    }
    nextChoice = file;
    {
        pages_test::BoxAnswerer answer (editor->getMessageBoxes(), "OK");
        clickAndRun (contacts.getOpenButton());
        test::pump (50);
    }
    expectStep ("file open");
    EXPECT_EQ (editor->getCommands().menuTextOf (EditorCommandIds::undo), "Undo Open Hall Test.tcm");

    {
        pages_test::BoxAnswerer answer (editor->getMessageBoxes(), "OK");
        clickAndRun (contacts.getResetButton());
        test::pump (50);
        EXPECT_TRUE (answer.answered);
    }
    expectStep ("contact map reset");

    const auto edited = image();
    ASSERT_FALSE (edited == before);

    for (int i = 0; i < steps; ++i)
        pressKey (undoKey);

    EXPECT_EQ (history().getNumUndoSteps(), 0);
    EXPECT_TRUE (image() == before);
    EXPECT_TRUE (instrumentHoldsTheImage());

    for (int i = 0; i < steps; ++i)
        pressKey (i % 2 == 0 ? redoKey : redoKeyY);

    EXPECT_TRUE (image() == edited);
    EXPECT_TRUE (instrumentHoldsTheImage());
}

TEST_F (UndoRedoTest, AnUndoSendsTheFramesOfAnEditToTheOldValueOnThePageOfTheStep)
{
    connectOnScreen();
    pressKey (pageKey (reverbPage));
    auto& reverb = page<ReverbPage> (reverbPage);
    choose (reverb.getPresetSelector(), 1);
    auto& time = reverb.getSlider (ReverbPage::timeRow);
    const auto old = image().reverbPresets[1][1];
    const auto oldShown = time.getValue();
    const auto y = (float) time.getHeight() / 2.0f;
    drag (time, { { 4.0f, y }, { (float) time.getWidth() - 4.0f, y } });
    const auto edited = image().reverbPresets[1][1];
    ASSERT_NE (old, edited);
    EXPECT_EQ (editor->getCommands().menuTextOf (EditorCommandIds::undo), "Undo Reverb Time");

    // From another page: the step's page comes back, with one frame, the edit's own.
    pressKey (pageKey (effectsPage));
    forgetFramesSent();
    pressKey (undoKey);
    EXPECT_EQ (editor->getPageIndex(), (int) reverbPage);
    EXPECT_EQ (editsSent(),
               std::vector<FrameBytes> { buildByteCommandFrame (CommandCode::ReverbPresetValue, 1, 1, 0, old) });
    EXPECT_EQ (image().reverbPresets[1][1], old);
    EXPECT_EQ (time.getValue(), oldShown);
    EXPECT_EQ (editor->getCommands().menuTextOf (EditorCommandIds::redo), "Redo Reverb Time");

    forgetFramesSent();
    pressKey (redoKey);
    EXPECT_EQ (editsSent(),
               std::vector<FrameBytes> { buildByteCommandFrame (CommandCode::ReverbPresetValue, 1, 1, 0, edited) });
    EXPECT_TRUE (instrumentHoldsTheImage());

    // The instrument's player chose another preset since: the undo first chooses the step's
    // preset again, as a player would, then sends the edit's frame.
    instrument->playerChangeGlobal (38, 0);
    ASSERT_TRUE (test::runUntil ([&] { return reverb.getPresetSelector().getSelectedItemIndex() == 0; }));
    forgetFramesSent();
    pressKey (undoKey);
    EXPECT_EQ (reverb.getPresetSelector().getSelectedItemIndex(), 1);
    EXPECT_EQ (editsSent(),
               (std::vector<FrameBytes> { buildByteCommandFrame (CommandCode::GlobalValue, 0, 38, 0, 1),
                                          buildByteCommandFrame (CommandCode::ReverbPresetValue, 1, 1, 0, old) }));
    EXPECT_TRUE (instrumentHoldsTheImage());
    pressKey (redoKey);
    EXPECT_TRUE (instrumentHoldsTheImage());

    // What the instrument reports is no step, and a new dump forgets every step.
    instrument->playerChangeGlobal (38, 1);
    ASSERT_TRUE (test::runUntil ([&] { return image().globalSettings[38] == 1; }));
    EXPECT_EQ (history().getNumUndoSteps(), 2); // the preset choice and the drag
    {
        pages_test::BoxAnswerer box (editor->getMessageBoxes(), "Don't Store");
        editor->getHeader().connectButton.triggerClick();
        ASSERT_TRUE (test::runUntil ([&] { return ! editor->getLinkState().connected; }));
    }
    ASSERT_TRUE (connect());
    EXPECT_EQ (history().getNumUndoSteps(), 0);
    EXPECT_FALSE (history().canRedo());
}

TEST_F (UndoRedoTest, ASeededRandomRunOfEditsUndosAndRedosKeepsTheInstrumentAndImageEqual)
{
    connectOnScreen();
    std::mt19937 random (19);
    auto& model = page<ModelSettingsPage> (modelSettingsPage);
    auto& vibrato = page<VibratoChorusPage> (vibratoChorusPage);
    auto& rotary = page<RotaryAmpPage> (rotaryAmpPage);
    auto& reverb = page<ReverbPage> (reverbPage);

    const auto between = [&] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); };
    const auto anyValue = [&] (juce::Slider& s)
    { return s.getMinimum() + (s.getMaximum() - s.getMinimum()) * between (0, 100) / 100.0; };

    for (int i = 0; i < 300; ++i)
    {
        const auto action = between (0, 9);
        SCOPED_TRACE ("action " + std::to_string (i) + ": " + std::to_string (action));

        switch (action)
        {
            case 0:
                pressKey (pageKey (modelSettingsPage));
                setSlider (model.sliders[(size_t) between (0, 3)], anyValue (model.sliders[0]));
                break;
            case 1:
                pressKey (pageKey (vibratoChorusPage));
                setSlider (vibrato.getSlider (VibratoChorusPage::frequencyRow),
                           anyValue (vibrato.getSlider (VibratoChorusPage::frequencyRow)));
                break;
            case 2:
                pressKey (pageKey (rotaryAmpPage));
                setSlider (rotary.getSlider (RotaryAmpRows::balanceRow),
                           anyValue (rotary.getSlider (RotaryAmpRows::balanceRow)));
                break;
            case 3:
                pressKey (pageKey (reverbPage));
                choose (reverb.getPresetSelector(), between (0, 4));
                break;
            case 4:
                pressKey (pageKey (reverbPage));
                if (reverb.getTypeBox().isShowing())
                    choose (reverb.getTypeBox(), between (0, 12));
                break;
            case 5:
                pressKey (pageKey (vibratoChorusPage));
                vibrato.getToggleButton (between (0, 1)).triggerClick();
                test::pump (30);
                break;
            case 6:
            case 7:
                pressKey (undoKey);
                break;
            default:
                pressKey (redoKey);
                break;
        }

        ASSERT_TRUE (instrumentHoldsTheImage());
    }
}
