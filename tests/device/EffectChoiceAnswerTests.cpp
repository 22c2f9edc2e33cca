/*
 * Plays exchanges between editor and instrument against an EffectChoiceAnswer and a DeviceImage,
 * with no link in between. Every case starts on overdrive's preset 1, passes the editor's frames
 * through send and the instrument's reports through receive, then reads back the image and, in
 * places, the number of answers awaited. Both helpers change the image before they tell the
 * tracker, so the tracker meets it as it stands after the frame. The order of calls in a case is
 * the order in which the frames are taken to travel.
 */
#include <gtest/gtest.h>

#include "device/EffectChoiceAnswer.h"
#include "state/EffectAmountRate.h"

namespace
{
namespace E = EffectAmountRate;

// These serve both as values of the category setting and as the first index of effectPresets. The
// AMOUNT sits at a different place in each record: index 1 for overdrive, index 6 for delay.
constexpr int overdrive = 1, delay = 5;

/** An image whose current effect is overdrive's custom preset 1, with its AMOUNT at 40. */
DeviceImage imageOnOverdrive()
{
    DeviceImage image;
    image.globalSettings[E::categorySetting] = overdrive;
    image.globalSettings[E::presetSetting] = 1;
    // Only the record is given the 40; settingsFollowRecord then brings it into the global AMOUNT,
    // so both places agree when a case starts.
    image.effectPresets[overdrive][1][1] = 40;
    E::settingsFollowRecord (image);
    return image;
}

/** The editor sends a GlobalValue: the image holds it, and the instrument's rule with it. */
void send (EffectChoiceAnswer& answers, DeviceImage& image, int setting, uint8_t value)
{
    image.globalSettings[setting] = value;
    // A new category or preset selects another record, so the settings are loaded from it; another
    // setting is an edit of the current record and is written into it. With delay's preset 16
    // holding 122, choosing it makes the global AMOUNT 122, and sending AMOUNT 36 then puts 36
    // into that record.
    if (setting == E::categorySetting || setting == E::presetSetting)
        E::settingsFollowRecord (image);
    else
        E::recordFollowsSetting (image, setting);
    answers.editSent (CommandCode::GlobalValue, 0, setting, image);
}

/** An EffectGlobals of the instrument, stored as the parser stores it. */
void receive (EffectChoiceAnswer& answers, DeviceImage& image, int category, int preset, uint8_t amount)
{
    // Both copies must come first: the lines below overwrite the AMOUNT in the settings and in the
    // record.
    const auto before = image.globalSettings;
    const auto recordsBefore = image.effectPresets;
    image.globalSettings[E::categorySetting] = (uint8_t) category;
    image.globalSettings[E::presetSetting] = (uint8_t) preset;
    image.globalSettings[E::amountSetting] = amount;
    // Category and preset are already the reported ones here, so the amount lands in their record:
    // a report of delay, 3, 90 sets effectPresets[delay][3][6].
    E::recordFollowsSetting (image, E::amountSetting);
    answers.effectGlobalsReceived (image, before, recordsBefore);
}
} // namespace

// Each answer carries what the instrument held when its choice arrived; what the editor sent
// since has replaced part of it. A report that answers nothing is taken whole.
TEST (EffectChoiceAnswer, AnAnswerOlderThanTheFramesBehindItsChoiceLeavesThemInTheImage)
{
    {
        SCOPED_TRACE ("an edit of the chosen preset's AMOUNT behind the choice is kept");
        auto image = imageOnOverdrive();
        EffectChoiceAnswer answers;
        // Choosing the preset that is already current still counts as a choice with an answer to
        // come.
        send (answers, image, E::presetSetting, 1);
        image.effectPresets[overdrive][1][1] = 70;
        E::settingsFollowRecord (image);
        // This edit goes by category and parameter index instead of through a global setting, so
        // the record is changed first and the settings follow it.
        answers.editSent (CommandCode::EffectPresetValue, overdrive, 1, image);
        receive (answers, image, overdrive, 1, 40);
        EXPECT_EQ (image.globalSettings[E::amountSetting], 70);
        EXPECT_EQ (image.effectPresets[overdrive][1][1], 70);
        EXPECT_EQ (answers.getNumAwaited(), 0);
    }
    {
        SCOPED_TRACE ("an answer with nothing behind it is taken");
        auto image = imageOnOverdrive();
        EffectChoiceAnswer answers;
        send (answers, image, E::presetSetting, 1);
        // The same choice without an edit behind it, so 45 must replace 40 in both places.
        receive (answers, image, overdrive, 1, 45);
        EXPECT_EQ (image.globalSettings[E::amountSetting], 45);
        EXPECT_EQ (image.effectPresets[overdrive][1][1], 45);
    }
    {
        SCOPED_TRACE ("a category, its preset and an AMOUNT: both answers come after all three frames");
        auto image = imageOnOverdrive();
        image.effectPresets[delay][16][6] = 122;
        EffectChoiceAnswer answers;
        send (answers, image, E::categorySetting, delay);
        send (answers, image, E::presetSetting, 16);
        send (answers, image, E::amountSetting, 36);
        // The category and the preset await one answer each; the AMOUNT adds none.
        EXPECT_EQ (answers.getNumAwaited(), 2);
        receive (answers, image, delay, 3, 90);   // the category's preset as the instrument had it
        receive (answers, image, delay, 16, 122); // the preset before the AMOUNT arrived
        EXPECT_EQ (image.globalSettings[E::categorySetting], delay);
        EXPECT_EQ (image.globalSettings[E::presetSetting], 16);
        EXPECT_EQ (image.globalSettings[E::amountSetting], 36);
        EXPECT_EQ (image.effectPresets[delay][16][6], 36);
        EXPECT_EQ (image.effectPresets[delay][3][6], 90) << "what the instrument reported of the preset it loaded";
    }
    {
        SCOPED_TRACE ("a preset chosen, its AMOUNT sent, the current one chosen back: both answers leave the AMOUNT");
        auto image = imageOnOverdrive();
        image.effectPresets[delay][16][6] = 122;
        EffectChoiceAnswer answers;
        send (answers, image, E::categorySetting, delay);
        send (answers, image, E::presetSetting, 16);
        send (answers, image, E::amountSetting, 36);
        send (answers, image, E::categorySetting, overdrive);
        send (answers, image, E::presetSetting, 1);
        // Four choices get four answers. The first two name delay's preset 16 with 122 while the
        // image is already back on overdrive, and still must not undo the 36 in that record.
        receive (answers, image, delay, 16, 122); // each answer as the instrument had it then
        receive (answers, image, delay, 16, 122);
        receive (answers, image, overdrive, 16, 0);
        receive (answers, image, overdrive, 1, 40);
        EXPECT_EQ (answers.getNumAwaited(), 0);
        EXPECT_EQ (image.effectPresets[delay][16][6], 36);
        EXPECT_EQ (image.globalSettings[E::presetSetting], 1);
        EXPECT_EQ (image.globalSettings[E::amountSetting], 40);
        EXPECT_EQ (image.effectPresets[overdrive][1][1], 40);
    }
    {
        SCOPED_TRACE ("no answer came: a later report is the player's");
        auto image = imageOnOverdrive();
        EffectChoiceAnswer answers;
        send (answers, image, E::presetSetting, 1);
        send (answers, image, E::amountSetting, 70);
        answers.versionReplyReceived(); // the reply to a request sent before the choice
        EXPECT_EQ (answers.getNumAwaited(), 1);
        // This request goes out after the choice, so its reply ends the wait, and the report below
        // is taken whole: 40 replaces the 70 sent earlier.
        answers.versionRequestSent();
        answers.versionReplyReceived();
        EXPECT_EQ (answers.getNumAwaited(), 0);
        receive (answers, image, overdrive, 1, 40);
        EXPECT_EQ (image.globalSettings[E::amountSetting], 40);
        EXPECT_EQ (image.effectPresets[overdrive][1][1], 40);
    }
}
