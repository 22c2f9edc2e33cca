// The compare with the stored preset as a player meets it: a record of each kind edited on its
// page, Ctrl+B pressed through the window to hear the stored record and again to return, and the
// frames that reach the simulated instrument compared byte for byte with what an open of a file
// sends. The instrument ends holding exactly what the editor shows.

#include "device/PresetFileFormat.h"
#include "pages/ContactMapPage.h"
#include "pages/EffectsPage.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "pages/VibratoChorusPage.h"
#include "presets/PresetTestSupport.h"

namespace
{
const juce::KeyPress compareKey ('b', juce::ModifierKeys (juce::ModifierKeys::commandModifier), 0);

juce::KeyPress pageKey (int page)
{
    return juce::KeyPress ('1' + page, juce::ModifierKeys (juce::ModifierKeys::commandModifier), 0);
}

/** The frames that send a record whole: its 22 values for model settings, else its name and then
    the record's write (a contact map's 61 keys). */
std::vector<FrameBytes> wholeRecordFrames (const StorableRecord& record, DeviceImage image)
{
    std::vector<FrameBytes> frames;

    if (record.modelSettings)
    {
        for (int n = 0; n < ModelSettings::size; ++n)
            frames.push_back (buildFloatCommandFrame (CommandCode::ModelSettingsValue,
                                                      (uint8_t) record.model,
                                                      (uint8_t) n,
                                                      image.modelSettings[(size_t) record.model].getValue (n)));
        return frames;
    }

    const auto slot = record.slot;
    const auto address = storeAddressOf (slot);
    const auto& info = presetKindInfo (slot.kind);
    frames.push_back (buildNameCommandFrame (info.nameCommand,
                                             address.a1,
                                             address.a2,
                                             presetNamesOf (image, slot.kind)[nameIndexOf (slot)]));

    if (slot.kind == vibratoChorusKind)
        frames.push_back (
            buildVibratoChorusPresetFrame ((uint8_t) slot.preset, image.vibratoChorusPresets[(size_t) slot.preset]));
    else if (slot.kind == contactMapKind) // one preset in both manuals
        for (int manual = 0; manual < DeviceCounts::contactMaps; ++manual)
            for (int k = 0; k < ContactMapPreset::numKeys; ++k)
                frames.push_back (buildContactKeyFrame ((uint8_t) manual,
                                                        (uint8_t) k,
                                                        image.contactMaps[(size_t) manual].keys[(size_t) k]));
    else
    {
        const auto bytes = presetFileBytes (image, slot);
        frames.push_back (buildDataCommandFrame (info.writeCommand,
                                                 address.a1,
                                                 address.a2,
                                                 static_cast<const uint8_t*> (bytes.getData()),
                                                 (int) bytes.getSize()));
    }

    return frames;
}

/** Moves the first showing slider of the page to the other end of its range. */
bool editFirstSlider (juce::Component& page)
{
    for (auto* child : page.getChildren())
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (child); slider != nullptr && slider->isShowing())
        {
            const auto target = slider->getValue() > slider->getMinimum() ? slider->getMinimum() : slider->getMaximum();
            slider->setValue (target, juce::sendNotificationSync);
            return true;
        }

        if (editFirstSlider (*child))
            return true;
    }

    return false;
}

class CompareTest : public presets_test::PresetFixture
{
protected:
    void pressKey (const juce::KeyPress& key)
    {
        ASSERT_NE (editor->getPeer(), nullptr);
        editor->getPeer()->handleKeyPress (key);
        test::pump (30);
    }

    bool instrumentHoldsTheImage()
    {
        instrument->waitUntilIdle();
        auto memory = instrument->getMemory();

        // The editor keeps copies of the model choice in global settings 22 and 23 that it never sends.
        for (int copy : { 22, 23 })
            memory.globalSettings[copy] = editor->getDeviceImage().globalSettings[copy];

        return memory == editor->getDeviceImage();
    }
};
} // namespace

TEST_F (CompareTest, CompareSendsTheStoredRecordAndThenTheEditedOneForEveryKind)
{
    connectToInstrument();
    const auto& image = editor->getDeviceImage();

    for (int page : { modelSettingsPage, vibratoChorusPage, effectsPage, rotaryAmpPage, reverbPage, contactMapPage })
    {
        SCOPED_TRACE ("page " + std::to_string (page));
        pressKey (pageKey (page));
        ASSERT_EQ (editor->getPageIndex(), page);

        // The first item of each selector is a custom preset (the contact map's: the custom map).
        auto& shown = editor->getPage (page);
        juce::ComboBox* selector = nullptr;

        if (page == vibratoChorusPage)
            selector = &dynamic_cast<VibratoChorusPage&> (shown).getPresetSelector();
        else if (page == effectsPage)
            selector =
                &dynamic_cast<EffectsPage&> (shown).getPresetSelector (editor->getSelection().currentEffectCategory);
        else if (page == rotaryAmpPage)
            selector = &dynamic_cast<RotaryAmpPage&> (shown).getPresetSelector();
        else if (page == reverbPage)
            selector = &dynamic_cast<ReverbPage&> (shown).getPresetSelector();
        else if (page == contactMapPage)
            selector = &dynamic_cast<ContactMapPage&> (shown).getPresetSelector();

        if (selector != nullptr)
            selector->setSelectedItemIndex (0, juce::sendNotificationSync);

        test::pump (20);
        const auto record = editor->shownRecord();
        ASSERT_TRUE (record.isValid());

        // Unchanged: nothing to compare, the key does nothing.
        ASSERT_FALSE (editor->getReferences().differs (record, image));
        forgetFramesSent();
        pressKey (compareKey);
        EXPECT_FALSE (editor->isComparing());
        EXPECT_TRUE (editsSent().empty());

        if (page == contactMapPage)
        {
            pages_test::BoxAnswerer answer (editor->getMessageBoxes(), "OK");
            clickAndRun (dynamic_cast<ContactMapPage&> (editor->getPage (page)).getResetButton());
            test::pump (50);
            ASSERT_TRUE (answer.answered);
        }
        else
        {
            ASSERT_TRUE (editFirstSlider (editor->getPage (page)));
            test::pump (20);
        }

        ASSERT_TRUE (editor->getReferences().differs (record, image));
        const auto edited = image;

        forgetFramesSent();
        pressKey (compareKey);
        ASSERT_TRUE (editor->isComparing());
        EXPECT_TRUE (editor->getCompareBanner().isShowing());
        EXPECT_FALSE (editor->getPage (page).isEnabled());
        EXPECT_EQ (hexAll (editsSent()), hexAll (wholeRecordFrames (record, editor->getReferences().get())));
        EXPECT_FALSE (editor->getReferences().differs (record, image));
        EXPECT_TRUE (instrumentHoldsTheImage());

        if (page == reverbPage)
        {
            // The banner over the read-only page, as the screen shows it.
            auto shot = editor->createComponentSnapshot (editor->getLocalBounds());
            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("compare-banner.png");
            juce::PNGImageFormat png;
            juce::FileOutputStream stream (file);
            stream.setPosition (0);
            stream.truncate();
            EXPECT_TRUE (png.writeImageToStream (shot, stream));
            EXPECT_EQ (shot.getPixelAt (4, shot.getHeight() - 15), juce::Colour (0xFFE0B040));
        }

        forgetFramesSent();
        pressKey (compareKey);
        EXPECT_FALSE (editor->isComparing());
        EXPECT_FALSE (editor->getCompareBanner().isVisible());
        EXPECT_TRUE (editor->getPage (page).isEnabled());
        EXPECT_EQ (hexAll (editsSent()), hexAll (wholeRecordFrames (record, edited)));
        EXPECT_TRUE (image == edited);
        EXPECT_TRUE (instrumentHoldsTheImage());
    }
}

TEST_F (CompareTest, APageChangeOrAnUndoWhileComparingFirstReturnsToTheEditedRecord)
{
    connectToInstrument();
    const auto& image = editor->getDeviceImage();
    pressKey (pageKey (reverbPage));
    dynamic_cast<ReverbPage&> (editor->getPage (reverbPage))
        .getPresetSelector()
        .setSelectedItemIndex (0, juce::sendNotificationSync);
    ASSERT_TRUE (editFirstSlider (editor->getPage (reverbPage)));
    test::pump (20);
    const auto record = editor->shownRecord();
    const auto edited = image;

    for (const auto& key :
         { pageKey (effectsPage), juce::KeyPress ('z', juce::ModifierKeys (juce::ModifierKeys::commandModifier), 0) })
    {
        pressKey (pageKey (reverbPage));
        pressKey (compareKey);
        ASSERT_TRUE (editor->isComparing());
        forgetFramesSent();
        pressKey (key);
        EXPECT_FALSE (editor->isComparing());
        const auto sent = editsSent();
        const auto back = wholeRecordFrames (record, edited);
        ASSERT_GE (sent.size(), back.size());
        EXPECT_EQ (hexAll ({ sent.begin(), sent.begin() + (long) back.size() }), hexAll (back));
        EXPECT_TRUE (instrumentHoldsTheImage());
    }

    // The undo took the edit back: nothing left to compare.
    EXPECT_FALSE (editor->getReferences().differs (record, image));
}
