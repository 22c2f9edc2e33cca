#include "sim/EffectChoice.h"

bool choosesEffect (const uint8_t* data, int size)
{
    if (data == nullptr || size < SysexFrame::minimumSize + 1 || data[0] != SysexFrame::start
        || data[SysexFrame::manufacturerOffset] != SysexFrame::manufacturer
        || data[SysexFrame::familyOffset] != SysexFrame::family
        || data[SysexFrame::commandOffset] != (uint8_t) CommandCode::GlobalValue)
        return false;

    const auto index = data[SysexFrame::address2Offset];
    return index == 33 || index == 34;
}

void loadEffectGlobals (DeviceImage& working)
{
    auto& globals = working.globalSettings;
    const int category = globals[33];
    const int preset = globals[34];

    if (! juce::isPositiveAndBelow (category, DeviceCounts::effectCategories)
        || ! juce::isPositiveAndBelow (preset, DeviceCounts::effectPresetsPerCategory))
        return;

    const auto& record = working.effectPresets[(size_t) category][(size_t) preset];
    int amountByte = -1, rateByte = -1;

    switch (category)
    {
        case 0: // Ring Mod: the rate drives the frequency or, failing that, the LFO speed
            amountByte = 7;
            rateByte = (record[0] & 0x10) != 0 ? 2 : (record[0] & 0x20) != 0 ? 3 : -1;
            break;
        case 1: // Overdrive
            amountByte = 1;
            rateByte = 9;
            break;
        case 2: // Phaser (mode 0) or Flanger
            amountByte = record[0] == 0 ? 5 : 9;
            rateByte = 4;
            break;
        case 3: // Wah
            amountByte = 3;
            rateByte = 5;
            break;
        case 4: // Tremolo
            amountByte = 3;
            rateByte = 4;
            break;
        default: // Delay
            amountByte = 6;
            rateByte = 1;
            break;
    }

    globals[35] = record[amountByte];

    if (rateByte >= 0)
        globals[36] = record[rateByte];
}
