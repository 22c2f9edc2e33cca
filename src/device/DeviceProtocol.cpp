/*
 * Turns commands, addresses and values into complete System Exclusive frames, and reads packed
 * values and name fields back. Each builder puts its data into wire form, through Packed32 or
 * NameField where needed, and leaves the framing to SysexFrame::build. The functions share no
 * state. Addresses and data bytes enter the frame unchanged, so callers must keep them within 0 to
 * 127, the range MIDI allows between 0xF0 and 0xF7.
 */
#include "device/DeviceProtocol.h"

FrameBytes SysexFrame::build (CommandCode command, uint8_t a1, uint8_t a2, const uint8_t* payload, int payloadSize)
{
    // A null payload counts as empty whatever size is given, which makes the range inserted below
    // empty too.
    const auto length = payload != nullptr ? juce::jmax (0, payloadSize) : 0;

    FrameBytes frame;
    frame.reserve ((size_t) (minimumSize + length));
    frame.insert (frame.end(), { start, manufacturer, family, (uint8_t) command, a1, a2 });
    frame.insert (frame.end(), payload, payload + length);
    frame.push_back (end);
    return frame;
}

juce::MidiMessage SysexFrame::toMidiMessage (const FrameBytes& frame)
{
    // Checked in debug builds only. MidiMessage copies the bytes, so the frame need not outlive
    // this call.
    jassert (! frame.empty());
    return juce::MidiMessage (frame.data(), (int) frame.size());
}

//==============================================================================
std::array<uint8_t, Packed32::size> Packed32::encode (uint32_t value) noexcept
{
    std::array<uint8_t, size> bytes {};
    encode (value, bytes.data());
    return bytes;
}

// Writes exactly five bytes. The last group holds just the top 4 bits and so needs no mask. The
// float 1.0, bits 0x3F800000, becomes 00 00 00 7C 03.
void Packed32::encode (uint32_t value, uint8_t* dest) noexcept
{
    dest[0] = (uint8_t) (value & 0x7f);
    dest[1] = (uint8_t) ((value >> 7) & 0x7f);
    dest[2] = (uint8_t) ((value >> 14) & 0x7f);
    dest[3] = (uint8_t) ((value >> 21) & 0x7f);
    dest[4] = (uint8_t) (value >> 28);
}

// Needs five readable bytes. The fifth has no mask because the shift by 28 pushes all but its low
// 4 bits out of the result.
uint32_t Packed32::decode (const uint8_t* source) noexcept
{
    return (uint32_t) (source[0] & 0x7f) | (uint32_t) (source[1] & 0x7f) << 7 | (uint32_t) (source[2] & 0x7f) << 14
           | (uint32_t) (source[3] & 0x7f) << 21 | (uint32_t) source[4] << 28;
}

//==============================================================================
std::array<uint8_t, NameField::size> NameField::encode (const juce::String& name)
{
    // Zeroed first, so whatever the name does not fill, at least the last byte, ends and pads the
    // field.
    std::array<uint8_t, size> field {};
    auto chars = name.getCharPointer();

    for (int i = 0; i < maximumLength && ! chars.isEmpty(); ++i)
        field[(size_t) i] = (uint8_t) chars.getAndAdvance();

    return field;
}

juce::String NameField::decode (const uint8_t* source, int available)
{
    // One character per byte; bytes above 0x7F are taken as Latin-1 so that no byte can
    // make an invalid string.
    std::array<juce::juce_wchar, SysexFrame::maximumSize> chars;
    int length = 0;

    // The length tests come before the read, so a name without a zero byte stops at the available
    // bytes, and 0 available bytes give an empty name.
    while (length < available && length < SysexFrame::maximumSize && source[length] != 0)
    {
        chars[(size_t) length] = (juce::juce_wchar) source[length];
        ++length;
    }

    // The array has no terminating zero, so the length must be passed along.
    return juce::String (juce::CharPointer_UTF32 (chars.data()), (size_t) length);
}

//==============================================================================
FrameBytes buildVersionRequestFrame()
{
    return buildByteCommandFrame (CommandCode::VersionRequest, 0x00, 0x00, 0x00, 0x01);
}

FrameBytes buildDumpRequestFrame() { return buildByteCommandFrame (CommandCode::DumpRequest, 0x00, 0x00, 0x00, 0x00); }

FrameBytes buildByteCommandFrame (CommandCode command, uint8_t a1, uint8_t a2, uint8_t d1, uint8_t d2)
{
    const uint8_t payload[] { d1, d2 };
    return SysexFrame::build (command, a1, a2, payload, 2);
}

FrameBytes buildFloatCommandFrame (CommandCode command, uint8_t a1, uint8_t a2, float value)
{
    const auto packed = Packed32::encode (Packed32::floatToBits (value));
    return SysexFrame::build (command, a1, a2, packed.data(), Packed32::size);
}

FrameBytes buildDataCommandFrame (CommandCode command, uint8_t a1, uint8_t a2, const uint8_t* data, int length)
{
    return SysexFrame::build (command, a1, a2, data, length);
}

// The whole field is sent even for an empty name: 7 + 20 = 27 bytes.
FrameBytes buildNameCommandFrame (CommandCode command, uint8_t a1, uint8_t a2, const juce::String& name)
{
    const auto field = NameField::encode (name);
    return SysexFrame::build (command, a1, a2, field.data(), NameField::size);
}

FrameBytes buildContactKeyFrame (uint8_t map, uint8_t key, const ContactKey& contacts)
{
    return SysexFrame::build (CommandCode::ContactMapKeyWrite, map, key, contacts.bytes.data(), ContactKey::size);
}

FrameBytes buildVibratoChorusPresetFrame (uint8_t presetIndex, const VibratoChorusPreset& preset)
{
    std::array<uint8_t, WireSize::vibratoChorusPreset> payload {};

    // The preset already holds bit patterns, so they are packed without floatToBits; value i
    // starts at byte i * 5.
    for (int i = 0; i < VibratoChorusPreset::size; ++i)
        Packed32::encode (preset.bits[(size_t) i], payload.data() + i * Packed32::size);

    return SysexFrame::build (CommandCode::VibratoChorusPresetWrite,
                              0x00,
                              presetIndex,
                              payload.data(),
                              (int) payload.size());
}
