#pragma once

// How the simulated instrument applies the editor's commands to its memory. Pure functions;
// the caller holds whatever lock guards the memory.

#include "device/DeviceProtocol.h"

/** The instrument's memory: the working records and names (what a dump reports and what value
    edits change), and the stored presets (what the store commands write). */
struct InstrumentMemory
{
    DeviceImage working;
    DeviceImage stored;
};

/** Applies one frame from the editor: value edits and whole-record writes change the working
    memory, set-name commands rename working presets, store commands copy working records and
    names into the stored presets, GlobalValue and ExtendedSettingValue change the settings and
    ContactMapKeyWrite changes the custom contact map. Requests (VersionRequest, DumpRequest)
    and anything else change nothing. Returns true if the memory changed. */
bool applyEditorCommand (InstrumentMemory& memory, const uint8_t* data, int size);
