#pragma once

// The open and save dialogs of the preset files: the operating system's where it has one, the
// framework's own otherwise. Both run a modal loop on the message thread.

#include <juce_gui_basics/juce_gui_basics.h>

/** What a preset file dialog is asked to show. */
struct PresetFileRequest
{
    bool saving = false;
    juce::String title;        // "Save File" or "Open File"
    juce::File startDirectory; // the folder the dialog opens in
    juce::String pattern;      // "*.tre"...
};

/** Runs the dialog and returns the chosen file, or a default File when the user cancels. In the
    framework's own dialog a full path typed into the file name is taken with one Return; saving
    asks before an existing file is replaced. */
juce::File choosePresetFile (const PresetFileRequest& request);
