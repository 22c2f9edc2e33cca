#pragma once

// A copy of the device image's records and name lists, and the differences between such a copy
// and the image: what one step of the history changed. Message thread only.

#include <cstdint>
#include <vector>

#include "state/DeviceImage.h"

/** The bytes of the image's records, one after the other, and its name lists. */
class ImageSnapshot
{
public:
    static constexpr int numNameLists = 11;

    void capture (const DeviceImage& image);

    std::vector<uint8_t> bytes;
    std::array<juce::StringArray, numNameLists> names;
};

/** What a step changed: each changed byte of the records with its old and new value, and each
    changed name list whole. */
struct ImageChange
{
    struct NameListChange
    {
        int list = 0;
        juce::StringArray before, after;
    };

    std::vector<uint32_t> offsets;
    std::vector<uint8_t> before, after;
    std::vector<NameListChange> nameLists;

    bool isEmpty() const noexcept { return offsets.empty() && nameLists.empty(); }

    /** The differences from the snapshot to the image; the snapshot then equals the image. */
    static ImageChange takeFrom (ImageSnapshot& snapshot, const DeviceImage& image);

    /** Adds what a later change did: a byte or list both changed keeps this one's old value and
        takes the later one's new value; one that ends where it began is dropped. */
    void append (const ImageChange& later);

    /** Writes the old (or new) values into the image and the snapshot. */
    void apply (bool newValues, DeviceImage& image, ImageSnapshot& snapshot) const;
};
