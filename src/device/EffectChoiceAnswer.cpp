#include "device/EffectChoiceAnswer.h"

#include "state/EffectAmountRate.h"

namespace E = EffectAmountRate;

void EffectChoiceAnswer::editSent (CommandCode command, int a1, int a2, const DeviceImage& image) noexcept
{
    const auto& globals = image.globalSettings;

    if (command == CommandCode::GlobalValue && (a2 == E::categorySetting || a2 == E::presetSetting))
    {
        awaiting = true;
        replacedSinceChoice = requestSinceChoice = false;
        return;
    }

    if (! awaiting)
        return;

    // The current preset's AMOUNT and RATE change with the settings, and with the record's bytes.
    switch (command)
    {
        case CommandCode::GlobalValue:
            if (a2 == E::amountSetting || a2 == E::rateSetting)
                replacedSinceChoice = true;
            break;

        case CommandCode::EffectPresetValue:
        case CommandCode::EffectPresetWrite:
            if (a1 == globals[E::categorySetting] && a2 == globals[E::presetSetting])
                replacedSinceChoice = true;
            break;

        default:
            break;
    }
}

void EffectChoiceAnswer::versionRequestSent() noexcept
{
    if (awaiting)
        requestSinceChoice = true;
}

void EffectChoiceAnswer::versionReplyReceived() noexcept
{
    if (awaiting && requestSinceChoice)
        reset();
}

void EffectChoiceAnswer::effectGlobalsReceived (DeviceImage& image, const GlobalSettings& settingsBefore) noexcept
{
    if (! awaiting)
        return;

    auto& globals = image.globalSettings;

    // A report of another category or preset is the player's, not the answer.
    if (globals[E::categorySetting] != settingsBefore[E::categorySetting]
        || globals[E::presetSetting] != settingsBefore[E::presetSetting])
        return;

    const auto keepEdits = replacedSinceChoice;
    reset();

    if (! keepEdits)
        return;

    for (const auto setting : { E::amountSetting, E::rateSetting })
    {
        globals[setting] = settingsBefore[setting];
        E::recordFollowsSetting (image, setting);
    }
}
