#pragma once

// What the instrument holds stored, as far as the editor knows: the records and names the dump
// read, each replaced by the working record when the editor stores it. A preset whose record or
// name in the image is not its reference has changes that a power-off would lose.
// Message thread only.

#include "device/PresetKinds.h"

/** A record that can be stored: a preset of a kind, or the model settings of an organ model.
    The custom contact map is one preset in two records, its two manuals: it is slot 0 of its
    kind, which stands for both (one name, one store). */
struct StorableRecord
{
    bool modelSettings = false;
    int model = 0;
    PresetSlot slot;

    /** The stored preset that a page's slot belongs to: either manual is the contact map. */
    static StorableRecord ofSlot (PresetSlot shown) noexcept;

    bool isValid() const noexcept;
    bool operator== (const StorableRecord&) const = default;
};

class StoredReferences
{
public:
    /** The dump has been read: every record is stored as it is now. */
    void takeAll (const DeviceImage& image) { reference = image; }

    /** The editor sent a store command: the record it names is stored as the image holds it. */
    void noteStore (CommandCode command, uint8_t a1, uint8_t a2, const DeviceImage& image);

    bool differs (const StorableRecord& record, const DeviceImage& image) const;

    /** Every custom preset and model that differs, in page order. */
    std::vector<StorableRecord> allDiffering (const DeviceImage& image) const;

    const DeviceImage& get() const noexcept { return reference; }

    /** Copies the record and its name from one image into another. */
    static void copyRecord (const StorableRecord& record, const DeviceImage& from, DeviceImage& to);

private:
    DeviceImage reference;
};
