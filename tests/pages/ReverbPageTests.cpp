// The reverb page as a user and the instrument meet it: the editor connected to the simulated
// instrument, sliders and boxes changed, presets chosen, and the frames that reach the
// instrument compared byte for byte.

#include "PageTestSupport.h"
#include "pages/ReverbPage.h"

using namespace pages_test;

namespace
{
using Row = ReverbPage::Row;

// Keeps the frames in the order they were sent, so comparing two such lists checks count and order
// as well as bytes, and a failed test prints readable hex.
std::vector<std::string> hexFrames (const std::vector<FrameBytes>& frames)
{
    std::vector<std::string> lines;
    for (const auto& frame : frames)
        lines.push_back (test::hex (frame));
    return lines;
}

// The frame expected when one byte of a reverb record is edited: reverbFrame (1, 3, 34) is byte 3
// of record 1 set to 34. The arguments are cut to eight bits, so they must lie in 0 to 255.
std::string reverbFrame (int preset, int byteNumber, int value)
{
    return test::hex (buildByteCommandFrame (CommandCode::ReverbPresetValue,
                                             (uint8_t) preset,
                                             (uint8_t) byteNumber,
                                             0,
                                             (uint8_t) value));
}

// Drives the page through its own controls and reads results in three places: the frames recorded,
// the editor's device image and the simulated instrument's memory. A test that checks frames
// clears the recording just before the action it is about.
class ReverbPageTest : public PageFixture
{
protected:
    // Page 4 has to be the reverb page: the cast to a reference throws if another type sits at
    // that index. The header button pressed in connectAndChoose uses the same number.
    ReverbPage& page() { return dynamic_cast<ReverbPage&> (editor->getPage (4)); }

    CustomSliderBar& slider (Row row) { return page().getSlider (row); }

    // Runs the current value through the slider's own conversion, so the text includes its
    // rounding and unit, such as "-12.0 dB".
    juce::String shownText (Row row) { return slider (row).getTextFromValue (slider (row).getValue()); }

    /** Connects, shows the page and chooses a custom preset; the recording starts empty. */
    void connectAndChoose (int itemId)
    {
        ASSERT_TRUE (connect());
        // triggerClick only posts the click, which is handled when messages next run, whereas the
        // preset choice below takes effect before its call returns.
        editor->getHeader().pageButtons[4].triggerClick();
        // Ids count from 1 and records from 0, so id 1 edits record 0 and id 2 edits record 1.
        page().getPresetSelector().setSelectedId (itemId, juce::sendNotificationSync);
        forgetFramesSent();
    }

    /** Moves a slider away from the value first, so that setting the value is a change. */
    void prepare (Row row, double value)
    {
        auto& s = slider (row);
        // A slider set to the value it already has notifies nobody, and no frame would follow. It
        // therefore goes to its minimum, or to its maximum when the minimum is the value to be
        // tested; the frame this causes is dropped below.
        s.setValue (value == s.getMinimum() ? s.getMaximum() : s.getMinimum(), juce::sendNotificationSync);
        forgetFramesSent();
    }

    std::vector<std::string> sent() { return hexFrames (editsSent()); }

    /** Puts the editor on screen, where a slider's text box can take the keyboard focus. */
    void showOnScreen()
    {
        // Gives the editor a native window. doubleClick then finds a peer and skips its own
        // set-up.
        editor->addToDesktop (0);
        editor->setVisible (true);
        test::pump (50);
    }

    /** The custom rows shown with the values of a record, by the conversions' defined results. */
    void expectRecordShown (const ReverbPreset& record)
    {
        const auto type = record[0];
        // Type bytes 0 to 12 are list indices; from 13 on nothing is selected, which the box
        // reports as index -1.
        EXPECT_EQ (page().getTypeBox().getSelectedItemIndex(), type < 13 ? (int) type : -1);
        // The factor is 10/127, spreading the byte range 0 to 127 over 0.0 to 10.0: byte 64 gives
        // 5.04, shown as "5.0", and byte 100 gives 7.87, shown as "7.9".
        EXPECT_EQ (shownText (Row::timeRow), juce::String (record[1] * 0.07874016f, 1));
        EXPECT_EQ (shownText (Row::dampingRow), juce::String (record[2] * 0.07874016f, 1));

        for (auto [row, byte] : { std::pair { Row::lowGainRow, 3 }, std::pair { Row::highGainRow, 4 } })
        {
            // Byte 64 is 0 dB and each step is 0.2 dB: 20 gives -8.8 and 90 gives 5.2. Bytes below
            // 4 or above 124 stay at the limits, so 0 shows -12.0 and not -12.8.
            const auto db = juce::jlimit (-12.0f, 12.0f, (float) (record[byte] - 64) * 0.2f);
            EXPECT_EQ (shownText (row), juce::String (db, 1) + " dB");
        }
    }

    // Only the height varies: 316 below the custom rows, 136 when a factory preset hides them and
    // the routing takes the first row.
    void expectRoutingRowAt (int y)
    {
        EXPECT_EQ (page().getRoutingCaption().getBounds(), juce::Rectangle<int> (34, y, 190, 25));
        EXPECT_EQ (page().getRoutingBox().getBounds(), juce::Rectangle<int> (237, y, 242, 28));
        EXPECT_TRUE (page().getRoutingCaption().isVisible());
        EXPECT_TRUE (page().getRoutingBox().isVisible());
    }

    // The controls that must vanish for a factory preset. The heading, the preset selector and the
    // routing pair are left out because they stay visible.
    std::vector<juce::Component*> customOnlyControls()
    {
        std::vector<juce::Component*> controls { &page().getStoreButton(),
                                                 &page().getSaveButton(),
                                                 &page().getOpenButton(),
                                                 &page().getTypeCaption(),
                                                 &page().getTypeBox() };

        for (int row = 0; row < Row::numRows; ++row)
        {
            controls.push_back (&slider ((Row) row));
            controls.push_back (&page().getCaption ((Row) row));
        }

        return controls;
    }
};
} // namespace

//==============================================================================
TEST_F (ReverbPageTest, ShowsTheInitialRecordBeforeConnecting)
{
    EXPECT_EQ (page().getPresetSelector().getText(), "Custom1");
    // The setting holds the preset's index, so 0 goes with "Custom1", whose item id is 1.
    EXPECT_EQ (editor->getDeviceImage().globalSettings[38], 0);
    EXPECT_EQ (page().getTypeBox().getText(), "Small Room");
    EXPECT_EQ (shownText (Row::timeRow), "5.0");
    EXPECT_EQ (shownText (Row::dampingRow), "7.9");
    EXPECT_EQ (shownText (Row::lowGainRow), "0.0 dB");
    EXPECT_EQ (shownText (Row::highGainRow), "0.0 dB");
    EXPECT_EQ (page().getRoutingBox().getText(), "Pre Rot/Amp");
    expectRoutingRowAt (316);
    EXPECT_TRUE (framesSent().empty());
}

TEST_F (ReverbPageTest, SlidersWriteAndSendTheirBytes)
{
    connectAndChoose (1);

    struct Case
    {
        Row row;
        double value;
        int byteNumber;
        int byte;
    };

    // The cases cover the ends of each range and values that fall between two bytes. Time 5.0 lies
    // at 63.5 and becomes 64, but gains between steps go down: -0.1 dB is 63.5 and becomes 63, 0.1
    // dB is 64.5 and becomes 64, -5.3 dB is 37.5 and becomes 37.
    const std::vector<Case> cases {
        { Row::timeRow, 10.0, 1, 127 },    { Row::timeRow, 0.0, 1, 0 },      { Row::timeRow, 5.0, 1, 64 },
        { Row::dampingRow, 7.9, 2, 100 },  { Row::dampingRow, 0.1, 2, 1 },   { Row::lowGainRow, -12.0, 3, 4 },
        { Row::lowGainRow, 12.0, 3, 124 }, { Row::lowGainRow, -0.1, 3, 63 }, { Row::highGainRow, 0.1, 4, 64 },
        { Row::highGainRow, -5.3, 4, 37 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("row " + std::to_string ((int) c.row) + " to " + std::to_string (c.value));
        prepare (c.row, c.value);
        slider (c.row).setValue (c.value, juce::sendNotificationSync);

        // Comparing the whole list also fails if a single change sends its frame twice or touches
        // another byte.
        EXPECT_EQ (sent(), std::vector<std::string> { reverbFrame (0, c.byteNumber, c.byte) });
        EXPECT_EQ (editor->getDeviceImage().reverbPresets[0][c.byteNumber], c.byte);
    }

    // Compares the complete record after all the edits, so it shows that the instrument took in
    // the frames and that both sides still agree on the bytes not edited.
    EXPECT_EQ (instrument->getMemory().reverbPresets[0], editor->getDeviceImage().reverbPresets[0]);
}

TEST_F (ReverbPageTest, TypeBoxOfCustom2ChangesByteZeroOnly)
{
    connectAndChoose (2);
    const auto before = viewOf (page());
    // Picks an id that is surely a change: 4, or 6 if 4 is already selected. The byte is one less
    // than the id, so 3 or 5 is sent.
    const auto otherType = page().getTypeBox().getSelectedId() == 4 ? 6 : 4;

    page().getTypeBox().setSelectedId (otherType, juce::sendNotificationSync);

    EXPECT_EQ (sent(), std::vector<std::string> { reverbFrame (1, 0, otherType - 1) });
    EXPECT_EQ (editor->getDeviceImage().reverbPresets[1][0], otherType - 1);
    EXPECT_EQ (instrument->getMemory().reverbPresets[1][0], otherType - 1);

    // Nothing but the box itself changed on the page.
    auto after = viewOf (page());
    const auto position = (size_t) page().getIndexOfChildComponent (&page().getTypeBox());
    // viewOf lists the children in child order, so the child index finds the box's entry. Putting
    // the old entry back leaves any other difference to fail the comparison.
    after[position] = before[position];
    EXPECT_EQ (after, before);
}

TEST_F (ReverbPageTest, FactoryPresetsShowOnlyTheRoutingInTheFirstRow)
{
    connectAndChoose (1);
    auto& selector = page().getPresetSelector();

    // Indices 0 and 1 are the custom presets, so index 2 is the first one without an editable
    // record.
    selector.setSelectedItemIndex (2, juce::sendNotificationSync);

    EXPECT_EQ (sent(), std::vector<std::string> { globalFrame (38, 2) });
    EXPECT_EQ (editor->getDeviceImage().globalSettings[38], 2);
    EXPECT_EQ (editor->getSelection().currentReverbPreset, 2);

    for (auto* control : customOnlyControls())
        EXPECT_FALSE (control->isVisible()) << control->getBounds().toString();

    EXPECT_TRUE (page().getHeading().isVisible());
    EXPECT_TRUE (selector.isVisible());
    expectRoutingRowAt (136);

    // Back to Custom1: everything in its place, with record 0's values.
    forgetFramesSent();
    selector.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (sent(), std::vector<std::string> { globalFrame (38, 0) });

    for (auto* control : customOnlyControls())
        EXPECT_TRUE (control->isVisible());

    expectRoutingRowAt (316);
    expectRecordShown (instrument->getMemory().reverbPresets[0]);
}

TEST_F (ReverbPageTest, RoutingBoxSendsItsGlobalAndChangesNothingElse)
{
    connectAndChoose (1);

    for (auto routing : { 1, 0 })
    {
        // Selects the opposite entry first so that the choice under test is a change. The snapshot
        // has to come after this, or it would hold a different routing state from the one being
        // left.
        page().getRoutingBox().setSelectedItemIndex (1 - routing, juce::sendNotificationSync);
        forgetFramesSent();
        const auto before = viewOf (page());

        page().getRoutingBox().setSelectedItemIndex (routing, juce::sendNotificationSync);

        EXPECT_EQ (sent(), std::vector<std::string> { globalFrame (39, routing) });
        EXPECT_EQ (editor->getDeviceImage().globalSettings[39], routing);
        EXPECT_EQ (instrument->getMemory().globalSettings[39], routing);

        auto after = viewOf (page());
        const auto position = (size_t) page().getIndexOfChildComponent (&page().getRoutingBox());
        after[position] = before[position];
        EXPECT_EQ (after, before);
    }
}

TEST_F (ReverbPageTest, TypingAndDoubleClickingEditLikeDragging)
{
    connectAndChoose (2);
    showOnScreen();

    prepare (Row::lowGainRow, -6.0);
    // Leading spaces and the unit are accepted: -6 / 0.2 + 64 gives byte 34.
    typeInto (slider (Row::lowGainRow), "  -6 dB");
    EXPECT_EQ (sent(), std::vector<std::string> { reverbFrame (1, 3, 34) });

    prepare (Row::timeRow, 2.5);
    // A plus sign is accepted too; 2.5 * 12.7 is 31.75, which rounds to 32.
    typeInto (slider (Row::timeRow), "+2.5");
    EXPECT_EQ (sent(), std::vector<std::string> { reverbFrame (1, 1, 32) });

    prepare (Row::highGainRow, 12.0);
    // Text beyond the range ends at the limit, 12 dB or byte 124. That is why prepare is given
    // 12.0 and not 40.
    typeInto (slider (Row::highGainRow), "40");
    EXPECT_EQ (sent(), std::vector<std::string> { reverbFrame (1, 4, 124) });

    // Double-clicks return to 5 (byte 64) and 7.9 (byte 100).
    prepare (Row::timeRow, 5.0);
    doubleClick (slider (Row::timeRow));
    prepare (Row::dampingRow, 7.9);
    doubleClick (slider (Row::dampingRow));
    prepare (Row::highGainRow, 0.0);
    doubleClick (slider (Row::highGainRow));
    // Each prepare cleared the recording, so only the last double-click is left in it; the two
    // before are checked through the image.
    EXPECT_EQ (sent(), std::vector<std::string> { reverbFrame (1, 4, 64) });
    EXPECT_EQ (editor->getDeviceImage().reverbPresets[1][1], 64);
    EXPECT_EQ (editor->getDeviceImage().reverbPresets[1][2], 100);
}

TEST_F (ReverbPageTest, AfterTheDumpThePageShowsTheInstrument)
{
    ASSERT_TRUE (connect());
    // A copy, because choosing presets below changes the instrument's current settings.
    const auto memory = instrument->getMemory();
    auto& selector = page().getPresetSelector();

    // Fatal on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ (selector.getNumItems(), memory.reverbNames.size());
    for (int i = 0; i < selector.getNumItems(); ++i)
    {
        EXPECT_EQ (selector.getItemText (i), memory.reverbNames[i]);
        EXPECT_EQ (selector.getItemId (i), i + 1);
    }

    // The instrument had chosen a factory preset: only the routing, in the first row.
    EXPECT_EQ (selector.getSelectedItemIndex(), memory.globalSettings[38]);
    expectRoutingRowAt (136);
    const auto routing = memory.globalSettings[39];
    EXPECT_EQ (page().getRoutingBox().getSelectedItemIndex(), routing < 2 ? (int) routing : -1);

    for (auto preset : { 0, 1 })
    {
        selector.setSelectedItemIndex (preset, juce::sendNotificationSync);
        expectRecordShown (memory.reverbPresets[(size_t) preset]);
    }
}

TEST_F (ReverbPageTest, RefreshesSendNothing)
{
    connectAndChoose (1);
    const auto before = viewOf (page());

    // Values and settings changed under the page, then every refresh hook: the controls move,
    // nothing goes back.
    auto& image = editor->getDeviceImage();
    // Written straight into the image, so the page learns of it only through the hooks below. Time
    // 3 should then show as "0.2" and damping 120 as "9.4".
    image.reverbPresets[0] = ReverbPreset { { 7, 3, 120, 20, 90, 0, 0, 0, 0 } };
    image.globalSettings[39] = image.globalSettings[39] == 0 ? 1 : 0;

    page().refreshGlobalSetting (39);
    page().refreshGlobalSetting (38);
    page().refreshToggles();
    page().refillSelectors();
    page().refreshPage();
    // Leaves time for a frame sent late to reach the recording before it is checked for being
    // empty.
    test::pump (50);

    // Without this the test would also pass if the hooks did nothing at all.
    EXPECT_NE (viewOf (page()), before);
    expectRecordShown (image.reverbPresets[0]);
    EXPECT_EQ (page().getRoutingBox().getSelectedItemIndex(), image.globalSettings[39]);
    EXPECT_TRUE (sent().empty()) << (sent().empty() ? std::string() : sent()[0]);
}

TEST_F (ReverbPageTest, InstrumentGlobalsRefreshOnlyWhatTheyShow)
{
    connectAndChoose (1);
    // Starts the routing from a known 0, so that the later 1 is a visible change to wait for.
    instrument->playerChangeGlobal (39, 0);
    ASSERT_TRUE (test::runUntil ([&] { return page().getRoutingBox().getSelectedId() == 1; }));

    // A record from the instrument lands in the image but is not shown by itself.
    instrument->editMemory (
        [] (DeviceImage& m) {
            m.reverbPresets[0] = ReverbPreset { { 3, 127, 0, 4, 124, 1, 2, 3, 4 } };
        });
    instrument->playerSendRecord (SimulatedInstrument::RecordKind::reverb, 0, 0);
    // Byte 1 of the new record is 127, which serves as the sign that it has arrived.
    ASSERT_TRUE (test::runUntil ([&] { return editor->getDeviceImage().reverbPresets[0][1] == 127; }));
    test::pump (50);

    // 39: only the routing box changes.
    auto expected = viewOf (page());
    instrument->playerChangeGlobal (39, 1);
    ASSERT_TRUE (test::runUntil ([&] { return page().getRoutingBox().getSelectedId() == 2; }));
    const auto position = (size_t) page().getIndexOfChildComponent (&page().getRoutingBox());
    // Takes over the new entry of the routing box alone; every other entry must still match the
    // earlier snapshot.
    expected[position] = viewOf (page())[position];
    EXPECT_EQ (viewOf (page()), expected);

    // 38: the whole page, with the record that arrived before.
    instrument->playerChangeGlobal (38, 1);
    ASSERT_TRUE (test::runUntil ([&] { return page().getPresetSelector().getSelectedId() == 2; }));
    // Preset 0 was already chosen, so the setting goes to 1 and back, and the return shows record
    // 0 afresh.
    instrument->playerChangeGlobal (38, 0);
    ASSERT_TRUE (test::runUntil ([&] { return page().getPresetSelector().getSelectedId() == 1; }));
    // Type byte 3 is the fourth entry of the list; the bytes 127, 0, 4 and 124 give the four
    // slider texts below.
    EXPECT_EQ (page().getTypeBox().getText(), "Medium Hall");
    EXPECT_EQ (shownText (Row::timeRow), "10.0");
    EXPECT_EQ (shownText (Row::dampingRow), "0.0");
    EXPECT_EQ (shownText (Row::lowGainRow), "-12.0 dB");
    EXPECT_EQ (shownText (Row::highGainRow), "12.0 dB");

    // 38 to a factory preset moves the routing up; a routing beyond the list selects nothing.
    instrument->playerChangeGlobal (38, 9);
    ASSERT_TRUE (test::runUntil ([&] { return page().getPresetSelector().getSelectedItemIndex() == 9; }));
    expectRoutingRowAt (136);
    instrument->playerChangeGlobal (39, 77);
    // Id 0 is how a combo box reports that nothing is selected.
    ASSERT_TRUE (test::runUntil ([&] { return page().getRoutingBox().getSelectedId() == 0; }));

    // Covers the whole test from connectAndChoose on: changes that come from the instrument are
    // not echoed back to it.
    EXPECT_TRUE (sent().empty()) << (sent().empty() ? std::string() : sent()[0]);
}

TEST_F (ReverbPageTest, ActionButtonsTurnThemselvesOff)
{
    connectAndChoose (1);

    // Each flow backed out of: the store dialog cancelled, no file chosen.
    editor->getPresets().chooseFile = [] (const PresetFileRequest&) { return juce::File(); };

    for (auto* button : { &page().getStoreButton(), &page().getSaveButton(), &page().getOpenButton() })
    {
        button->triggerClick();
        // Queued behind the posted click, so the click is handled first and a store dialog it
        // opened can be closed. For a dialog that is not modal the call has no effect.
        juce::MessageManager::callAsync ([this] { editor->getPresets().getStoreDialog().exitModalState (0); });
        test::pump (30);
        EXPECT_FALSE (button->getToggleState());
    }

    EXPECT_TRUE (sent().empty()) << (sent().empty() ? std::string() : sent()[0]);
}
