/*
 * Keeps a flat copy of the device image and works out, merges and writes back the differences from
 * it. capture fills the copy and has to run before takeFrom, which compares the image with the
 * copy and then brings the copy up to date. append joins two differences made one after the other,
 * and apply writes one side of a difference into the image and the copy together. All of them find
 * their places through the same two fixed walks, one over the record blocks and one over the name
 * lists.
 */
#include "history/ImageSnapshot.h"

namespace
{
// Every record of the image as one run of bytes: plain arrays of bytes and 32-bit patterns.
template <typename Image, typename Function>
void forEachRecordBlock (Image& image, Function&& function)
{
    // The order of these calls defines the offsets: a byte's offset is the sizes of the blocks
    // before it plus its place in its own block. A block left out here would be neither compared
    // nor restored.
    function (image.modelSettings.data(), sizeof (image.modelSettings));
    function (image.vibratoChorusPresets.data(), sizeof (image.vibratoChorusPresets));
    function (image.rotaryAmpPresets.data(), sizeof (image.rotaryAmpPresets));
    function (image.reverbPresets.data(), sizeof (image.reverbPresets));
    function (image.effectPresets.data(), sizeof (image.effectPresets));
    function (&image.globalSettings, sizeof (image.globalSettings));
    function (&image.extendedSettings, sizeof (image.extendedSettings));
    function (image.contactMaps.data(), sizeof (image.contactMaps));
}

template <typename Image>
auto nameListsOf (Image& image)
{
    // NameListChange::list is an index into this array: effectNames[0] is 3, organModelNames is
    // 10. With fewer entries than numNameLists the rest would be null pointers, which capture
    // dereferences.
    return std::array<decltype (&image.reverbNames), ImageSnapshot::numNameLists> {
        &image.vibratoChorusNames, &image.rotaryAmpNames,  &image.reverbNames,     &image.effectNames[0],
        &image.effectNames[1],     &image.effectNames[2],  &image.effectNames[3],  &image.effectNames[4],
        &image.effectNames[5],     &image.contactMapNames, &image.organModelNames,
    };
}

size_t recordBytesOf (const DeviceImage& image)
{
    size_t total = 0;
    forEachRecordBlock (image, [&] (const void*, size_t size) { total += size; });
    return total;
}
} // namespace

void ImageSnapshot::capture (const DeviceImage& image)
{
    // Resized before data() is taken, because growing the vector can move its bytes.
    bytes.resize (recordBytesOf (image));
    auto* out = bytes.data();

    forEachRecordBlock (image,
                        [&] (const void* data, size_t size)
                        {
                            std::memcpy (out, data, size);
                            out += size;
                        });

    const auto lists = nameListsOf (image);

    for (size_t i = 0; i < lists.size(); ++i)
        names[i] = *lists[i];
}

ImageChange ImageChange::takeFrom (ImageSnapshot& snapshot, const DeviceImage& image)
{
    ImageChange change;
    uint32_t offset = 0;

    forEachRecordBlock (image,
                        [&] (const void* data, size_t size)
                        {
                            const auto* now = static_cast<const uint8_t*> (data);
                            auto* then = snapshot.bytes.data() + offset;

                            // One comparison settles an unchanged block; the byte by byte search
                            // runs only where something differs.
                            if (std::memcmp (now, then, size) != 0)
                            {
                                for (size_t i = 0; i < size; ++i)
                                {
                                    // Values wider than a byte are not kept whole: a 32-bit value
                                    // going from 255 to 256 gives two entries, one for each byte
                                    // that differs.
                                    if (now[i] != then[i])
                                    {
                                        change.offsets.push_back (offset + (uint32_t) i);
                                        change.before.push_back (then[i]);
                                        change.after.push_back (now[i]);
                                        // The copy moves along, so the next call reports only what
                                        // came later: a byte going 5, 9, 12 with a call after each
                                        // change gives 5 to 9, then 9 to 12.
                                        then[i] = now[i];
                                    }
                                }
                            }

                            offset += (uint32_t) size;
                        });

    const auto lists = nameListsOf (image);

    for (size_t i = 0; i < lists.size(); ++i)
    {
        if (*lists[i] != snapshot.names[i])
        {
            // The old list is stored before the next line overwrites it in the snapshot.
            change.nameLists.push_back ({ (int) i, snapshot.names[i], *lists[i] });
            snapshot.names[i] = *lists[i];
        }
    }

    return change;
}

void ImageChange::apply (bool newValues, DeviceImage& image, ImageSnapshot& snapshot) const
{
    const auto& values = newValues ? after : before;
    std::vector<uint8_t*> blocks;
    std::vector<uint32_t> starts;
    uint32_t offset = 0;

    forEachRecordBlock (image,
                        [&] (void* data, size_t size)
                        {
                            blocks.push_back (static_cast<uint8_t*> (data));
                            starts.push_back (offset);
                            offset += (uint32_t) size;
                        });

    for (size_t i = 0; i < offsets.size(); ++i)
    {
        // The block is the last one that starts at or before the offset. With starts 0, 100 and
        // 160, offset 130 finds index 2, less one is block 1, at its byte 30. The first start is
        // 0, so the subtraction cannot go below zero.
        const auto block = (size_t) (std::upper_bound (starts.begin(), starts.end(), offsets[i]) - starts.begin()) - 1;
        blocks[block][offsets[i] - starts[block]] = values[i];
        // Without this the next takeFrom would report the values written here as a new change.
        snapshot.bytes[offsets[i]] = values[i];
    }

    const auto lists = nameListsOf (image);

    for (const auto& list : nameLists)
    {
        *lists[(size_t) list.list] = newValues ? list.after : list.before;
        snapshot.names[(size_t) list.list] = *lists[(size_t) list.list];
    }
}

void ImageChange::append (const ImageChange& later)
{
    // Nothing to merge with, so the later change is taken as it is.
    if (isEmpty())
    {
        *this = later;
        return;
    }

    // Offsets stay in ascending order, as takeFrom writes them.
    ImageChange merged;
    size_t i = 0, j = 0;

    const auto add = [&merged] (uint32_t offset, uint8_t was, uint8_t is)
    {
        // A byte that went 3 to 7 and then 7 to 3 leaves no entry, so a step that undid itself can
        // end up empty.
        if (was == is)
            return;

        merged.offsets.push_back (offset);
        merged.before.push_back (was);
        merged.after.push_back (is);
    };

    while (i < offsets.size() || j < later.offsets.size())
    {
        // The end of the later list is tested first, so that later.offsets[j] is not read past its
        // end.
        if (j == later.offsets.size() || (i < offsets.size() && offsets[i] < later.offsets[j]))
        {
            add (offsets[i], before[i], after[i]);
            ++i;
        }
        else if (i == offsets.size() || later.offsets[j] < offsets[i])
        {
            add (later.offsets[j], later.before[j], later.after[j]);
            ++j;
        }
        else
        {
            // Both changed this byte, and the value between them is dropped: 3 to 7 and 7 to 9
            // become 3 to 9.
            add (offsets[i], before[i], later.after[j]);
            ++i;
            ++j;
        }
    }

    merged.nameLists = nameLists;

    // Name lists are matched by number, as their order does not matter to apply.
    for (const auto& list : later.nameLists)
    {
        const auto earlier = std::find_if (merged.nameLists.begin(),
                                           merged.nameLists.end(),
                                           [&list] (const NameListChange& c) { return c.list == list.list; });

        if (earlier == merged.nameLists.end())
            merged.nameLists.push_back (list);
        else
            earlier->after = list.after;
    }

    // Done after the merge, since only then is it known which lists ended as they began.
    merged.nameLists.erase (std::remove_if (merged.nameLists.begin(),
                                            merged.nameLists.end(),
                                            [] (const NameListChange& c) { return c.before == c.after; }),
                            merged.nameLists.end());
    *this = std::move (merged);
}
