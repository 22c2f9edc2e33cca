/*
 * Sends an edit to the instrument again, taking its value from the device image. The EditKey holds
 * only the command and its addresses, so the image must already contain the wanted state when
 * resendEdit() is called. The command decides what goes out: one byte, one float, a name, a
 * contact key or a whole record. Addresses outside the image's arrays are turned away before they
 * are used as an index. Store commands are recognised separately by isStoreCommand() and have no
 * case in resendEdit().
 */
#include "history/EditFrames.h"

#include "device/PresetFileFormat.h"

namespace
{
// An index at or past the record's end reads as 0 instead of running out of bounds. Only the upper
// end is checked, so the index must not be negative.
uint8_t byteAt (const auto& record, int index) noexcept { return index < record.size ? record[index] : (uint8_t) 0; }

float floatAt (const auto& record, int index) noexcept { return index < record.size ? record.getValue (index) : 0.0f; }

// The name is the one in the image now, sent to the addresses in the key. StringArray returns an
// empty string for an index outside the list, so such an index sends an empty name.
void resendName (DeviceSender& sender, const juce::StringArray& names, int index, const EditKey& key)
{
    sender.sendNameCommand (key.command, key.a1, key.a2, names[index]);
}

void resendRecord (DeviceSender& sender, const DeviceImage& image, PresetFileKind kind, int preset)
{
    // Checks the preset number for callers that pass it on unchecked; a slot that is not in the
    // image sends nothing.
    if (isInImage ({ kind, preset }))
        sendPresetRecord (sender, image, { kind, preset });
}
} // namespace

// True only for the commands that store; value, write and name commands give false.
bool isStoreCommand (CommandCode command) noexcept
{
    switch (command)
    {
        case CommandCode::ReverbPresetStore:
        case CommandCode::VibratoChorusPresetStore:
        case CommandCode::EffectPresetStore:
        case CommandCode::RotaryAmpPresetStore:
        case CommandCode::ModelSettingsStore:
        case CommandCode::ContactMapStore:
            return true;
        default:
            return false;
    }
}

void resendEdit (DeviceSender& sender, const DeviceImage& image, const EditKey& key)
{
    namespace DC = DeviceCounts;
    // Widened to int for the comparisons and indexing below. What they mean depends on the
    // command: value commands mostly have the record in a1 and the field in a2, while whole preset
    // writes have the preset in a2.
    const int a1 = key.a1, a2 = key.a2;

    switch (key.command)
    {
        case CommandCode::GlobalValue:
            sender.sendByteCommand (key.command, key.a1, key.a2, key.d1, byteAt (image.globalSettings, a2));
            break;
        case CommandCode::ExtendedSettingValue:
            // Only the contact map selection is sent again; a key for another extended setting
            // sends nothing.
            if (a2 == DC::contactMapSelectionAddress)
                sender.sendByteCommand (key.command,
                                        key.a1,
                                        key.a2,
                                        key.d1,
                                        image.extendedSettings[DC::contactMapSelectionByte]);
            break;
        case CommandCode::ReverbPresetValue:
            if (a1 < DC::reverbPresets)
                sender.sendByteCommand (key.command,
                                        key.a1,
                                        key.a2,
                                        key.d1,
                                        byteAt (image.reverbPresets[(size_t) a1], a2));
            break;
        case CommandCode::RotaryAmpPresetValue:
            if (a1 < DC::rotaryAmpPresets)
                sender.sendByteCommand (key.command,
                                        key.a1,
                                        key.a2,
                                        key.d1,
                                        byteAt (image.rotaryAmpPresets[(size_t) a1], a2));
            break;
        case CommandCode::EffectPresetValue:
            // Effects need one address more than the other presets, so d1 is the byte's index
            // here. With a1 = 1, a2 = 3 and d1 = 5, byte 5 of preset 3 in category 1 is sent.
            if (a1 < DC::effectCategories && a2 < DC::effectPresetsPerCategory)
                sender.sendByteCommand (key.command,
                                        key.a1,
                                        key.a2,
                                        key.d1,
                                        byteAt (image.effectPresets[(size_t) a1][(size_t) a2], key.d1));
            break;
        case CommandCode::ModelSettingsValue:
            // The settings here and in the vibrato/chorus case below are floats, so they are read
            // with floatAt() and sent without d1.
            if (a1 < DC::organModels)
                sender.sendFloatCommand (key.command, key.a1, key.a2, floatAt (image.modelSettings[(size_t) a1], a2));
            break;
        case CommandCode::VibratoChorusPresetValue:
            if (a1 < DC::vibratoChorusPresets)
                sender.sendFloatCommand (key.command,
                                         key.a1,
                                         key.a2,
                                         floatAt (image.vibratoChorusPresets[(size_t) a1], a2));
            break;
        case CommandCode::ContactMapKeyWrite:
            // Sends a single key of one map, so both the map and the key number are checked.
            if (a1 < DC::contactMaps && a2 < ContactMapPreset::numKeys)
                sender.sendContactKey (key.a1, key.a2, image.contactMaps[(size_t) a1].keys[(size_t) a2]);
            break;
        case CommandCode::VibratoChorusPresetWrite:
            if (a2 < DC::vibratoChorusPresets)
                sender.sendVibratoChorusPreset (key.a2, image.vibratoChorusPresets[(size_t) a2]);
            break;
        case CommandCode::ReverbPresetWrite:
            resendRecord (sender, image, reverbKind, a2);
            break;
        case CommandCode::RotaryAmpPresetWrite:
            resendRecord (sender, image, rotaryAmpKind, a2);
            break;
        case CommandCode::EffectPresetWrite:
            // The category is checked before effectKind() turns it into a kind; resendRecord()
            // checks the preset number.
            if (a1 < DC::effectCategories)
                resendRecord (sender, image, effectKind (a1), a2);
            break;
        case CommandCode::VibratoChorusPresetSetName:
            resendName (sender, image.vibratoChorusNames, a2, key);
            break;
        case CommandCode::RotaryAmpPresetSetName:
            resendName (sender, image.rotaryAmpNames, a2, key);
            break;
        case CommandCode::ReverbPresetSetName:
            resendName (sender, image.reverbNames, a2, key);
            break;
        case CommandCode::EffectPresetSetName:
            // The category picks the list of names and has to be checked here, because that outer
            // array has no check of its own.
            if (a1 < DC::effectCategories)
                resendName (sender, image.effectNames[(size_t) a1], a2, key);
            break;
        case CommandCode::ContactMapSetName:
            // Index 0 is fixed because the name is always read from the first entry, whatever
            // addresses the key carries.
            resendName (sender, image.contactMapNames, 0, key);
            break;
        // A command without a case above is left alone, so a new kind of edit needs its own case
        // before it can be sent again.
        default:
            break;
    }
}
