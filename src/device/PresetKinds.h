#pragma once

// The ten kinds of preset that the store and file flows handle, and what each needs: the record
// in the image, its name list, its length in a file and its commands. Pure data; no GUI.

#include "device/DeviceProtocol.h"
#include "state/DeviceImage.h"

/** Chooses the record type, the file extension and the record length. An effect kind is its
    category plus 1. */
enum PresetFileKind
{
    vibratoChorusKind = 0,
    firstEffectKind = 1,
    rotaryAmpKind = 7,
    reverbKind = 8,
    contactMapKind = 9,
    numPresetFileKinds = 10
};

constexpr PresetFileKind effectKind (int category) noexcept { return (PresetFileKind) (firstEffectKind + category); }

constexpr bool isEffectKind (PresetFileKind kind) noexcept { return kind >= firstEffectKind && kind < rotaryAmpKind; }

/** A preset a page shows: its kind and its slot. The slot is the preset index (the contact map's:
    the manual shown); -1 when the page shows no preset that it may store, save or load. */
struct PresetSlot
{
    PresetFileKind kind = vibratoChorusKind;
    int preset = -1;

    bool operator== (const PresetSlot&) const = default;
};

struct PresetKindInfo
{
    int length; // bytes in a file
    CommandCode nameCommand, storeCommand, writeCommand;
};

const PresetKindInfo& presetKindInfo (PresetFileKind kind) noexcept;

/** ".tvc" ... ".tcm", lower case. */
juce::String presetFileExtension (PresetFileKind kind);

/** The store dialog's title: "Store Custom Reverb", "Store Custom Wah"... */
juce::String storeDialogTitleFor (PresetFileKind kind);

/** The kind's name list in the image. */
juce::StringArray& presetNamesOf (DeviceImage& image, PresetFileKind kind) noexcept;

/** The entry of the name list that names the slot: the preset, or 0 for the contact map. */
int nameIndexOf (PresetSlot slot) noexcept;

/** The two address bytes of the slot's name and store commands. */
struct PresetAddress
{
    uint8_t a1, a2;
};

PresetAddress storeAddressOf (PresetSlot slot) noexcept;

/** True when the slot names a record of the image. */
bool isInImage (PresetSlot slot) noexcept;
