#pragma once

// A preset file holds nothing but the bytes of one record: no header, no name, no version.
// Vibrato/chorus values are written as little-endian 32-bit float patterns on any host.

#include <optional>

#include "device/DeviceSender.h"
#include "device/PresetKinds.h"

/** The slot's record as a file holds it: exactly the kind's length. */
juce::MemoryBlock presetFileBytes (const DeviceImage& image, PresetSlot slot);

/** Copies file bytes, already cut or zero-filled to the kind's length, into the slot's record.
    Refuses, changing nothing, what could not travel to the instrument: a byte of 0x80 or more, a
    value that is not a finite number, a contact map key that is not an order of the nine contacts. */
bool loadPresetFileBytes (DeviceImage& image, PresetSlot slot, const juce::MemoryBlock& bytes);

/** The first `length` bytes of the file, zero-filled to `length`, reading no more than that;
    nothing when the file cannot be opened or read. */
std::optional<juce::MemoryBlock> readPresetFile (const juce::File& file, int length);

/** The frames that write the slot's record into the instrument's working memory: one per record,
    the contact map one per key. A backup file holds exactly these. */
std::vector<FrameBytes> presetRecordFrames (const DeviceImage& image, PresetSlot slot);

/** Writes the slot's record into the instrument's working memory, as an opened file or a reset
    sends it: one frame per record, the contact map one frame per key. */
void sendPresetRecord (DeviceSender& sender, const DeviceImage& image, PresetSlot slot);
