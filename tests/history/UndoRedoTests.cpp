// The undo history as a player meets it: edits on every page made with the controls, the mouse
// and the file and reset flows, then taken back and made again with Ctrl+Z and Ctrl+Shift+Z
// pressed through the editor's window. After each key the simulated instrument's memory must
// equal the editor's image.

#include <random>

#include "HistoryFixture.h"

namespace
{
using namespace history_test;
using UndoRedoTest = HistoryFixture;
} // namespace

// Each edit below is followed by one expectStep call, so the local counter ends at 17. The second
// half presses undo exactly that often and must reach the first image, then redo equally often and
// must reach the edited one. A new edit added here needs its own expectStep call, or both loops
// stop short.
TEST_F (UndoRedoTest, EditsOnEveryPageAreTakenBackAndMadeAgainWithTheKeys)
{
    // Rotary preset 0 is a rotary speaker with its microphones in the grid, and it is shown.
    instrument->editMemory (
        [] (DeviceImage& m)
        {
            // The record is written before the editor connects, so it is part of the starting
            // image and not an edit that undo could take back.
            std::copy (rotary_test::rotaryRecord.begin(),
                       rotary_test::rotaryRecord.end(),
                       m.rotaryAmpPresets[0].bytes.begin());
            m.globalSettings[46] = 0;
        });
    connectOnScreen();
    const auto before = image();
    EXPECT_EQ (history().getNumUndoSteps(), 0) << history().undoName();
    int steps = 0;

    // The counter goes up before the comparison, so each call demands exactly one new step since
    // the last call. An edit that splits into two steps, or merges into the step before it, fails
    // here under its own label.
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
    // Index 1 is taken when 0 is selected and 0 otherwise, so the choice differs from the current
    // model whichever one is shown.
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
    // triggerClick only posts a message. The click is handled while the message loop is pumped, so
    // the count may not be read before that.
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

    // The null test in the condition keeps the first match. Rows without a slider, or with one
    // that is not on screen, are passed over.
    for (auto& row : effects.getPanel (category).rows)
        if (row->slider != nullptr && row->slider->isShowing() && row->entry.factory == EffectRows::Factory::record
            && row->entry.role == EffectRows::Role::plain && recordSlider == nullptr)
            recordSlider = row->slider.get();

    ASSERT_NE (recordSlider, nullptr);
    // The slider goes to its minimum, or to its maximum if it already stands at the minimum, so
    // the value really changes and a step can be expected.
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
    // The drag starts on the marker with index 3, passes a point 30 to the right and 40 up, and
    // ends at (234.2, 153.5). The positions on the way must not become steps of their own.
    drag (grid, { marker, marker + juce::Point<float> (30.0f, -40.0f), { 153.5f + 80.7f, 153.5f } });
    expectStep ("microphone drag");
    auto& brake = rotary.getCombo (RotaryAmpRows::brakeModeRow);
    // The next item, wrapping at the end: with three items, index 2 goes to 0. With two or more
    // items this is never the current one.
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
    // The points lie at 20, 40, 60 and 80 percent of the width, so the value can change several
    // times before the release.
    drag (time, { { w * 0.2f, y }, { w * 0.4f, y }, { w * 0.6f, y }, { w * 0.8f, y } });
    expectStep ("reverb slider drag");
    // Moving on by 4 modulo 13 cannot land on the same index: 0 goes to 4, and 10 goes to 1.
    choose (reverb.getTypeBox(), (reverb.getTypeBox().getSelectedItemIndex() + 4) % 13);
    expectStep ("reverb type");

    // Contact map: an order edited by a drag, a file opened, the map reset.
    pressKey (pageKey (contactMapPage));
    auto& contacts = page<ContactMapPage> (contactMapPage);
    ASSERT_TRUE (contacts.isVisible());
    // Columns on the map are 16 wide, so x = 120 is the middle of the column with index 7. This
    // click only picks the key whose order is dragged next; it must add no step, since the drag's
    // check allows for one only.
    mouse (contacts.getContactMap(), { 16.0f * 7.0f + 8.0f, 90.0f }, juce::ModifierKeys::leftButtonModifier);
    mouse (contacts.getContactMap(), { 16.0f * 7.0f + 8.0f, 90.0f }, 0);
    test::pump (30);
    // Cells are 27 apart and are hit near their middle: cell 0 at x = 14, cell 2 at 68, cell 4 at
    // 122.
    const auto cell = [] (int i) { return juce::Point<float> (27.0f * (float) i + 14.0f, 14.0f); };
    drag (contacts.getContactOrder(),
          { cell (0), cell (0) + juce::Point<float> (6.0f, 0.0f), cell (2), cell (4) },
          400);
    expectStep ("contact order");

    auto file = folder.getChildFile ("Hall Test.tcm");
    ContactMapPreset scrambled;
    // Each key gets a rotation of the same sequence, starting at its own number modulo the size:
    // key 0 starts with 0, key 1 with 1. Every contact still occurs exactly once per key.
    for (int k = 0; k < ContactMapPreset::numKeys; ++k)
        for (int j = 0; j < ContactKey::size; ++j)
            scrambled.keys[(size_t) k][j] = (uint8_t) ((j + k) % ContactKey::size);
    {
        // Both of the first two maps hold the scrambled order, so the file carries it whichever of
        // these two is the current one.
        DeviceImage content;
        content.contactMaps[1] = scrambled;
        content.contactMaps[0] = scrambled;
        const auto bytes = presetFileBytes (content, { contactMapKind, editor->getSelection().currentContactMap });
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    }
    nextChoice = file;
    {
        // The answerer must exist before the click so that it is there when a box opens. Whether
        // one opened is not checked here, unlike at the reset below.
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
    // Without a real difference between the two images, the comparisons after undo and redo would
    // prove nothing.
    ASSERT_FALSE (edited == before);

    for (int i = 0; i < steps; ++i)
        pressKey (undoKey);

    EXPECT_EQ (history().getNumUndoSteps(), 0);
    EXPECT_TRUE (image() == before);
    EXPECT_TRUE (instrumentHoldsTheImage());

    // The two redo keys take turns, starting with redoKey, so both are shown to work on the same
    // history.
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
    // Preset 1, byte 1. The same two indices appear in the expected frames below, followed by 0
    // and the value.
    const auto old = image().reverbPresets[1][1];
    const auto oldShown = time.getValue();
    const auto y = (float) time.getHeight() / 2.0f;
    drag (time, { { 4.0f, y }, { (float) time.getWidth() - 4.0f, y } });
    const auto edited = image().reverbPresets[1][1];
    ASSERT_NE (old, edited);
    EXPECT_EQ (editor->getCommands().menuTextOf (EditorCommandIds::undo), "Undo Reverb Time");

    // From another page: the step's page comes back, with one frame, the edit's own.
    pressKey (pageKey (effectsPage));
    // Cleared after the page change, so that what is compared next was sent by the undo alone.
    forgetFramesSent();
    pressKey (undoKey);
    EXPECT_EQ (editor->getPageIndex(), (int) reverbPage);
    EXPECT_EQ (editsSent(),
               std::vector<FrameBytes> { buildByteCommandFrame (CommandCode::ReverbPresetValue, 1, 1, 0, old) });
    EXPECT_EQ (image().reverbPresets[1][1], old);
    // The slider must follow as well, not just the image behind it.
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
    // The report arrives with a delay. The undo must wait until the editor shows preset 0, or it
    // would find the step's preset still chosen and have no reason to choose it again.
    ASSERT_TRUE (test::runUntil ([&] { return reverb.getPresetSelector().getSelectedItemIndex() == 0; }));
    forgetFramesSent();
    pressKey (undoKey);
    EXPECT_EQ (reverb.getPresetSelector().getSelectedItemIndex(), 1);
    // The order counts: setting 38 must select preset 1 before the value is sent.
    EXPECT_EQ (editsSent(),
               (std::vector<FrameBytes> { buildByteCommandFrame (CommandCode::GlobalValue, 0, 38, 0, 1),
                                          buildByteCommandFrame (CommandCode::ReverbPresetValue, 1, 1, 0, old) }));
    EXPECT_TRUE (instrumentHoldsTheImage());
    pressKey (redoKey);
    EXPECT_TRUE (instrumentHoldsTheImage());

    // What the instrument reports is no step, and a new dump forgets every step.
    instrument->playerChangeGlobal (38, 1);
    ASSERT_TRUE (test::runUntil ([&] { return image().globalSettings[38] == 1; }));
    // The preset choice that the undo sent on its own is not counted either, and the redo has
    // brought the drag back onto the undo side.
    EXPECT_EQ (history().getNumUndoSteps(), 2); // the preset choice and the drag
    {
        pages_test::BoxAnswerer box (editor->getMessageBoxes(), "Don't Store");
        editor->getHeader().connectButton.triggerClick();
        // The click is handled later through the message loop, so the link must be seen to go down
        // before connecting again.
        ASSERT_TRUE (test::runUntil ([&] { return ! editor->getLinkState().connected; }));
    }
    ASSERT_TRUE (connect());
    EXPECT_EQ (history().getNumUndoSteps(), 0);
    EXPECT_FALSE (history().canRedo());
}

TEST_F (UndoRedoTest, ASeededRandomRunOfEditsUndosAndRedosKeepsTheInstrumentAndImageEqual)
{
    connectOnScreen();
    // The fixed seed repeats the same sequence on each run with the same standard library, so a
    // failure can be reproduced. The distribution's results may differ between libraries.
    std::mt19937 random (19);
    auto& model = page<ModelSettingsPage> (modelSettingsPage);
    auto& vibrato = page<VibratoChorusPage> (vibratoChorusPage);
    auto& rotary = page<RotaryAmpPage> (rotaryAmpPage);
    auto& reverb = page<ReverbPage> (reverbPage);

    // Both ends are included, so between (0, 9) has ten outcomes.
    const auto between = [&] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); };
    // A whole percentage of the slider's range: for a range of 0 to 10, a draw of 25 gives 2.5.
    const auto anyValue = [&] (juce::Slider& s)
    { return s.getMinimum() + (s.getMaximum() - s.getMinimum()) * between (0, 100) / 100.0; };

    for (int i = 0; i < 300; ++i)
    {
        // Six of the ten outcomes are edits, two are undo and two are redo, so the history keeps
        // growing while edits also land after undos.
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
                // The draw may hit the preset already chosen. That does no harm, because this test
                // counts no steps and compares only memory and image.
                choose (reverb.getPresetSelector(), between (0, 4));
                break;
            case 4:
                pressKey (pageKey (reverbPage));
                // The type box is not on screen in every state the run can reach. When it is
                // hidden, this round only changes the page.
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
                // This can come with nothing left to undo, just as redo can with nothing to redo.
                // Image and instrument must agree then too.
                pressKey (undoKey);
                break;
            default:
                pressKey (redoKey);
                break;
        }

        // Checked after every action and fatal, so the run ends at the first difference and the
        // trace names the action that caused it.
        ASSERT_TRUE (instrumentHoldsTheImage());
    }
}
