// The pages against the field catalogue: every caption a page shows is a catalogue field's (or
// the panel it stands in), every field has its caption on its page, and every row shows its
// value in the very text that the monitor and the check use for it.

#include "PageTestSupport.h"
#include "pages/EffectsPage.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "pages/VibratoChorusPage.h"
#include "state/FieldValues.h"
#include "state/OptionLists.h"

using namespace pages_test;

namespace
{
class FieldsOnPagesTest : public PageFixture
{
protected:
    template <typename Page>
    Page& show (int index)
    {
        editor->getHeader().pageButtons[(size_t) index].triggerClick();
        test::pump (30);
        return dynamic_cast<Page&> (editor->getPage (index));
    }

    DeviceImage& image() { return editor->getDeviceImage(); }

    static juce::String shown (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

    /** The words in which a row's caption may name a field: its caption, marked or not, its panel
        (a microphone's row), or its caption as a selector's ("Reverb Preset:"). */
    static juce::StringArray namesOf (const Fields::Field& f)
    {
        return { f.caption,
                 Fields::rowCaption (f),
                 Fields::markedCaption (f),
                 f.panel,
                 juce::String (f.caption) + ":" };
    }
};

/** Every caption of a page, built or not yet shown: the labels of a row's caption (190 x 25) and
    of a selector's (200 x 25). */
void collectCaptions (juce::Component& component, juce::StringArray& captions)
{
    for (auto* child : component.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child))
            if (label->getHeight() == 25 && (label->getWidth() == 190 || label->getWidth() == 200))
                captions.add (label->getText());

        collectCaptions (*child, captions);
    }
}

/** Fields with no caption of their own on their page: the model group is a sub-menu of the model
    selector, the on/off buttons and the microphone position button are pictures, the effect
    preset's selector says "Preset:", AMOUNT and RATE are shown by the rows they follow, and the
    Wah's rate row is captioned by its type (a test of its own changes the type). */
bool hasNoCaption (const Fields::Field& f)
{
    using W = Fields::When;
    const auto global = f.record == Fields::Record::global;
    return (global
            && (f.offset == 20 || f.offset == 32 || f.offset == 34 || f.offset == 35 || f.offset == 36
                || f.offset == 45))
           || f.kind == Fields::Kind::name || (f.kind == Fields::Kind::toggle && ! global) || f.when == W::wahLfo
           || f.when == W::wahSensitivity;
}
} // namespace

TEST_F (FieldsOnPagesTest, EveryCaptionOfEveryPageIsACataloguedFieldsAndEveryFieldHasOne)
{
    for (int index = 0; index < MainComponent::numPages; ++index)
    {
        SCOPED_TRACE (index);
        auto& page = show<EditorPage> (index);
        juce::StringArray captions;
        collectCaptions (page, captions);
        ASSERT_GT (captions.size(), 1);

        juce::StringArray names;

        for (const auto& f : Fields::all())
            if ((int) f.page == index)
                names.addArray (namesOf (f));

        for (const auto& caption : captions)
            if (! NoteNames.contains (caption)) // the contact map page's key, named by its note
                EXPECT_TRUE (names.contains (caption)) << caption;

        for (const auto& f : Fields::all())
        {
            if ((int) f.page != index || hasNoCaption (f))
                continue;

            const auto words = namesOf (f);
            EXPECT_TRUE (std::any_of (words.begin(), words.end(), [&] (auto& w) { return captions.contains (w); }))
                << f.caption;
        }
    }
}

TEST_F (FieldsOnPagesTest, EveryRowShowsItsValueInTheCataloguesWords)
{
    constexpr std::array<int, 4> bytes { 4, 40, 64, 100 };

    auto& effects = show<EffectsPage> (2);

    for (int category = 0; category < EffectsPage::numCategories; ++category)
    {
        for (int mode : { 0, 1 }) // Phaser and Flanger, Control Wah and Auto Wah, Tremolo and Vibrato
        {
            image().globalSettings[33] = (uint8_t) category;
            image().globalSettings[34] = 0;
            auto& record = image().effectPresets[(size_t) category][0];

            if (category >= 2 && category <= 4)
                record[0] = (uint8_t) mode;

            const auto kept = record;

            for (auto& row : effects.getPanel (category).rows)
            {
                const auto& field = *row->entry.field;
                SCOPED_TRACE (juce::String (category) + " " + field.caption);

                if (row->slider != nullptr)
                {
                    for (auto byte : bytes)
                    {
                        record[row->entry.byteNumber] = (uint8_t) byte;
                        effects.refreshPage();

                        if (row->slider->isVisible())
                            EXPECT_EQ (shown (*row->slider), Fields::byteText (field, byte, image()));
                    }
                }
                else
                {
                    for (int item = 0; item < field.options->size(); ++item)
                    {
                        const auto byte = Fields::byteOfShown (field.conversion, item);
                        record[row->entry.byteNumber] = (uint8_t) byte;
                        effects.refreshPage();

                        if (row->box->isVisible())
                            EXPECT_EQ (row->box->getText(), Fields::byteText (field, byte, image()));
                    }
                }

                record = kept;
            }
        }
    }

    auto& rotary = show<RotaryAmpPage> (3);
    image().globalSettings[46] = 0;
    auto& speaker = image().rotaryAmpPresets[0];

    for (size_t i = 0; i < RotaryAmpRows::sliderRows.size(); ++i)
    {
        const auto& row = RotaryAmpRows::sliderRows[i];
        const auto& field = row.globalSetting != noGlobal ? Fields::at (Fields::Record::global, -1, row.globalSetting)
                                                          : Fields::at (Fields::Record::rotaryAmp, -1, row.byteNumber);
        SCOPED_TRACE (field.caption);

        for (auto byte : bytes)
        {
            (row.globalSetting != noGlobal ? image().globalSettings[row.globalSetting] : speaker[row.byteNumber]) =
                (uint8_t) byte;
            rotary.refreshPage();
            EXPECT_EQ (shown (rotary.getSlider ((RotaryAmpRows::SliderRow) i)),
                       Fields::byteText (field, byte, image()));
        }
    }

    for (size_t i = 0; i < RotaryAmpRows::comboRows.size(); ++i)
    {
        const auto& row = RotaryAmpRows::comboRows[i];
        const auto global = row.globalSetting != noGlobal;
        const auto& field = global ? Fields::at (Fields::Record::global, -1, row.globalSetting)
                                   : Fields::at (Fields::Record::rotaryAmp, -1, row.byteNumber);
        SCOPED_TRACE (field.caption);

        for (int item = 0; item < field.options->size(); ++item)
        {
            const auto byte = Fields::byteOfShown (field.conversion, item);
            (global ? image().globalSettings[row.globalSetting] : speaker[row.byteNumber]) = (uint8_t) byte;
            rotary.refreshPage();
            EXPECT_EQ (rotary.getCombo ((RotaryAmpRows::ComboRow) i).getText(),
                       Fields::byteText (field, byte, image()));
        }
    }

    speaker[0] = 1; // the rotary rows, with the microphones
    for (int mic = 0; mic < RotaryAmpMicrophones::numMicrophones; ++mic)
    {
        auto& row = rotary.getMicrophones().getRow (mic);

        for (auto byte : bytes)
        {
            speaker[RotaryAmpMicrophones::angleByte (mic)] = speaker[RotaryAmpMicrophones::distanceByte (mic)] =
                (uint8_t) byte;
            rotary.refreshPage();
            const auto& angle = Fields::at (Fields::Record::rotaryAmp, -1, RotaryAmpMicrophones::angleByte (mic));
            const auto& distance = Fields::at (Fields::Record::rotaryAmp, -1, RotaryAmpMicrophones::distanceByte (mic));
            EXPECT_EQ (row.angleField.getText(), Fields::byteText (angle, byte, image())) << angle.caption;
            EXPECT_EQ (row.distanceField.getText(), Fields::byteText (distance, byte, image())) << distance.caption;
        }
    }

    auto& reverb = show<ReverbPage> (4);
    image().globalSettings[38] = 0;

    for (int r = 0; r < ReverbPage::numRows; ++r)
    {
        const auto& field = Fields::at (Fields::Record::reverb, -1, r + 1);

        for (auto byte : bytes)
        {
            image().reverbPresets[0][r + 1] = (uint8_t) byte;
            reverb.refreshPage();
            EXPECT_EQ (shown (reverb.getSlider ((ReverbPage::Row) r)), Fields::byteText (field, byte, image()))
                << field.caption;
        }
    }

    for (int item = 0; item < ReverbTypeNames.size(); ++item)
    {
        image().reverbPresets[0][0] = (uint8_t) item;
        reverb.refreshPage();
        EXPECT_EQ (reverb.getTypeBox().getText(),
                   Fields::byteText (Fields::at (Fields::Record::reverb, -1, 0), item, image()));
    }
}

TEST_F (FieldsOnPagesTest, EveryValueOfAFloatRecordShowsInTheCataloguesWords)
{
    // The values the editor starts with, within the sliders' ranges (a slider limits a value
    // beyond its range, which the monitor and the check say as it is).

    const auto fieldCaptioned = [] (Fields::Page page, const juce::String& caption)
    {
        for (const auto& f : Fields::all())
            if (f.page == page && caption == f.caption)
                return &f;

        return (const Fields::Field*) nullptr;
    };

    auto& model = show<ModelSettingsPage> (0);
    image().globalSettings[20] = 0;
    model.refreshPage();
    const auto& record = image().modelSettings[(size_t) image().globalSettings[21]];

    for (size_t row = 0; row < ModelSettingsPage::numParameters; ++row)
    {
        const auto* field = fieldCaptioned (Fields::Page::modelSettings, model.captions[row].getText());
        ASSERT_NE (field, nullptr) << model.captions[row].getText();
        EXPECT_EQ (shown (model.sliders[row]), Fields::floatText (*field, record)) << field->caption;
    }

    auto& vibrato = show<VibratoChorusPage> (1);
    image().globalSettings[41] = 1;
    vibrato.refreshPage();

    for (int row = 0; row < VibratoChorusPage::numRows; ++row)
    {
        const auto caption = vibrato.getCaption ((VibratoChorusPage::Row) row).getText();
        const auto* field = fieldCaptioned (Fields::Page::vibratoChorus, caption);
        ASSERT_NE (field, nullptr) << caption;
        EXPECT_EQ (shown (vibrato.getSlider ((VibratoChorusPage::Row) row)),
                   Fields::floatText (*field, image().vibratoChorusPresets[1]))
            << caption;
    }
}
