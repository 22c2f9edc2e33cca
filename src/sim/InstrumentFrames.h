#pragma once

// The frames that the instrument sends (the editor's inbound commands), built from its memory.
// Used by the simulated instrument, the tests and the parser benchmark. Pure functions.

#include <vector>

#include "device/DeviceProtocol.h"

/** The three entries the instrument reports with VersionEntry. */
using VersionTable = std::array<uint16_t, 3>;

/** Kinds of traffic that the editor must drop without changing anything. */
enum class JunkKind
{
    otherMaker,
    otherFamily,
    unknownCommand,
    addressOutOfBounds, // includes Acknowledge of commands other than DumpRequest
    shortFrame,         // frames shorter than their command's payload or header
    overlongFrame,      // more than 1023 bytes after the 0xF0
    nonSysex            // notes, controllers, clock and the like
};

namespace InstrumentFrames
{
FrameBytes versionReply (uint8_t compatibilityLevel, uint8_t firmwareMajor, uint8_t firmwareMinor, uint8_t deviceModel);
FrameBytes acknowledge (uint8_t acknowledgedCommand);
FrameBytes modelSettings (int model, const ModelSettings& record);
FrameBytes vibratoChorusPreset (int preset, const VibratoChorusPreset& record, bool secondCode = false);
FrameBytes rotaryAmpPreset (int preset, const RotaryAmpPreset& record, bool secondCode = false);
FrameBytes reverbPreset (int preset, const ReverbPreset& record);
FrameBytes effectPreset (int category, int preset, const EffectPreset& record, bool secondCode = false);
FrameBytes contactKey (int map, int key, const ContactKey& contacts);
FrameBytes globalDump (const GlobalSettings& settings, uint8_t a1 = 0);
FrameBytes globalValue (int index, uint8_t value);
FrameBytes effectGlobals (const GlobalSettings& settings);
FrameBytes extendedSettingsDump (const ExtendedSettings& settings);
FrameBytes extendedSettingValue (uint8_t value);
FrameBytes name (CommandCode command, int a1, int a2, const juce::String& text);
FrameBytes versionEntry (int entry, uint16_t value);

/** The whole memory as the instrument streams it, ending with the Acknowledge of 0x38 when
        withAcknowledge is set. Odd-numbered vibrato/chorus, rotary/amp and effect records use
        the second codes (0x22, 0x30, 0x29). */
std::vector<FrameBytes> dump (const DeviceImage& memory, const VersionTable& versions, bool withAcknowledge = true);

/** Frames of one kind of junk, several variants each. Non-SysEx entries are plain MIDI bytes. */
std::vector<FrameBytes> junk (JunkKind kind);
} // namespace InstrumentFrames

/** Plausible, varied contents for the simulated instrument's memory: names for every slot,
    factory records that differ from each other and from the editor's defaults, and settings
    that select slots other than the first. */
DeviceImage createSimulatedMemory();

/** The demo program's first look: Custom 1 chosen on the vibrato/chorus, effects, rotary/amp and
    reverb pages (global settings 41, 34, 46 and 38), so that those pages open full; the effect's
    AMOUNT and RATE follow the chosen preset. */
void chooseFirstCustomPresets (DeviceImage& memory);

VersionTable createSimulatedVersionTable();
