/*
 * Decides, once a command's change is in the image, whether the amount and rate settings follow
 * the selected effect record or the record follows them.
 */
#include "device/EffectAmountRateRule.h"

#include "state/EffectAmountRate.h"

void followEffectAmountRate (DeviceImage& image, CommandCode command, int a1, int a2) noexcept
{
    namespace E = EffectAmountRate;
    const auto& globals = image.globalSettings;

    switch (command)
    {
        // Selecting another category or preset updates the settings from the record; changing
        // amount or rate goes the other way.
        case CommandCode::GlobalValue:
            if (a2 == E::categorySetting || a2 == E::presetSetting)
                E::settingsFollowRecord (image);
            else if (a2 == E::amountSetting || a2 == E::rateSetting)
                E::recordFollowsSetting (image, a2);
            break;

        case CommandCode::EffectGlobals: // settings 32 to 37 at once
        case CommandCode::GlobalDump:
            // Settings that arrive in bulk take precedence, so both are passed on to the record.
            E::recordFollowsSetting (image, E::amountSetting);
            E::recordFollowsSetting (image, E::rateSetting);
            break;

        case CommandCode::EffectPresetValue:
        case CommandCode::EffectPresetWrite:
        case CommandCode::EffectPresetData:
        case CommandCode::EffectPresetData2:
            // With category 2 and preset 5 selected, a change to preset 6 leaves the settings
            // alone.
            if (a1 == globals[E::categorySetting] && a2 == globals[E::presetSetting])
                E::settingsFollowRecord (image);
            break;

        default:
            break;
    }
}
