#include "backup/MemoryComparison.h"

#include "backup/BackupFile.h"
#include "pages/ModelSettingsPage.h"
#include "state/Conversions.h"
#include "state/EffectAmountRate.h"
#include "state/OptionLists.h"

namespace
{
using C = CommandCode;
namespace DC = DeviceCounts;

/** Presets 0 and 1 of every kind are the custom ones; the rest are the instrument's own. */
constexpr int firstFactoryEffectPreset = 2;

juce::String number (double value, int decimals) { return juce::String (value, decimals); }

/** "Reverb, Custom2": the record's kind and the name the editor shows for it. */
juce::String recordLabel (const juce::String& kind, const juce::StringArray& names, int index, bool custom)
{
    auto name = names[index];

    if (name.isEmpty())
        name = custom ? CustomPresetNames[index] : "Preset " + juce::String (index + 1);

    return kind + ", " + name + ": ";
}

juce::String difference (const juce::String& label, const juce::String& editor, const juce::String& instrument)
{
    return label + editor + " in the editor, " + instrument + " in the instrument";
}

/** A field and its value as the pages show it, for each side. */
struct Words
{
    juce::String field;
    std::function<juce::String (int byte)> show;
};

Words reverbWords (int offset)
{
    const auto scale = [] (int b) { return number (fromMidiValue (b), 1); };
    const auto gain = [] (int b) { return number (byteToDb (b), 1) + " dB"; };

    switch (offset)
    {
        case 0:
            return { "Reverb Type ",
                     [] (int b) { return ReverbTypeNames[b].isNotEmpty() ? ReverbTypeNames[b] : juce::String (b); } };
        case 1:
            return { "Reverb Time ", scale };
        case 2:
            return { "HiDamp ", scale };
        case 3:
            return { "Eq Low Gain ", gain };
        case 4:
            return { "Eq High Gain ", gain };
        default:
            return { "Byte " + juce::String (offset + 1) + " ", [] (int b) { return juce::String (b); } };
    }
}

juce::String contactsText (const ContactKey& key)
{
    juce::String text;

    for (auto b : key.bytes)
        text << (int) b;

    return text;
}

struct Comparison
{
    const DeviceImage& editor;
    const DeviceImage& instrument;
    std::vector<MemoryDifference> found;

    /** A difference, with the frame that sends the editor's value; none when no edit of the
        editor could send it. */
    void add (const juce::String& text, FrameBytes frame)
    {
        found.push_back (
            { text, frame.empty() ? std::vector<FrameBytes>() : std::vector<FrameBytes> { std::move (frame) } });
    }

    void model (int m)
    {
        const auto& mine = editor.modelSettings[(size_t) m];
        const auto& theirs = instrument.modelSettings[(size_t) m];
        const auto label = "Model Settings, " + editor.organModelNames[m] + ": ";

        for (int v = 0; v < ModelSettings::size; ++v)
        {
            if (mine.bits[(size_t) v] == theirs.bits[(size_t) v])
                continue;

            juce::String field = "Value " + juce::String (v + 1) + " ";
            std::function<juce::String (float)> show = [] (float f) { return juce::String (f); };

            for (const auto& p : ModelSettingsPage::parameters)
            {
                if (p.valueNumber == v || p.copyNumber == v)
                {
                    const auto decimals = p.interval < 1.0 ? 1 : 0;
                    field = juce::String (p.caption) + " ";
                    show = [p, decimals] (float f) { return number (p.conversion.toShown (f), decimals) + p.suffix; };
                }
            }

            add (difference (label + field, show (mine.getValue (v)), show (theirs.getValue (v))),
                 buildFloatCommandFrame (C::ModelSettingsValue, (uint8_t) m, (uint8_t) v, mine.getValue (v)));
        }
    }

    void vibratoChorus (int p)
    {
        const auto& mine = editor.vibratoChorusPresets[(size_t) p];
        const auto& theirs = instrument.vibratoChorusPresets[(size_t) p];
        const auto label = recordLabel ("Vibrato/Chorus", editor.vibratoChorusNames, p, p < 2);

        for (int v = 0; v < VibratoChorusPreset::size; ++v)
            if (mine.bits[(size_t) v] != theirs.bits[(size_t) v])
                add (difference (label + "Value " + juce::String (v + 1) + " ",
                                 juce::String (mine.getValue (v)),
                                 juce::String (theirs.getValue (v))),
                     buildFloatCommandFrame (C::VibratoChorusPresetValue, (uint8_t) p, (uint8_t) v, mine.getValue (v)));
    }

    template <typename Record, typename MakeFrame>
    void bytes (const Record& mine,
                const Record& theirs,
                int length,
                const juce::String& label,
                const std::function<Words (int)>& words,
                MakeFrame makeFrame)
    {
        for (int offset = 0; offset < length; ++offset)
        {
            if (mine[offset] == theirs[offset])
                continue;

            const auto w = words (offset);
            add (difference (label + w.field, w.show (mine[offset]), w.show (theirs[offset])),
                 makeFrame (offset, mine[offset]));
        }
    }

    static Words byteWords (int offset)
    {
        return { "Byte " + juce::String (offset + 1) + " ", [] (int b) { return juce::String (b); } };
    }

    void rotaryAmp (int p)
    {
        bytes (editor.rotaryAmpPresets[(size_t) p],
               instrument.rotaryAmpPresets[(size_t) p],
               RotaryAmpPreset::size,
               recordLabel ("Rotary/Amp", editor.rotaryAmpNames, p, p < 2),
               byteWords,
               [p] (int offset, uint8_t value)
               { return buildByteCommandFrame (C::RotaryAmpPresetValue, (uint8_t) p, (uint8_t) offset, 0, value); });
    }

    void reverb (int p)
    {
        bytes (editor.reverbPresets[(size_t) p],
               instrument.reverbPresets[(size_t) p],
               ReverbPreset::size,
               recordLabel ("Reverb", editor.reverbNames, p, p < 2),
               reverbWords,
               [p] (int offset, uint8_t value)
               { return buildByteCommandFrame (C::ReverbPresetValue, (uint8_t) p, (uint8_t) offset, 0, value); });
    }

    void effect (int c, int p)
    {
        const auto& mine = editor.effectPresets[(size_t) c][(size_t) p];
        const auto label = recordLabel (EffectCategoryNames[c], editor.effectNames[(size_t) c], p, p < 2);

        if (p < firstFactoryEffectPreset)
        {
            bytes (mine,
                   instrument.effectPresets[(size_t) c][(size_t) p],
                   DC::effectRecordLength[(size_t) c],
                   label,
                   byteWords,
                   [c, p] (int offset, uint8_t value) {
                       return buildByteCommandFrame (C::EffectPresetValue,
                                                     (uint8_t) c,
                                                     (uint8_t) p,
                                                     (uint8_t) offset,
                                                     value);
                   });
            return;
        }

        // A factory preset is never written: its AMOUNT and RATE are sent as the settings they
        // follow, each once, as its page sends them.
        namespace E = EffectAmountRate;
        const auto followed = E::bytesOf (c, mine);
        std::array<bool, 2> settingSent {};
        const auto first = found.size();

        bytes (mine,
               instrument.effectPresets[(size_t) c][(size_t) p],
               DC::effectRecordLength[(size_t) c],
               label,
               byteWords,
               [&] (int offset, uint8_t value)
               {
                   const auto setting = offset == followed.amount                                    ? E::amountSetting
                                        : (offset == followed.rate[0] || offset == followed.rate[1]) ? E::rateSetting
                                                                                                     : -1;
                   if (setting < 0 || std::exchange (settingSent[(size_t) (setting - E::amountSetting)], true))
                       return FrameBytes();

                   return buildByteCommandFrame (C::GlobalValue, 0, (uint8_t) setting, 0, value);
               });

        // The settings reach the preset only while it is the instrument's current one: when it is
        // not, it is chosen first (its category too if that differs) and the instrument's current
        // preset chosen back after, as a player would send them by hand.
        const auto& current = instrument.globalSettings;
        const int currentCategory = current[E::categorySetting], currentPreset = current[E::presetSetting];
        std::vector<size_t> sending;

        for (auto i = first; i < found.size(); ++i)
            if (! found[i].editorFrames.empty())
                sending.push_back (i);

        if (sending.empty() || (currentCategory == c && currentPreset == p))
            return;

        const auto choice = [] (int category, int preset, bool categoryToo)
        {
            std::vector<FrameBytes> frames;

            if (categoryToo)
                frames.push_back (buildByteCommandFrame (C::GlobalValue, 0, E::categorySetting, 0, (uint8_t) category));

            frames.push_back (buildByteCommandFrame (C::GlobalValue, 0, E::presetSetting, 0, (uint8_t) preset));
            return frames;
        };

        auto& before = found[sending.front()].editorFrames;
        const auto chooseIt = choice (c, p, currentCategory != c);
        before.insert (before.begin(), chooseIt.begin(), chooseIt.end());

        auto& after = found[sending.back()].editorFrames;
        const auto chooseBack = choice (currentCategory, currentPreset, currentCategory != c);
        after.insert (after.end(), chooseBack.begin(), chooseBack.end());
    }

    void contactMap (int m)
    {
        for (int k = 0; k < ContactMapPreset::numKeys; ++k)
        {
            const auto& mine = editor.contactMaps[(size_t) m].keys[(size_t) k];
            const auto& theirs = instrument.contactMaps[(size_t) m].keys[(size_t) k];

            if (mine != theirs)
                add (difference ("Contact Map, " + ManualNames[m] + ": Key " + juce::String (k + 1) + " contacts ",
                                 contactsText (mine),
                                 contactsText (theirs)),
                     buildContactKeyFrame ((uint8_t) m, (uint8_t) k, mine));
        }
    }

    void name (PresetSlot slot)
    {
        auto& mine = presetNamesOf (const_cast<DeviceImage&> (editor), slot.kind);
        auto& theirs = presetNamesOf (const_cast<DeviceImage&> (instrument), slot.kind);
        const auto index = nameIndexOf (slot);

        if (mine[index] == theirs[index])
            return;

        const auto address = storeAddressOf (slot);
        const auto kind = slot.kind == contactMapKind  ? juce::String ("Contact Map")
                          : isEffectKind (slot.kind)   ? EffectCategoryNames[slot.kind - firstEffectKind]
                          : slot.kind == reverbKind    ? juce::String ("Reverb")
                          : slot.kind == rotaryAmpKind ? juce::String ("Rotary/Amp")
                                                       : juce::String ("Vibrato/Chorus");

        add (difference (kind + ", "
                             + (slot.kind == contactMapKind ? juce::String ("Custom") : CustomPresetNames[index])
                             + ": Name ",
                         "\"" + mine[index] + "\"",
                         "\"" + theirs[index] + "\""),
             buildNameCommandFrame (presetKindInfo (slot.kind).nameCommand, address.a1, address.a2, mine[index]));
    }

    void slot (PresetSlot s)
    {
        if (isEffectKind (s.kind))
            effect (s.kind - firstEffectKind, s.preset);
        else if (s.kind == vibratoChorusKind)
            vibratoChorus (s.preset);
        else if (s.kind == rotaryAmpKind)
            rotaryAmp (s.preset);
        else if (s.kind == reverbKind)
            reverb (s.preset);
        else
            for (int m = 0; m < DC::contactMaps; ++m)
                contactMap (m);

        name (s);
    }

    /** A global setting's caption on its page and its value as the page shows it. */
    Words settingWords (int index) const
    {
        const auto& image = editor;
        const auto listed = [] (const juce::StringArray& list)
        { return [&list] (int b) { return list[b].isNotEmpty() ? list[b] : juce::String (b + 1); }; };
        const auto onOff = [] (int b) { return juce::String (b != 0 ? "On" : "Off"); };
        const auto plain = [] (int b) { return juce::String (b); };

        switch (index)
        {
            case 20:
                return { "Model Group ", listed (ModelGroupNames) };
            case 21:
                return { "Model ", listed (image.organModelNames) };
            case 32:
                return { "Effects ", onOff };
            case 33:
                return { "Effect Category ", listed (EffectCategoryNames) };
            case 34:
                return { "Effect Preset ", [] (int b) { return juce::String (b + 1); } };
            case 35:
                return { "Effect Amount ", plain };
            case 36:
                return { "Effect Rate ", plain };
            case 38:
                return { "Reverb Preset ", listed (image.reverbNames) };
            case 39:
                return { "Reverb Routing ", listed (ReverbRoutingNames) };
            case 41:
                return { "Vibrato/Chorus Preset ", listed (image.vibratoChorusNames) };
            case 42:
                return { "Vibrato Upper ", onOff };
            case 43:
                return { "Vibrato Lower ", onOff };
            case 45:
                return { "Rotary/Amp ", onOff };
            case 46:
                return { "Rotary/Amp Preset ", listed (image.rotaryAmpNames) };
            case 47:
                return { "Brake Mode ", listed (BrakeModeNames) };
            case 48:
                return { "Memphis Style ", listed (MemphisStyleNames) };
            default:
                return { "Global Setting " + juce::String (index) + " ", plain };
        }
    }

    void settings()
    {
        for (auto index : BackupFile::editedGlobalSettings)
        {
            if (editor.globalSettings[index] == instrument.globalSettings[index])
                continue;

            const auto w = settingWords (index);
            add (difference ("Settings: " + w.field,
                             w.show (editor.globalSettings[index]),
                             w.show (instrument.globalSettings[index])),
                 buildByteCommandFrame (C::GlobalValue, 0, (uint8_t) index, 0, editor.globalSettings[index]));
        }

        const auto byte = DC::contactMapSelectionByte;

        if (editor.extendedSettings[byte] != instrument.extendedSettings[byte])
            add (difference ("Contact Map: Selected Map ",
                             juce::String (editor.extendedSettings[byte] + 1),
                             juce::String (instrument.extendedSettings[byte] + 1)),
                 buildByteCommandFrame (C::ExtendedSettingValue,
                                        0,
                                        DC::contactMapSelectionAddress,
                                        0,
                                        editor.extendedSettings[byte]));
    }
};

/** Every preset slot a whole check compares names for: the custom presets and the contact map. */
std::vector<PresetSlot> customSlots()
{
    std::vector<PresetSlot> slots;

    for (int kind = vibratoChorusKind; kind < contactMapKind; ++kind)
        for (int preset = 0; preset < 2; ++preset)
            slots.push_back ({ (PresetFileKind) kind, preset });

    slots.push_back ({ contactMapKind, 0 });
    return slots;
}
} // namespace

std::vector<MemoryDifference>
    compareMemories (const DeviceImage& editor, const DeviceImage& instrument, const CheckScope& scope)
{
    Comparison comparison { editor, instrument, {} };

    if (scope.model.has_value())
        comparison.model (*scope.model);

    if (scope.slot.has_value())
        comparison.slot (*scope.slot);

    if (! scope.isWholeMemory())
        return std::move (comparison.found);

    for (int m = 0; m < DC::organModels; ++m)
        comparison.model (m);

    for (int p = 0; p < DC::vibratoChorusPresets; ++p)
        comparison.vibratoChorus (p);

    for (int c = 0; c < DC::effectCategories; ++c)
        for (int p = 0; p < DC::effectPresetsPerCategory; ++p)
            comparison.effect (c, p);

    for (int p = 0; p < DC::rotaryAmpPresets; ++p)
        comparison.rotaryAmp (p);

    for (int p = 0; p < DC::reverbPresets; ++p)
        comparison.reverb (p);

    for (int m = 0; m < DC::contactMaps; ++m)
        comparison.contactMap (m);

    for (const auto& slot : customSlots())
        comparison.name (slot);

    comparison.settings();
    return std::move (comparison.found);
}

void keepInstrumentValues (DeviceImage& editor, const DeviceImage& instrument, const CheckScope& scope)
{
    const auto keepName = [&] (PresetSlot slot)
    {
        const auto index = nameIndexOf (slot);
        const auto& theirs = presetNamesOf (const_cast<DeviceImage&> (instrument), slot.kind);

        if (index < theirs.size())
            setReceivedName (presetNamesOf (editor, slot.kind), index, theirs[index]);
    };

    const auto keepSlot = [&] (PresetSlot s)
    {
        const auto p = (size_t) s.preset;

        if (isEffectKind (s.kind))
            editor.effectPresets[(size_t) (s.kind - firstEffectKind)][p] =
                instrument.effectPresets[(size_t) (s.kind - firstEffectKind)][p];
        else if (s.kind == vibratoChorusKind)
            editor.vibratoChorusPresets[p] = instrument.vibratoChorusPresets[p];
        else if (s.kind == rotaryAmpKind)
            editor.rotaryAmpPresets[p] = instrument.rotaryAmpPresets[p];
        else if (s.kind == reverbKind)
            editor.reverbPresets[p] = instrument.reverbPresets[p];
        else
            editor.contactMaps = instrument.contactMaps;

        keepName (s);
    };

    if (scope.model.has_value())
        editor.modelSettings[(size_t) *scope.model] = instrument.modelSettings[(size_t) *scope.model];

    if (scope.slot.has_value())
        keepSlot (*scope.slot);

    if (! scope.isWholeMemory())
        return;

    editor.modelSettings = instrument.modelSettings;
    editor.vibratoChorusPresets = instrument.vibratoChorusPresets;
    editor.effectPresets = instrument.effectPresets;
    editor.rotaryAmpPresets = instrument.rotaryAmpPresets;
    editor.reverbPresets = instrument.reverbPresets;
    editor.contactMaps = instrument.contactMaps;

    for (const auto& slot : customSlots())
        keepName (slot);

    for (auto index : BackupFile::editedGlobalSettings)
        editor.globalSettings[index] = instrument.globalSettings[index];

    editor.extendedSettings[DC::contactMapSelectionByte] = instrument.extendedSettings[DC::contactMapSelectionByte];
}

juce::String describeDifferences (const std::vector<MemoryDifference>& differences, int limit)
{
    juce::StringArray lines;

    for (const auto& d : differences)
    {
        if (lines.size() == limit)
        {
            lines.add ("and " + juce::String ((int) differences.size() - limit) + " more");
            break;
        }

        lines.add (d.text);
    }

    return lines.joinIntoString ("\n");
}
