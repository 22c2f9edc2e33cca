#pragma once

// Where a frame meets the instrument's AMOUNT/RATE rule (state/EffectAmountRate.h): after a frame
// has changed an image, the other side of the rule follows. Every image that takes frames calls
// it, whichever way they travel: the editor's image for its own edits and for the instrument's
// reports, the simulated instrument's memory, a backup put back into an image. Pure.

#include "device/DeviceProtocol.h"

/** The frame (command, a1, a2) has been stored into the image: settings 35/36 or the current
    effect preset's AMOUNT/RATE bytes follow it. Frames of other kinds change nothing. */
void followEffectAmountRate (DeviceImage& image, CommandCode command, int a1, int a2) noexcept;
