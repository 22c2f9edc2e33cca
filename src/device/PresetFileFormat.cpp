/*
 * Converts one preset record between the device image and the flat byte block that a file holds,
 * and turns the same record into frames for the instrument. Three layouts run through it:
 * vibrato/chorus values as four bytes each, the contact map as its keys laid end to end, and the
 * other kinds as plain bytes reached through byteRecordOf. Loading checks the whole block before
 * it touches the image, so a refused file changes nothing. A slot must name a record of the image
 * before it is passed in.
 */
#include "device/PresetFileFormat.h"

#include <algorithm>
#include <cmath>

namespace
{
/** The bytes of a byte record of the image, nullptr for the other kinds. */
template <typename Image>
auto byteRecordOf (Image& image, PresetSlot slot) noexcept
{
    // The index is not checked here: a slot with preset -1 would become a huge size_t, so callers
    // must pass one for which isInImage holds.
    const auto p = (size_t) slot.preset;

    if (isEffectKind (slot.kind))
        return image.effectPresets[(size_t) (slot.kind - firstEffectKind)][p].bytes.data();

    if (slot.kind == rotaryAmpKind)
        return image.rotaryAmpPresets[p].bytes.data();

    if (slot.kind == reverbKind)
        return image.reverbPresets[p].bytes.data();

    // A null pointer of the same type as the other returns, which the deduced return type
    // requires.
    return decltype (image.reverbPresets[p].bytes.data()) {};
}

} // namespace

juce::MemoryBlock presetFileBytes (const DeviceImage& image, PresetSlot slot)
{
    const auto length = presetKindInfo (slot.kind).length;
    juce::MemoryBlock block ((size_t) length, true);
    auto* out = static_cast<uint8_t*> (block.getData());

    if (slot.kind == vibratoChorusKind)
    {
        const auto& bits = image.vibratoChorusPresets[(size_t) slot.preset].bits;

        // Shifting rather than copying memory fixes the byte order on any host: 1.0 has the
        // pattern 0x3F800000 and is written as 00 00 80 3F. Value i starts at byte 4 * i.
        for (size_t i = 0; i < bits.size(); ++i)
            for (size_t b = 0; b < 4; ++b)
                out[4 * i + b] = (uint8_t) (bits[i] >> (8 * b));
    }
    else if (slot.kind == contactMapKind)
    {
        const auto& keys = image.contactMaps[(size_t) slot.preset].keys;

        for (size_t k = 0; k < keys.size(); ++k)
            std::copy (keys[k].bytes.begin(), keys[k].bytes.end(), out + k * ContactKey::size);
    }
    else
    {
        std::copy_n (byteRecordOf (image, slot), length, out);
    }

    return block;
}

bool loadPresetFileBytes (DeviceImage& image, PresetSlot slot, const juce::MemoryBlock& bytes)
{
    const auto length = presetKindInfo (slot.kind).length;

    // The loops below index up to this length without further checks, so a block of another size
    // must stop here.
    if ((int) bytes.getSize() != length)
        return false;

    const auto* in = static_cast<const uint8_t*> (bytes.getData());

    if (slot.kind == vibratoChorusKind)
    {
        // Filled apart from the image, so that a bad value found late in the block leaves the
        // stored record as it was.
        VibratoChorusPreset record;

        for (size_t i = 0; i < record.bits.size(); ++i)
        {
            // The cast comes before the shift because a top byte of 0x80 or more, moved up 24
            // bits, would not fit a signed int.
            for (size_t b = 0; b < 4; ++b)
                record.bits[i] |= (uint32_t) in[4 * i + b] << (8 * b);

            // The bytes 00 00 80 7F, for example, give infinity and refuse the whole file.
            if (! std::isfinite (record.getValue ((int) i)))
                return false;
        }

        image.vibratoChorusPresets[(size_t) slot.preset] = record;
        return true;
    }

    if (slot.kind == contactMapKind)
    {
        // Every key is checked before the first is copied; merging the two loops could leave a map
        // half replaced.
        for (int k = 0; k < ContactMapPreset::numKeys; ++k)
            if (! isContactOrder (in + k * ContactKey::size))
                return false;

        auto& keys = image.contactMaps[(size_t) slot.preset].keys;

        for (size_t k = 0; k < keys.size(); ++k)
            std::copy_n (in + k * ContactKey::size, ContactKey::size, keys[k].bytes.begin());

        return true;
    }

    // MIDI data bytes have seven bits, so 0x7F passes and 0x80 does not. Vibrato/chorus blocks
    // skip this test, since an ordinary value such as 1.0 contains 0x80.
    if (std::any_of (in, in + length, [] (uint8_t b) { return b >= 0x80; }))
        return false;

    std::copy_n (in, length, byteRecordOf (image, slot));
    return true;
}

std::optional<juce::MemoryBlock> readPresetFile (const juce::File& file, int length)
{
    if (file.isDirectory())
        return std::nullopt;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return std::nullopt;

    const auto available = stream.getTotalLength();

    if (available < 0)
        return std::nullopt;

    // The minimum is taken in 64 bits, so a huge file cannot overflow the int. With a length of
    // 100, a file of 60 bytes is read whole and followed by 40 zeros, while one of 5000 gives its
    // first 100.
    const auto wanted = (int) std::min ((juce::int64) length, available);
    juce::MemoryBlock block ((size_t) length, true);

    // A read cut short counts as a failed read.
    if (stream.read (block.getData(), wanted) != wanted)
        return std::nullopt;

    return block;
}

std::vector<FrameBytes> presetRecordFrames (const DeviceImage& image, PresetSlot slot)
{
    const auto preset = (uint8_t) slot.preset;
    std::vector<FrameBytes> frames;

    if (slot.kind == vibratoChorusKind)
    {
        frames.push_back (buildVibratoChorusPresetFrame (preset, image.vibratoChorusPresets[(size_t) slot.preset]));
    }
    else if (slot.kind == contactMapKind)
    {
        const auto& keys = image.contactMaps[(size_t) slot.preset].keys;

        for (int key = 0; key < ContactMapPreset::numKeys; ++key)
            frames.push_back (buildContactKeyFrame (preset, (uint8_t) key, keys[(size_t) key]));
    }
    else
    {
        // The payload is the very block a file would hold, so these kinds have a single byte
        // layout for both uses.
        const auto bytes = presetFileBytes (image, slot);
        const auto address = storeAddressOf (slot);
        frames.push_back (buildDataCommandFrame (presetKindInfo (slot.kind).writeCommand,
                                                 address.a1,
                                                 address.a2,
                                                 static_cast<const uint8_t*> (bytes.getData()),
                                                 (int) bytes.getSize()));
    }

    return frames;
}

void sendPresetRecord (DeviceSender& sender, const DeviceImage& image, PresetSlot slot)
{
    // Through the sender's own operations, which the undo history watches; the frames are those
    // of presetRecordFrames.
    const auto preset = (uint8_t) slot.preset;

    if (slot.kind == vibratoChorusKind)
    {
        sender.sendVibratoChorusPreset (preset, image.vibratoChorusPresets[(size_t) preset]);
    }
    else if (slot.kind == contactMapKind)
    {
        sender.sendContactMap (preset, image.contactMaps[(size_t) preset]);
    }
    else
    {
        const auto bytes = presetFileBytes (image, slot);
        const auto address = storeAddressOf (slot);
        sender.sendDataCommand (presetKindInfo (slot.kind).writeCommand,
                                address.a1,
                                address.a2,
                                static_cast<const uint8_t*> (bytes.getData()),
                                (int) bytes.getSize());
    }
}
