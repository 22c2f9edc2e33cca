/*
 * Swaps one record of the live image between its edited and its stored version, and sends it after
 * each swap. begin moves the edit aside and the reference in, end moves the edit back, and both
 * finish in sendWhole, which reads the image, so the swap must come first. Between the two calls
 * comparing is true, and record names what end will restore.
 */
#include "compare/CompareSession.h"

#include "device/PresetFileFormat.h"

CompareSession::CompareSession (DeviceImage& imageToUse, DeviceSender& senderToUse, const StoredReferences& refs)
    : image (imageToUse)
    , sender (senderToUse)
    , references (refs)
{
}

void CompareSession::begin (const StorableRecord& recordToCompare)
{
    // A second begin during a compare would save the reference as the edited record and lose the
    // edit.
    if (comparing || ! recordToCompare.isValid())
        return;

    record = recordToCompare;
    // The edit must be saved before the next line overwrites it in the image.
    StoredReferences::copyRecord (record, image, edited);
    StoredReferences::copyRecord (record, references.get(), image);
    comparing = true;
    sendWhole (sender, image, record);
}

void CompareSession::end()
{
    if (! comparing)
        return;

    comparing = false;
    StoredReferences::copyRecord (record, edited, image);
    sendWhole (sender, image, record);
}

void CompareSession::sendWhole (DeviceSender& sender, const DeviceImage& image, const StorableRecord& record)
{
    if (! record.isValid())
        return;

    if (record.modelSettings)
    {
        const auto& values = image.modelSettings[(size_t) record.model];

        for (int number = 0; number < ModelSettings::size; ++number)
            sender.sendFloatCommand (CommandCode::ModelSettingsValue,
                                     (uint8_t) record.model,
                                     (uint8_t) number,
                                     values.getValue (number));
        return;
    }

    const auto address = storeAddressOf (record.slot);
    // The cast only satisfies presetNamesOf; the names are just read here.
    const auto& names = presetNamesOf (const_cast<DeviceImage&> (image), record.slot.kind);
    sender.sendNameCommand (presetKindInfo (record.slot.kind).nameCommand,
                            address.a1,
                            address.a2,
                            names[nameIndexOf (record.slot)]);
    // The contact map is both manuals.
    if (record.slot.kind == contactMapKind)
    {
        for (int manual = 0; manual < DeviceCounts::contactMaps; ++manual)
            sendPresetRecord (sender, image, { contactMapKind, manual });

        return;
    }

    sendPresetRecord (sender, image, record.slot);
}
