// The model settings page driven as a user does, with the simulated instrument connected:
// slider edits, the model selector and the store button, checked by the frames the instrument
// received and by the image on both sides.

#include <cmath>

#include "PageTestSupport.h"
#include "pages/ModelSettingsPage.h"
#include "state/Conversions.h"

using namespace pages_test;

// MainComponent's PageIndex names its pages with the same words as the page classes.
using ModelPage = class ModelSettingsPage;

namespace
{
// Builds the frame expected for one value of a model's record. Frames are compared byte by byte,
// so the float must match the page's own result to the last bit; a value that is merely close
// fails.
FrameBytes modelValueFrame (int model, int number, float value)
{
    return buildFloatCommandFrame (CommandCode::ModelSettingsValue, (uint8_t) model, (uint8_t) number, value);
}

// Builds the frame expected for one global setting. A model choice takes two of them: setting 20
// carries the group and setting 21 the model within that group.
FrameBytes globalValueFrame (int index, int value)
{
    return buildByteCommandFrame (CommandCode::GlobalValue, 0, (uint8_t) index, 0, (uint8_t) value);
}

// Frames are compared as hex text so that a failed check prints readable bytes, and comparing the
// whole list also checks the number and order of the frames.
std::vector<std::string> hexAll (const std::vector<FrameBytes>& frames)
{
    std::vector<std::string> lines;
    for (const auto& frame : frames)
        lines.push_back (test::hex (frame));
    return lines;
}

class ModelSettingsPageTest : public PageFixture
{
protected:
    ModelPage& page() { return dynamic_cast<ModelPage&> (editor->getPage (0)); }

    // Finds a row by its caption, so the tests do not depend on row numbers. An unknown caption
    // fails the test but still returns row 0, which keeps the callers' array access in range.
    int rowOf (const juce::String& caption)
    {
        for (int row = 0; row < ModelPage::numParameters; ++row)
            if (page().captions[(size_t) row].getText() == caption)
                return row;

        ADD_FAILURE() << "no row captioned " << caption;
        return 0;
    }

    CustomSliderBar& slider (const juce::String& caption) { return page().sliders[(size_t) rowOf (caption)]; }

    // Reads the text the user sees, not the slider's value, so rounding and units are checked too.
    // A slider without a value box gives an empty text, which fails the comparison instead of
    // dereferencing null.
    juce::String shownText (const juce::String& caption)
    {
        auto* box = valueBoxOf (slider (caption));
        return box != nullptr ? box->getText() : juce::String();
    }

    // Connecting makes the editor send frames of its own, so the recording is cleared afterwards;
    // otherwise they would be counted among the edits a test checks.
    void connectToInstrument()
    {
        ASSERT_TRUE (connect());
        forgetFramesSent();
    }
};
} // namespace

//==============================================================================
TEST_F (ModelSettingsPageTest, ShowsTheInitialImageOfTheFirstModelBeforeConnecting)
{
    EXPECT_EQ (page().modelSelector.getSelectedId(), 1);
    EXPECT_EQ (page().modelSelector.getText(), "ToneWheel30");
    EXPECT_EQ (editor->getSelection().currentModel, 0);

    // The start selection writes the model choice, copies included.
    for (int index = 20; index <= 23; ++index)
        EXPECT_EQ (editor->getDeviceImage().globalSettings[index], 0) << index;

    struct Shown
    {
        const char* caption;
        const char* text;
    };

    // Stored 6, 100, 100, 90, 30, 2500, 0, 100, 90 and 0 for every drawbar.
    const Shown shown[] {
        { "Pedals Level", "6.0 dB" },
        { "Click Level Manuals", "0.0 dB" },
        { "Click Level Percussion", "-0.9 dB" },
        { "Click Level Pedals", "-10.5 dB" },
        { "Click Eq Frequency", "2500 Hz" },
        { "Click Eq Gain", "0.0 dB" },
        { "Click LC Frequency", "100 Hz" },
        { "Key Contact Punch", "40 %" },
        { "Drawbar Level 16'", "0.0 dB" },
        { "Drawbar Level 1'", "0.0 dB" },
    };

    // Levels are stored as percentages and shown in dB: 90 gives 20 log10(0.9) = -0.92, shown as
    // -0.9 dB, and 30 gives -10.46, shown as -10.5 dB. The punch runs backwards: a stored 90 gives
    // 100 - (90 - 33) / 0.95 = 40 %.
    for (const auto& s : shown)
        EXPECT_EQ (shownText (s.caption), s.text) << s.caption;
}

TEST_F (ModelSettingsPageTest, SliderEditsWriteTheRecordAndSendEachValueAtOnce)
{
    connectToInstrument();
    const int model = editor->getSelection().currentModel;
    ASSERT_EQ (model, 2); // the instrument reports its third tonewheel model

    struct Case
    {
        const char* caption;
        double value;
        std::vector<int> numbers; // written and sent, in this order
        // The record's value after conversion from what the slider shows. It is compared exactly,
        // so the table computes it in float arithmetic.
        float stored;
    };

    // Click levels are stored as 100 * 10^(dB / 20), so -6 dB becomes about 50.1. The punch is
    // stored as 33 + 0.95 * (100 - shown), so 0 gives 128, 100 gives 33 and 40 gives 90. The other
    // values are stored as shown. A slider set to the value it already has notifies nobody, so
    // each case must change its slider; this matters for the order of the three punch cases.
    const Case cases[] {
        // Both copies of the manuals' click level, the same bit pattern twice.
        { "Click Level Manuals", -6.0, { 1, 2 }, 100.0f * std::pow (10.0f, -0.3f) },
        { "Click Level Pedals", 0.0, { 4 }, 100.0f },
        { "Key Contact Punch", 0.0, { 8 }, 128.0f },
        { "Key Contact Punch", 100.0, { 8 }, 33.0f },
        { "Key Contact Punch", 40.0, { 8 }, 90.0f },
        { "Drawbar Level 2'", -2.5, { 14 }, -2.5f },
        { "Drawbar Level 16'", 3.0, { 9 }, 3.0f },
        { "Drawbar Level 1'", -6.0, { 17 }, -6.0f },
        { "Pedals Level", -11.3, { 0 }, -11.3f },
        { "Click Eq Frequency", 7000.0, { 5 }, 7000.0f },
        { "Click LC Frequency", 20.0, { 7 }, 20.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.caption);
        forgetFramesSent();
        // The synchronous notification runs the page's handler before setValue returns, so the
        // image and the frames can be checked straight away.
        slider (c.caption).setValue (c.value, juce::sendNotificationSync);

        std::vector<FrameBytes> expected;
        for (auto number : c.numbers)
        {
            expected.push_back (modelValueFrame (model, number, c.stored));
            EXPECT_EQ (editor->getDeviceImage().modelSettings[(size_t) model].getValue (number), c.stored) << number;
        }

        EXPECT_EQ (hexAll (editsSent()), hexAll (expected));
        // Comparing the whole record, not just the edited numbers, also catches a write that
        // reached a neighbouring value on one side only.
        EXPECT_EQ (instrument->getMemory().modelSettings[(size_t) model],
                   editor->getDeviceImage().modelSettings[(size_t) model]);
    }
}

TEST_F (ModelSettingsPageTest, TypedValuesAndDoubleClicksAreSentLikeMoves)
{
    connectToInstrument();

    // The text editor takes the keyboard focus, which wants the editor on screen.
    editor->addToDesktop (0);
    editor->setVisible (true);
    const int model = editor->getSelection().currentModel;

    // Text is accepted with or without a unit and with a leading plus sign. The recording is not
    // cleared between these five edits, so the frames below must appear in exactly this order, one
    // for each edit.
    typeInto (slider ("Pedals Level"), "-3.4");
    typeInto (slider ("Click Eq Gain"), "+50 dB"); // beyond the range: limited to 12
    typeInto (slider ("Key Contact Punch"), "100 %");
    // A double click returns the slider to its default, here -0.9 dB. What is sent is converted
    // from that rounded figure, so the record gets about 90.16 and not the 90 of the initial
    // image. The next line's default is 20 Hz.
    doubleClick (slider ("Click Level Percussion"));
    doubleClick (slider ("Click LC Frequency"));

    EXPECT_EQ (hexAll (editsSent()),
               hexAll ({ modelValueFrame (model, 0, -3.4f),
                         modelValueFrame (model, 6, 12.0f),
                         modelValueFrame (model, 8, 33.0f),
                         modelValueFrame (model, 3, dbToGain (-0.9f) * 100.0f),
                         modelValueFrame (model, 7, 20.0f) }));

    EXPECT_EQ (shownText ("Pedals Level"), "-3.4 dB");
    EXPECT_EQ (shownText ("Click Eq Gain"), "12.0 dB");
    EXPECT_EQ (shownText ("Click Level Percussion"), "-0.9 dB");
    EXPECT_EQ (shownText ("Click LC Frequency"), "20 Hz");
}

TEST_F (ModelSettingsPageTest, ModelSelectorSendsTheChoiceAndShowsOnlyTonewheelSettings)
{
    connectToInstrument();

    // The menu: three sub-menus, ids 16 g + i + 1, tonewheel names as the instrument reported them.
    juce::StringArray expectedMenu;
    const auto names = instrument->getMemory().organModelNames;
    for (int i = 0; i < 6; ++i)
        expectedMenu.add ("Tonewheels/" + juce::String (i + 1) + " " + names[i]);
    expectedMenu.addArray ({ "Pipe/17 Baroque Pipe",
                             "Pipe/18 Romantic Pipe",
                             "Pipe/19 Symph Pipe",
                             "Transistor/33 Farf Organ",
                             "Transistor/34 Vx Organ" });
    // Each entry is the sub-menu's name, the item's id and its text. With groups and items counted
    // from 0, the first pipe model has id 16 * 1 + 0 + 1 = 17 and the second transistor model 16 *
    // 2 + 1 + 1 = 34. Id 0 stays free, as a combo box uses it for no selection.
    EXPECT_EQ (menuItems (*page().modelSelector.getRootMenu()), expectedMenu);

    struct Case
    {
        int id;
        int group, model;
        bool showsSettings;
    };

    // Group and model follow from the id as (id - 1) / 16 and its remainder: 34 gives group 2,
    // model 1. The order takes the page from shown to hidden, back to shown, then through two
    // hidden choices in a row and to shown again, so both changes of visibility and staying hidden
    // are covered.
    const Case cases[] {
        { 33, 2, 0, false },                      // "Farf Organ"
        { 4, 0, 3, true },   { 17, 1, 0, false }, // "Baroque Pipe"
        { 34, 2, 1, false }, { 6, 0, 5, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // Pipe and transistor models have no settings record, so choosing one must leave
        // currentModel at the last tonewheel model. Ids 17 and 34, for example, both keep the 3
        // set by id 4.
        const auto modelBefore = editor->getSelection().currentModel;
        forgetFramesSent();
        page().modelSelector.setSelectedId (c.id, juce::sendNotificationSync);

        // The group must go out before the model, because the model number only has a meaning
        // within its group.
        EXPECT_EQ (hexAll (editsSent()), hexAll ({ globalValueFrame (20, c.group), globalValueFrame (21, c.model) }));

        const auto& globals = editor->getDeviceImage().globalSettings;
        // Settings 22 and 23 repeat the group and model in the editor's image. They are written
        // along with 20 and 21 but get no frames of their own, as the check above shows.
        EXPECT_EQ (std::vector<int> ({ globals[20], globals[21], globals[22], globals[23] }),
                   std::vector<int> ({ c.group, c.model, c.group, c.model }));
        EXPECT_EQ (instrument->getMemory().globalSettings[20], c.group);
        EXPECT_EQ (instrument->getMemory().globalSettings[21], c.model);

        auto& p = page();
        EXPECT_EQ (p.storeButton.isVisible(), c.showsSettings);
        EXPECT_EQ (p.headings[ModelPage::pedalsHeading].isVisible(), c.showsSettings);
        EXPECT_EQ (p.headings[ModelPage::clickHeading].isVisible(), c.showsSettings);
        EXPECT_EQ (p.headings[ModelPage::drawbarsHeading].isVisible(), c.showsSettings);
        for (int row = 0; row < ModelPage::numParameters; ++row)
        {
            EXPECT_EQ (p.captions[(size_t) row].isVisible(), c.showsSettings) << row;
            EXPECT_EQ (p.sliders[(size_t) row].isVisible(), c.showsSettings) << row;
        }

        // These stay, above an empty space for the pipe and transistor models.
        EXPECT_TRUE (p.headings[ModelPage::toneGeneratorHeading].isVisible());
        EXPECT_TRUE (p.modelCaption.isVisible());
        EXPECT_TRUE (p.modelSelector.isVisible());
        EXPECT_EQ (p.modelSelector.getSelectedId(), c.id);

        EXPECT_EQ (editor->getSelection().currentModel, c.showsSettings ? c.model : modelBefore);
    }
}

TEST_F (ModelSettingsPageTest, ChoosingATonewheelModelShowsAndEditsItsRecord)
{
    connectToInstrument();
    page().modelSelector.setSelectedId (4, juce::sendNotificationSync);
    ASSERT_EQ (editor->getSelection().currentModel, 3);

    // A copy taken from the instrument's memory before the edit below, so the sliders are checked
    // against what the instrument holds and not against the editor's own image.
    const auto record = instrument->getMemory().modelSettings[3];
    const auto tenths = [] (double v) { return std::round (v * 10.0) / 10.0; };
    // The record may hold a drawbar level beyond the slider's range, so the expected value is
    // rounded to tenths and then limited to -6 to 3 dB; a stored 4.2 would show as 3.0.
    const auto drawbarShown = [&] (int k) { return juce::jlimit (-6.0, 3.0, tenths (record.getValue (9 + k))); };

    EXPECT_NEAR (slider ("Pedals Level").getValue(), tenths (record.getValue (0)), 1e-9);
    EXPECT_NEAR (slider ("Click Level Manuals").getValue(),
                 tenths (20.0 * std::log10 (record.getValue (1) / 100.0)),
                 1e-9);
    EXPECT_NEAR (slider ("Click Eq Frequency").getValue(), std::round (record.getValue (5)), 1e-9);
    EXPECT_NEAR (slider ("Key Contact Punch").getValue(),
                 std::round (100.0 - (record.getValue (8) - 33.0) / 0.95),
                 1e-9);
    // Drawbar k has slider 8 + k but record number 9 + k. The shift of one arises because the
    // manuals' click level fills two record numbers, 1 and 2, with a single slider.
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR (page().sliders[(size_t) (8 + k)].getValue(), drawbarShown (k), 1e-9) << k;

    forgetFramesSent();
    // The 8' drawbar is the third, so k = 2 and its record number is 11. The frame must also name
    // model 3, the one just chosen, and not the model shown after connecting.
    slider ("Drawbar Level 8'").setValue (1.5, juce::sendNotificationSync);
    EXPECT_EQ (hexAll (editsSent()), hexAll ({ modelValueFrame (3, 11, 1.5f) }));
    EXPECT_EQ (instrument->getMemory().modelSettings[3].getValue (11), 1.5f);
}

//==============================================================================
TEST_F (ModelSettingsPageTest, StoreWhileNotConnectedSendsNothingAndShowsNoBox)
{
    auto& store = page().storeButton;
    click (store);

    EXPECT_TRUE (framesSent().empty());
    EXPECT_EQ (editor->getMessageBoxes().getCurrentMessageBox(), nullptr);
    EXPECT_FALSE (store.getToggleState());

    // The next click is a click again, not an untoggle.
    click (store);
    EXPECT_FALSE (store.getToggleState());
    EXPECT_EQ (editor->getMessageBoxes().getCurrentMessageBox(), nullptr);
}

TEST_F (ModelSettingsPageTest, StoreWhileConnectedStoresTheShownModelAndConfirms)
{
    // The store itself; the check that may follow it is the backup tests' subject.
    editor->getBackups().setCheckAfterStoring (false);
    connectToInstrument();
    // Id 5 is the tonewheel model with index 4, the number expected in the store frame below. It
    // differs from the model reported on connecting, so storing a model other than the shown one
    // would fail the test.
    page().modelSelector.setSelectedId (5, juce::sendNotificationSync);
    forgetFramesSent();

    auto& store = page().storeButton;
    bool downWhileShown = false;
    std::vector<FrameBytes> sentBeforeAnswer;
    // The callback notes the button's state and the frames sent before the box is answered. It
    // captures both variables by reference, so they are declared before the answerer and outlive
    // it. The answerer itself must exist before the click that leads to the box.
    BoxAnswerer answerer (editor->getMessageBoxes(),
                          "OK",
                          [&]
                          {
                              downWhileShown = store.getToggleState();
                              sentBeforeAnswer = editsSent();
                          });

    // triggerClick only posts the click. The store and its box therefore run inside the runUntil
    // below, where the answerer gets its turn.
    store.triggerClick();
    ASSERT_TRUE (test::runUntil (
        [&] { return answerer.answered && editor->getMessageBoxes().getCurrentMessageBox() == nullptr; }));
    // Lets messages still queued after the box has closed run, so that the button's final state
    // and any late frame are seen by the checks.
    test::pump (30);

    EXPECT_EQ (answerer.title, "Tavelle Ember Editor");
    EXPECT_EQ (answerer.message, "  Model settings have been stored successfully.  ");
    EXPECT_EQ (answerer.buttons, (std::vector<msgbox_test::ButtonSeen> { { "OK", 1 } }));
    EXPECT_TRUE (downWhileShown);
    EXPECT_FALSE (store.getToggleState());

    const auto storeFrame = buildByteCommandFrame (CommandCode::ModelSettingsStore, 0, 4, 0, 0);
    // The store frame has already gone out when the box appears, and the next check shows that
    // answering the box sends nothing more.
    EXPECT_EQ (hexAll (sentBeforeAnswer), hexAll ({ storeFrame }));
    EXPECT_EQ (hexAll (editsSent()), hexAll ({ storeFrame }));
    // getStoredPresets() is read here instead of getMemory(), which the edit tests use, because
    // this test is about what the instrument stored.
    EXPECT_EQ (instrument->getStoredPresets().modelSettings[4], editor->getDeviceImage().modelSettings[4]);
}
