#pragma once

// The editor's small settings file: the instrument's port indices from the last successful
// search and the folder the preset dialogs open in. Message thread only; owned by MainComponent.

#include "settings/SettingsStore.h"

class EditorSettings
{
public:
    static constexpr const char* midiInputIndexKey = "MidiInputIndex";
    static constexpr const char* midiOutputIndexKey = "MidiOutputIndex";
    static constexpr const char* currentDirectoryKey = "CurrentDirectory";
    static constexpr const char* checkAfterStoringKey = "CheckAfterStoring";
    static constexpr const char* monitorWindowBoundsKey = "MidiMonitorBounds";
    static constexpr const char* reconnectAutomaticallyKey = "ReconnectAutomatically";
    static constexpr const char* zoomKey = "Zoom";
    static constexpr const char* libraryWindowBoundsKey = "LibraryBounds";
    static constexpr const char* recentFilesKey = "RecentFiles"; // followed by 1 to maxRecentFiles
    static constexpr int maxRecentFiles = 10;

    EditorSettings() = default;

    /** Hands the file options to the settings store. */
    void configureSettingsFile();

    /** Reads the three keys; anything missing, empty, of the wrong type or unreadable gives its
        default. Returns at once whatever the file holds. */
    void loadSettings();

    /** Writes the port indices (saved at once) and the current directory (saved when the store closes). */
    void saveSettings();

    /** Where the settings file lives on this platform. */
    juce::File getSettingsFile();

    /** The documents folder followed by "/Tavelle Ember/Presets". */
    static juce::File getDefaultPresetFolder();

    int midiInputIndex = -1;
    int midiOutputIndex = -1;
    juce::File currentDirectory;

    /** Whether a store is followed by a check of the stored preset in the instrument. */
    bool checkAfterStoring = true;

    /** Where the MIDI monitor's window was last: "x y width height", empty for the default place. */
    juce::String monitorWindowBounds;

    /** Where the library's window was last: "x y width height", empty for the default place. */
    juce::String libraryWindowBounds;

    /** The files last opened from the library or dropped onto it, newest first. */
    juce::StringArray recentFiles;

    /** Puts the file first among the recent files, keeping maxRecentFiles. */
    void addRecentFile (const juce::File& file);

    /** Whether a lost link is looked for again once a second and reconnected by itself. */
    bool reconnectAutomatically = true;
    /** The window's zoom in percent as the player last chose it; 0 until then (the desktop's
        scale decides). */
    int zoomPercent = 0;

private:
    SettingsStore store;
};
