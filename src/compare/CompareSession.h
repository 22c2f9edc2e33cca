#pragma once

// A/B compare of the shown record against its stored reference: the reference goes into the
// image and to the instrument, whole, so that the player hears and sees the stored preset; the
// end of the compare puts the edited record back the same way. The frames are those an open of a
// file sends (the name, then the record's write command; the model settings as their 22 values;
// the contact map as its 61 keys, paced). Message thread only.

#include "compare/StoredReferences.h"
#include "device/DeviceSender.h"

class CompareSession
{
public:
    CompareSession (DeviceImage& image, DeviceSender& sender, const StoredReferences& references);

    bool isComparing() const noexcept { return comparing; }
    const StorableRecord& getRecord() const noexcept { return record; }

    /** Shows and sends the record's reference; the edited record is kept aside. */
    void begin (const StorableRecord& recordToCompare);

    /** Puts the edited record back and sends it. */
    void end();

    /** A new image (a dump) replaced both records: the compare is over, nothing is sent. */
    void abandon() noexcept { comparing = false; }

    /** Sends the record as the image holds it, whole. */
    static void sendWhole (DeviceSender& sender, const DeviceImage& image, const StorableRecord& record);

private:
    DeviceImage& image;
    DeviceSender& sender;
    const StoredReferences& references;

    DeviceImage edited;
    StorableRecord record;
    bool comparing = false;
};
