// The screen shows what the instrument holds whatever the player mixes: edits, undo, compare,
// the instrument's own reports and the effect's AMOUNT and RATE, each flow through the window's
// keys and mouse, and after each the simulated instrument's memory equal to the editor's image.

#include "MixedFlowFixture.h"
#include "state/OptionLists.h"

namespace
{
using namespace history_test;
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

// The instrument's report while a bar is dragged changes the image, but the drag stays one step
// and the report no part of it: the undo sends the value from before the drag, and the reported
// routing stays.
TEST_F (MixedFlowTest, AReportInTheMiddleOfADragIsNoPartOfTheDragsStep)
{
    connectOnScreen();
    const auto preset = showCustomReverb();
    auto& time = reverb().getSlider (ReverbPage::timeRow);
    const auto timeBefore = reverbByte (preset, 1);
    const auto reported = (uint8_t) (image().globalSettings[39] == 0 ? 1 : 0);
    const auto steps = history().getNumUndoSteps();

    const auto [from, to] = dragPath (time);
    const auto middle = (from + to) / 2.0f;
    mouse (time, from, juce::ModifierKeys::leftButtonModifier);
    moveHeld (time, from, middle);
    ASSERT_NE (reverbByte (preset, 1), timeBefore);

    instrument->playerChangeGlobal (39, reported);
    ASSERT_TRUE (test::runUntil ([&] { return image().globalSettings[39] == reported; }));

    moveHeld (time, middle, to);
    mouse (time, to, 0);
    ASSERT_TRUE (test::runUntil ([&] { return history().getNumUndoSteps() == steps + 1; }));
    ASSERT_TRUE (instrumentHoldsTheImage());
    forgetFramesSent();

    pressKey (undoKey);
    EXPECT_EQ (sent(), (std::vector<std::string> { frame (CommandCode::ReverbPresetValue, preset, 1, 0, timeBefore) }));
    EXPECT_EQ (reverbByte (preset, 1), timeBefore);
    EXPECT_EQ (image().globalSettings[39], reported);
    EXPECT_EQ (reverb().getRoutingBox().getSelectedItemIndex(), reported) << "the page shows the reported routing";
    EXPECT_EQ (history().getNumUndoSteps(), steps);
    EXPECT_TRUE (instrumentHoldsTheImage());
}

// Keep the Instrument's changes the image without a step; the next step's undo takes back only
// what that step sent.
TEST_F (MixedFlowTest, KeepingTheInstrumentsValuesLeavesTheHistoryTrue)
{
    connectOnScreen();
    const auto preset = showCustomReverb();
    instrument->editMemory (
        [preset] (DeviceImage& m)
        {
            m.reverbPresets[(size_t) preset][1] = 30;
            m.reverbPresets[(size_t) preset][2] = 20;
        });

    pressKeyAnswering (checkKey, { "Keep the Instrument's" });
    ASSERT_TRUE (instrumentHoldsTheImage());
    ASSERT_EQ (reverbByte (preset, 1), 30);

    auto& high = reverb().getSlider (ReverbPage::highGainRow);
    const auto [from, to] = dragPath (high);
    drag (high, { from, to });
    forgetFramesSent();

    pressKey (undoKey);
    EXPECT_EQ (editsSent().size(), 1u);
    EXPECT_EQ (reverbByte (preset, 1), 30) << "kept, and no undo of the drag changes it";
    EXPECT_EQ (reverbByte (preset, 2), 20);
    EXPECT_TRUE (instrumentHoldsTheImage());
}

// A value typed into one bar and committed by pressing on another is a step of its own, and the
// drag that follows another.
TEST_F (MixedFlowTest, AValueTypedAndCommittedByPressingAnotherBarIsAStepOfItsOwn)
{
    connectOnScreen();
    const auto preset = showCustomReverb();
    auto& time = reverb().getSlider (ReverbPage::timeRow);
    auto& high = reverb().getSlider (ReverbPage::highGainRow);
    const auto timeBefore = reverbByte (preset, 1);
    const auto steps = history().getNumUndoSteps();

    // Typed, without Return.
    time.showTextBox();
    auto* box = test::valueBoxOf (time);
    ASSERT_NE (box, nullptr);
    auto* typing = box->getCurrentTextEditor();
    ASSERT_NE (typing, nullptr);
    typing->selectAll();
    typing->insertTextAtCaret (timeBefore < 64 ? "7.5" : "1.5");

    // The press on the other bar commits it; then that bar is dragged.
    const auto highBefore = reverbByte (preset, highGainByte);
    const auto [from, to] = dragPath (high);
    drag (high, { from, to });
    ASSERT_TRUE (test::runUntil ([&] { return history().getNumUndoSteps() == steps + 2; }))
        << history().getNumUndoSteps() - steps << " steps";
    ASSERT_NE (reverbByte (preset, 1), timeBefore);
    const auto timeTyped = reverbByte (preset, 1);
    ASSERT_TRUE (instrumentHoldsTheImage());

    forgetFramesSent();
    pressKey (undoKey);
    EXPECT_EQ (editsSent().size(), 1u) << "only the drag's frame";
    EXPECT_EQ (reverbByte (preset, highGainByte), highBefore);
    EXPECT_EQ (reverbByte (preset, 1), timeTyped);
    EXPECT_TRUE (instrumentHoldsTheImage());

    forgetFramesSent();
    pressKey (undoKey);
    EXPECT_EQ (sent(), (std::vector<std::string> { frame (CommandCode::ReverbPresetValue, preset, 1, 0, timeBefore) }));
    EXPECT_TRUE (instrumentHoldsTheImage());
}

// A compare's edits are what the editor holds when the link drops: the reconnect finds them lost
// and sends them again, and the page shows them.
TEST_F (MixedFlowTest, EditsUnderACompareSurviveALostLink)
{
    connectOnScreen();
    const auto preset = showCustomReverb();
    dragReverbTime();
    const auto edited = image().reverbPresets[(size_t) preset];
    pressKey (compareKey);
    ASSERT_TRUE (editor->isComparing());
    ASSERT_TRUE (instrumentHoldsTheImage());

    presets_test::UserScript script;
    juce::String asked;
    script.then ([this] { return boxShows ("Send"); },
                 [this, &asked]
                 {
                     asked = msgbox_test::messageOf (*editor->getMessageBoxes().getCurrentMessageBox());
                     clickBoxButton ("Send");
                 });
    script.then ([this] { return boxShows ("OK"); }, [this] { clickBoxButton ("OK"); });

    cableOutAndIn();
    ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }, 20000)) << "no lost-changes question";
    EXPECT_TRUE (asked.contains ("Reverb Time")) << asked;

    EXPECT_FALSE (editor->isComparing());
    EXPECT_EQ (image().reverbPresets[(size_t) preset], edited);
    EXPECT_EQ (shown (reverb().getSlider (ReverbPage::timeRow)),
               reverb().getSlider (ReverbPage::timeRow).getTextFromValue (fromMidiValue (edited[1])));
    EXPECT_TRUE (instrumentHoldsTheImage());
}

// The editor's knowledge of what the instrument has stored survives a reconnect: an edit not
// stored stays marked, and disconnecting asks about it.
TEST_F (MixedFlowTest, AReconnectKeepsTheUnstoredMarks)
{
    connectOnScreen();
    showCustomReverb();
    dragReverbTime();
    ASSERT_TRUE (test::runUntil ([this] { return editor->getUnstoredMark().isVisible(); }));

    cableOutAndIn();
    ASSERT_TRUE (instrumentHoldsTheImage());
    ASSERT_TRUE (
        test::runUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));

    EXPECT_TRUE (editor->getUnstoredMark().isVisible());
    ASSERT_EQ (unstored().size(), 1u);
    EXPECT_EQ (unstored()[0].slot.kind, reverbKind);
}

// The custom contact map's two manuals are one preset: compared together, marked once, asked
// about once.
TEST_F (MixedFlowTest, BothManualsOfTheContactMapAreOnePreset)
{
    connectOnScreen();
    pressKey (pageKey (contactMapPage));
    auto& contacts = page<ContactMapPage> (contactMapPage);
    ASSERT_EQ (editor->getDeviceImage().extendedSettings[DeviceCounts::contactMapSelectionByte], 0);
    const auto stored = image().contactMaps;

    for (int manual : { 0, 1 })
    {
        choose (contacts.getManualSelector(), manual);
        auto& reset = contacts.getResetButton();
        const auto centre = reset.getLocalBounds().getCentre().toFloat();

        // The button acts on the press: its question comes while the button is held.
        presets_test::UserScript script;
        script.then ([this] { return boxShows ("OK"); },
                     [this, &reset, centre]
                     {
                         mouse (reset, centre, 0);
                         clickBoxButton ("OK");
                     });
        mouse (reset, centre, juce::ModifierKeys::leftButtonModifier);
        ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }));
        ASSERT_TRUE (instrumentHoldsTheImage());
    }

    const auto edited = image().contactMaps;
    ASSERT_NE (edited[0], stored[0]);
    ASSERT_NE (edited[1], stored[1]);
    ASSERT_EQ (unstored().size(), 1u);

    // The compare sends and shows both stored manuals, then both edited ones.
    pressKey (compareKey);
    ASSERT_TRUE (editor->isComparing());
    ASSERT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (instrument->getMemory().contactMaps, stored);

    pressKey (compareKey);
    ASSERT_FALSE (editor->isComparing());
    ASSERT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (instrument->getMemory().contactMaps, edited);

    // Disconnecting asks about one preset.
    juce::String asked;
    auto& connectButton = editor->getHeader().connectButton;
    const auto centre = connectButton.getLocalBounds().getCentre().toFloat();
    presets_test::UserScript script;
    script.then ([this] { return boxShows ("Cancel"); },
                 [this, &asked, &connectButton, centre]
                 {
                     asked = msgbox_test::messageOf (*editor->getMessageBoxes().getCurrentMessageBox());
                     mouse (connectButton, centre, 0); // the press that asked, released
                     clickBoxButton ("Cancel");
                 });
    mouse (connectButton, centre, juce::ModifierKeys::leftButtonModifier);

    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        mouse (connectButton, centre, 0);
    ASSERT_TRUE (test::runUntil ([&] { return script.finished(); }));
    EXPECT_TRUE (asked.contains ("1 preset has")) << asked;
    EXPECT_EQ (asked.indexOf ("Custom Contact Map"), asked.lastIndexOf ("Custom Contact Map")) << asked;
    EXPECT_TRUE (editor->getLinkState().connected);
}

// A restore's store commands make what they store the stored presets, and the steps from before
// it describe an image that is gone.
TEST_F (MixedFlowTest, ARestoredBackupIsStoredAndStartsTheHistoryAfresh)
{
    connectOnScreen();
    const auto file = folder.getChildFile ("Before.syx");
    editor->getBackups().chooseFile = [&file] (const PresetFileRequest&) { return file; };

    // The back up ends with a box that says where the file went.
    pressKeyAnswering (backUpKey, { "OK" });
    ASSERT_TRUE (file.existsAsFile());

    showCustomReverb();
    dragReverbTime();
    ASSERT_EQ (unstored().size(), 1u);
    ASSERT_TRUE (history().canUndo());

    pressKeyAnswering (restoreKey, { "Restore", "OK" });
    ASSERT_TRUE (instrumentHoldsTheImage());

    EXPECT_TRUE (unstored().empty()) << unstored().size() << " presets marked";
    EXPECT_FALSE (editor->getUnstoredMark().isVisible());
    EXPECT_FALSE (history().canUndo()) << history().undoName();
}

// A player may choose another preset on the instrument, which a page does not follow (effect
// settings 33 and 34, model settings 20 and 21). An undo or a redo chooses the step's preset again
// as a player would, before the step's frames, so that they reach it and the instrument plays what
// the step changed. The instrument answers an effect choice with the preset's AMOUNT and RATE as
// they were before those frames arrived: that answer must not bring them back in the editor.
TEST_F (MixedFlowTest, AnUndoChoosesAgainThePresetTheInstrumentLeft)
{
    connectOnScreen();

    // Every report the instrument sent has arrived once a later one has.
    uint8_t marker = 0;
    const auto reportsArrived = [&]
    {
        marker = (uint8_t) (marker == 1 ? 0 : 1);
        instrument->playerChangeGlobal (42, marker);
        return test::runUntil ([&] { return image().globalSettings[42] == marker; });
    };

    struct Case
    {
        int category, preset;
        const char* caption;
        const char* typed;
        CommandCode command; // of the edit's frame
        int a1, a2, d1;      // its address
    };

    // A custom preset's AMOUNT (a record's byte), then a factory preset's RATE (setting 36).
    const Case cases[] { { overdrive, 1, "Drive  [AMOUNT]", "7.5", CommandCode::EffectPresetValue, 1, 1, 1 },
                         { tremolo, 2, "LFO Speed  [RATE]", "5.0", CommandCode::GlobalValue, 0, 36, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.caption);
        chooseEffect (c.category, c.preset);
        auto* row = effects().findRow (c.category, c.caption, EffectRows::RowSet::shared);
        ASSERT_NE (row, nullptr);
        auto& slider = *row->slider;
        ASSERT_TRUE (slider.isShowing());
        const auto shownBefore = shown (slider);
        const auto valueBefore = image().globalSettings[c.command == CommandCode::GlobalValue ? 36 : 35];
        test::typeIntoSlider (slider, c.typed);
        ASSERT_TRUE (instrumentHoldsTheImage());
        const auto valueTyped = image().globalSettings[c.command == CommandCode::GlobalValue ? 36 : 35];
        ASSERT_NE (valueTyped, valueBefore);
        const auto other = (uint8_t) (c.preset == 0 ? 1 : 0);

        for (const bool undo : { true, false })
        {
            SCOPED_TRACE (undo ? "undo" : "redo");
            const auto value = undo ? valueBefore : valueTyped;
            instrument->playerChangeGlobal (34, other);
            ASSERT_TRUE (test::runUntil ([&] { return image().globalSettings[34] == other; }));
            forgetFramesSent();

            pressKey (undo ? undoKey : redoKey);
            EXPECT_EQ (sent(),
                       (std::vector<std::string> { frame (CommandCode::GlobalValue, 0, 34, 0, c.preset),
                                                   frame (c.command, c.a1, c.a2, c.d1, value) }));
            ASSERT_TRUE (reportsArrived());
            ASSERT_TRUE (instrumentHoldsTheImage());
            EXPECT_EQ (image().globalSettings[34], c.preset);
            EXPECT_EQ (shown (slider), undo ? shownBefore : juce::String (c.typed));
        }
    }

    // The model page: the model is chosen again before the step's frames, as by hand.
    pressKey (pageKey (modelSettingsPage));
    auto& model = page<ModelSettingsPage> (modelSettingsPage);
    const auto current = editor->getSelection().currentModel;
    const auto y = (float) model.sliders[0].getHeight() / 2.0f;
    drag (model.sliders[0], { { 4.0f, y }, { (float) model.sliders[0].getWidth() - 4.0f, y } });
    ASSERT_TRUE (instrumentHoldsTheImage());
    const auto other = (uint8_t) (current == 0 ? 1 : 0);
    instrument->playerChangeGlobal (21, other);
    ASSERT_TRUE (test::runUntil ([&] { return image().globalSettings[21] == other; }));
    forgetFramesSent();

    pressKey (undoKey);
    const auto frames = sent();
    ASSERT_GE (frames.size(), 3u);
    EXPECT_EQ (frames[0], frame (CommandCode::GlobalValue, 0, 20, 0, 0));
    EXPECT_EQ (frames[1], frame (CommandCode::GlobalValue, 0, 21, 0, current));
    ASSERT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (model.modelSelector.getSelectedId(), current + 1);
}

// The instrument answers the category's choice and the preset's: both answers leave it before the
// step's AMOUNT arrives, and neither brings back what the frames behind its choice replaced.
TEST_F (MixedFlowTest, BothAnswersToAnUndosChoiceOfCategoryAndPresetLeaveTheStepsValue)
{
    connectOnScreen();
    const auto report = [&] (int category, int preset, int amount, int rate)
    {
        std::array<uint8_t, WireSize::effectGlobals> values {};
        const auto memory = instrument->getMemory();
        for (int i = 0; i < WireSize::effectGlobals; ++i)
            values[(size_t) i] = memory.globalSettings[WireSize::effectGlobalsFirstIndex + i];
        values[1] = (uint8_t) category;
        values[2] = (uint8_t) preset;
        values[3] = (uint8_t) amount;
        values[4] = (uint8_t) rate;
        instrument->playerChangeEffectGlobals (values);
        return test::runUntil (
            [&]
            {
                return image().globalSettings[33] == category && image().globalSettings[34] == preset
                       && image().globalSettings[35] == amount;
            });
    };

    constexpr int delay = 5;
    ASSERT_TRUE (report (delay, 16, 36, 72)); // a factory preset, chosen on the instrument
    pressKey (pageKey (effectsPage));
    auto& amount = effectSlider (delay, "Dry/Wet  [AMOUNT]");
    ASSERT_TRUE (amount.isShowing());
    test::typeIntoSlider (amount, "9.6");
    ASSERT_TRUE (instrumentHoldsTheImage());
    ASSERT_TRUE (report (overdrive, 3, 31, 29)); // and another, which the page follows
    ASSERT_TRUE (instrumentHoldsTheImage());

    forgetFramesSent();
    pressKey (undoKey);
    EXPECT_EQ (sent(),
               (std::vector<std::string> { frame (CommandCode::GlobalValue, 0, 33, 0, delay),
                                           frame (CommandCode::GlobalValue, 0, 34, 0, 16),
                                           frame (CommandCode::GlobalValue, 0, 35, 0, 36) }));

    // The answers have arrived once a later report has.
    ASSERT_TRUE (report (overdrive, 3, 31, 29));
    EXPECT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (effectByte (delay, 16, 6), 36);
}

// The player changes the shown reverb preset on the instrument, which reports the record: the page
// shows what the instrument now holds, its type box included (found by the model test's seed 20001).
TEST_F (MixedFlowTest, AReverbRecordTheInstrumentReportsIsShownOnItsPage)
{
    connectOnScreen();
    const auto preset = showCustomReverb();
    auto& type = reverb().getTypeBox();
    auto& time = reverb().getSlider (ReverbPage::timeRow);
    ASSERT_TRUE (type.isShowing());

    // Another type and time, as a player sets them on the instrument.
    const auto before = image().reverbPresets[(size_t) preset];
    instrument->editMemory (
        [&] (DeviceImage& m)
        {
            auto& record = m.reverbPresets[(size_t) preset];
            record[0] = (uint8_t) ((record[0] + 3) % ReverbTypeNames.size());
            record[1] = (uint8_t) ((record[1] + 40) % 128);
        });
    instrument->playerSendRecord (SimulatedInstrument::RecordKind::reverb, 0, preset);
    ASSERT_TRUE (test::runUntil ([&] { return ! (image().reverbPresets[(size_t) preset] == before); }));
    ASSERT_TRUE (instrumentHoldsTheImage());

    const auto& record = image().reverbPresets[(size_t) preset];
    EXPECT_TRUE (test::runUntil ([&] { return type.getSelectedItemIndex() == record[0]; }))
        << type.getText() << " shown, the instrument holds type " << (int) record[0];
    EXPECT_EQ (shown (time), time.getTextFromValue (fromMidiValue (record[1])));
}

// The page shows a factory preset the instrument chose; the instrument then went to another preset
// by itself (setting 34, which the page does not follow). The shown preset's AMOUNT, edited, reaches
// it: the preset is chosen again before the setting, and its answer brings back nothing (found by
// the model test's seed 4).
TEST_F (MixedFlowTest, AFactoryPresetsAmountReachesTheShownPresetWhenTheInstrumentPlaysAnother)
{
    connectOnScreen();
    constexpr int delay = 5, factory = 2, other = 18, amountByte = 6;
    const auto memory = instrument->getMemory();
    std::array<uint8_t, WireSize::effectGlobals> values {};
    for (int i = 0; i < WireSize::effectGlobals; ++i)
        values[(size_t) i] = memory.globalSettings[WireSize::effectGlobalsFirstIndex + i];
    values[1] = delay;
    values[2] = factory;
    values[3] = memory.effectPresets[delay][factory][amountByte];
    values[4] = memory.effectPresets[delay][factory][1];
    pressKey (pageKey (effectsPage));
    instrument->playerChangeEffectGlobals (values);
    ASSERT_TRUE (test::runUntil ([&] { return editor->getSelection().currentEffectPreset[delay] == factory; }));
    instrument->playerChangeGlobal (34, other);
    ASSERT_TRUE (test::runUntil ([&] { return image().globalSettings[34] == other; }));
    ASSERT_TRUE (instrumentHoldsTheImage());
    forgetFramesSent();

    auto& amount = effectSlider (delay, "Dry/Wet  [AMOUNT]");
    ASSERT_TRUE (amount.isShowing());
    test::typeIntoSlider (amount, "9.6");
    const auto typed = effectByte (delay, factory, amountByte);
    EXPECT_EQ (sent(),
               (std::vector<std::string> { frame (CommandCode::GlobalValue, 0, 34, 0, factory),
                                           frame (CommandCode::GlobalValue, 0, 35, 0, typed) }));
    ASSERT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (instrument->getMemory().effectPresets[delay][factory][amountByte], typed);
    EXPECT_EQ (shown (amount), "9.6");

    // Undone, the value before goes back to the same preset.
    forgetFramesSent();
    pressKey (undoKey);
    EXPECT_EQ (sent(), (std::vector<std::string> { frame (CommandCode::GlobalValue, 0, 35, 0, values[3]) }));
    EXPECT_TRUE (instrumentHoldsTheImage());
    EXPECT_EQ (effectByte (delay, factory, amountByte), values[3]);
}

// While the stored reverb is compared, the player changes it on the instrument, which reports the
// record: the instrument no longer plays the stored preset, and the editor shows and holds what it
// reported, marked unstored, the compare over with nothing sent (found by the model test's seed
// 50000).
TEST_F (MixedFlowTest, ARecordTheInstrumentReportsDuringItsCompareEndsTheCompare)
{
    connectOnScreen();
    const auto preset = showCustomReverb();
    dragReverbTime();
    pressKey (compareKey);
    ASSERT_TRUE (editor->isComparing());
    ASSERT_TRUE (instrumentHoldsTheImage());
    ASSERT_FALSE (editor->getUnstoredMark().isVisible());

    instrument->editMemory (
        [&] (DeviceImage& m)
        {
            auto& record = m.reverbPresets[(size_t) preset];
            record[2] = (uint8_t) ((record[2] + 50) % 128);
        });
    const auto reported = instrument->getMemory().reverbPresets[(size_t) preset];
    forgetFramesSent();
    instrument->playerSendRecord (SimulatedInstrument::RecordKind::reverb, 0, preset);
    ASSERT_TRUE (test::runUntil ([&] { return image().reverbPresets[(size_t) preset] == reported; }));

    EXPECT_TRUE (test::runUntil ([&] { return ! editor->isComparing(); }));
    EXPECT_FALSE (editor->getCompareBanner().isVisible());
    EXPECT_TRUE (reverb().isEnabled());
    EXPECT_TRUE (editor->getUnstoredMark().isVisible());
    EXPECT_TRUE (editsSent().empty());
    EXPECT_TRUE (instrumentHoldsTheImage());

    // A later Ctrl+B compares the reported record with the stored one again.
    pressKey (compareKey);
    EXPECT_TRUE (editor->isComparing());
    pressKey (compareKey);
    EXPECT_FALSE (editor->isComparing());
    EXPECT_EQ (image().reverbPresets[(size_t) preset], reported);
    EXPECT_TRUE (instrumentHoldsTheImage());
}

// A factory delay preset's AMOUNT is dragged; half way the instrument chooses another delay
// preset, which the page follows, and the rest of the drag edits that one. Each part is a step of
// its own: each undo sends the value from before to the preset it changed, chosen again if need be
// (found by the model test's seed 90003).
TEST_F (MixedFlowTest, ADragOnAnEffectThatTheInstrumentLeavesHalfWayIsTwoSteps)
{
    connectOnScreen();
    constexpr int delay = 5, first = 16, second = 8, amountByte = 6;
    const auto report = [&] (int preset, uint8_t amount)
    {
        const auto memory = instrument->getMemory();
        std::array<uint8_t, WireSize::effectGlobals> values {};
        for (int i = 0; i < WireSize::effectGlobals; ++i)
            values[(size_t) i] = memory.globalSettings[WireSize::effectGlobalsFirstIndex + i];
        values[1] = delay;
        values[2] = (uint8_t) preset;
        values[3] = amount;
        values[4] = memory.effectPresets[delay][(size_t) preset][1];
        instrument->playerChangeEffectGlobals (values);
        return test::runUntil ([&] { return editor->getSelection().currentEffectPreset[delay] == preset; });
    };

    pressKey (pageKey (effectsPage));
    const auto firstBefore = (uint8_t) 20, secondBefore = (uint8_t) 40;
    ASSERT_TRUE (report (first, firstBefore));
    ASSERT_TRUE (instrumentHoldsTheImage());
    auto& amount = effectSlider (delay, "Dry/Wet  [AMOUNT]");
    ASSERT_TRUE (amount.isShowing());
    const auto steps = history().getNumUndoSteps();

    const auto [from, to] = dragPath (amount);
    const auto middle = (from + to) / 2.0f;
    mouse (amount, from, juce::ModifierKeys::leftButtonModifier);
    moveHeld (amount, from, middle);
    ASSERT_NE (effectByte (delay, first, amountByte), firstBefore);
    // The player turns to another preset once the drag's frames so far have reached the first:
    // frames still on their way would meet the second preset, as they would on the instrument.
    ASSERT_TRUE (instrument->waitUntilIdle());
    ASSERT_TRUE (report (second, secondBefore));
    moveHeld (amount, middle, to);
    mouse (amount, to, 0);
    ASSERT_TRUE (test::runUntil ([&] { return history().getNumUndoSteps() == steps + 2; }))
        << history().getNumUndoSteps() - steps << " steps";
    ASSERT_TRUE (instrumentHoldsTheImage());
    ASSERT_NE (effectByte (delay, second, amountByte), secondBefore);

    forgetFramesSent();
    pressKey (undoKey);
    EXPECT_EQ (sent(), (std::vector<std::string> { frame (CommandCode::GlobalValue, 0, 35, 0, secondBefore) }));
    EXPECT_EQ (effectByte (delay, second, amountByte), secondBefore);
    EXPECT_TRUE (instrumentHoldsTheImage());

    forgetFramesSent();
    pressKey (undoKey);
    EXPECT_EQ (sent(),
               (std::vector<std::string> { frame (CommandCode::GlobalValue, 0, 34, 0, first),
                                           frame (CommandCode::GlobalValue, 0, 35, 0, firstBefore) }));
    EXPECT_EQ (effectByte (delay, first, amountByte), firstBefore);
    EXPECT_TRUE (instrumentHoldsTheImage());
}

// The instrument went to a factory preset by itself while the page shows a custom one. A drag on
// the custom preset's AMOUNT ends with the page refreshed, which shows the instrument's preset: the
// unstored mark follows, as there is no storable record shown (found by the model test's seed
// 120003).
TEST_F (MixedFlowTest, TheUnstoredMarkFollowsThePageARefreshAfterADragMovedToAnotherPreset)
{
    connectOnScreen();
    chooseEffect (overdrive, 0);
    instrument->playerChangeGlobal (34, 2);
    ASSERT_TRUE (test::runUntil ([&] { return image().globalSettings[34] == 2; }));
    ASSERT_EQ (editor->getSelection().currentEffectPreset[overdrive], 0) << "the page keeps its own choice";

    auto& drive = effectSlider (overdrive, "Drive  [AMOUNT]");
    ASSERT_TRUE (drive.isShowing());
    const auto [from, to] = dragPath (drive);
    drag (drive, { from, to });
    ASSERT_TRUE (instrumentHoldsTheImage());

    EXPECT_EQ (editor->getSelection().currentEffectPreset[overdrive], 2) << "the refresh shows the instrument's";
    EXPECT_FALSE (editor->shownRecord().isValid());
    EXPECT_FALSE (editor->getUnstoredMark().isVisible());
    EXPECT_EQ (unstored().size(), 1u) << "the custom preset stays unstored";
}
