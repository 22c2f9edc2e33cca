#pragma once

// The check of the instrument: the editor's image and a fresh read of the instrument's memory,
// compared record by record, each difference said in the editor's words with the frames that
// would send the editor's value. Pure functions; message thread in practice. A field and its
// value are said as the field catalogue (state/FieldCatalogue.h) says its page shows them.

#include <optional>
#include <vector>

#include "device/PresetKinds.h"

/** What a check compares: the whole memory, one preset slot, or one organ model's settings. */
struct CheckScope
{
    std::optional<PresetSlot> slot;
    std::optional<int> model;

    bool isWholeMemory() const noexcept { return ! slot.has_value() && ! model.has_value(); }
};

struct MemoryDifference
{
    juce::String text;                    // "Reverb, Custom 2: Reverb Time 2.4 in the editor, 3.1 in the instrument"
    std::vector<FrameBytes> editorFrames; // what the pages send for the editor's value
};

/** Every difference within the scope: the records of the image (the used bytes of effect
    records), the names of the custom presets and the contact map, the global settings that the
    pages edit and the contact-map selection. */
std::vector<MemoryDifference>
    compareMemories (const DeviceImage& editor, const DeviceImage& instrument, const CheckScope& scope = {});

/** Takes the instrument's side of everything compared within the scope into the editor's image. */
void keepInstrumentValues (DeviceImage& editor, const DeviceImage& instrument, const CheckScope& scope = {});

/** The differences as the report lists them, one a line, at most `limit` lines and a count of the rest. */
juce::String describeDifferences (const std::vector<MemoryDifference>& differences, int limit = 12);
