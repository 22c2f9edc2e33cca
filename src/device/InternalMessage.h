#pragma once

// What the link announces to the pages once an inbound message has been stored: posted to
// MainComponent and delivered on the message thread in the order of posting.

#include <juce_events/juce_events.h>

#include "device/DeviceProtocol.h"

struct InternalMessage : public juce::Message
{
    InternalMessage (MessageKind k, int v)
        : kind (k)
        , value (v)
    {
    }

    const MessageKind kind;
    const int value;
};
