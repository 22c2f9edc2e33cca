/*
 * Keeps the stored version of each record and compares the image with it. noteStore turns a store
 * command into the records it names and copies them from the image into the reference; differs
 * compares the two, and allDiffering runs it over the models and slots. isValid is the gate before
 * a record's numbers index an array, and copyRecord moves a preset's data and its name together.
 */
#include "compare/StoredReferences.h"

#include "device/PresetFileFormat.h"

namespace
{
const juce::StringArray& namesOf (const DeviceImage& image, PresetFileKind kind)
{
    return presetNamesOf (const_cast<DeviceImage&> (image), kind);
}
} // namespace

StorableRecord StorableRecord::ofSlot (PresetSlot shown) noexcept
{
    // Manual 1 becomes slot 0, so both manuals give an equal record. A negative preset stays as it
    // is rather than turning into slot 0.
    if (shown.kind == contactMapKind && shown.preset >= 0)
        shown.preset = 0;

    return { false, 0, shown };
}

bool StorableRecord::isValid() const noexcept
{
    if (modelSettings)
        return juce::isPositiveAndBelow (model, DeviceCounts::organModels);

    // The contact map's slot 0 stands for both manuals; the other items of its list are the
    // instrument's own maps.
    return isInImage (slot) && (slot.kind != contactMapKind || slot.preset == 0);
}

void StoredReferences::noteStore (CommandCode command, uint8_t a1, uint8_t a2, const DeviceImage& image)
{
    std::vector<StorableRecord> stored;

    switch (command)
    {
        case CommandCode::ModelSettingsStore:
            stored.push_back ({ true, a2, {} });
            break;
        case CommandCode::ContactMapStore:
            // Both manuals are stored together.
            stored.push_back ({ false, 0, { contactMapKind, 0 } });
            break;
        default:
            // The table gives the kind for the command. For an effect, a1 and not the loop picks
            // which one, so effect kinds that share a command all name the same record, and
            // copying it again changes nothing. A command that matches no kind leaves the
            // reference alone.
            for (int kind = 0; kind < numPresetFileKinds; ++kind)
                if (presetKindInfo ((PresetFileKind) kind).storeCommand == command && kind != contactMapKind)
                    stored.push_back (
                        { false,
                          0,
                          { isEffectKind ((PresetFileKind) kind) ? effectKind (a1) : (PresetFileKind) kind, a2 } });
            break;
    }

    // The numbers come straight from the command, so a record outside the valid range is dropped
    // here.
    for (const auto& record : stored)
        if (record.isValid())
            copyRecord (record, image, reference);
}

bool StoredReferences::differs (const StorableRecord& record, const DeviceImage& image) const
{
    if (! record.isValid())
        return false;

    if (record.modelSettings)
        return ! (image.modelSettings[(size_t) record.model] == reference.modelSettings[(size_t) record.model]);

    const auto index = nameIndexOf (record.slot);

    if (record.slot.kind == contactMapKind)
        return image.contactMaps != reference.contactMaps
               || namesOf (image, contactMapKind)[index] != namesOf (reference, contactMapKind)[index];

    return presetFileBytes (image, record.slot) != presetFileBytes (reference, record.slot)
           || namesOf (image, record.slot.kind)[index] != namesOf (reference, record.slot.kind)[index];
}

std::vector<StorableRecord> StoredReferences::allDiffering (const DeviceImage& image) const
{
    std::vector<StorableRecord> differing;
    const auto add = [&] (StorableRecord record)
    {
        if (differs (record, image))
            differing.push_back (record);
    };

    for (int model = 0; model < DeviceCounts::organModels; ++model)
        add ({ true, model, {} });

    // One upper bound serves all the kinds; isValid drops the slots it does not accept, so the
    // contact map adds at most its slot 0.
    for (int kind = 0; kind < numPresetFileKinds; ++kind)
        for (int preset = 0; preset < DeviceCounts::rotaryAmpPresets; ++preset)
            if (const StorableRecord record { false, 0, { (PresetFileKind) kind, preset } }; record.isValid())
                add (record);

    return differing;
}

void StoredReferences::copyRecord (const StorableRecord& record, const DeviceImage& from, DeviceImage& to)
{
    if (! record.isValid())
        return;

    const auto p = (size_t) record.slot.preset;

    if (record.modelSettings)
        to.modelSettings[(size_t) record.model] = from.modelSettings[(size_t) record.model];
    else if (isEffectKind (record.slot.kind))
        to.effectPresets[(size_t) record.slot.kind - firstEffectKind][p] =
            from.effectPresets[(size_t) record.slot.kind - firstEffectKind][p];
    else if (record.slot.kind == vibratoChorusKind)
        to.vibratoChorusPresets[p] = from.vibratoChorusPresets[p];
    else if (record.slot.kind == rotaryAmpKind)
        to.rotaryAmpPresets[p] = from.rotaryAmpPresets[p];
    else if (record.slot.kind == reverbKind)
        to.reverbPresets[p] = from.reverbPresets[p];
    else if (record.slot.kind == contactMapKind)
        to.contactMaps = from.contactMaps; // both manuals

    if (! record.modelSettings)
    {
        auto& names = presetNamesOf (to, record.slot.kind);
        const auto index = nameIndexOf (record.slot);

        // StringArray::set appends when the index is past the end, so a short list is padded
        // first: with 3 names and index 5, three empty ones are added and the name lands at 5, not
        // at 3.
        while (names.size() <= index)
            names.add ({});

        names.set (index, namesOf (from, record.slot.kind)[index]);
    }
}
