// The rotary/amp page as a user and the instrument meet it: the editor connected to the
// simulated instrument, rows changed, speaker kinds and presets chosen, announcements from the
// instrument shown, and the frames that reach the instrument compared byte for byte.

#include "RotaryAmpPageTestSupport.h"
#include "look/EmbeddedAssets.h"
#include "pages/PageBuilders.h"

using namespace pages_test;
using namespace rotary_test;

namespace
{
// The sign is spelled as its two UTF-8 bytes, so the literal does not depend on the encoding of
// the source file. The explicit UTF-8 pointer is needed because a juce::String made from a plain
// char pointer expects ASCII.
const juce::String degree (juce::CharPointer_UTF8 ("\xc2\xb0"));

// Pairs a slider with the text it should show. Being a named type, it can be written as a braced
// list inside the range-for and unpacked there into row and text.
struct RowText
{
    SliderRow row;
    const char* text;
};
} // namespace

//==============================================================================
TEST (RotaryAmpFields, ShowTheirValueFromTheStart)
{
    EditorFonts fonts { juce::Font (EmbeddedAssets::calibriTypeface()), juce::Font (EmbeddedAssets::lucidaTypeface()) };
    juce::Component parent;
    // The two field builders want a listener, but these checks do not depend on a callback, so an
    // empty one is enough. It is declared before the labels and therefore outlives them.
    struct : juce::Label::Listener
    {
        void labelTextChanged (juce::Label*) override {}
    } listener;

    NumericLabel distance, angle;
    // 352 is the top edge of the field and comes back as the y of the bounds checked below; the x,
    // width and height are not passed in here.
    addMicDistanceField (distance, 352, fonts, listener, parent);
    addMicAngleField (angle, 352, fonts, listener, parent);

    // Neither field has been given a value yet, so both must already show the text for step 0. For
    // the angle that is 0 * 3 - 180 = -180 degrees.
    EXPECT_EQ (distance.getText(), "0");
    EXPECT_EQ (angle.getText(), "-180" + degree);
    EXPECT_EQ (angle.getBounds(), juce::Rectangle<int> (634, 352, 48, 28));

    // A step set from a record reads back in degrees, and typed degrees become a step.
    angle.setValue (90, false);
    // Step 90 happens to read the same in degrees, 90 * 3 - 180 = 90, so this check alone would
    // not notice a missing conversion. The next one does: -90 degrees is (-90 + 180) / 3 = step
    // 30.
    EXPECT_EQ (angle.getText(), "90" + degree);
    EXPECT_EQ (angle.getValueFromText ("-90" + degree), 30);
}

// The expected texts follow from the bytes of the prepared record. A slow speed is 30 + byte / 4,
// so 60 gives 45.00 RPM, while 121 is held at 120 and gives 60.00. A fast speed is 360 + byte / 2,
// so 40 gives 380.0. Gain counts tenths of a dB from 64 and the equalisers fifths: 124 is 6.0 dB
// for the rotary gain but 12.0 dB for the microphone EQ.
TEST_F (RotaryAmpPageTest, CustomViewShowsEveryRowOfTheRecord)
{
    // Item ids start at 1 because JUCE keeps 0 for "nothing selected", so id 1 is record 0.
    connectAndChoose (1);

    // Speeds beyond 120 show the range end, rise and fall steps beyond the table its last step,
    // an unknown pre-amp code "Bypass".
    for (auto [row, text] :
         { RowText { SliderRow::balanceRow, "50 %" },        RowText { SliderRow::drumSlowRow, "60.00 RPM" },
           RowText { SliderRow::drumFastRow, "380.0 RPM" },  RowText { SliderRow::drumRiseRow, "200 %" },
           RowText { SliderRow::drumFallRow, "100 %" },      RowText { SliderRow::hornSlowRow, "45.00 RPM" },
           RowText { SliderRow::hornFastRow, "400.0 RPM" },  RowText { SliderRow::hornRiseRow, "50 %" },
           RowText { SliderRow::hornFallRow, "200 %" },      RowText { SliderRow::rotaryGainRow, "6.0 dB" },
           RowText { SliderRow::directLevelRow, "5.0" },     RowText { SliderRow::micEqLowRow, "-12.0 dB" },
           RowText { SliderRow::micEqMidRow, "0.0 dB" },     RowText { SliderRow::micEqHighRow, "12.0 dB" },
           RowText { SliderRow::powerAmpGainRow, "6.0 dB" }, RowText { SliderRow::powerAmpCharacterRow, "100" },
           RowText { SliderRow::cabinetColourRow, "0" },     RowText { SliderRow::ampEqLowRow, "0.0 dB" },
           RowText { SliderRow::ampEqMidRow, "-6.0 dB" },    RowText { SliderRow::ampEqHighRow, "6.0 dB" } })
        EXPECT_EQ (shownText (row), text) << row;

    // The order must follow ComboRow, since the loop uses the row number as the index. "Front" and
    // "Enabled" come from global settings 47 and 48, which hold 2 and 1; the other texts come from
    // the record, where pre-amp code 9 matches no item.
    const std::vector<juce::String> boxes { "Rotary", "ModelB",  "Front",   "Enabled",
                                            "Bypass", "4000 Hz", "Power-6", "Cabinet-4" };
    for (int row = 0; row < ComboRow::numComboRows; ++row)
        EXPECT_EQ (combo ((ComboRow) row).getText(), boxes[(size_t) row]) << row;

    // Distance first, then angle, the reverse of their order in the record. The second microphone
    // has step 30 and distance 100 in bytes 13 and 14, which gives 30 * 3 - 180 = -90 degrees.
    const std::vector<std::pair<juce::String, juce::String>> fields { { "60", "0" + degree },
                                                                      { "100", "-90" + degree },
                                                                      { "50", "-180" + degree },
                                                                      { "100", "0" + degree } };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (mic (i).distanceField.getText(), fields[(size_t) i].first) << i;
        EXPECT_EQ (mic (i).angleField.getText(), fields[(size_t) i].second) << i;
    }

    // Places are measured from the grid centre at (153.5, 153.5), with angle 0 pointing down and
    // -90 to the left. Distance 60 at 0 degrees therefore lands at y = 213.5, and distance 100 at
    // -90 degrees at x = 53.5. The small tolerance absorbs floating-point error.
    EXPECT_LT (grid().getMarkerCentre (0).getDistanceFrom ({ 153.5f, 213.5f }), 0.001f);
    EXPECT_LT (grid().getMarkerCentre (1).getDistanceFrom ({ 53.5f, 153.5f }), 0.001f);
    EXPECT_LT (grid().getMarkerCentre (2).getDistanceFrom ({ 153.5f, 103.5f }), 0.001f);
    EXPECT_FALSE (page().getMicrophones().getPositionButton().getToggleState());
    EXPECT_TRUE (page().getOnOffButton().getToggleState());

    // The rotary rows, the microphones and both headings are shown; the amplifier rows are not.
    EXPECT_TRUE (page().getMicHeading().isVisible());
    EXPECT_TRUE (grid().isVisible());
    EXPECT_TRUE (slider (SliderRow::hornSlowRow).isVisible());
    EXPECT_FALSE (slider (SliderRow::powerAmpGainRow).isVisible());
    EXPECT_FALSE (combo (ComboRow::preAmpTypeRow).isVisible());
    // These are the places in the full custom layout. The factory preset test expects the same two
    // controls higher up and then back here, so a layout change has to be made in both tests.
    EXPECT_EQ (combo (ComboRow::brakeModeRow).getBounds(), juce::Rectangle<int> (237, 208, 242, 28));
    EXPECT_EQ (slider (SliderRow::directLevelRow).getBounds(), juce::Rectangle<int> (727, 172, 242, 28));
}

TEST_F (RotaryAmpPageTest, SlidersWriteAndSendTheirBytes)
{
    connectAndChoose (1);

    // The value is in the unit the slider shows; byteNumber is the position in the preset record
    // and byte is what must be stored there.
    struct Case
    {
        SliderRow row;
        double value;
        int byteNumber;
        int byte;
    };

    const auto check = [this] (const std::vector<Case>& cases, int preset)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE ("row " + std::to_string ((int) c.row) + " to " + std::to_string (c.value));
            auto& s = slider (c.row);
            // A slider does not notify when it is set to the value it already has. Horn slow, for
            // example, already stands at 45.0 from the record, so setting 45.0 again would send
            // nothing. Moving to the far end first makes the next call a real change; a case that
            // tests the minimum starts from the maximum instead.
            s.setValue (c.value == s.getMinimum() ? s.getMaximum() : s.getMinimum(), juce::sendNotificationSync);
            // Drops the frame of the preparatory move, so that the comparison below sees just the
            // one under test.
            forgetFramesSent();

            s.setValue (c.value, juce::sendNotificationSync);

            EXPECT_EQ (sent(), std::vector<std::string> { recordFrame (preset, c.byteNumber, c.byte) });
            EXPECT_EQ (imageRecord (preset)[c.byteNumber], c.byte);
        }

        // Comparing the whole record, once the cases are through, also catches a write that
        // reached a byte other than the one named in its case.
        EXPECT_EQ (instrument->getMemory().rotaryAmpPresets[(size_t) preset], imageRecord (preset));
    };

    // Steps are counted from the low end or from the middle: 30.25 RPM is one quarter above 30 and
    // becomes 1, and 0.1 dB of rotary gain is 64 + 1 = 65. A balance of 50 % falls on 63.5 and is
    // expected as 63, although the 64 in the prepared record is also shown as 50 %.
    check ({ { SliderRow::hornSlowRow, 45.0, 6, 60 },
             { SliderRow::hornFastRow, 400.0, 7, 80 },
             { SliderRow::drumFastRow, 380.0, 3, 40 },
             { SliderRow::drumSlowRow, 60.0, 2, 120 },
             { SliderRow::drumSlowRow, 30.25, 2, 1 },
             { SliderRow::balanceRow, 100.0, 1, 127 },
             { SliderRow::balanceRow, 50.0, 1, 63 },
             { SliderRow::rotaryGainRow, -6.0, 19, 4 },
             { SliderRow::rotaryGainRow, 6.0, 19, 124 },
             { SliderRow::rotaryGainRow, 0.1, 19, 65 },
             { SliderRow::hornRiseRow, 100.0, 8, 64 },
             { SliderRow::hornFallRow, 200.0, 9, 127 },
             { SliderRow::drumRiseRow, 50.0, 4, 0 },
             { SliderRow::drumFallRow, 75.0, 5, 37 },
             { SliderRow::micEqLowRow, -12.0, 20, 4 },
             { SliderRow::micEqMidRow, 0.4, 21, 66 },
             { SliderRow::micEqHighRow, 12.0, 22, 124 } },
           0);

    // The amplifier rows of custom preset 2.
    page().getPresetSelector().setSelectedId (2, juce::sendNotificationSync);
    // Frames caused by choosing the preset do not disturb these cases, because check() forgets
    // what was sent before it sets the tested value. Two equaliser values fall halfway between
    // bytes and are expected on the lower one: -0.1 dB is 64 - 0.5, stored as 63, and 3.3 dB is 64
    // + 16.5, stored as 80.
    check ({ { SliderRow::powerAmpGainRow, 6.0, 27, 127 },
             { SliderRow::powerAmpGainRow, 0.0, 27, 63 },
             { SliderRow::powerAmpGainRow, -6.0, 27, 0 },
             { SliderRow::powerAmpCharacterRow, 100.0, 31, 100 },
             { SliderRow::cabinetColourRow, 127.0, 33, 127 },
             { SliderRow::ampEqLowRow, -12.0, 34, 4 },
             { SliderRow::ampEqMidRow, -0.1, 35, 63 },
             { SliderRow::ampEqHighRow, 3.3, 36, 80 } },
           1);

    // Direct Level is a global setting.
    forgetFramesSent();
    // The range 0 to 10 is spread over 0 to 127, so 2.5 is 31.75 and is stored as 32. The frame
    // carries a setting number and no preset, and the value is kept outside the preset records.
    auto& direct = slider (SliderRow::directLevelRow);
    direct.setValue (2.5, juce::sendNotificationSync);
    EXPECT_EQ (sent(), std::vector<std::string> { globalFrame (124, 32) });
    EXPECT_EQ (editor->getDeviceImage().globalSettings[124], 32);
    EXPECT_EQ (instrument->getMemory().globalSettings[124], 32);
}

TEST_F (RotaryAmpPageTest, BoxesWriteTheirItemsAndCodes)
{
    connectAndChoose (2);

    // The item is a zero-based index, not an item id. The expected frame is stored ready-made
    // because some boxes write into the record and others into the global settings.
    struct Case
    {
        ComboRow row;
        int item;
        std::string frame;
    };

    // The amplifier record holds code 12 ("PreAmp-3") already.
    EXPECT_EQ (combo (ComboRow::preAmpTypeRow).getText(), "PreAmp-3");

    // The order matters: item 3 is already selected at the start and would not notify, so item 4
    // goes first. The pre-amp items 0, 1, 3 and 4 stand for the codes 0, 8, 12 and 15, whereas the
    // other boxes store the index itself. The brake box is hidden for an amplifier preset but must
    // still write when set.
    for (const auto& c : { Case { ComboRow::preAmpTypeRow, 4, recordFrame (1, 28, 15) },
                           Case { ComboRow::preAmpTypeRow, 3, recordFrame (1, 28, 12) },
                           Case { ComboRow::preAmpTypeRow, 1, recordFrame (1, 28, 8) },
                           Case { ComboRow::preAmpTypeRow, 0, recordFrame (1, 28, 0) },
                           Case { ComboRow::preAmpHiDampRow, 1, recordFrame (1, 29, 1) },
                           Case { ComboRow::powerAmpTypeRow, 2, recordFrame (1, 30, 2) },
                           Case { ComboRow::cabinetTypeRow, 0, recordFrame (1, 32, 0) },
                           Case { ComboRow::rotaryModelRow, 0, recordFrame (1, 23, 0) },
                           Case { ComboRow::brakeModeRow, 3, globalFrame (47, 3) },
                           Case { ComboRow::memphisStyleRow, 0, globalFrame (48, 0) } })
    {
        SCOPED_TRACE (c.frame);
        // The synchronous notification runs the page's handler inside this call, which is why the
        // frames can be compared on the next line without waiting.
        combo (c.row).setSelectedItemIndex (c.item, juce::sendNotificationSync);
        EXPECT_EQ (sent(), std::vector<std::string> { c.frame });
        forgetFramesSent();
    }

    const auto memory = instrument->getMemory();
    EXPECT_EQ (memory.rotaryAmpPresets[1], imageRecord (1));
    EXPECT_EQ (memory.globalSettings[47], 3);
    EXPECT_EQ (memory.globalSettings[48], 0);
}

TEST_F (RotaryAmpPageTest, SpeakerTypeSendsTheKindFirstAndSwapsTheRows)
{
    connectAndChoose (1);
    auto& speakerType = combo (ComboRow::speakerTypeRow);

    // Read afresh at each call, so the same list serves before and after a switch. Comparing a
    // vector of flags lets a failure show which control is wrong.
    const auto rotaryShown = [this]
    {
        return std::vector<bool> { slider (SliderRow::hornSlowRow).isVisible(),
                                   combo (ComboRow::brakeModeRow).isVisible(),
                                   slider (SliderRow::directLevelRow).isVisible(),
                                   page().getMicHeading().isVisible(),
                                   grid().isVisible(),
                                   mic (3).angleField.isVisible(),
                                   page().getMicrophones().getPositionButton().isVisible() };
    };
    const auto ampShown = [this]
    {
        return std::vector<bool> { combo (ComboRow::preAmpTypeRow).isVisible(),
                                   slider (SliderRow::powerAmpGainRow).isVisible(),
                                   page().getSliderCaption (SliderRow::ampEqHighRow).isVisible() };
    };

    speakerType.setSelectedId (2, juce::sendNotificationSync);
    // Comparing a vector fixes the order as well as the content: byte 0, the kind, goes before
    // byte 26, the speaker type. Item id 2 stores 0 as the kind and 1 as the type; id 1 stores
    // them the other way round.
    EXPECT_EQ (sent(), (std::vector<std::string> { recordFrame (0, 0, 0), recordFrame (0, 26, 1) }));
    EXPECT_EQ (imageRecord (0)[0], 0);
    EXPECT_EQ (imageRecord (0)[26], 1);
    EXPECT_EQ (rotaryShown(), std::vector<bool> (7, false));
    EXPECT_EQ (ampShown(), std::vector<bool> (3, true));
    // The box that made the switch has to stay visible in amplifier mode, or the user could not
    // get back to a rotary speaker.
    EXPECT_TRUE (speakerType.isVisible());
    EXPECT_TRUE (page().getSpeakerHeading().isVisible());

    forgetFramesSent();
    speakerType.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (sent(), (std::vector<std::string> { recordFrame (0, 0, 1), recordFrame (0, 26, 0) }));
    EXPECT_EQ (rotaryShown(), std::vector<bool> (7, true));
    EXPECT_EQ (ampShown(), std::vector<bool> (3, false));
    EXPECT_EQ (instrument->getMemory().rotaryAmpPresets[0], imageRecord (0));
}

TEST_F (RotaryAmpPageTest, FactoryPresetsShowOnlyWhatTheyMayChange)
{
    connectAndChoose (1);
    auto& selector = page().getPresetSelector();
    // These three controls stay visible whichever preset is chosen, so the expected lists below
    // start from them.
    const std::vector<juce::Component*> header { &page().getSelectorCaption(), &selector, &page().getOnOffButton() };

    // A rotary factory preset: the three global rows, moved up.
    selector.setSelectedItemIndex (2, juce::sendNotificationSync);
    // Choosing a preset sends its zero-based number as global setting 46 and nothing else; no byte
    // of a record may be written by the choice.
    EXPECT_EQ (sent(), std::vector<std::string> { globalFrame (46, 2) });
    EXPECT_EQ (editor->getSelection().currentRotaryAmpPreset, 2);

    auto expected = header;
    for (auto* c : std::initializer_list<juce::Component*> { &page().getSpeakerHeading(),
                                                             &page().getComboCaption (ComboRow::brakeModeRow),
                                                             &combo (ComboRow::brakeModeRow),
                                                             &page().getComboCaption (ComboRow::memphisStyleRow),
                                                             &combo (ComboRow::memphisStyleRow),
                                                             &page().getSliderCaption (SliderRow::directLevelRow),
                                                             &slider (SliderRow::directLevelRow),
                                                             &page().getFactoryHint() })
        expected.push_back (c);

    auto shown = shownChildren();
    // Both lists are sorted by address, so they are compared as sets and the order in which the
    // page added its children does not matter. An extra visible child fails the test just as a
    // missing one does.
    std::sort (shown.begin(), shown.end());
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (shown, expected);
    // Compared with the custom layout, the brake row moves up from 208 to 136 and Direct Level
    // from 172 to 136, closing the gaps left by the hidden rows.
    EXPECT_EQ (combo (ComboRow::brakeModeRow).getBounds(), juce::Rectangle<int> (237, 136, 242, 28));
    EXPECT_EQ (page().getComboCaption (ComboRow::memphisStyleRow).getBounds(), juce::Rectangle<int> (34, 172, 190, 25));
    EXPECT_EQ (slider (SliderRow::directLevelRow).getBounds(), juce::Rectangle<int> (727, 136, 242, 28));
    EXPECT_EQ (combo (ComboRow::brakeModeRow).getText(), "Front");
    EXPECT_EQ (shownText (SliderRow::directLevelRow), "5.0");

    // An amplifier factory preset: nothing below the header but the factory hint.
    forgetFramesSent();
    // Record 3 is a copy of the amplifier record, so the rotary globals disappear too and just the
    // header and the hint are left.
    selector.setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (sent(), std::vector<std::string> { globalFrame (46, 3) });
    shown = shownChildren();
    std::sort (shown.begin(), shown.end());
    expected = header;
    expected.push_back (&page().getFactoryHint());
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (shown, expected);

    // Back to a custom rotary preset: every row and the microphone heading return to their places.
    selector.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_TRUE (page().getMicHeading().isVisible());
    EXPECT_TRUE (grid().isVisible());
    EXPECT_TRUE (page().getStoreButton().isVisible());
    EXPECT_EQ (combo (ComboRow::brakeModeRow).getBounds(), juce::Rectangle<int> (237, 208, 242, 28));
    EXPECT_EQ (slider (SliderRow::directLevelRow).getBounds(), juce::Rectangle<int> (727, 172, 242, 28));
}

TEST_F (RotaryAmpPageTest, APresetOutsideTheRecordsReadsAndWritesNone)
{
    connectAndChoose (1);
    // A copy, not a reference: it has to keep the old bytes so that the last check can find a
    // stray write in any of the records.
    const auto before = editor->getDeviceImage().rotaryAmpPresets;

    // The number comes from the instrument because the selector has no item for it. The change
    // arrives through the message loop, hence the wait before the page is inspected.
    instrument->playerChangeGlobal (46, 30);
    ASSERT_TRUE (test::runUntil ([&] { return editor->getSelection().currentRotaryAmpPreset == 30; }));
    test::pump (50);

    auto shown = shownChildren();
    std::vector<juce::Component*> expected { &page().getSelectorCaption(),
                                             &page().getPresetSelector(),
                                             &page().getOnOffButton() };
    std::sort (shown.begin(), shown.end());
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (shown, expected);
    // Id 0 is the combo box's "nothing selected", so the selector must not keep showing the preset
    // chosen earlier.
    EXPECT_EQ (page().getPresetSelector().getSelectedId(), 0);

    // Controls of a record, even driven from outside, write and send nothing.
    slider (SliderRow::balanceRow).setValue (10.0, juce::sendNotificationSync);
    combo (ComboRow::speakerTypeRow).setSelectedId (2, juce::sendNotificationSync);
    page().getMicrophones().getPositionButton().triggerClick();
    mic (0).distanceField.setValue (7, true);
    // triggerClick() posts its click to the message loop. Without this pause the checks below
    // would run before the position button had acted, and could pass for the wrong reason.
    test::pump (50);

    // The streamed sent()[0] is evaluated only when the expectation fails, which means there is a
    // first frame to print.
    EXPECT_TRUE (sent().empty()) << sent()[0];
    EXPECT_EQ (editor->getDeviceImage().rotaryAmpPresets, before);
}

TEST_F (RotaryAmpPageTest, ButtonsSendTheirSettingsOrTurnThemselvesOff)
{
    connectAndChoose (2);

    click (page().getOnOffButton());
    EXPECT_EQ (sent(), std::vector<std::string> { globalFrame (45, 0) });
    EXPECT_EQ (instrument->getMemory().globalSettings[45], 0);
    forgetFramesSent();

    // The microphone position button is a switch of the record and stays where it is put.
    auto& position = page().getMicrophones().getPositionButton();
    // Byte 10 of the record follows the toggle. The cabinet in the grid follows it as well, moving
    // 9 pixels right and 3 down without changing size, and the second click must restore both.
    click (position);
    EXPECT_EQ (sent(), std::vector<std::string> { recordFrame (1, 10, 1) });
    EXPECT_TRUE (position.getToggleState());
    EXPECT_EQ (grid().getCabinetBounds(), juce::Rectangle<int> (125, 130, 74, 52));
    forgetFramesSent();

    click (position);
    EXPECT_EQ (sent(), std::vector<std::string> { recordFrame (1, 10, 0) });
    EXPECT_FALSE (position.getToggleState());
    EXPECT_EQ (grid().getCabinetBounds(), juce::Rectangle<int> (116, 127, 74, 52));
    forgetFramesSent();
    // Kept as a named local so that it lives until the end of the test; a temporary would be gone
    // before the buttons below are clicked.
    const pages_test::PresetFlowsBackedOut backedOut (*editor);

    for (auto* button : { &page().getStoreButton(), &page().getSaveButton(), &page().getOpenButton() })
    {
        click (*button);
        EXPECT_FALSE (button->getToggleState());
    }

    EXPECT_TRUE (sent().empty()) << sent()[0];
}

// Unlike the other tests of the page, this one does not prepare the records. The expected values
// are therefore read from the instrument's memory instead of being written out as numbers.
TEST_F (RotaryAmpPageTest, AfterTheDumpThePageShowsTheInstrument)
{
    ASSERT_TRUE (connect());
    const auto memory = instrument->getMemory();
    auto& selector = page().getPresetSelector();

    // This has to be an ASSERT: with differing counts the loop below would compare names that do
    // not belong together.
    ASSERT_EQ (selector.getNumItems(), memory.rotaryAmpNames.size());
    for (int i = 0; i < selector.getNumItems(); ++i)
        EXPECT_EQ (selector.getItemText (i), memory.rotaryAmpNames[i]);

    const auto current = memory.globalSettings[46];
    EXPECT_EQ (selector.getSelectedItemIndex(), current);
    EXPECT_EQ (editor->getSelection().currentRotaryAmpPreset, current);
    EXPECT_EQ (page().getOnOffButton().getToggleState(), memory.globalSettings[45] != 0);
    EXPECT_FALSE (page().getStoreButton().isVisible());
    EXPECT_EQ (combo (ComboRow::brakeModeRow).isVisible(), memory.rotaryAmpPresets[current][0] != 0);

    // The dump's own traffic aside, nothing of this page went back.
    for (const auto& frame : editsSent())
    {
        // Byte 3 of a frame is the command and byte 5 the setting number. The subtraction is done
        // in int, so setting 44 gives -1 and is rejected, while 45 to 48 give 0 to 3 and match.
        // 124 is Direct Level.
        const bool rotaryGlobal = frame[3] == (uint8_t) CommandCode::GlobalValue
                                  && (juce::isPositiveAndBelow (frame[5] - 45, 4) || frame[5] == 124);
        EXPECT_FALSE (frame[3] == (uint8_t) CommandCode::RotaryAmpPresetValue || rotaryGlobal) << test::hex (frame);
    }
}

TEST_F (RotaryAmpPageTest, AnnouncementsRefreshWhatTheyShowAndSendNothing)
{
    connectAndChoose (1);

    // The single globals change their own rows only.
    instrument->playerChangeGlobal (45, 0);
    instrument->playerChangeGlobal (47, 3);
    instrument->playerChangeGlobal (48, 0);
    instrument->playerChangeGlobal (124, 127);
    // Waits for the last of the four changes, so the earlier ones have been handled by the time
    // their controls are read. Byte 127 is the top of the range, 10.0.
    ASSERT_TRUE (test::runUntil ([&] { return slider (SliderRow::directLevelRow).getValue() == 10.0; }));
    EXPECT_FALSE (page().getOnOffButton().getToggleState());
    EXPECT_EQ (combo (ComboRow::brakeModeRow).getText(), "Auto");
    EXPECT_EQ (combo (ComboRow::memphisStyleRow).getText(), "Disabled");

    // Records under both data commands, one with a microphone on the cabinet: the grid refuses
    // that place, the record keeps it and nothing is sent back.
    instrument->editMemory (
        [] (DeviceImage& m)
        {
            m.rotaryAmpPresets[0][6] = 0;
            m.rotaryAmpPresets[0][12] = 0;
        });
    // The last argument selects between the two data commands; the same record is sent again
    // further down with true. Byte 6 was changed along with the distance because its new text,
    // 30.00 RPM, shows that the record has arrived.
    instrument->playerSendRecord (SimulatedInstrument::RecordKind::rotaryAmp, 0, 0, false);
    ASSERT_TRUE (test::runUntil ([&] { return shownText (SliderRow::hornSlowRow) == "30.00 RPM"; }));
    EXPECT_EQ (mic (0).distanceField.getText(), "0");
    EXPECT_EQ (imageRecord (0)[12], 0);
    // The marker is still at its earlier place, distance 60 at 0 degrees, although the field and
    // the record already hold 0.
    EXPECT_LT (grid().getMarkerCentre (0).getDistanceFrom ({ 153.5f, 213.5f }), 0.001f);

    instrument->editMemory ([] (DeviceImage& m) { m.rotaryAmpPresets[0][23] = 0; });
    instrument->playerSendRecord (SimulatedInstrument::RecordKind::rotaryAmp, 0, 0, true);
    ASSERT_TRUE (test::runUntil ([&] { return combo (ComboRow::rotaryModelRow).getText() == "ModelA"; }));

    // 46 and a whole settings dump refresh the page.
    instrument->playerChangeGlobal (46, 1);
    ASSERT_TRUE (test::runUntil ([&] { return editor->getSelection().currentRotaryAmpPreset == 1; }));
    EXPECT_TRUE (combo (ComboRow::preAmpTypeRow).isVisible());
    EXPECT_EQ (combo (ComboRow::preAmpTypeRow).getText(), "PreAmp-3");

    // A local copy is edited and sent as a dump, so the instrument's own memory is not touched.
    // Setting 45 was switched off above and goes back to 1 here, which makes the effect of the
    // dump visible on the button.
    auto settings = instrument->getMemory().globalSettings;
    settings[45] = 1;
    settings[46] = 3;
    instrument->sendFrame (InstrumentFrames::globalDump (settings));
    ASSERT_TRUE (test::runUntil ([&] { return editor->getSelection().currentRotaryAmpPreset == 3; }));
    EXPECT_TRUE (page().getOnOffButton().getToggleState());
    EXPECT_FALSE (combo (ComboRow::preAmpTypeRow).isVisible());

    // Covers the whole test, since the frames were last forgotten in connectAndChoose(): showing
    // what the instrument announces must not echo it back as an edit.
    EXPECT_TRUE (sent().empty()) << sent()[0];
}
