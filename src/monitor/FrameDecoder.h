#pragma once

// Says what one frame on the link means, in the editor's words: "Reverb › Custom2 › Reverb Time
// = 3.1", "Setting 38 (reverb preset) = Custom2", "Keep-alive", "Unknown command 0x05"; a field
// and its value as the field catalogue (state/FieldCatalogue.h) says its page shows them. An
// inbound frame is judged by the link's own parser, so a frame the link drops is shown dropped
// with the parser's reason. Pure; the names come from the image it is given. Message thread in
// the editor (it reads the editor's name lists), any thread in tests and benchmarks.

#include "device/DeviceParser.h"

struct FrameMeaning
{
    juce::String text;       // the meaning, with "Dropped (reason): " before it when dropped
    bool dropped = false;    // the link ignored it
    bool keepAlive = false;  // a version request or its reply
    bool startsDump = false; // the request of a memory dump
    bool endsDump = false;   // the acknowledge that ends a memory dump
};

class FrameDecoder
{
public:
    /** What the frame means; names are looked up in the given image (the editor's). */
    FrameMeaning describe (const uint8_t* data, int size, bool outbound, const DeviceImage& names);

    FrameMeaning describe (const FrameBytes& bytes, bool outbound, const DeviceImage& names)
    {
        return describe (bytes.data(), (int) bytes.size(), outbound, names);
    }

    /** "F0 7D 1E 35 02 05 ..." */
    static juce::String hexOf (const uint8_t* data, int size);

    /** Why the link drops a frame with this outcome, as the monitor says it. */
    static juce::String reasonOf (ParseResult::Outcome outcome, const uint8_t* data, int size);

private:
    // The parser stores into an image of its own, never the editor's.
    DeviceImage scratch;
};
