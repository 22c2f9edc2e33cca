// The settings file as the editor reads it at start: the bytes are the file.
//
// What must hold: the load returns within a bounded time; an index is -1 or a value a
// settings file can hold; the folder is the default or an absolute path; and what the editor
// then writes, it reads back unchanged.

#include <chrono>

#include "FuzzCheck.h"
#include "settings/EditorSettings.h"

namespace
{
constexpr auto loadTimeLimit = std::chrono::milliseconds (500);

struct Folder
{
    Folder()
    {
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    juce::ScopedJuceInitialiser_GUI framework;
    // In memory where there is such a folder: the settings are written twice per input, and
    // each write is flushed to the disk.
    juce::File home =
        (juce::File ("/dev/shm").isDirectory() ? juce::File ("/dev/shm")
                                               : juce::File::getSpecialLocation (juce::File::tempDirectory))
            .getNonexistentChildFile ("ember-fuzz-home", "");
};

void checkIndex (int index, const char* key)
{
    fuzz::check (index >= -999999999 && index <= 999999999, std::string (key) + " read as " + std::to_string (index));
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    static auto* folder = new Folder();
    juce::ignoreUnused (folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    int input = 0, output = 0;
    juce::File folder;

    {
        EditorSettings settings;
        settings.configureSettingsFile();
        const auto file = settings.getSettingsFile();
        file.getParentDirectory().createDirectory();
        fuzz::check (file.replaceWithData (data, size), "the settings file can be written");

        const auto start = std::chrono::steady_clock::now();
        settings.loadSettings();
        fuzz::check (std::chrono::steady_clock::now() - start < loadTimeLimit, "the settings load returns at once");

        checkIndex (settings.midiInputIndex, EditorSettings::midiInputIndexKey);
        checkIndex (settings.midiOutputIndex, EditorSettings::midiOutputIndexKey);
        fuzz::check (juce::File::isAbsolutePath (settings.currentDirectory.getFullPathName()),
                     "the folder is absolute");

        input = settings.midiInputIndex;
        output = settings.midiOutputIndex;
        folder = settings.currentDirectory;

        // Closing writes the file, the folder last as the store closes.
        settings.saveSettings();
    }

    EditorSettings again;
    again.configureSettingsFile();
    again.loadSettings();
    fuzz::check (again.midiInputIndex == input && again.midiOutputIndex == output,
                 "the indices read back as they were written");
    fuzz::check (again.currentDirectory == folder, "the folder reads back as it was written");
    return 0;
}
