#include <gtest/gtest.h>

#include "device/EffectChoiceAnswer.h"
#include "state/EffectAmountRate.h"

namespace
{
namespace E = EffectAmountRate;

/** An image whose current effect is overdrive's custom preset 1, with its AMOUNT at 40. */
DeviceImage imageOnOverdrive()
{
    DeviceImage image;
    image.globalSettings[E::categorySetting] = 1;
    image.globalSettings[E::presetSetting] = 1;
    image.effectPresets[1][1][1] = 40;
    E::settingsFollowRecord (image);
    return image;
}

/** An EffectGlobals of the instrument stored as the parser stores it: AMOUNT as given. */
void receive (EffectChoiceAnswer& answer, DeviceImage& image, uint8_t amount)
{
    const auto before = image.globalSettings;
    image.globalSettings[E::amountSetting] = amount;
    E::recordFollowsSetting (image, E::amountSetting);
    answer.effectGlobalsReceived (image, before);
}
} // namespace

// The answer to the editor's choice carries the AMOUNT the instrument had when the choice arrived;
// an edit sent behind the choice has replaced it. A report that answers nothing is taken whole.
TEST (EffectChoiceAnswer, AnAnswerOlderThanTheEditsBehindTheChoiceLeavesThemInTheImage)
{
    struct Case
    {
        const char* what;
        bool editBehindChoice;
        bool replyToALaterRequest; // the instrument answered a request sent after the choice
        uint8_t expected;
    };

    const Case cases[] {
        { "an edit behind the choice is kept", true, false, 70 },
        { "an answer with nothing behind it is taken", false, false, 40 },
        { "no answer came: a later report is the player's", true, true, 40 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto image = imageOnOverdrive();
        EffectChoiceAnswer answer;

        answer.editSent (CommandCode::GlobalValue, 0, E::presetSetting, image);
        EXPECT_TRUE (answer.isAwaitingAnswer());

        if (c.editBehindChoice)
        {
            image.effectPresets[1][1][1] = 70;
            E::settingsFollowRecord (image);
            answer.editSent (CommandCode::EffectPresetValue, 1, 1, image);
        }

        if (c.replyToALaterRequest)
        {
            answer.versionReplyReceived(); // the reply to a request sent before the choice
            EXPECT_TRUE (answer.isAwaitingAnswer());
            answer.versionRequestSent();
            answer.versionReplyReceived();
            EXPECT_FALSE (answer.isAwaitingAnswer());
        }

        receive (answer, image, 40);
        EXPECT_EQ (image.globalSettings[E::amountSetting], c.expected);
        EXPECT_EQ (image.effectPresets[1][1][1], c.expected);
        EXPECT_FALSE (answer.isAwaitingAnswer());
    }
}
