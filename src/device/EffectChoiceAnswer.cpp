#include "device/EffectChoiceAnswer.h"

#include "state/EffectAmountRate.h"

namespace E = EffectAmountRate;

void EffectChoiceAnswer::replace (std::initializer_list<int> settings)
{
    for (auto& answer : awaited)
        for (const auto setting : settings)
            answer.replaced[(size_t) (setting - E::categorySetting)] = true;
}

void EffectChoiceAnswer::edit (int category, int preset)
{
    for (auto& answer : awaited)
        if (std::find (answer.edited.begin(), answer.edited.end(), std::make_pair (category, preset))
            == answer.edited.end())
            answer.edited.emplace_back (category, preset);
}

void EffectChoiceAnswer::editSent (CommandCode command, int a1, int a2, const DeviceImage& image)
{
    const auto& globals = image.globalSettings;

    switch (command)
    {
        case CommandCode::GlobalValue:
            // A later choice replaces what an earlier one loaded: the instrument loads another
            // preset, with its own AMOUNT and RATE.
            if (a2 == E::categorySetting)
                replace ({ E::categorySetting, E::presetSetting, E::amountSetting, E::rateSetting });
            else if (a2 == E::presetSetting)
                replace ({ E::presetSetting, E::amountSetting, E::rateSetting });
            else if (a2 == E::amountSetting || a2 == E::rateSetting)
            {
                replace ({ a2 });
                edit (globals[E::categorySetting], globals[E::presetSetting]);
            }
            else
                return;

            if (a2 == E::categorySetting || a2 == E::presetSetting)
            {
                awaited.push_back ({});

                if (awaited.size() > maxAwaited)
                    awaited.pop_front();
            }
            return;

        // The current preset's AMOUNT and RATE change with its bytes.
        case CommandCode::EffectPresetValue:
        case CommandCode::EffectPresetWrite:
            if (a1 == globals[E::categorySetting] && a2 == globals[E::presetSetting])
                replace ({ E::amountSetting, E::rateSetting });
            edit (a1, a2);
            return;

        default:
            return;
    }
}

void EffectChoiceAnswer::versionRequestSent() noexcept
{
    for (auto& answer : awaited)
        answer.requestSince = true;
}

void EffectChoiceAnswer::versionReplyReceived()
{
    while (! awaited.empty() && awaited.front().requestSince)
        awaited.pop_front();
}

void EffectChoiceAnswer::effectGlobalsReceived (DeviceImage& image,
                                                const GlobalSettings& settingsBefore,
                                                const EffectRecords& recordsBefore)
{
    if (awaited.empty())
        return;

    const auto answer = awaited.front();
    awaited.pop_front();

    auto& globals = image.globalSettings;

    // The parser wrote the answer's AMOUNT and RATE into the preset it names. When frames behind
    // the choice changed that preset's bytes (a preset chosen, its AMOUNT sent, another chosen
    // back), the answer's are older: the record keeps what it held.
    const auto answered = std::make_pair ((int) globals[E::categorySetting], (int) globals[E::presetSetting]);

    if (std::find (answer.edited.begin(), answer.edited.end(), answered) != answer.edited.end()
        && juce::isPositiveAndBelow (answered.first, DeviceCounts::effectCategories)
        && juce::isPositiveAndBelow (answered.second, DeviceCounts::effectPresetsPerCategory))
        image.effectPresets[(size_t) answered.first][(size_t) answered.second] =
            recordsBefore[(size_t) answered.first][(size_t) answered.second];

    for (int setting = E::categorySetting; setting <= E::rateSetting; ++setting)
        if (answer.replaced[(size_t) (setting - E::categorySetting)])
            globals[setting] = settingsBefore[setting];

    // The record bytes follow the settings as they now are (the parser made them follow the
    // answer's).
    for (const auto setting : { E::amountSetting, E::rateSetting })
        if (answer.replaced[(size_t) (setting - E::categorySetting)])
            E::recordFollowsSetting (image, setting);
}
