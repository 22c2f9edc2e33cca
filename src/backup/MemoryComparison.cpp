/*
 * Compares the editor's image of the instrument's memory with one read from the instrument, and
 * either lists the differences or settles them in the instrument's favour. A Comparison walks the
 * records that the scope names and appends to one list, in which each entry holds a line of text
 * and the frames that would send the editor's value. The list's order matters: BackupService joins
 * the frames in that order, and those of a factory effect preset work only as a sequence.
 * keepInstrumentValues covers the same parts of the memory but copies them into the editor's image
 * and sends nothing.
 */
#include "backup/MemoryComparison.h"

#include "backup/BackupFile.h"
#include "state/EffectAmountRate.h"
#include "state/FieldValues.h"
#include "state/OptionLists.h"

namespace
{
using C = CommandCode;
namespace DC = DeviceCounts;

/** Presets 0 and 1 of every kind are the custom ones; the rest are the instrument's own. */
constexpr int firstFactoryEffectPreset = 2;

/** "Reverb, Custom2: ": the record's kind and the name the editor shows for it. */
juce::String recordLabel (const juce::String& kind, const juce::StringArray& names, int index)
{
    return kind + ", " + Fields::presetName (names, index) + ": ";
}

// Joins both shown values into one line: the label "Reverb, Custom1: Time " with "3" and "5" gives
// "Reverb, Custom1: Time 3 in the editor, 5 in the instrument". The label has to bring its own
// closing space.
juce::String difference (const juce::String& label, const juce::String& editor, const juce::String& instrument)
{
    return label + editor + " in the editor, " + instrument + " in the instrument";
}

// A null field falls back to the place, such as "Byte 4", so a value without a field is still
// reported. The caption is read as UTF-8 explicitly, because a juce::String made from a plain char
// pointer expects ASCII. The closing space separates it from the value that difference() appends.
juce::String captionOf (const Fields::Field* field, const juce::String& place)
{
    return (field != nullptr ? juce::String (juce::CharPointer_UTF8 (field->caption)) : place) + " ";
}

// One run of the comparison. It holds references to both images, so it must not outlive them, and
// its methods check no index: the callers keep model, preset and category numbers in range.
struct Comparison
{
    const DeviceImage& editor;
    const DeviceImage& instrument;
    // Grows in the order of the calls, which is also the order of sending. effect() goes back to
    // the entries it has just added, so nothing may reorder them in between.
    std::vector<MemoryDifference> found;

    /** A difference, with the frame that sends the editor's value; none when no edit of the
        editor could send it. */
    void add (const juce::String& text, FrameBytes frame)
    {
        // An empty frame becomes an empty list, not a list holding an empty frame: effect() tests
        // editorFrames.empty() to find the entries that send something.
        found.push_back (
            { text, frame.empty() ? std::vector<FrameBytes>() : std::vector<FrameBytes> { std::move (frame) } });
    }

    // Compares a record of floats value by value; each differing value becomes an entry of its own
    // with its own frame. The address is the record's number, and the value's index goes into the
    // frame beside it.
    template <int numValues>
    void floats (Fields::Record kind,
                 const FloatRecord<numValues>& mine,
                 const FloatRecord<numValues>& theirs,
                 const juce::String& label,
                 CommandCode command,
                 int address)
    {
        for (int v = 0; v < numValues; ++v)
        {
            // The stored bits decide, not the formatted text, so two values that are shown alike
            // can still count as different.
            if (mine.bits[(size_t) v] == theirs.bits[(size_t) v])
                continue;

            const auto* field = Fields::find (kind, -1, v);
            const auto show = [field, v] (const FloatRecord<numValues>& r)
            { return field != nullptr ? Fields::floatText (*field, r, v) : juce::String (r.getValue (v)); };

            // The text counts from one and the frame from zero: v = 0 without a field reads "Value
            // 1" and is sent as value 0.
            add (difference (label + captionOf (field, "Value " + juce::String (v + 1)), show (mine), show (theirs)),
                 buildFloatCommandFrame (command, (uint8_t) address, (uint8_t) v, mine.getValue (v)));
        }
    }

    void model (int m)
    {
        floats (Fields::Record::modelSettings,
                editor.modelSettings[(size_t) m],
                instrument.modelSettings[(size_t) m],
                "Model Settings, " + editor.organModelNames[m] + ": ",
                C::ModelSettingsValue,
                m);
    }

    void vibratoChorus (int p)
    {
        floats (Fields::Record::vibratoChorus,
                editor.vibratoChorusPresets[(size_t) p],
                instrument.vibratoChorusPresets[(size_t) p],
                recordLabel ("Vibrato/Chorus", editor.vibratoChorusNames, p),
                C::VibratoChorusPresetValue,
                p);
    }

    /** Each differing byte of a record, by the field its page shows there; an effect's own
        record (each side's) decides between the fields of a place. */
    template <typename Record, typename MakeFrame>
    void bytes (Fields::Record kind,
                int category,
                const Record& mine,
                const Record& theirs,
                int length,
                const std::function<juce::String (const Fields::Field*)>& label,
                MakeFrame makeFrame)
    {
        // The caller gives the length, which must not exceed what the record's index operator can
        // reach.
        for (int offset = 0; offset < length; ++offset)
        {
            if (mine[offset] == theirs[offset])
                continue;

            // Gives the field and the text for one side. Each side looks up its field with its own
            // record, since the same offset of an effect can belong to different fields on the two
            // sides.
            const auto word = [&] (const Record& r)
            {
                const EffectPreset* effect = nullptr;

                // Resolved at compile time: for the other record types, the address of r would not
                // convert to an EffectPreset pointer. Their lookup gets null.
                if constexpr (std::is_same_v<Record, EffectPreset>)
                    effect = &r;

                const auto* field = Fields::find (kind, category, offset, effect);
                return std::pair { field,
                                   field != nullptr ? Fields::byteText (*field, r[offset], editor)
                                                    : juce::String (r[offset]) };
            };

            // The label and the caption follow the editor's field; of the instrument's side only
            // the text is used, even where its own record leads to another field.
            const auto [field, shown] = word (mine);
            add (difference (label (field) + captionOf (field, "Byte " + juce::String (offset + 1)),
                             shown,
                             word (theirs).second),
                 makeFrame (offset, mine[offset]));
        }
    }

    // Every byte of the record shares one label, so the callback ignores the field it is given.
    // The frame is addressed by preset, then offset.
    void rotaryAmp (int p)
    {
        const auto label = recordLabel ("Rotary/Amp", editor.rotaryAmpNames, p);
        bytes (
            Fields::Record::rotaryAmp,
            -1,
            editor.rotaryAmpPresets[(size_t) p],
            instrument.rotaryAmpPresets[(size_t) p],
            RotaryAmpPreset::size,
            [label] (const Fields::Field*) { return label; },
            [p] (int offset, uint8_t value)
            { return buildByteCommandFrame (C::RotaryAmpPresetValue, (uint8_t) p, (uint8_t) offset, 0, value); });
    }

    void reverb (int p)
    {
        const auto label = recordLabel ("Reverb", editor.reverbNames, p);
        bytes (
            Fields::Record::reverb,
            -1,
            editor.reverbPresets[(size_t) p],
            instrument.reverbPresets[(size_t) p],
            ReverbPreset::size,
            [label] (const Fields::Field*) { return label; },
            [p] (int offset, uint8_t value)
            { return buildByteCommandFrame (C::ReverbPresetValue, (uint8_t) p, (uint8_t) offset, 0, value); });
    }

    // Compares one preset of an effect category. A custom preset is sent byte by byte to its own
    // address; a factory preset can only be changed through global settings, which may need frames
    // around them that choose the preset and then go back.
    void effect (int c, int p)
    {
        // A field of one mode of the panel names that mode: "Phaser, Custom1: LFO Speed ...".
        const auto& mine = editor.effectPresets[(size_t) c][(size_t) p];
        const auto& theirs = instrument.effectPresets[(size_t) c][(size_t) p];
        // The length depends on the category, so bytes of the record beyond it are never compared.
        const auto length = DC::effectRecordLength[(size_t) c];
        const auto& names = editor.effectNames[(size_t) c];
        // The panel's name comes from the field; a byte without one gets the category's name
        // instead.
        const auto label = [&names, c, p] (const Fields::Field* field)
        { return recordLabel (field != nullptr ? juce::String (field->panel) : EffectCategoryNames[c], names, p); };

        if (p < firstFactoryEffectPreset)
        {
            bytes (Fields::Record::effect,
                   c,
                   mine,
                   theirs,
                   length,
                   label,
                   [c, p] (int offset, uint8_t value) {
                       return buildByteCommandFrame (C::EffectPresetValue,
                                                     (uint8_t) c,
                                                     (uint8_t) p,
                                                     (uint8_t) offset,
                                                     value);
                   });
            // These frames carry category and preset themselves, so it does not matter which
            // preset is current.
            return;
        }

        // A factory preset is never written: its AMOUNT and RATE are sent as the settings they
        // follow, each once, as its page sends them.
        namespace E = EffectAmountRate;
        // Says which offsets of the editor's record hold AMOUNT and RATE. RATE can stand at either
        // of two offsets.
        const auto followed = E::bytesOf (c, mine);
        std::array<bool, 2> settingSent {};
        // Entries of earlier records are already in the list; those of this preset start here.
        const auto first = found.size();

        bytes (Fields::Record::effect,
               c,
               mine,
               theirs,
               length,
               label,
               [&] (int offset, uint8_t value)
               {
                   // Turns the offset into the setting it follows, or -1 for a byte that no
                   // setting reaches. Such a byte is reported without a frame.
                   const auto setting = offset == followed.amount                                    ? E::amountSetting
                                        : (offset == followed.rate[0] || offset == followed.rate[1]) ? E::rateSetting
                                                                                                     : -1;
                   // The exchange marks the setting as sent and returns whether it already was. If
                   // both RATE bytes differ, the first gets the frame and the second is only
                   // listed. A setting of -1 ends the test before the array is indexed. The
                   // subtraction needs the two settings to be neighbours, AMOUNT first, to stay
                   // within 0 and 1.
                   if (setting < 0 || std::exchange (settingSent[(size_t) (setting - E::amountSetting)], true))
                       return FrameBytes();

                   return buildByteCommandFrame (C::GlobalValue, 0, (uint8_t) setting, 0, value);
               });

        // The settings reach the preset only while it is the instrument's current one: when it is
        // not, it is chosen first (its category too if that differs) and the instrument's current
        // preset chosen back after, as a player would send them by hand.
        const auto& current = instrument.globalSettings;
        // Taken from the instrument's image, not the editor's, because the frames act on what the
        // instrument has chosen now.
        const int currentCategory = current[E::categorySetting], currentPreset = current[E::presetSetting];
        std::vector<size_t> sending;

        for (auto i = first; i < found.size(); ++i)
            if (! found[i].editorFrames.empty())
                sending.push_back (i);

        // With nothing to send, or with this preset already current, no choosing frames are
        // needed.
        if (sending.empty() || (currentCategory == c && currentPreset == p))
            return;

        // Builds the frames that choose a preset; the category goes first when it has to change
        // too.
        const auto choice = [] (int category, int preset, bool categoryToo)
        {
            std::vector<FrameBytes> frames;

            if (categoryToo)
                frames.push_back (buildByteCommandFrame (C::GlobalValue, 0, E::categorySetting, 0, (uint8_t) category));

            frames.push_back (buildByteCommandFrame (C::GlobalValue, 0, E::presetSetting, 0, (uint8_t) preset));
            return frames;
        };

        // The choice goes before the first entry that sends and the way back after the last, so
        // these entries must be sent together and in order. With category 0, preset 2 current and
        // a differing RATE in category 1, preset 3, the frames are: category 1, preset 3, RATE,
        // category 0, preset 2.
        auto& before = found[sending.front()].editorFrames;
        const auto chooseIt = choice (c, p, currentCategory != c);
        before.insert (before.begin(), chooseIt.begin(), chooseIt.end());

        // With a single sending entry this is the same vector as before; one insertion at its
        // front and one at its end still give the right order.
        auto& after = found[sending.back()].editorFrames;
        // The category is sent back under the same condition as it was changed.
        const auto chooseBack = choice (currentCategory, currentPreset, currentCategory != c);
        after.insert (after.end(), chooseBack.begin(), chooseBack.end());
    }

    // A key is compared and sent as a whole, so it gives at most one entry however many of its
    // bytes differ.
    void contactMap (int m)
    {
        for (int k = 0; k < ContactMapPreset::numKeys; ++k)
        {
            const auto& mine = editor.contactMaps[(size_t) m].keys[(size_t) k];
            const auto& theirs = instrument.contactMaps[(size_t) m].keys[(size_t) k];

            if (mine != theirs)
                add (difference ("Contact Map, " + ManualNames[m] + ": Key " + juce::String (k + 1) + " "
                                     + captionOf (&Fields::at (Fields::Record::contactMap, -1, 0), {}),
                                 Fields::contactOrderText (mine.bytes.data(), ContactKey::size),
                                 Fields::contactOrderText (theirs.bytes.data(), ContactKey::size)),
                     buildContactKeyFrame ((uint8_t) m, (uint8_t) k, mine));
        }
    }

    // Compares a preset's name, which is kept apart from the record's values and sent with a
    // command of its own.
    void name (PresetSlot slot)
    {
        // presetNamesOf takes an image that is not const; the casts are only for that call, and
        // both lists are just read here.
        auto& mine = presetNamesOf (const_cast<DeviceImage&> (editor), slot.kind);
        auto& theirs = presetNamesOf (const_cast<DeviceImage&> (instrument), slot.kind);
        const auto index = nameIndexOf (slot);

        if (mine[index] == theirs[index])
            return;

        const auto address = storeAddressOf (slot);
        using R = Fields::Record;
        // The last branch stands for Vibrato/Chorus, so a new kind of preset would need a branch
        // of its own before it.
        const auto record = slot.kind == contactMapKind  ? R::contactMap
                            : isEffectKind (slot.kind)   ? R::effect
                            : slot.kind == reverbKind    ? R::reverb
                            : slot.kind == rotaryAmpKind ? R::rotaryAmp
                                                         : R::vibratoChorus;
        // All effect categories share one record type, so their label has to come from the
        // category.
        const auto kind =
            record == R::effect ? EffectCategoryNames[slot.kind - firstEffectKind] : Fields::kindName (record);

        // The contact map has a single name and is labelled plain "Custom". The quotes keep an
        // empty name visible as "".
        add (difference (kind + ", "
                             + (slot.kind == contactMapKind ? juce::String ("Custom") : CustomPresetNames[index]) + ": "
                             + captionOf (&Fields::nameOf (record), {}),
                         "\"" + mine[index] + "\"",
                         "\"" + theirs[index] + "\""),
             buildNameCommandFrame (presetKindInfo (slot.kind).nameCommand, address.a1, address.a2, mine[index]));
    }

    // Compares all that belongs to one slot, the values and then the name. Any kind not tested for
    // is taken as the contact map, whose slot covers the maps of all manuals.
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

    // Only the listed global settings and one extended byte are compared; a difference in any
    // other setting is not reported.
    void settings()
    {
        for (auto index : BackupFile::editedGlobalSettings)
        {
            if (editor.globalSettings[index] == instrument.globalSettings[index])
                continue;

            const auto* field = Fields::find (Fields::Record::global, -1, index);
            // Each side's byte is worded with that side's own image, unlike in bytes(), where the
            // editor's image serves both.
            const auto show = [&] (const DeviceImage& image)
            {
                const auto byte = image.globalSettings[index];
                return field != nullptr ? Fields::byteText (*field, byte, image) : juce::String (byte);
            };
            add (difference ("Settings: " + captionOf (field, "Global Setting " + juce::String (index)),
                             show (editor),
                             show (instrument)),
                 buildByteCommandFrame (C::GlobalValue, 0, (uint8_t) index, 0, editor.globalSettings[index]));
        }

        // The selection's place in the image and its address in the frame are separate constants
        // and must not be swapped.
        const auto byte = DC::contactMapSelectionByte;

        const auto& selection = Fields::at (Fields::Record::extended, -1, byte);

        if (editor.extendedSettings[byte] != instrument.extendedSettings[byte])
            add (difference ("Contact Map: " + captionOf (&selection, {}),
                             Fields::byteText (selection, editor.extendedSettings[byte], editor),
                             Fields::byteText (selection, instrument.extendedSettings[byte], instrument)),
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

    // Relies on the order of PresetFileKind: every kind from Vibrato/Chorus up to the contact map
    // is taken to have two custom presets.
    for (int kind = vibratoChorusKind; kind < contactMapKind; ++kind)
        for (int preset = 0; preset < 2; ++preset)
            slots.push_back ({ (PresetFileKind) kind, preset });

    slots.push_back ({ contactMapKind, 0 });
    return slots;
}
} // namespace

// A scope may name a model, a slot or the whole memory. The result is empty when the parts
// compared are equal; otherwise its entries stand in the order in which their frames are to be
// sent.
std::vector<MemoryDifference>
    compareMemories (const DeviceImage& editor, const DeviceImage& instrument, const CheckScope& scope)
{
    Comparison comparison { editor, instrument, {} };

    if (scope.model.has_value())
        comparison.model (*scope.model);

    if (scope.slot.has_value())
        comparison.slot (*scope.slot);

    // found is a member, which a return statement would copy; the explicit move avoids that.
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

    // The loops above call the methods for the values directly, not slot(), so the names are still
    // to be compared.
    for (const auto& slot : customSlots())
        comparison.name (slot);

    // Last, because effect() may send global settings too: where both write the same one, the
    // value from here arrives after it.
    comparison.settings();
    return std::move (comparison.found);
}

// Copies whole records, factory presets included, over the editor's for the same scope as
// compareMemories. The editor's own values there are lost, and the caller has to refresh the
// pages.
void keepInstrumentValues (DeviceImage& editor, const DeviceImage& instrument, const CheckScope& scope)
{
    const auto keepName = [&] (PresetSlot slot)
    {
        const auto index = nameIndexOf (slot);
        const auto& theirs = presetNamesOf (const_cast<DeviceImage&> (instrument), slot.kind);

        // A slot for which the instrument's list has no name leaves the editor's name as it is.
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

    // A narrow scope ends here, so the rest of the editor's image keeps its unstored edits.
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

    // Copied one by one, not as a whole array: settings outside this list are not compared, so
    // they must not change unannounced.
    for (auto index : BackupFile::editedGlobalSettings)
        editor.globalSettings[index] = instrument.globalSettings[index];

    editor.extendedSettings[DC::contactMapSelectionByte] = instrument.extendedSettings[DC::contactMapSelectionByte];
}

// One line for each difference up to the limit, then a count of the rest: 12 differences with a
// limit of 10 give ten lines and "and 2 more", while exactly 10 give no extra line. Only the text
// is shortened; the caller still sends the frames of the whole list.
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
