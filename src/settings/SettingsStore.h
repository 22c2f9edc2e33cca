#pragma once

// The settings file on disk and its values in memory, in place of the framework's
// ApplicationProperties: the same options and the same XML file, but read through
// SettingsFileFormat, so that no content of the file reaches the framework's readers.
// Message thread only; owned by EditorSettings.

#include <juce_data_structures/juce_data_structures.h>

class SettingsStore
{
public:
    SettingsStore() = default;

    /** Writes unsaved changes, as the framework's store does when it closes. */
    ~SettingsStore();

    /** Takes the options; the file follows from them by the framework's rule. */
    void setStorageParameters (const juce::PropertiesFile::Options& newOptions);

    /** Reads the file once, on first use; a missing, damaged or oversized file gives no values. */
    void load();

    juce::String getValue (const juce::String& key) const;
    void setValue (const juce::String& key, const juce::String& value);

    /** Writes the file if a value changed since it was read or written; false if that failed. */
    bool saveIfNeeded();

    const juce::File& getFile() const noexcept { return file; }

private:
    juce::PropertiesFile::Options options;
    juce::File file;
    juce::StringPairArray values { true };
    juce::StringArray ownKeys; // the keys the editor has set, as against those only read from the file
    bool loaded = false;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE (SettingsStore)
};
