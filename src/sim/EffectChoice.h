#pragma once

// How the instrument answers the editor's choice of an effect category or preset: it loads the
// chosen preset, whose AMOUNT and RATE become global settings 35 and 36, and reports the effect
// settings 32 to 37 with EffectGlobals, as it does when a player turns its own controls. Pure
// functions; the caller holds whatever lock guards the memory.

#include "device/DeviceProtocol.h"

/** True for a well-formed GlobalValue frame that chooses the effect category (33) or preset (34). */
bool choosesEffect (const uint8_t* data, int size);

/** Sets global settings 35 and 36 from the AMOUNT and RATE bytes of the preset that settings 33
    and 34 choose; a choice outside the records leaves them as they are. */
void loadEffectGlobals (DeviceImage& working);
