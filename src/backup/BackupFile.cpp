#include "backup/BackupFile.h"

#include "device/EffectAmountRateRule.h"

#include <algorithm>
#include <set>

#include "device/PresetFileFormat.h"
#include "state/FieldCatalogue.h"

namespace
{
using C = CommandCode;
namespace DC = DeviceCounts;

/** What a frame restores, for the summary: the presets of each kind are told apart. */
enum class Part
{
    modelSettings,
    reverb,
    vibratoChorus,
    effect,
    rotaryAmp,
    contactMap,
    setting
};

/** The outbound commands a backup may hold: their address bounds (counts: 1 means the byte is
    0), their payload size (-1: the effect category's used length) and what they restore. */
struct Rule
{
    CommandCode code;
    // Both counts are exclusive bounds: a count of 2 admits the addresses 0 and 1.
    int a1Count, a2Count;
    int payloadSize;
    Part part;
    bool customOnly = false; // the editor names, writes whole and stores only its custom presets (A2)
};

// Marks a payload whose length depends on the effect category. checkFrame() replaces it with the
// length for the category in A1, after A1 has passed its own bound.
constexpr int effectLength = -1;

/** The custom presets of each kind lead its list; the rest are the instrument's factory presets,
    which the editor edits in the working memory but never names, writes whole or stores. */
constexpr int customPresets = 2;

// A command that is not listed here is refused. The place of the preset number differs: the write,
// store and name commands have it in A2, while the reverb, vibratoChorus and rotaryAmp value
// commands have it in A1 and the value's index in A2. Effect commands use A1 for the category and
// A2 for the preset throughout, so their value command carries the index in its payload. The value
// commands are not customOnly, so single values of factory presets pass.
const Rule rules[] {
    { C::GlobalValue, 1, GlobalSettings::size, 2, Part::setting },
    { C::ExtendedSettingValue, 1, DC::contactMapSelectionAddress + 1, 2, Part::setting },
    { C::ReverbPresetWrite, 1, DC::reverbPresets, ReverbPreset::size, Part::reverb, true },
    { C::ReverbPresetValue, DC::reverbPresets, ReverbPreset::size, 2, Part::reverb },
    { C::ReverbPresetStore, 1, DC::reverbPresets, 2, Part::reverb, true },
    { C::ReverbPresetSetName, 1, DC::reverbPresets, NameField::size, Part::reverb, true },
    { C::VibratoChorusPresetWrite,
      1,
      DC::vibratoChorusPresets,
      WireSize::vibratoChorusPreset,
      Part::vibratoChorus,
      true },
    { C::VibratoChorusPresetValue,
      DC::vibratoChorusPresets,
      VibratoChorusPreset::size,
      Packed32::size,
      Part::vibratoChorus },
    { C::VibratoChorusPresetStore, 1, DC::vibratoChorusPresets, 2, Part::vibratoChorus, true },
    { C::VibratoChorusPresetSetName, 1, DC::vibratoChorusPresets, NameField::size, Part::vibratoChorus, true },
    { C::EffectPresetWrite, DC::effectCategories, DC::effectPresetsPerCategory, effectLength, Part::effect, true },
    { C::EffectPresetValue, DC::effectCategories, DC::effectPresetsPerCategory, 2, Part::effect },
    { C::EffectPresetStore, DC::effectCategories, DC::effectPresetsPerCategory, 2, Part::effect, true },
    { C::EffectPresetSetName, DC::effectCategories, DC::effectPresetsPerCategory, NameField::size, Part::effect, true },
    { C::RotaryAmpPresetWrite, 1, DC::rotaryAmpPresets, RotaryAmpPreset::size, Part::rotaryAmp, true },
    { C::RotaryAmpPresetValue, DC::rotaryAmpPresets, RotaryAmpPreset::size, 2, Part::rotaryAmp },
    { C::RotaryAmpPresetStore, 1, DC::rotaryAmpPresets, 2, Part::rotaryAmp, true },
    { C::RotaryAmpPresetSetName, 1, DC::rotaryAmpPresets, NameField::size, Part::rotaryAmp, true },
    { C::ModelSettingsValue, DC::organModels, ModelSettings::size, Packed32::size, Part::modelSettings },
    { C::ModelSettingsStore, 1, DC::organModels, 2, Part::modelSettings },
    { C::ContactMapSetName, 1, 1, NameField::size, Part::contactMap },
    { C::ContactMapKeyWrite, DC::contactMaps, ContactMapPreset::numKeys, ContactKey::size, Part::contactMap },
    { C::ContactMapStore, 1, 1, 2, Part::contactMap },
};

const Rule* ruleFor (uint8_t code)
{
    for (const auto& rule : rules)
        if ((uint8_t) rule.code == code)
            return &rule;

    return nullptr;
}

bool isNameCommand (CommandCode code)
{
    return code == C::ReverbPresetSetName || code == C::VibratoChorusPresetSetName || code == C::EffectPresetSetName
           || code == C::RotaryAmpPresetSetName || code == C::ContactMapSetName;
}

/** A name field as the editor builds it: at most 19 characters, then zero bytes only. Any
    character the instrument reports (a data byte other than zero) is one the editor may send back. */
bool isNameField (const uint8_t* field)
{
    // The length is counted up to the first zero or the end of the field. What follows must be
    // zero as well: the bytes "AB", 0, "C" are refused, although their text would end after "AB".
    int length = 0;

    while (length < NameField::size && field[length] != 0)
        ++length;

    if (length > NameField::maximumLength)
        return false;

    return std::all_of (field + length, field + NameField::size, [] (uint8_t b) { return b == 0; });
}

/** Packed 32-bit values as the encoder makes them: a top group of 0 to 15. The bits themselves are
    the instrument's, whatever number they hold (not a number included): a backup gives them back. */
bool areEncodedValues (const uint8_t* payload, int count)
{
    // Data bytes carry seven bits, so the four before offset 4 hold 28 of the 32 bits. Four bits
    // are left for the byte at offset 4, which is therefore at most 15. The caller must have
    // checked that the payload holds count values.
    for (int i = 0; i < count; ++i)
        if (payload[i * Packed32::size + 4] > 15)
            return false;

    return true;
}

bool isEditedGlobalSetting (int index)
{
    const auto& edited = BackupFile::editedGlobalSettings;
    return std::find (edited.begin(), edited.end(), index) != edited.end();
}

// Only the digits are padded and put in upper case, before the prefix is added: 10 gives "0x0A".
juce::String hexOf (int byte) { return "0x" + juce::String::toHexString (byte).paddedLeft ('0', 2).toUpperCase(); }

/** What a frame restores, as the summary counts it: the part and, within it, the preset, model
    or setting. Nothing for a frame of no rule. */
std::optional<std::pair<int, int>> itemOf (const FrameBytes& frame)
{
    const auto* rule = ruleFor (frame[SysexFrame::commandOffset]);

    if (rule == nullptr)
        return {};

    const int a1 = frame[SysexFrame::address1Offset], a2 = frame[SysexFrame::address2Offset];

    // The preset addressed: A1 for value commands (A2 is then the value), A2 for the others;
    // an effect preset also by its category.
    const bool byA1 = rule->code == C::ReverbPresetValue || rule->code == C::VibratoChorusPresetValue
                      || rule->code == C::RotaryAmpPresetValue || rule->code == C::ModelSettingsValue;
    const auto preset = byA1 ? a1 : a2;

    switch (rule->part)
    {
        case Part::modelSettings:
            return std::pair { (int) Part::modelSettings, preset };
        case Part::contactMap:
            return std::pair { (int) Part::contactMap, 0 };
        case Part::setting:
            return std::pair { (int) Part::setting, rule->code == C::GlobalValue ? a2 : 1000 };
        default:
            // Custom and factory presets are counted apart: a key of 10000 and up is a factory one.
            return std::pair { (int) Part::reverb,
                               (preset < 2 ? 0 : 10000) + (int) rule->part * 1000
                                   + (rule->part == Part::effect ? a1 * 100 : 0) + preset };
    }
}

/** "6 model settings, 18 custom presets, the contact map, 18 settings". */
juce::String describeItems (const std::set<std::pair<int, int>>& items)
{
    size_t models = 0, customs = 0, factories = 0, settings = 0;
    bool contactMap = false;

    for (const auto& [part, key] : items)
    {
        if (part == (int) Part::modelSettings)
            ++models;
        else if (part == (int) Part::contactMap)
            contactMap = true;
        else if (part == (int) Part::setting)
            ++settings;
        else
            ++(key < 10000 ? customs : factories);
    }

    juce::StringArray parts;
    const auto count = [&parts] (size_t n, const char* one, const char* many)
    {
        if (n > 0)
            parts.add (juce::String ((int) n) + " " + (n == 1 ? one : many));
    };

    count (models, "model setting", "model settings");
    count (customs, "custom preset", "custom presets");
    count (factories, "factory preset", "factory presets");

    if (contactMap)
        parts.add ("the contact map");

    count (settings, "setting", "settings");
    return parts.joinIntoString (", ");
}

/** A frame's command and address (and an effect value's offset): the same for the same place
    whatever the value. */
std::vector<int> frameKeyOf (const FrameBytes& frame)
{
    std::vector<int> key (frame.begin(), frame.begin() + std::min<size_t> (frame.size(), SysexFrame::payloadOffset));

    if (frame.size() > (size_t) SysexFrame::payloadOffset
        && frame[SysexFrame::commandOffset] == (uint8_t) C::EffectPresetValue)
        key.push_back (frame[SysexFrame::payloadOffset]);

    return key;
}

FrameBytes nameFrame (CommandCode command, uint8_t a1, uint8_t a2, const juce::StringArray& names, int index)
{
    return buildNameCommandFrame (command, a1, a2, names[index]);
}
} // namespace

namespace BackupFile
{
namespace
{
    /** The global settings of the field catalogue, in the order of their numbers. */
    std::array<int, 17> settingsOfThePages()
    {
        std::vector<int> settings;

        for (const auto& field : Fields::all())
            if (field.record == Fields::Record::global)
                settings.push_back (field.offset);

        std::sort (settings.begin(), settings.end());
        std::array<int, 17> sorted {};
        jassert (settings.size() == sorted.size());
        std::copy_n (settings.begin(), std::min (settings.size(), sorted.size()), sorted.begin());
        return sorted;
    }
} // namespace

// The catalogue is constant-initialised, so this may read it during static initialisation.
const std::array<int, 17> editedGlobalSettings = settingsOfThePages();

// Within each group the store frame comes last, so the name and the values have already been sent
// when the instrument is told to store them. Playing the frames in another order could store the
// old contents.
std::vector<FrameBytes> framesFor (const DeviceImage& memory)
{
    std::vector<FrameBytes> frames;
    // The argument is taken by value, so its frames can be moved into the list instead of copied.
    const auto append = [&frames] (std::vector<FrameBytes> more)
    { frames.insert (frames.end(), std::make_move_iterator (more.begin()), std::make_move_iterator (more.end())); };

    // Custom presets: slots 0 and 1 of every kind; the contact map's two manuals under one name.
    std::vector<PresetSlot> slots;

    // Counts through the enum, so the kinds from vibratoChorusKind up to contactMapKind must stay
    // next to each other. The contact map is left out here because its maps share one name and one
    // store command, which do not fit the pattern of one of each per slot.
    for (int kind = vibratoChorusKind; kind < contactMapKind; ++kind)
        for (int preset = 0; preset < 2; ++preset)
            slots.push_back ({ (PresetFileKind) kind, preset });

    for (const auto& slot : slots)
    {
        const auto& info = presetKindInfo (slot.kind);
        const auto address = storeAddressOf (slot);
        // The cast is there because presetNamesOf() is given a non-const image. The names go on to
        // nameFrame(), which takes them as const.
        auto& names = presetNamesOf (const_cast<DeviceImage&> (memory), slot.kind);
        frames.push_back (nameFrame (info.nameCommand, address.a1, address.a2, names, nameIndexOf (slot)));
        append (presetRecordFrames (memory, slot));
        frames.push_back (buildByteCommandFrame (info.storeCommand, address.a1, address.a2, 0, 0));
    }

    frames.push_back (nameFrame (C::ContactMapSetName, 0, 0, memory.contactMapNames, 0));

    for (int map = 0; map < DC::contactMaps; ++map)
        append (presetRecordFrames (memory, { contactMapKind, map }));

    // A single store frame without a map number, so it has to follow the keys of all the maps.
    frames.push_back (buildByteCommandFrame (C::ContactMapStore, 0, 0, 0, 0));

    for (int model = 0; model < DC::organModels; ++model)
    {
        for (int value = 0; value < ModelSettings::size; ++value)
            frames.push_back (buildFloatCommandFrame (C::ModelSettingsValue,
                                                      (uint8_t) model,
                                                      (uint8_t) value,
                                                      memory.modelSettings[(size_t) model].getValue (value)));

        frames.push_back (buildByteCommandFrame (C::ModelSettingsStore, 0, (uint8_t) model, 0, 0));
    }

    // The value travels in the second payload byte, after a zero. Setting 20 with the value 5
    // becomes A1 = 0, A2 = 20 and the payload 0, 5, and storeFrame() reads it back from p[1].
    for (auto index : editedGlobalSettings)
        frames.push_back (buildByteCommandFrame (C::GlobalValue, 0, (uint8_t) index, 0, memory.globalSettings[index]));

    // The frame takes the selection's address on the instrument, the image its index in
    // extendedSettings. These are two separate constants and must not be swapped; storeFrame()
    // makes the same translation in reverse.
    frames.push_back (buildByteCommandFrame (C::ExtendedSettingValue,
                                             0,
                                             DC::contactMapSelectionAddress,
                                             0,
                                             memory.extendedSettings[DC::contactMapSelectionByte]));
    return frames;
}

juce::MemoryBlock bytesOf (const std::vector<FrameBytes>& frames)
{
    juce::MemoryBlock block;

    for (const auto& frame : frames)
        block.append (frame.data(), frame.size());

    return block;
}

bool write (const juce::File& file, const DeviceImage& memory)
{
    // The folder has to exist already: it is not created here, and a missing one gives false
    // before any frame is built.
    if (! file.getParentDirectory().isDirectory())
        return false;

    const auto bytes = bytesOf (framesFor (memory));
    return file.replaceWithData (bytes.getData(), bytes.getSize());
}

// The order of the tests matters. The size comes first, so that the fixed offsets can be read; the
// address bounds come before A1 is used as an index into the effect lengths; and the payload
// length comes before the tests that read names, packed values or an effect's value index. Moving
// a test up could read past the frame or a table.
juce::String checkFrame (const uint8_t* frame, int size)
{
    if (size < SysexFrame::minimumSize || frame[0] != SysexFrame::start || frame[size - 1] != SysexFrame::end)
        return "not a whole SysEx frame";

    if (frame[SysexFrame::manufacturerOffset] != SysexFrame::manufacturer
        || frame[SysexFrame::familyOffset] != SysexFrame::family)
        return "a frame of another maker or family";

    // The first and last bytes are skipped, as they are the status bytes that were tested above.
    // Anything between them must be below 0x80.
    for (int i = 1; i < size - 1; ++i)
        if (frame[i] >= 0x80)
            return "a data byte of " + hexOf (frame[i]);

    const auto code = frame[SysexFrame::commandOffset];
    const auto* rule = ruleFor (code);

    if (rule == nullptr)
        return "command " + hexOf (code) + ", which does not change the instrument's memory";

    const int a1 = frame[SysexFrame::address1Offset], a2 = frame[SysexFrame::address2Offset];

    // For ExtendedSettingValue the table's bound alone would also admit the addresses below the
    // selection, so the last condition narrows it to that single one.
    if (a1 >= rule->a1Count || a2 >= rule->a2Count
        || (rule->code == C::ExtendedSettingValue && a2 != DC::contactMapSelectionAddress))
        return "command " + hexOf (code) + " at an address outside the memory";

    // Only what the editor itself writes: its custom presets, and the settings its pages edit.
    if ((rule->customOnly && a2 >= customPresets) || (rule->code == C::GlobalValue && ! isEditedGlobalSetting (a2)))
        return "command " + hexOf (code) + " at an address the editor does not write";

    const auto* payload = frame + SysexFrame::payloadOffset;
    // minimumSize covers everything around the payload, so a frame of exactly that size has a
    // payload of 0 bytes.
    const auto payloadSize = size - SysexFrame::minimumSize;
    const auto expected = rule->payloadSize == effectLength ? DC::effectRecordLength[(size_t) a1] : rule->payloadSize;

    if (payloadSize != expected)
        return "command " + hexOf (code) + " of the wrong length";

    // A contact key's nine bytes are taken as they come: the instrument may report keys that are
    // no order of the nine contacts, and a backup gives them back as it read them.
    if (isNameCommand (rule->code) && ! isNameField (payload))
        return "a name longer than 19 characters";

    // This index sits in the payload, so the address bounds above did not cover it. storeFrame()
    // uses it directly as an index into the record: with a record length of 10, the values 0 to 9
    // pass and 10 is refused.
    if (rule->code == C::EffectPresetValue && payload[0] >= DC::effectRecordLength[(size_t) a1])
        return "command " + hexOf (code) + " at an address outside the memory";

    // A whole record holds VibratoChorusPreset::size packed values and each is tested, while the
    // value commands below carry just one. The length test has already made sure that the bytes
    // are there.
    if (rule->code == C::VibratoChorusPresetWrite && ! areEncodedValues (payload, VibratoChorusPreset::size))
        return "a value that is not a packed 32-bit value";

    if ((rule->code == C::VibratoChorusPresetValue || rule->code == C::ModelSettingsValue)
        && ! areEncodedValues (payload, 1))
        return "a value that is not a packed 32-bit value";

    return {};
}

Contents read (const uint8_t* data, size_t size)
{
    Contents contents;

    if (size == 0)
    {
        contents.problem = "the file is empty";
        return contents;
    }

    size_t position = 0;

    while (position < size)
    {
        contents.problemFrame = (int) contents.frames.size();
        contents.problemByte = position;

        if (data[position] != SysexFrame::start)
        {
            contents.problem = "bytes outside a SysEx frame";
            break;
        }

        // The frame runs to the next status byte, which must be its 0xF7.
        auto end = position + 1;

        while (end < size && data[end] < 0x80)
            ++end;

        if (end == size || data[end] != SysexFrame::end || end - position + 1 > (size_t) SysexFrame::maximumSize)
        {
            contents.problem = "a frame cut short";
            break;
        }

        const auto frameSize = (int) (end - position + 1);
        contents.problem = checkFrame (data + position, frameSize);

        if (contents.problem.isNotEmpty())
            break;

        contents.frames.emplace_back (data + position, data + end + 1);
        position = end + 1;
    }

    if (contents.problem.isNotEmpty())
        contents.frames.clear();
    else
        contents.problemFrame = -1;

    return contents;
}

Contents read (const juce::File& file)
{
    Contents contents;
    const auto size = file.getSize();

    if (! file.existsAsFile())
        contents.problem = "the file cannot be read";
    else if (size > maximumFileSize)
        contents.problem = "the file is too large";

    if (contents.problem.isNotEmpty())
        return contents;

    juce::MemoryBlock block;

    // The size is tested again on what was really loaded, because the file may have grown since it
    // was first measured.
    if (! file.loadFileAsData (block) || (juce::int64) block.getSize() > maximumFileSize)
    {
        contents.problem = block.getSize() > 0 ? "the file is too large" : "the file is empty";
        return contents;
    }

    return read (static_cast<const uint8_t*> (block.getData()), block.getSize());
}

juce::String summarise (const std::vector<FrameBytes>& frames)
{
    std::set<std::pair<int, int>> items;

    for (const auto& frame : frames)
        if (const auto item = itemOf (frame))
            items.insert (*item);

    return describeItems (items);
}

juce::String missingParts (const std::vector<FrameBytes>& frames)
{
    // Every frame a whole backup writes, by its command and address: which frames make up which
    // part of the memory does not depend on the values.
    std::set<std::vector<int>> present;

    for (const auto& frame : frames)
        present.insert (frameKeyOf (frame));

    std::set<std::pair<int, int>> missing;

    for (const auto& frame : framesFor (DeviceImage {}))
        if (present.count (frameKeyOf (frame)) == 0)
            if (const auto item = itemOf (frame))
                missing.insert (*item);

    return describeItems (missing);
}

namespace
{
    /** The frame's own change of the image; true when it changed one. */
    bool storeFrame (const FrameBytes& frame, DeviceImage& image)
    {
        // The switch below indexes the image straight from the frame's bytes and relies on this
        // check for its bounds. A refused frame leaves the image untouched.
        if (checkFrame (frame.data(), (int) frame.size()).isNotEmpty())
            return false;

        const auto code = (CommandCode) frame[SysexFrame::commandOffset];
        const int a1 = frame[SysexFrame::address1Offset], a2 = frame[SysexFrame::address2Offset];
        const auto* p = frame.data() + SysexFrame::payloadOffset;
        // A lambda, so that the payload is decoded as a name only in the cases that call it.
        const auto name = [p] { return NameField::decode (p, NameField::size); };
        const auto copyBytes = [p] (auto& record, int length) { std::copy_n (p, length, record.bytes.begin()); };

        switch (code)
        {
            case C::GlobalValue:
                // For the two-byte value commands the value is p[1]. p[0] is not looked at, except
                // by EffectPresetValue, where it is the value's index.
                image.globalSettings[a2] = p[1];
                return true;
            case C::ExtendedSettingValue:
                image.extendedSettings[DC::contactMapSelectionByte] = p[1];
                return true;
            case C::ReverbPresetWrite:
                copyBytes (image.reverbPresets[(size_t) a2], ReverbPreset::size);
                return true;
            case C::ReverbPresetValue:
                image.reverbPresets[(size_t) a1][a2] = p[1];
                return true;
            case C::ReverbPresetSetName:
                setReceivedName (image.reverbNames, a2, name());
                return true;
            case C::VibratoChorusPresetWrite:
                // The decoded bits are stored as they are, without passing through a float, so
                // patterns that are not a number survive unchanged.
                for (int i = 0; i < VibratoChorusPreset::size; ++i)
                    image.vibratoChorusPresets[(size_t) a2].bits[(size_t) i] =
                        Packed32::decode (p + i * Packed32::size);
                return true;
            case C::VibratoChorusPresetValue:
                image.vibratoChorusPresets[(size_t) a1].bits[(size_t) a2] = Packed32::decode (p);
                return true;
            case C::VibratoChorusPresetSetName:
                setReceivedName (image.vibratoChorusNames, a2, name());
                return true;
            case C::EffectPresetWrite:
                // Copies only the length that the category uses; any bytes of the record beyond it
                // keep what they held.
                copyBytes (image.effectPresets[(size_t) a1][(size_t) a2], DC::effectRecordLength[(size_t) a1]);
                return true;
            case C::EffectPresetValue:
                image.effectPresets[(size_t) a1][(size_t) a2][p[0]] = p[1];
                return true;
            case C::EffectPresetSetName:
                setReceivedName (image.effectNames[(size_t) a1], a2, name());
                return true;
            case C::RotaryAmpPresetWrite:
                copyBytes (image.rotaryAmpPresets[(size_t) a2], RotaryAmpPreset::size);
                return true;
            case C::RotaryAmpPresetValue:
                image.rotaryAmpPresets[(size_t) a1][a2] = p[1];
                return true;
            case C::RotaryAmpPresetSetName:
                setReceivedName (image.rotaryAmpNames, a2, name());
                return true;
            case C::ModelSettingsValue:
                image.modelSettings[(size_t) a1].bits[(size_t) a2] = Packed32::decode (p);
                return true;
            case C::ContactMapSetName:
                // Index 0, because the contact maps share a single name.
                setReceivedName (image.contactMapNames, 0, name());
                return true;
            case C::ContactMapKeyWrite:
                copyBytes (image.contactMaps[(size_t) a1].keys[(size_t) a2], ContactKey::size);
                return true;
            default: // the store commands change only the instrument's stored presets
                return false;
        }
    }
} // namespace

bool applyToImage (const FrameBytes& frame, DeviceImage& image)
{
    // Store frames end here with false, as do refused ones. The follow-up below therefore runs
    // only for a frame that changed the image, and after its value is in place.
    if (! storeFrame (frame, image))
        return false;

    // As the instrument does with the same frame.
    followEffectAmountRate (image,
                            (CommandCode) frame[SysexFrame::commandOffset],
                            frame[SysexFrame::address1Offset],
                            frame[SysexFrame::address2Offset]);
    return true;
}
} // namespace BackupFile
