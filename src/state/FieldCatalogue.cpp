/*
 * Describes the parameters that the editor's pages show in one constant table: where each is
 * stored (record, effect category, offset), how its stored form converts, and on which page and
 * panel it appears. Small constexpr helpers build the rows and fill in what their kind has in
 * common. The lookups walk the table from the top and return the first row that fits, so row order
 * matters where several rows share a place. For effects, byte 0 of the record can decide which of
 * those rows applies, and followedBy combines that with EffectAmountRate to find the row behind
 * the AMOUNT or RATE setting. The caption functions turn rows into text.
 */
#include "state/FieldCatalogue.h"

#include "state/EffectAmountRate.h"
#include "state/OptionLists.h"

namespace Fields
{
namespace
{
    using R = Record;
    using K = Kind;
    using C = Conversion;
    using P = Page;
    using W = When;
    using F = Follows;

    // One helper per kind of field, so that each table row says only what differs.
    constexpr Field value (const char* caption,
                           R record,
                           int category,
                           int offset,
                           C conversion,
                           double step,
                           const char* unit,
                           P page,
                           const char* panel,
                           W when = W::always,
                           F follows = F::record,
                           int width = 1)
    {
        // The braces fill Field by position, so this order has to match the order of its members.
        // A member added or moved there affects each helper that spells out a Field, and the
        // "Contact Order" row, which is written in the table without a helper.
        return { caption, record, category, offset, width, K::value, conversion,
                 step,    unit,   nullptr,  page,   panel, when,     follows };
    }

    // A choice from a list of names. "Model" and the rows that choose a preset pass nullptr for
    // options, so code that reads a list row has to test the pointer before using it.
    constexpr Field list (const char* caption,
                          R record,
                          int category,
                          int offset,
                          C conversion,
                          const juce::StringArray* options,
                          P page,
                          const char* panel,
                          W when = W::always)
    {
        // Only the address of the name array is stored. That keeps the row a constant expression,
        // as constinit demands of the table, although a juce::StringArray is itself built at run
        // time. The last member, follows, is left to the default that Field gives it.
        return { caption, record, category, offset, 1, K::list, conversion, 1.0, "", options, page, panel, when };
    }

    // Takes no category and stores -1, so it suits the records that have no categories (global and
    // rotaryAmp in the table) and could not describe an effect byte: placed compares the category
    // exactly.
    constexpr Field toggle (const char* caption, R record, int offset, P page, const char* panel)
    {
        return { caption, record, -1, offset, 1, K::toggle, C::onOff, 1.0, "", nullptr, page, panel };
    }

    // The effect rows, as their panels show them.
    constexpr Field effect (int category,
                            const char* panel,
                            const char* caption,
                            int byte,
                            C conversion,
                            double step = 0.1,
                            const char* unit = "",
                            W when = W::always,
                            F follows = F::record)
    {
        // The defaults of effect are positional: a row that only wants to set follows must still
        // write out the step, unit and condition before it, which is why so many rows carry 0.1,
        // "", W::always. A row that gives nothing after its conversion gets step 0.1, no unit, and
        // applies whatever byte 0 holds.
        return value (caption, R::effect, category, byte, conversion, step, unit, P::effects, panel, when, follows);
    }

    // The panel comes before the caption here, as in effect, while list takes them the other way
    // round. Both are plain const char*, so swapping them would compile without complaint.
    constexpr Field effectList (int category,
                                const char* panel,
                                const char* caption,
                                int byte,
                                C conversion,
                                const juce::StringArray* options,
                                W when = W::always)
    {
        return list (caption, R::effect, category, byte, conversion, options, P::effects, panel, when);
    }

    constexpr Field
        rotary (const char* panel, const char* caption, int byte, C conversion, double step, const char* unit)
    {
        // The category is -1 because there is one kind of rotary/amp record; a lookup for these
        // rows must pass -1 as well. The byte counts within the 41 bytes of RotaryAmpPreset.
        return value (caption, R::rotaryAmp, -1, byte, conversion, step, unit, P::rotaryAmp, panel);
    }

    constexpr Field
        rotaryList (const char* panel, const char* caption, int byte, C conversion, const juce::StringArray* options)
    {
        return list (caption, R::rotaryAmp, -1, byte, conversion, options, P::rotaryAmp, panel);
    }

    // The number is an index of a 32-bit value in ModelSettings, not a byte position. With a width
    // above 1 one row stands for several neighbouring values: "Click Level Manuals" has number 1
    // and width 2, so it covers values 1 and 2, and the next row starts at 3.
    constexpr Field model (
        const char* panel, const char* caption, int number, C conversion, double step, const char* unit, int width = 1)
    {
        return value (caption,
                      R::modelSettings,
                      -1,
                      number,
                      conversion,
                      step,
                      unit,
                      P::modelSettings,
                      panel,
                      W::always,
                      F::record,
                      width);
    }

    constexpr Field drawbar (const char* caption, int k)
    {
        // The nine drawbars lie one after another from value 9, directly after "Key Contact Punch"
        // at 8. So k = 0 (16') is value 9, k = 2 (8') is value 11 and k = 8 (1') is value 17,
        // within the 22 values of the record.
        return model ("Upper & Lower Drawbar Levels", caption, 9 + k, C::floatPlain, 0.1, " dB");
    }

    // As with model, the number counts 32-bit values, here among the 23 of VibratoChorusPreset.
    // "V/C FM Depth" has number 1 and width 3, so a lookup of value 1, 2 or 3 leads to that one
    // row.
    constexpr Field vibrato (
        const char* panel, const char* caption, int number, C conversion, double step, const char* unit, int width = 1)
    {
        return value (caption,
                      R::vibratoChorus,
                      -1,
                      number,
                      conversion,
                      step,
                      unit,
                      P::vibratoChorus,
                      panel,
                      W::always,
                      F::record,
                      width);
    }

    // A preset's name is not part of its record: the image keeps names in separate lists. The
    // offset -1 and width 0 therefore cover no byte, and the row is reached through nameOf rather
    // than by place. The effects have one such row with category -1 for all six categories.
    constexpr Field name (R record, int category, P page, const char* panel)
    {
        return { "Name", record, category, -1, 0, K::name, C::none, 1.0, "", nullptr, page, panel };
    }

    // These numbers are the values of the category setting, the first index of effectPresets and
    // the cases of EffectAmountRate::bytesOf. All of them have to agree, or a row would describe a
    // byte of another effect.
    constexpr int ringMod = 0, overdrive = 1, phaserFlanger = 2, wah = 3, tremolo = 4, delay = 5;

    // Panel titles that several rows share are named once, so that rows meant for the same panel
    // cannot drift apart in spelling.
    constexpr const char* levels = "Vibrato and Chorus Levels";
    constexpr const char* vcSettings = "Vibrato and Chorus Settings";
    constexpr const char* pedals = "Pedals Settings";
    constexpr const char* click = "Click Settings";
    constexpr const char* toneGenerator = "Tone Generator Settings";
    constexpr const char* speaker = "Speaker Settings";
    constexpr const char* amp = "Amp";
    // Not called rotary, because that name belongs to the helper function above in the same
    // namespace.
    constexpr const char* rotarySet = "Rotary";
    constexpr const char* reverbSettings = "Reverb Settings";

    // clang-format off
    constinit const Field catalogue[] {
        // The model settings page: the model choice, then the values of a tonewheel model's record.
        list ("Model Group", R::global, -1, 20, C::itemIndex, &ModelGroupNames, P::modelSettings, "Model"),
        list ("Model", R::global, -1, 21, C::modelOfGroup, nullptr, P::modelSettings, "Model"),
        model (pedals, "Pedals Level", 0, C::floatPlain, 0.1, " dB"),
        model (click, "Click Level Manuals", 1, C::clickLevel, 0.1, " dB", 2),
        model (click, "Click Level Percussion", 3, C::clickLevel, 0.1, " dB"),
        model (click, "Click Level Pedals", 4, C::clickLevel, 0.1, " dB"),
        model (click, "Click Eq Frequency", 5, C::floatPlain, 1.0, " Hz"),
        model (click, "Click Eq Gain", 6, C::floatPlain, 0.1, " dB"),
        model (click, "Click LC Frequency", 7, C::floatPlain, 1.0, " Hz"),
        model (toneGenerator, "Key Contact Punch", 8, C::punch, 1.0, " %"),
        drawbar ("Drawbar Level 16'", 0),
        drawbar ("Drawbar Level 5 1/3'", 1),
        drawbar ("Drawbar Level 8'", 2),
        drawbar ("Drawbar Level 4'", 3),
        drawbar ("Drawbar Level 2 2/3'", 4),
        drawbar ("Drawbar Level 2'", 5),
        drawbar ("Drawbar Level 1 3/5'", 6),
        drawbar ("Drawbar Level 1 1/3'", 7),
        drawbar ("Drawbar Level 1'", 8),

        // The vibrato/chorus page.
        list ("Vibrato/Chorus Preset", R::global, -1, 41, C::vibratoChorusPreset, nullptr, P::vibratoChorus, "Preset"),
        toggle ("Vibrato Upper", R::global, 42, P::vibratoChorus, levels),
        toggle ("Vibrato Lower", R::global, 43, P::vibratoChorus, levels),
        vibrato (levels, "Vibrato Level", 4, C::vibratoLevel, 0.1, " dB"),
        vibrato (levels, "Chorus Level", 6, C::chorusLevel, 0.1, " dB"),
        vibrato (vcSettings, "V/C Frequency", 0, C::floatPlain, 0.01, " Hz"),
        vibrato (vcSettings, "V/C FM Depth", 1, C::fmDepth, 1.0, " %", 3),
        vibrato (vcSettings, "V/C AM1 Depth", 7, C::fraction, 1.0, " %"),
        vibrato (vcSettings, "V/C AM1 Color", 10, C::am1Colour, 1.0, " %"),
        vibrato (vcSettings, "V/C AM2 Depth", 8, C::fraction, 1.0, " %"),
        vibrato (vcSettings, "V/C AM2 Color", 11, C::am2Colour, 1.0, " %"),
        vibrato (vcSettings, "Chorus Eq Freq", 15, C::floatPlain, 1.0, " Hz"),
        vibrato (vcSettings, "Chorus Eq Gain", 16, C::floatPlain, 0.1, " dB"),
        vibrato (vcSettings, "Chorus Mix", 5, C::chorusMix, 1.0, " %"),
        name (R::vibratoChorus, -1, P::vibratoChorus, "Preset"),

        // The effects page: the instrument's settings, then each category's panel.
        toggle ("Effects", R::global, 32, P::effects, "Effects"),
        list ("Effect Category", R::global, -1, 33, C::itemIndex, &EffectCategoryNames, P::effects, "Effects"),
        list ("Effect Preset", R::global, -1, 34, C::effectPreset, nullptr, P::effects, "Effects"),
        value ("Effect Amount", R::global, -1, 35, C::plain, 1.0, "", P::effects, "Effects", W::always, F::amount),
        value ("Effect Rate", R::global, -1, 36, C::plain, 1.0, "", P::effects, "Effects", W::always, F::rate),

        effectList (ringMod, "Ring Mod", "Rate Control Assign", 0, C::rateAssign, &RateControlNames),
        effect (ringMod, "Ring Mod", "Frequency", 2, C::zeroToTen, 0.1, "", W::always, F::rateByAssignment),
        effect (ringMod, "Ring Mod", "LFO Depth", 1, C::zeroToTen),
        effect (ringMod, "Ring Mod", "LFO Speed", 3, C::zeroToTen, 0.1, "", W::always, F::rateByAssignment),
        effectList (ringMod, "Ring Mod", "LFO Wave", 4, C::itemIndexPlusOne, &RingModWaveNames),
        effect (ringMod, "Ring Mod", "Dry/Wet", 7, C::zeroToTen, 0.1, "", W::always, F::amount),
        effect (ringMod, "Ring Mod", "L/R Phase", 8, C::phaseStep, 1.0, " deg"),
        effect (ringMod, "Ring Mod", "Eq Low Gain", 5, C::equaliserGain, 0.1, " dB"),
        effect (ringMod, "Ring Mod", "Eq High Gain", 6, C::equaliserGain, 0.1, " dB"),
        // Shown from byte 3; an edit stores into bytes 2 and 3.
        effect (ringMod, "Ring Mod", "Freq+LFO Speed", 3, C::zeroToTen, 0.1, "", W::factoryOnly, F::rateAlways),

        effectList (overdrive, "Overdrive", "Overdrive Type", 3, C::overdriveCode, &OverdriveTypeNames),
        effect (overdrive, "Overdrive", "Drive", 1, C::zeroToTen, 0.1, "", W::always, F::amount),
        effect (overdrive, "Overdrive", "Tone", 9, C::toneStep, 1.0, "", W::always, F::rate),
        effect (overdrive, "Overdrive", "Character", 8, C::toneStep, 1.0, ""),
        effect (overdrive, "Overdrive", "Output Gain", 2, C::outputGain, 0.1, " dB"),
        effect (overdrive, "Overdrive", "Bass Boost", 7, C::equaliserGain, 0.1, " dB"),

        effectList (phaserFlanger, "Phaser/Flanger", "Mod. Type", 0, C::itemIndex, &ModulationTypeNames),
        effectList (phaserFlanger, "Phaser", "Phaser Type", 1, C::itemIndex, &PhaserTypeNames, W::phaser),
        effect (phaserFlanger, "Phaser", "LFO Depth", 3, C::zeroToTen, 0.1, "", W::phaser),
        effect (phaserFlanger, "Phaser", "LFO Speed", 4, C::zeroToTen, 0.1, "", W::phaser, F::rate),
        effect (phaserFlanger, "Phaser", "Feedback", 5, C::zeroToTen, 0.1, "", W::phaser, F::amount),
        effect (phaserFlanger, "Phaser", "Manual", 10, C::zeroToTen, 0.1, "", W::phaser),
        effect (phaserFlanger, "Phaser", "Dry/Wet", 9, C::zeroToTen, 0.1, "", W::phaser),
        effect (phaserFlanger, "Phaser", "L/R Phase", 6, C::phaseStep, 1.0, " deg", W::phaser),
        effect (phaserFlanger, "Phaser", "Eq Low Gain", 7, C::equaliserGain, 0.1, " dB", W::phaser),
        effect (phaserFlanger, "Phaser", "Eq High Gain", 8, C::equaliserGain, 0.1, " dB", W::phaser),
        effectList (phaserFlanger, "Flanger", "Flanger Type", 2, C::flangerType, &FlangerTypeNames, W::flanger),
        effect (phaserFlanger, "Flanger", "LFO Depth", 3, C::zeroToTen, 0.1, "", W::flanger),
        effect (phaserFlanger, "Flanger", "LFO Speed", 4, C::zeroToTen, 0.1, "", W::flanger, F::rate),
        effect (phaserFlanger, "Flanger", "Feedback", 5, C::flangerFeedback, 0.1, "", W::flanger),
        effect (phaserFlanger, "Flanger", "Pre Delay", 11, C::preDelayStep, 1.0, " ms", W::flanger),
        effect (phaserFlanger, "Flanger", "Dry/Wet", 9, C::zeroToTen, 0.1, "", W::flanger, F::amount),
        effect (phaserFlanger, "Flanger", "L/R Phase", 6, C::phaseStep, 1.0, " deg", W::flanger),
        effect (phaserFlanger, "Flanger", "Eq Low Gain", 7, C::equaliserGain, 0.1, " dB", W::flanger),
        effect (phaserFlanger, "Flanger", "Eq High Gain", 8, C::equaliserGain, 0.1, " dB", W::flanger),

        effectList (wah, "Wah", "Wah Type", 0, C::itemIndex, &WahTypeNames),
        effect (wah, "Wah", "Control", 5, C::zeroToTen, 0.1, "", W::wahControl, F::rate),
        effect (wah, "Wah", "LFO Speed", 5, C::zeroToTen, 0.1, "", W::wahLfo, F::rate),
        effect (wah, "Wah", "Sensitivity", 5, C::zeroToTen, 0.1, "", W::wahSensitivity, F::rate),
        effect (wah, "Wah", "Bottom", 1, C::zeroToTen),
        effect (wah, "Wah", "Top", 2, C::zeroToTen),
        effect (wah, "Wah", "Resonance", 3, C::zeroToTen, 0.1, "", W::always, F::amount),
        effectList (wah, "Wah", "Filter Type", 4, C::itemIndex, &WahFilterTypeNames),
        effect (wah, "Wah", "Eq Low Gain", 6, C::equaliserGain, 0.1, " dB"),
        effect (wah, "Wah", "Eq High Gain", 7, C::equaliserGain, 0.1, " dB"),

        effectList (tremolo, "Tremolo", "Mod. Type", 0, C::itemIndex, &TremoloModeNames),
        effect (tremolo, "Tremolo", "LFO Depth", 3, C::zeroToTen, 0.1, "", W::always, F::amount),
        effect (tremolo, "Tremolo", "LFO Speed", 4, C::zeroToTen, 0.1, "", W::always, F::rate),
        effectList (tremolo, "Tremolo", "LFO Wave", 1, C::itemIndex, &TremoloWaveNames),
        effect (tremolo, "Tremolo", "LR Phase", 5, C::phaseStep, 1.0, " deg"),
        effect (tremolo, "Tremolo", "Eq Low Gain", 6, C::equaliserGain, 0.1, " dB"),
        effect (tremolo, "Tremolo", "Eq High Gain", 7, C::equaliserGain, 0.1, " dB"),

        effectList (delay, "Delay", "Delay Type", 0, C::itemIndexPlusOne, &DelayTypeNames),
        effect (delay, "Delay", "Time", 1, C::delayTimeStep, 1.0, "", W::always, F::rate),
        effect (delay, "Delay", "Feedback", 2, C::zeroToTen),
        effect (delay, "Delay", "High Damp", 3, C::zeroToTen),
        effect (delay, "Delay", "Dry/Wet", 6, C::zeroToTen, 0.1, "", W::always, F::amount),
        effect (delay, "Delay", "Eq Low Gain", 4, C::equaliserGain, 0.1, " dB"),
        effect (delay, "Delay", "Eq High Gain", 5, C::equaliserGain, 0.1, " dB"),

        name (R::effect, -1, P::effects, "Preset"),

        // The rotary/amp page: the settings, the speaker rows, the microphones.
        toggle ("Rotary/Amp", R::global, 45, P::rotaryAmp, "Rotary/Amp"),
        list ("Rotary/Amp Preset", R::global, -1, 46, C::rotaryAmpPreset, nullptr, P::rotaryAmp, "Preset"),
        list ("Brake Mode", R::global, -1, 47, C::itemIndex, &BrakeModeNames, P::rotaryAmp, rotarySet),
        list ("Memphis Style", R::global, -1, 48, C::itemIndex, &MemphisStyleNames, P::rotaryAmp, rotarySet),
        value ("Direct Level", R::global, -1, 124, C::zeroToTen, 0.1, "", P::rotaryAmp, rotarySet),
        rotaryList (speaker, "Speaker Type", 26, C::speakerType, &SpeakerTypeNames),
        // The speaker type is written twice: the instrument reads the kind in byte 0 first.
        rotaryList (speaker, "Speaker Type", 0, C::speakerKind, &SpeakerTypeNames),
        rotaryList (rotarySet, "Rotary Model", 23, C::itemIndex, &RotaryModelNames),
        rotary (rotarySet, "Horn/Drum Balance", 1, C::balance, 1.0, " %"),
        rotary (rotarySet, "Horn Slow Speed", 6, C::slowSpeed, 0.25, " RPM"),
        rotary (rotarySet, "Horn Fast Speed", 7, C::fastSpeed, 0.5, " RPM"),
        rotary (rotarySet, "Horn Rise Time", 8, C::percentStep, 1.0, " %"),
        rotary (rotarySet, "Horn Fall Time", 9, C::percentStep, 1.0, " %"),
        rotary (rotarySet, "Drum Slow Speed", 2, C::slowSpeed, 0.25, " RPM"),
        rotary (rotarySet, "Drum Fast Speed", 3, C::fastSpeed, 0.5, " RPM"),
        rotary (rotarySet, "Drum Rise Time", 4, C::percentStep, 1.0, " %"),
        rotary (rotarySet, "Drum Fall Time", 5, C::percentStep, 1.0, " %"),
        rotary (rotarySet, "Rotary Gain", 19, C::rotaryGain, 0.1, " dB"),
        rotary (rotarySet, "Eq Low Gain", 20, C::equaliserGain, 0.2, " dB"),
        rotary (rotarySet, "Eq Mid Gain", 21, C::equaliserGain, 0.2, " dB"),
        rotary (rotarySet, "Eq High Gain", 22, C::equaliserGain, 0.2, " dB"),
        rotaryList (amp, "Pre Amp Type", 28, C::preAmpCode, &PreAmpTypeNames),
        rotaryList (amp, "Pre Amp HiDamp", 29, C::itemIndex, &PreAmpHiDampNames),
        rotaryList (amp, "Power Amp Type", 30, C::itemIndex, &PowerAmpTypeNames),
        rotary (amp, "Power Amp Character", 31, C::plain, 1.0, ""),
        rotary (amp, "Power Amp Gain", 27, C::powerAmpGain, 0.1, " dB"),
        rotaryList (amp, "Cabinet Type", 32, C::itemIndex, &CabinetTypeNames),
        rotary (amp, "Cabinet Color", 33, C::plain, 1.0, ""),
        rotary (amp, "Eq Low Gain", 34, C::equaliserGain, 0.1, " dB"),
        rotary (amp, "Eq Mid Gain", 35, C::equaliserGain, 0.1, " dB"),
        rotary (amp, "Eq High Gain", 36, C::equaliserGain, 0.1, " dB"),
        // Per microphone its angle step and its distance; the panel is the row's caption.
        rotary ("Horn Mic L", "Horn Mic L Angle", 11, C::micAngleStep, 1.0, "\xc2\xb0"),
        rotary ("Horn Mic L", "Horn Mic L Distance", 12, C::plain, 1.0, ""),
        rotary ("Horn Mic R", "Horn Mic R Angle", 13, C::micAngleStep, 1.0, "\xc2\xb0"),
        rotary ("Horn Mic R", "Horn Mic R Distance", 14, C::plain, 1.0, ""),
        rotary ("Drum Mic L", "Drum Mic L Angle", 15, C::micAngleStep, 1.0, "\xc2\xb0"),
        rotary ("Drum Mic L", "Drum Mic L Distance", 16, C::plain, 1.0, ""),
        rotary ("Drum Mic R", "Drum Mic R Angle", 17, C::micAngleStep, 1.0, "\xc2\xb0"),
        rotary ("Drum Mic R", "Drum Mic R Distance", 18, C::plain, 1.0, ""),
        toggle ("Mic Position", R::rotaryAmp, 10, P::rotaryAmp, "Mic Settings"),
        name (R::rotaryAmp, -1, P::rotaryAmp, "Preset"),

        // The reverb page.
        list ("Reverb Preset", R::global, -1, 38, C::reverbPreset, nullptr, P::reverb, "Preset"),
        list ("Reverb Routing", R::global, -1, 39, C::itemIndex, &ReverbRoutingNames, P::reverb, reverbSettings),
        list ("Reverb Type", R::reverb, -1, 0, C::itemIndex, &ReverbTypeNames, P::reverb, reverbSettings),
        value ("Reverb Time", R::reverb, -1, 1, C::zeroToTen, 0.1, "", P::reverb, reverbSettings),
        value ("HiDamp", R::reverb, -1, 2, C::zeroToTen, 0.1, "", P::reverb, reverbSettings),
        value ("Eq Low Gain", R::reverb, -1, 3, C::equaliserGain, 0.1, " dB", P::reverb, reverbSettings),
        value ("Eq High Gain", R::reverb, -1, 4, C::equaliserGain, 0.1, " dB", P::reverb, reverbSettings),
        name (R::reverb, -1, P::reverb, "Preset"),

        // The contact map page.
        list ("Contact Map Preset", R::extended, -1, DeviceCounts::contactMapSelectionByte, C::contactMapPreset,
              nullptr, P::contactMap, "Preset"),
        { "Contact Order", R::contactMap, -1, 0, 9, K::contactOrder, C::none, 1.0, "", nullptr, P::contactMap, "Key" },
        name (R::contactMap, -1, P::contactMap, "Preset"),
    };
    // clang-format on

    /** Whether a record's content gives its place this field's meaning. */
    bool holds (When when, const EffectPreset* record) noexcept
    {
        // Without a record the content is unknown, so each condition except factoryOnly passes and
        // table order decides. For Wah byte 5 that gives "Control", the first of its three rows;
        // for Phaser/Flanger byte 3 it gives the Phaser's "LFO Depth".
        if (record == nullptr)
            return when != When::factoryOnly;

        // There is no default case, so that a compiler can warn when a new When value is not
        // handled here.
        switch (when)
        {
            case When::always:
                return true;
            case When::phaser:
                return (*record)[0] == 0;
            // Any value other than 0 counts as Flanger, the same split that bytesOf makes when it
            // picks the AMOUNT byte (5 for 0, otherwise 9). The two tests have to stay alike, or
            // followedBy would look for a row that does not hold.
            case When::flanger:
                return (*record)[0] != 0;
            case When::wahControl:
                return (*record)[0] == 0;
            case When::wahLfo:
                return (*record)[0] == 1;
            // The three Wah conditions cover only 0, 1 and 2. With 3 or more in byte 0 none of
            // them holds, and a lookup of byte 5 with that record finds no row.
            case When::wahSensitivity:
                return (*record)[0] == 2;
            // Refused even when a record is given, so find cannot return the combined Ring Mod row
            // in place of "LFO Speed", which shares byte 3 with it. Only at, asked for this
            // condition by name, reaches the row.
            case When::factoryOnly:
                return false;
        }

        return false;
    }

    // Tests the place alone; the condition on the record's content is left to the caller, since
    // find and at treat it differently.
    bool placed (const Field& f, Record record, int category, int offset) noexcept
    {
        // A row covers offset up to, but not including, offset + width: for "V/C FM Depth" that is
        // 1 to 3, and 4 already belongs to "Vibrato Level". The contact order row accepts whatever
        // offset is passed, since one row serves the keys of a map alike; the offset is not range
        // checked here.
        return f.record == record && f.category == category && f.kind != Kind::name
               && (f.kind == Kind::contactOrder || (offset >= f.offset && offset < f.offset + f.width));
    }
} // namespace

// The span looks straight into the static table, so it and pointers to its rows stay valid for the
// whole run of the program.
std::span<const Field> all() noexcept { return catalogue; }

// The offset is a position in the editor's image: a byte in byte records, a 32-bit value in
// modelSettings and vibratoChorus. For the contact map selection that is byte 69 of the extended
// settings, not its wire address 15. The category is -1 for anything but an effect. To tell rows
// that share a byte apart, pass the effect record itself.
const Field* find (Record record, int category, int offset, const EffectPreset* effect) noexcept
{
    for (const auto& f : catalogue)
        if (placed (f, record, category, offset) && holds (f.when, effect))
            return &f;

    // An ordinary result, not an error: some places have no row, such as value 9 of a
    // vibrato/chorus record. Callers have to test for nullptr.
    return nullptr;
}

// Chooses by the condition written in the row, not by a record's content, so a page can fetch its
// rows before any preset is known. The condition must match exactly: for Phaser/Flanger byte 5,
// phaser and flanger give two different "Feedback" rows, and always gives none.
const Field& at (Record record, int category, int offset, When when) noexcept
{
    for (const auto& f : catalogue)
        if (placed (f, record, category, offset) && f.when == when)
            return f;

    // Every row of a page names a place of this table; a test reads each page against it.
    jassertfalse;
    // A reference cannot be null, so a miss still has to return some row. Where assertions are
    // compiled out, the caller gets the first row, "Model Group", and carries on with that.
    return catalogue[0];
}

// Compares the record and the kind but not the category, because the effects share one name row.
// Only vibratoChorus, effect, rotaryAmp, reverb and contactMap have such a row; the others,
// modelSettings included, end in the assertion below.
const Field& nameOf (Record record) noexcept
{
    for (const auto& f : catalogue)
        if (f.record == record && f.kind == Kind::name)
            return f;

    jassertfalse;
    return catalogue[0];
}

// Finds what setting 35 or 36 stands for in the current effect preset. In Phaser/Flanger with byte
// 0 at 0, setting 35 leads to byte 5 and the Phaser's "Feedback"; with byte 0 at 1 it leads to
// byte 9 and the Flanger's "Dry/Wet". The result depends on settings 33 and 34 and on byte 0 of
// the record, so it has to be asked for again after any of them changes.
const Field* followedBy (int setting, const DeviceImage& image) noexcept
{
    namespace E = EffectAmountRate;
    // currentRecord takes a non-const image because other callers write through its result. It
    // only reads the image itself, and the pointer is held as const here, so the cast leads to no
    // write.
    const auto* record = E::currentRecord (const_cast<DeviceImage&> (image));

    // The record is null when the category is not 0 to 5 or the preset is not 0 to 19. Returning
    // here also keeps such a category from reaching the lookups below.
    if (record == nullptr || (setting != E::amountSetting && setting != E::rateSetting))
        return nullptr;

    const int category = image.globalSettings[E::categorySetting];
    const auto bytes = E::bytesOf (category, *record);

    // The record goes along to find, so that the row returned is the one byte 0 selects among
    // those sharing the AMOUNT byte.
    if (setting == E::amountSetting)
        return bytes.amount < 0 ? nullptr : find (Record::effect, category, bytes.amount, record);

    // Ring Mod may send its RATE to both its bytes: the factory view's own row then.
    if (bytes.rate[0] >= 0 && bytes.rate[1] >= 0)
        return &at (Record::effect, category, bytes.rate[1], When::factoryOnly);

    // At most one target is left at this point. In Ring Mod, 0x10 in byte 0 gives byte 2 and
    // "Frequency", and 0x20 gives byte 3 and "LFO Speed". With neither bit set both entries are -1
    // and the setting follows nothing.
    const auto byte = bytes.rate[0] >= 0 ? bytes.rate[0] : bytes.rate[1];
    return byte < 0 ? nullptr : find (Record::effect, category, byte, record);
}

// The mark comes from the table row alone, not from the current record: Ring Mod's "Frequency"
// reads "Frequency  [RATE]" here even while byte 0 does not assign the rate to it.
juce::String markedCaption (const Field& field)
{
    // The table holds plain char pointers; wrapping them states that the bytes are UTF-8, which
    // juce::String does not assume of a const char*.
    const juce::String caption (juce::CharPointer_UTF8 (field.caption));

    switch (field.follows)
    {
        case Follows::amount:
            return caption + "  [AMOUNT]";
        case Follows::rate:
        case Follows::rateAlways:
        case Follows::rateByAssignment:
            return caption + "  [RATE]";
        case Follows::record:
            break;
    }

    return caption;
}

// Leaves the mark off where the link to RATE, or the row's own meaning, varies with byte 0: Ring
// Mod's "Frequency" and "LFO Speed", and the three Wah rows on byte 5. Phaser and Flanger rows are
// not in this test and keep their mark, as in "LFO Speed  [RATE]".
juce::String rowCaption (const Field& field)
{
    const auto conditional = field.follows == Follows::rateByAssignment || field.when == When::wahControl
                             || field.when == When::wahLfo || field.when == When::wahSensitivity;
    return conditional ? juce::String (juce::CharPointer_UTF8 (field.caption)) : markedCaption (field);
}

juce::String kindName (Record record)
{
    switch (record)
    {
        case Record::modelSettings:
            return "Model Settings";
        case Record::vibratoChorus:
            return "Vibrato/Chorus";
        case Record::effect:
            return "Effects";
        case Record::rotaryAmp:
            return "Rotary/Amp";
        case Record::reverb:
            return "Reverb";
        case Record::contactMap:
            return "Contact Map";
        // Global and extended settings are told apart in storage only; both take the common
        // "Settings" below, as would a value outside the enumeration.
        case Record::global:
        case Record::extended:
            break;
    }

    return "Settings";
}

// The index counts from 0 and the fallback text from 1, so index 2 without a name reads "Preset
// 3".
juce::String presetName (const juce::StringArray& names, int index)
{
    // juce::StringArray returns an empty string for an index outside the list. A list still empty
    // because no names have arrived, a list that is too short, and an entry padded with an empty
    // name by setReceivedName therefore all reach the fallback.
    if (names[index].isNotEmpty())
        return names[index];

    // The first two entries take their fallback from CustomPresetNames instead of a number; the
    // test on index keeps that lookup to 0 and 1 for indices from 0 up.
    return index < 2 ? CustomPresetNames[index] : "Preset " + juce::String (index + 1);
}
} // namespace Fields
