#pragma once

// The demo program's command line: the simulated instrument's settings, a script of frames
// that the instrument sends once the editor is connected, and a log of every frame.

#include <juce_core/juce_core.h>

#include "sim/SimulatedInstrument.h"

struct DemoOptions
{
    struct ScriptEntry
    {
        int delayMs = 0; // after the connected state is entered
        FrameBytes frame;
    };

    SimulatedInstrument::Options instrument;
    bool withInstrument = true;
    int powerCycleAfterMs = -1; // the instrument forgets its working memory then; -1 never
    int unplugAfterMs = -1;     // its ports disappear then, as a USB unplug; -1 never
    int replugAfterMs = -1;     // and come back then, counted from the start too; -1 never
    juce::File scriptFile;
    juce::File logFile;
    std::vector<ScriptEntry> script;
};

/** Reads the options; on a mistake returns false with a message for the user in error. */
bool parseDemoOptions (const juce::StringArray& arguments, DemoOptions& options, juce::String& error);

/** Reads a script: one frame per line, milliseconds then hex bytes; blank lines and lines starting
    with '#' are skipped. */
bool parseDemoScript (const juce::String& text, std::vector<DemoOptions::ScriptEntry>& entries, juce::String& error);

extern const char* const demoUsage;
