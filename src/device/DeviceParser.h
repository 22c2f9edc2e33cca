#pragma once

// The parser of the instrument's messages: bytes in, changes to the image and a named result
// out. Pure and thread-agnostic; it touches only the image it is given. The editor hands
// complete frames from the MIDI input thread to the message thread and parses them there, so
// the image is only ever written on the message thread.

#include <optional>

#include "device/DeviceProtocol.h"

struct ParseResult
{
    enum class Outcome
    {
        accepted,           // stored (or, for VersionReply and VersionEntry, decoded)
        notSystemExclusive, // notes, clock and other non-SysEx traffic
        tooLong,            // more than 1023 bytes after the 0xF0
        tooShort,           // shorter than its header or its command's payload
        fragment,           // a SysEx message without its closing 0xF7
        foreignHeader,      // another maker or another family
        unknownCommand,     // not an inbound command of the catalogue
        outOfBounds         // an address outside the command's bounds; Acknowledge of another command
    };

    Outcome outcome = Outcome::notSystemExclusive;
    CommandCode command {};
    uint8_t a1 = 0;
    uint8_t a2 = 0;

    /** What the link announces to the pages for this command, if anything, and its value. */
    std::optional<MessageKind> kind;
    int value = 0;

    /** Decoded from an accepted VersionReply. */
    uint8_t compatibilityLevel = 0;
    uint16_t firmwareVersion = 0; // major * 100 + minor
    uint8_t deviceModelIndex = 0;

    /** Decoded from an accepted VersionEntry; the link keeps it in LinkState::versionTable. */
    int versionEntryIndex = -1;
    uint16_t versionEntryValue = 0;

    bool isAccepted() const noexcept { return outcome == Outcome::accepted; }
    bool is (CommandCode code) const noexcept { return isAccepted() && command == code; }
};

/** Parses one complete message and stores its payload into the image. Messages that are not
    accepted leave the image exactly as it was. */
ParseResult parseDeviceMessage (const uint8_t* data, int size, DeviceImage& image);

inline ParseResult parseDeviceMessage (const juce::MidiMessage& message, DeviceImage& image)
{
    return parseDeviceMessage (message.getRawData(), message.getRawDataSize(), image);
}
