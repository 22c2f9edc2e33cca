/*
 * Turns the bytes of one frame into a line of text and a few flags. describe first lets the device
 * parser judge an inbound frame, while an outbound one only needs a start byte and a minimum
 * length. The frame is then wrapped in a Frame view and meaningOf picks the text by command, using
 * the helpers above it for names, settings and numbers. Names come from the image passed in,
 * whereas the parser writes to the decoder's own scratch image, so one decoder must not be used by
 * two threads at once.
 */
#include "monitor/FrameDecoder.h"

#include "state/Conversions.h"
#include "state/OptionLists.h"

namespace
{
using C = CommandCode;
// Given as UTF-8 explicitly, because juce::String takes a plain char pointer to be ASCII.
const juce::String sep (juce::CharPointer_UTF8 (" \xe2\x80\xba "));

// A StringArray gives an empty string for an index outside it, so an unknown value falls back to
// its number counted from 1: index 5 in a list of three shows "6".
juce::String listed (const juce::StringArray& list, int index)
{
    return list[index].isNotEmpty() ? list[index] : juce::String (index + 1);
}

/** The name the editor shows for a preset: the instrument's, else the custom preset's own. */
juce::String presetName (const juce::StringArray& names, int index)
{
    if (names[index].isNotEmpty())
        return names[index];

    // Only the first two presets have custom names to fall back on; an unnamed index 4 becomes
    // "Preset 5".
    return index < 2 ? CustomPresetNames[index] : "Preset " + juce::String (index + 1);
}

// The offset counts from 0 within the preset's record. Offsets without a caption show their raw
// byte, numbered from 1: offset 7 with value 12 gives "Byte 8 = 12".
juce::String reverbField (int offset, int value)
{
    switch (offset)
    {
        case 0:
            return "Reverb Type = " + listed (ReverbTypeNames, value);
        case 1:
            return "Reverb Time = " + juce::String (fromMidiValue (value), 1);
        case 2:
            return "HiDamp = " + juce::String (fromMidiValue (value), 1);
        case 3:
            return "Eq Low Gain = " + juce::String (byteToDb (value), 1) + " dB";
        case 4:
            return "Eq High Gain = " + juce::String (byteToDb (value), 1) + " dB";
        default:
            return "Byte " + juce::String (offset + 1) + " = " + juce::String (value);
    }
}

/** How a setting's value is shown, from the value and the image's names. */
using ShowValue = juce::String (*) (int value, const DeviceImage& image);

// Any value but 0 counts as on.
juce::String onOff (int value, const DeviceImage&) { return value != 0 ? "On" : "Off"; }

/** The settings the pages edit, by their captions; any other shows its number. */
struct SettingShown
{
    int index;
    const char* caption;
    // Null when the plain number is to be shown. A function pointer, so the lambdas in the table
    // cannot capture anything and get the image as an argument.
    ShowValue show;
};

// Searched by index, so the order is free and gaps are allowed. Values that count from 0 on the
// link are shown from 1 where the editor does so, as for the effect preset.
const SettingShown shownSettings[] {
    { 20, "model group", [] (int v, const DeviceImage&) { return listed (ModelGroupNames, v); } },
    { 21, "model", [] (int v, const DeviceImage& image) { return listed (image.organModelNames, v); } },
    { 32, "effects", onOff },
    { 33, "effect category", [] (int v, const DeviceImage&) { return listed (EffectCategoryNames, v); } },
    { 34, "effect preset", [] (int v, const DeviceImage&) { return juce::String (v + 1); } },
    { 35, "effect amount", nullptr },
    { 36, "effect rate", nullptr },
    { 38, "reverb preset", [] (int v, const DeviceImage& image) { return presetName (image.reverbNames, v); } },
    { 39, "reverb routing", [] (int v, const DeviceImage&) { return listed (ReverbRoutingNames, v); } },
    { 41,
      "vibrato/chorus preset",
      [] (int v, const DeviceImage& image) { return presetName (image.vibratoChorusNames, v); } },
    { 42, "vibrato upper", onOff },
    { 43, "vibrato lower", onOff },
    { 45, "rotary/amp", onOff },
    { 46, "rotary/amp preset", [] (int v, const DeviceImage& image) { return presetName (image.rotaryAmpNames, v); } },
    { 47, "brake mode", [] (int v, const DeviceImage&) { return listed (BrakeModeNames, v); } },
    { 48, "memphis style", [] (int v, const DeviceImage&) { return listed (MemphisStyleNames, v); } },
};

/** "Setting 38 (reverb preset) = Custom2". */
juce::String settingText (int index, int value, const DeviceImage& image)
{
    auto text = "Setting " + juce::String (index);

    // Index 34 with value 4 gives "Setting 34 (effect preset) = 5", index 35 has no show function
    // and gives "Setting 35 (effect amount) = 4", and index 37 is not listed and gives "Setting 37
    // = 4".
    for (const auto& setting : shownSettings)
        if (setting.index == index)
            return text + " (" + setting.caption
                   + ") = " + (setting.show != nullptr ? setting.show (value, image) : juce::String (value));

    return text + " = " + juce::String (value);
}

juce::String effectLabel (const DeviceImage& image, int category, int preset)
{
    // The category comes from a frame and may be out of range. It is clamped only for the lookup
    // in effectNames, which would otherwise read past the array; the category text still shows the
    // number received.
    return "Effects" + sep + listed (EffectCategoryNames, category) + sep
           + presetName (image.effectNames[(size_t) juce::jlimit (0, DeviceCounts::effectCategories - 1, category)],
                         preset);
}

juce::String floatText (const uint8_t* payload, int available)
{
    // A frame too short to hold a packed number shows a question mark instead of reading past its
    // end.
    if (available < Packed32::size)
        return "?";

    // Zeros go before the point, so that "3.0000" becomes "3." and then "3", while "10.0000" keeps
    // the zero of its 10. "0.5000" ends as "0.5".
    return juce::String (Packed32::bitsToFloat (Packed32::decode (payload)), 4)
        .trimCharactersAtEnd ("0")
        .trimCharactersAtEnd (".");
}

// A view of bytes it does not own, used only while describe runs. The command and both addresses
// are read at fixed offsets with no length check, so short frames have to be ruled out before one
// is built.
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
    // The last byte is taken to be the closing F7 and is not counted; a frame with no payload
    // gives 0, not a negative size.
    int payloadSize() const { return juce::jmax (0, size - SysexFrame::payloadOffset - 1); }
    // A byte beyond the payload reads as 0, so a short frame gives a line with zeros in it.
    int payloadByte (int i) const { return i < payloadSize() ? payload()[i] : 0; }
    juce::String name() const
    {
        return "\"" + NameField::decode (payload(), juce::jmin (payloadSize(), NameField::size)) + "\"";
    }
};

// Returns the text and sets only the flags in meaning. Where a whole preset is addressed, its
// number is in the second address byte; where a single value is, the preset moves to the first and
// the second names the field. The effect commands differ, as their two address bytes hold category
// and preset.
juce::String meaningOf (const Frame& f, FrameMeaning& meaning)
{
    const auto& image = f.image;
    const auto reverb = [&] (int p) { return "Reverb" + sep + presetName (image.reverbNames, p); };
    const auto vibrato = [&] (int p) { return "Vibrato/Chorus" + sep + presetName (image.vibratoChorusNames, p); };
    const auto rotary = [&] (int p) { return "Rotary/Amp" + sep + presetName (image.rotaryAmpNames, p); };
    const auto model = [&] (int m) { return "Model Settings" + sep + listed (image.organModelNames, m); };
    const auto contactMap = [&] (int m) { return "Contact Map" + sep + listed (ManualNames, m); };

    switch ((C) f.command())
    {
        case C::Acknowledge:
            // The second address byte names the command being acknowledged, so only the answer to
            // a dump request ends a dump.
            if (f.a2() == (int) C::DumpRequest)
            {
                meaning.endsDump = true;
                return "Memory dump complete";
            }
            // Padded to two digits, so 5 shows as 0x05.
            return "Acknowledge of 0x" + juce::String::toHexString (f.a2()).paddedLeft ('0', 2).toUpperCase();
        case C::VersionRequest:
            meaning.keepAlive = true;
            return "Keep-alive";
        case C::VersionReply:
            meaning.keepAlive = true;
            // Payload bytes 2 and 5 in these places give release "2.05"; without the padding it
            // would read as 2.5.
            return "Keep-alive: firmware rel. " + juce::String (f.payloadByte (1)) + "."
                   + juce::String (f.payloadByte (2)).paddedLeft ('0', 2) + ", compatibility level "
                   + juce::String (f.a1()) + ", " + listed (DeviceModelNames, f.payloadByte (3));
        case C::EffectGlobals:
            return "Effect settings (settings 32 to 37)";
        case C::GlobalValue:
            // The setting's index is the second address byte, and its value is the second payload
            // byte.
            return settingText (f.a2(), f.payloadByte (1), image);
        case C::GlobalDump:
            return "All settings (136 bytes)";
        case C::ExtendedSettingValue:
            return "Contact map selection = " + juce::String (f.payloadByte (1) + 1);
        case C::ExtendedSettingsDump:
            return "Extended settings (76 bytes)";
        case C::ReverbPresetName:
        case C::ReverbPresetSetName:
            return "Name: " + reverb (f.a2()) + " = " + f.name();
        case C::ReverbPresetData:
        case C::ReverbPresetWrite:
            return "Record: " + reverb (f.a2());
        case C::ReverbPresetValue:
            return reverb (f.a1()) + sep + reverbField (f.a2(), f.payloadByte (1));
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
            return vibrato (f.a1()) + sep + "Value " + juce::String (f.a2() + 1) + " = "
                   + floatText (f.payload(), f.payloadSize());
        case C::VibratoChorusPresetStore:
            return "Store: " + vibrato (f.a2());
        case C::EffectPresetName:
        case C::EffectPresetSetName:
            return "Name: " + effectLabel (image, f.a1(), f.a2()) + " = " + f.name();
        case C::EffectPresetData:
        case C::EffectPresetData2:
        case C::EffectPresetWrite:
            return "Record: " + effectLabel (image, f.a1(), f.a2());
        // With both address bytes taken, the offset travels as the first payload byte and the
        // value as the second.
        case C::EffectPresetValue:
            return effectLabel (image, f.a1(), f.a2()) + sep + "Byte " + juce::String (f.payloadByte (0) + 1) + " = "
                   + juce::String (f.payloadByte (1));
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
            return rotary (f.a1()) + sep + "Byte " + juce::String (f.a2() + 1) + " = "
                   + juce::String (f.payloadByte (1));
        case C::RotaryAmpPresetStore:
            return "Store: " + rotary (f.a2());
        case C::ModelSettingsData:
            return "Record: " + model (f.a2());
        case C::ModelSettingsValue:
            return model (f.a1()) + sep + "Value " + juce::String (f.a2() + 1) + " = "
                   + floatText (f.payload(), f.payloadSize());
        case C::ModelSettingsStore:
            return "Store: " + model (f.a2());
        case C::VersionEntry:
            // Two bytes make one number in hundreds and units: 2 and 5 give 205.
            return "Version table entry " + juce::String (f.a2()) + " = "
                   + juce::String (f.payloadByte (0) * 100 + f.payloadByte (1));
        case C::DumpRequest:
            // MonitorHistory opens a new dump when it sees this flag on an outbound frame.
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
            juce::String contacts;
            // Each contact is appended as a decimal number with nothing between: 1, 2, 3 shows as
            // "123".
            for (int i = 0; i < ContactKey::size; ++i)
                contacts << f.payloadByte (i);
            return contactMap (f.a1()) + sep + "Key " + juce::String (f.a2() + 1) + " contacts = " + contacts;
        }
        case C::ContactMapStore:
            return "Store: Contact Map";
        default:
            break;
    }

    // Reached by any command without a case above.
    return "Unknown command 0x" + juce::String::toHexString (f.command()).paddedLeft ('0', 2).toUpperCase();
}
} // namespace

juce::String FrameDecoder::hexOf (const uint8_t* data, int size)
{
    static const char digits[] = "0123456789ABCDEF";
    juce::String text;
    // Two digits and a space per byte, plus one, so the text does not grow step by step.
    text.preallocateBytes ((size_t) size * 3 + 1);

    for (int i = 0; i < size; ++i)
    {
        if (i > 0)
            text << ' ';
        // High half first: 0x3C gives "3" and then "C".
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
            // The manufacturer byte is read only if the frame is long enough to hold it; a frame
            // without one is reported as a foreign family.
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
        // Parsing also stores what the frame carries, which is why it is given scratch and not the
        // names image.
        const auto outcome = parseDeviceMessage (data, size, scratch).outcome;

        if (outcome != ParseResult::Outcome::accepted && outcome != ParseResult::Outcome::unknownCommand)
        {
            meaning.dropped = true;
            // Decides whether the dropped frame can still be explained. A foreign header rules it
            // out, because the bytes after it would not be this instrument's commands and
            // addresses.
            const auto whole = size >= SysexFrame::minimumSize && data[0] == SysexFrame::start
                               && outcome != ParseResult::Outcome::foreignHeader;
            meaning.text = "Dropped (" + reasonOf (outcome, data, size) + ")";

            if (whole)
            {
                // A frame cut off before its F7 still says what it was about: its last byte is payload.
                const auto framed = outcome == ParseResult::Outcome::fragment ? size + 1 : size;
                // The flags of a dropped frame are thrown away; a cut-off acknowledge must not end
                // a dump in the history.
                FrameMeaning ignored;
                meaning.text << ": " << meaningOf ({ data, framed, outbound, names }, ignored);
            }

            return meaning;
        }

        // An unknown command is marked as dropped yet decoded like an accepted frame, so its text
        // has no "Dropped" prefix.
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
