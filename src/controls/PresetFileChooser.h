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
    juce::String fileName;     // suggested in the name field when saving: "Hall Test.tre"
};

/** The folder a dialog can open in: the wanted folder when it exists; the default preset folder
    made (with its parents) when that is the one wanted; otherwise the nearest folder above the
    wanted one that exists. */
juce::File existingFolderFor (const juce::File& wanted, const juce::File& defaultFolder);

/** Runs the dialog and returns the chosen file, or a default File when the user cancels. In the
    framework's own dialog the file name field has the keyboard focus with its text selected, a
    bare name or a full path typed into it is taken with one Return, and saving asks before an
    existing file is replaced. */
juce::File choosePresetFile (const PresetFileRequest& request);
