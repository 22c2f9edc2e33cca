#pragma once

// The frames of an edit, built again from the image: what an edit to the values the image holds
// now would send, command for command and address for address. Message thread only.

#include "device/DeviceSender.h"
#include "state/DeviceImage.h"

/** One edit's command and address, as the sender saw it (d1: a byte command's first data byte). */
struct EditKey
{
    CommandCode command = CommandCode::Acknowledge;
    uint8_t a1 = 0, a2 = 0, d1 = 0;

    bool operator== (const EditKey&) const = default;
};

/** True for the commands that make a preset permanent: a flow that sends one is no step. */
bool isStoreCommand (CommandCode command) noexcept;

/** Sends the key's frame with the value the image holds for it now. */
void resendEdit (DeviceSender& sender, const DeviceImage& image, const EditKey& key);
