#pragma once

// Opening a file from outside the list (dropped onto the library or the editor, or chosen from
// Open Recent): a preset file or an exported .syx into the shown page's preset through the Open
// flow, a backup into the restore flow. Message thread only.

#include "library/LibraryHost.h"

namespace LibraryOpen
{
/** Writes a preset that is no file of its own (in a backup, an export) into the folder as a file
    named after it, for the Open flow, which names the preset after its file. Empty on failure. */
juce::File writeHeardFile (const juce::File& folder,
                           PresetFileKind kind,
                           const juce::String& name,
                           const juce::MemoryBlock& bytes);

/** A name as the desktop's file system takes it: '/' and the like dropped, never empty. */
juce::String fileNameFor (const juce::String& name);

/** Opens the file as its kind says; false for a file of no kind the library knows. */
bool openFile (const juce::File& file, LibraryHost& host, const juce::File& heardFolder);
} // namespace LibraryOpen
