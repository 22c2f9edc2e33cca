/*
 * Recognises the editor's choice of an effect by the setting number in the frame's second address,
 * and leaves the copying of AMOUNT and RATE to EffectAmountRate.
 */
#include "sim/EffectChoice.h"

#include "state/EffectAmountRate.h"

bool choosesEffect (const uint8_t* data, int size)
{
    // The null and size tests come first because the later ones read the header bytes.
    if (data == nullptr || size < SysexFrame::minimumSize + 1 || data[0] != SysexFrame::start
        || data[SysexFrame::manufacturerOffset] != SysexFrame::manufacturer
        || data[SysexFrame::familyOffset] != SysexFrame::family
        || data[SysexFrame::commandOffset] != (uint8_t) CommandCode::GlobalValue)
        return false;

    const auto index = data[SysexFrame::address2Offset];
    return index == 33 || index == 34;
}

void loadEffectGlobals (DeviceImage& working) { EffectAmountRate::settingsFollowRecord (working); }
