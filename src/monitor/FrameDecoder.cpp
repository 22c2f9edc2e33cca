/*
 * Puts one SysEx frame into words. describe() first has an inbound frame judged by the link's
 * parser, which stores into the scratch image, while an outbound frame is checked for its length
 * and start byte alone. What passes goes to meaningOf(), which switches on the command byte and
 * builds the text with the helpers above it. These look the place up in the field catalogue and
 * take names and neighbouring values from the caller's image, so the text depends on what that
 * image holds at the time.
 */
#include "monitor/FrameDecoder.h"

#include "state/FieldValues.h"
#include "state/OptionLists.h"

namespace
{
using C = CommandCode;
// The three escaped bytes are the UTF-8 form of "›". They go through CharPointer_UTF8 because a
// plain char pointer given to juce::String is expected to hold ASCII.
const juce::String sep (juce::CharPointer_UTF8 (" \xe2\x80\xba "));

// StringArray returns an empty string for an index outside the list, so a blank entry and an index
// out of range both end as the number counted from 1: index 7 in a list of four gives "8".
juce::String listed (const juce::StringArray& list, int index)
{
    return list[index].isNotEmpty() ? list[index] : juce::String (index + 1);
}

using Fields::presetName;

/** "Reverb Time = 3.1": a field and its value as its page shows them; "Byte n = v" where no page
    shows the place. */
juce::String fieldText (const Fields::Field* field, const juce::String& place, const juce::String& shown)
{
    return (field != nullptr ? juce::String (juce::CharPointer_UTF8 (field->caption)) : place) + " = " + shown;
}

// Without a catalogue field the raw place and value are shown, the place counted from 1: offset 4
// with value 12 gives "Byte 5 = 12". Records without categories pass -1, and only effect records
// pass the effect that the lookup is to consult.
juce::String byteField (Fields::Record record,
                        int category,
                        int offset,
                        int value,
                        const DeviceImage& image,
                        const EffectPreset* effect = nullptr)
{
    const auto* field = Fields::find (record, category, offset, effect);
    return fieldText (field,
                      "Byte " + juce::String (offset + 1),
                      field != nullptr ? Fields::byteText (*field, value, image) : juce::String (value));
}

// The record comes by value, so putting the frame's number into it changes this copy and never the
// image it was taken from.
template <int numValues>
juce::String
    floatField (Fields::Record record, FloatRecord<numValues> values, int number, const uint8_t* payload, int available)
{
    // Both checks must come before the decode: too short a payload would be read past its end, and
    // a number outside the record would write outside the array. Either one gives "Value 3 = ?"
    // for number 2.
    if (available < Packed32::size || ! juce::isPositiveAndBelow (number, numValues))
        return "Value " + juce::String (number + 1) + " = ?";

    // The frame's value in the image's record: a chorus pair is shown from both of its values.
    values.bits[(size_t) number] = Packed32::decode (payload);
    const auto* field = Fields::find (record, -1, number);

    // The zeros go first and the point after them, in two steps: 2.5 becomes "2.5000" and then
    // "2.5", while 10 becomes "10.0000", "10." and "10". Trimming both characters at once would
    // eat into the 10 and leave "1".
    if (field == nullptr)
        return "Value " + juce::String (number + 1) + " = "
               + juce::String (values.getValue (number), 4).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    return fieldText (field, {}, Fields::floatText (*field, values, number));
}

/** "Setting 38 (reverb preset) = Custom2", "Setting 35 (effect amount) = Drive 3.1". */
juce::String settingText (int index, int value, const DeviceImage& image)
{
    auto text = "Setting " + juce::String (index);
    const auto* field = Fields::find (Fields::Record::global, -1, index);

    if (field == nullptr)
        return text + " = " + juce::String (value);

    text << " (" << juce::String (field->caption).toLowerCase() << ") = ";
    return text + Fields::byteText (*field, value, image);
}

// A panel name, when given, takes the place of the category's name. The category is clamped for
// the array index alone; the label gets it as it was sent.
juce::String effectLabel (const DeviceImage& image, int category, int preset, const juce::String& panel = {})
{
    return "Effects" + sep + (panel.isNotEmpty() ? panel : listed (EffectCategoryNames, category)) + sep
           + presetName (image.effectNames[(size_t) juce::jlimit (0, DeviceCounts::effectCategories - 1, category)],
                         preset);
}

// A view of the bytes that owns neither them nor the image, so both must outlive it. The command
// and address accessors read without a check; describe() builds a Frame only once the parser or a
// length test has let the bytes through.
struct Frame
{
    const uint8_t* data;
    int size;
    bool outbound;
    const DeviceImage& image;

    int command() const { return data[SysexFrame::commandOffset]; }
    int a1() const { return data[SysexFrame::address1Offset]; }
    int a2() const { return data[SysexFrame::address2Offset]; }
    const uint8_t* payload() const { return data + SysexFrame::payloadOffset; }
    // The 1 taken off is the closing F7, so a frame five bytes longer than the payload offset has
    // four payload bytes. The lower limit keeps a frame without payload from giving a negative
    // size.
    int payloadSize() const { return juce::jmax (0, size - SysexFrame::payloadOffset - 1); }
    // A byte beyond the payload reads as 0, so the cases below can ask for any place without
    // checking the length themselves.
    int payloadByte (int i) const { return i < payloadSize() ? payload()[i] : 0; }
    juce::String name() const
    {
        return "\"" + NameField::decode (payload(), juce::jmin (payloadSize(), NameField::size)) + "\"";
    }
};

// Returns the text and sets only the keep-alive and dump flags in meaning; the text and the
// dropped flag are left to describe().
juce::String meaningOf (const Frame& f, FrameMeaning& meaning)
{
    const auto& image = f.image;
    // Where the preset number sits depends on the command. For these three kinds and the models,
    // names, whole records and stores carry it in the second address, but a single value carries
    // it in the first, as the second then holds the place in the record.
    const auto reverb = [&] (int p) { return "Reverb" + sep + presetName (image.reverbNames, p); };
    const auto vibrato = [&] (int p) { return "Vibrato/Chorus" + sep + presetName (image.vibratoChorusNames, p); };
    const auto rotary = [&] (int p) { return "Rotary/Amp" + sep + presetName (image.rotaryAmpNames, p); };
    const auto model = [&] (int m) { return "Model Settings" + sep + listed (image.organModelNames, m); };
    using R = Fields::Record;
    const auto contactMap = [&] (int m) { return "Contact Map" + sep + listed (ManualNames, m); };

    switch ((C) f.command())
    {
        case C::Acknowledge:
            // The acknowledge carries the command it answers in its second address, so the one
            // answering a dump request marks the end of the dump.
            if (f.a2() == (int) C::DumpRequest)
            {
                meaning.endsDump = true;
                return "Memory dump complete";
            }
            return "Acknowledge of 0x" + juce::String::toHexString (f.a2()).paddedLeft ('0', 2).toUpperCase();
        case C::VersionRequest:
            meaning.keepAlive = true;
            return "Keep-alive";
        case C::VersionReply:
            meaning.keepAlive = true;
            // The second part of the release is padded to two digits: 1 and 5 read "1.05".
            return "Keep-alive: firmware rel. " + juce::String (f.payloadByte (1)) + "."
                   + juce::String (f.payloadByte (2)).paddedLeft ('0', 2) + ", compatibility level "
                   + juce::String (f.a1()) + ", " + listed (DeviceModelNames, f.payloadByte (3));
        case C::EffectGlobals:
            return "Effect settings (settings 32 to 37)";
        case C::GlobalValue:
            return settingText (f.a2(), f.payloadByte (1), image);
        case C::GlobalDump:
            return "All settings (136 bytes)";
        case C::ExtendedSettingValue:
            // The address in the frame and the byte in the record are numbered separately, so this
            // one address is translated before its field is looked up.
            if (f.a2() == DeviceCounts::contactMapSelectionAddress)
                return byteField (R::extended, -1, DeviceCounts::contactMapSelectionByte, f.payloadByte (1), image);
            return "Extended setting " + juce::String (f.a2()) + " = " + juce::String (f.payloadByte (1));
        case C::ExtendedSettingsDump:
            return "Extended settings (76 bytes)";
        case C::ReverbPresetName:
        case C::ReverbPresetSetName:
            return "Name: " + reverb (f.a2()) + " = " + f.name();
        case C::ReverbPresetData:
        case C::ReverbPresetWrite:
            return "Record: " + reverb (f.a2());
        case C::ReverbPresetValue:
            return reverb (f.a1()) + sep + byteField (R::reverb, -1, f.a2(), f.payloadByte (1), image);
        case C::ReverbPresetStore:
            return "Store: " + reverb (f.a2());
        case C::VibratoChorusPresetName:
        case C::VibratoChorusPresetSetName:
            return "Name: " + vibrato (f.a2()) + " = " + f.name();
        case C::VibratoChorusPresetData:
        case C::VibratoChorusPresetData2:
        case C::VibratoChorusPresetWrite:
            return "Record: " + vibrato (f.a2());
        case C::VibratoChorusPresetValue:
            // The label uses the preset number as sent, while the index is clamped so that a
            // number out of range cannot read outside the image's presets.
            return vibrato (f.a1()) + sep
                   + floatField (R::vibratoChorus,
                                 image.vibratoChorusPresets[(
                                     size_t) juce::jlimit (0, DeviceCounts::vibratoChorusPresets - 1, f.a1())],
                                 f.a2(),
                                 f.payload(),
                                 f.payloadSize());
        case C::VibratoChorusPresetStore:
            return "Store: " + vibrato (f.a2());
        case C::EffectPresetName:
        case C::EffectPresetSetName:
            return "Name: " + effectLabel (image, f.a1(), f.a2()) + " = " + f.name();
        case C::EffectPresetData:
        case C::EffectPresetData2:
        case C::EffectPresetWrite:
            return "Record: " + effectLabel (image, f.a1(), f.a2());
        case C::EffectPresetValue:
        {
            // The byte in the image's record decides the record's mode, as it does on the page.
            const auto category = juce::jlimit (0, DeviceCounts::effectCategories - 1, f.a1());
            // A copy, because the frame's byte is about to be written into it and the caller's
            // image is const.
            auto record =
                image.effectPresets[(size_t) category]
                                   [(size_t) juce::jlimit (0, DeviceCounts::effectPresetsPerCategory - 1, f.a2())];
            // Both addresses are taken by category and preset here, so the offset travels as the
            // first payload byte and the value as the second.
            const auto offset = f.payloadByte (0);

            // The new byte goes in before the lookup, so a frame that changes the mode is
            // described by the new mode. An offset outside the record is not written.
            if (juce::isPositiveAndBelow (offset, EffectPreset::size))
                record[offset] = (uint8_t) f.payloadByte (1);

            const auto* field = Fields::find (R::effect, category, offset, &record);
            return effectLabel (image, f.a1(), f.a2(), field != nullptr ? juce::String (field->panel) : juce::String())
                   + sep + byteField (R::effect, category, offset, f.payloadByte (1), image, &record);
        }
        case C::EffectPresetStore:
            return "Store: " + effectLabel (image, f.a1(), f.a2());
        case C::RotaryAmpPresetName:
        case C::RotaryAmpPresetSetName:
            return "Name: " + rotary (f.a2()) + " = " + f.name();
        case C::RotaryAmpPresetData:
        case C::RotaryAmpPresetData2:
        case C::RotaryAmpPresetWrite:
            return "Record: " + rotary (f.a2());
        case C::RotaryAmpPresetValue:
            return rotary (f.a1()) + sep + byteField (R::rotaryAmp, -1, f.a2(), f.payloadByte (1), image);
        case C::RotaryAmpPresetStore:
            return "Store: " + rotary (f.a2());
        case C::ModelSettingsData:
            return "Record: " + model (f.a2());
        case C::ModelSettingsValue:
            return model (f.a1()) + sep
                   + floatField (R::modelSettings,
                                 image.modelSettings[(size_t) juce::jlimit (0, DeviceCounts::organModels - 1, f.a1())],
                                 f.a2(),
                                 f.payload(),
                                 f.payloadSize());
        case C::ModelSettingsStore:
            return "Store: " + model (f.a2());
        case C::VersionEntry:
            // The entry comes as two bytes, hundreds first: 2 and 7 make 207.
            return "Version table entry " + juce::String (f.a2()) + " = "
                   + juce::String (f.payloadByte (0) * 100 + f.payloadByte (1));
        case C::DumpRequest:
            meaning.startsDump = true;
            return "Memory dump request";
        case C::ModelName:
            return "Name: " + model (f.a2()) + " = " + f.name();
        case C::ContactMapName:
            return "Name: Contact Map " + juce::String (f.a2() + 1) + " = " + f.name();
        case C::ContactMapSetName:
            return "Name: Contact Map" + sep + "Custom = " + f.name();
        case C::ContactMapData:
        case C::ContactMapKeyWrite:
        {
            // Filled through payloadByte(), so a short payload leaves zeros at the end instead of
            // being read past its last byte.
            uint8_t contacts[ContactKey::size];
            for (int i = 0; i < ContactKey::size; ++i)
                contacts[i] = (uint8_t) f.payloadByte (i);
            // The caption is taken from the map's first field whichever key the frame names; the
            // key's own number is added to the text separately.
            const auto& order = Fields::at (R::contactMap, -1, 0);
            return contactMap (f.a1()) + sep + "Key " + juce::String (f.a2() + 1) + sep
                   + fieldText (&order, {}, Fields::contactOrderText (contacts, ContactKey::size));
        }
        case C::ContactMapStore:
            return "Store: Contact Map";
        // The command byte is cast to the enum unchecked, so values without a case arrive here and
        // are shown as their number.
        default:
            break;
    }

    return "Unknown command 0x" + juce::String::toHexString (f.command()).paddedLeft ('0', 2).toUpperCase();
}
} // namespace

juce::String FrameDecoder::hexOf (const uint8_t* data, int size)
{
    static const char digits[] = "0123456789ABCDEF";
    juce::String text;
    // Two digits a byte and a space between bytes: three bytes need 8 characters and 10 are
    // reserved, so the text does not have to grow in the loop.
    text.preallocateBytes ((size_t) size * 3 + 1);

    for (int i = 0; i < size; ++i)
    {
        if (i > 0)
            text << ' ';
        text << digits[data[i] >> 4] << digits[data[i] & 15];
    }

    return text;
}

juce::String FrameDecoder::reasonOf (ParseResult::Outcome outcome, const uint8_t* data, int size)
{
    using O = ParseResult::Outcome;

    switch (outcome)
    {
        case O::accepted:
            return {};
        case O::notSystemExclusive:
            return "not SysEx";
        case O::tooLong:
        case O::tooShort:
            return "wrong length";
        case O::fragment:
            return "missing F7";
        case O::foreignHeader:
            // The length is tested before the manufacturer byte is read. A frame too short to have
            // that byte is reported as a foreign family, as is one whose manufacturer matches.
            return size > SysexFrame::manufacturerOffset
                           && data[SysexFrame::manufacturerOffset] != SysexFrame::manufacturer
                       ? "foreign manufacturer"
                       : "foreign family";
        case O::unknownCommand:
            return "unknown command";
        case O::outOfBounds:
            return "address out of range";
    }

    return {};
}

FrameMeaning FrameDecoder::describe (const uint8_t* data, int size, bool outbound, const DeviceImage& names)
{
    FrameMeaning meaning;

    if (! outbound)
    {
        // Parsing has a side effect, as accepted values are stored; they go to scratch, so
        // describing a frame leaves the names image untouched.
        const auto outcome = parseDeviceMessage (data, size, scratch).outcome;

        if (outcome != ParseResult::Outcome::accepted && outcome != ParseResult::Outcome::unknownCommand)
        {
            meaning.dropped = true;
            // Only a frame with the right start, enough bytes and a known header has its command
            // and addresses where meaningOf() reads them. The length comes first in the test, so
            // an empty frame is not read at all.
            const auto whole = size >= SysexFrame::minimumSize && data[0] == SysexFrame::start
                               && outcome != ParseResult::Outcome::foreignHeader;
            meaning.text = "Dropped (" + reasonOf (outcome, data, size) + ")";

            if (whole)
            {
                // A frame cut off before its F7 still says what it was about: its last byte is payload.
                const auto framed = outcome == ParseResult::Outcome::fragment ? size + 1 : size;
                // The flags of a dropped frame are thrown away, so a dropped acknowledge cannot be
                // taken for the end of a dump.
                FrameMeaning ignored;
                meaning.text << ": " << meaningOf ({ data, framed, outbound, names }, ignored);
            }

            return meaning;
        }

        // An unknown command counts as dropped too, but it keeps the plain text of meaningOf(),
        // without the "Dropped" prefix.
        meaning.dropped = outcome == ParseResult::Outcome::unknownCommand;
    }
    else if (size < SysexFrame::minimumSize || data[0] != SysexFrame::start)
    {
        meaning.text = "Not a frame of the instrument";
        return meaning;
    }

    meaning.text = meaningOf ({ data, size, outbound, names }, meaning);
    return meaning;
}
