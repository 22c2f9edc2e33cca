#include "settings/EditorSettings.h"

#include "settings/SettingsFileFormat.h"

namespace
{
// Accepts only an optional sign followed by digits; anything else is not an index.
int readIndex (const juce::String& text, int fallback)
{
    auto trimmed = text.trim();
    auto digits = trimmed.startsWithChar ('-') ? trimmed.substring (1) : trimmed;

    if (digits.isEmpty() || ! digits.containsOnly ("0123456789") || digits.length() > 9)
        return fallback;

    return trimmed.getIntValue();
}
} // namespace

void EditorSettings::configureSettingsFile()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Tavelle Ember";
    options.filenameSuffix = "settings";
    options.folderName = "Settings";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    options.ignoreCaseOfKeyNames = true;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;

#if JUCE_LINUX || JUCE_BSD
    // The framework's all-users folder on Linux is /var, which an ordinary user cannot write,
    // so every setting would be lost. Keep the file in the user's application-data folder instead.
    options.commonToAllUsers = false;
    options.folderName = ".config/Tavelle Ember";
#endif

    store.setStorageParameters (options);
}

juce::File EditorSettings::getSettingsFile() { return store.getFile(); }

juce::File EditorSettings::getDefaultPresetFolder()
{
    auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    // With no documents folder the path text is just "/Tavelle Ember/Presets".
    return juce::File (documents.getFullPathName() + "/Tavelle Ember/Presets");
}

void EditorSettings::loadSettings()
{
    store.load();

    midiInputIndex = readIndex (store.getValue (midiInputIndexKey), -1);
    midiOutputIndex = readIndex (store.getValue (midiOutputIndexKey), -1);

    const auto check = store.getValue (checkAfterStoringKey).trim();
    checkAfterStoring = check != "0" && ! check.equalsIgnoreCase ("false");
    // Four numbers as the window writes them; anything else would only grow when written back.
    monitorWindowBounds = store.getValue (monitorWindowBoundsKey).trim();

    if (monitorWindowBounds.length() > 64 || ! monitorWindowBounds.containsOnly ("0123456789-+, "))
        monitorWindowBounds.clear();

    libraryWindowBounds = store.getValue (libraryWindowBoundsKey).trim();

    if (libraryWindowBounds.length() > 64 || ! libraryWindowBounds.containsOnly ("0123456789-+, "))
        libraryWindowBounds.clear();

    recentFiles.clear();

    for (int i = 1; i <= maxRecentFiles; ++i)
        if (const auto path = store.getValue (recentFilesKey + juce::String (i));
            SettingsFileFormat::isUsableFolderPath (path.toStdString()) && juce::File::isAbsolutePath (path))
            recentFiles.addIfNotAlreadyThere (path);

    const auto reconnect = store.getValue (reconnectAutomaticallyKey).trim();
    reconnectAutomatically = reconnect != "0" && ! reconnect.equalsIgnoreCase ("false");
    zoomPercent = readIndex (store.getValue (zoomKey), 0);

    // juce::File loops for ever on some paths that are not valid UTF-8, so the text is checked first.
    // White space before the path is dropped; white space at its end may end a folder's name, so
    // it stays, and a folder so named reads back as it was written.
    // The folder is written back as juce::File spells it in full ("~" becomes the home folder), so
    // that spelling must pass the same check, or the next start would drop what this one took.
    const auto directory = store.getValue (currentDirectoryKey).trimStart();
    currentDirectory = getDefaultPresetFolder();

    if (SettingsFileFormat::isUsableFolderPath (directory.toStdString()))
        if (const juce::File folder (directory);
            SettingsFileFormat::isUsableFolderPath (folder.getFullPathName().toStdString()))
            currentDirectory = folder;
}

void EditorSettings::addRecentFile (const juce::File& file)
{
    recentFiles.removeString (file.getFullPathName());
    recentFiles.insert (0, file.getFullPathName());
    recentFiles.removeRange (maxRecentFiles, recentFiles.size());
}

void EditorSettings::saveSettings()
{
    store.setValue (midiInputIndexKey, juce::String (midiInputIndex));
    store.setValue (midiOutputIndexKey, juce::String (midiOutputIndex));
    store.setValue (checkAfterStoringKey, checkAfterStoring ? "1" : "0");
    store.setValue (reconnectAutomaticallyKey, reconnectAutomatically ? "1" : "0");

    if (monitorWindowBounds.isNotEmpty())
        store.setValue (monitorWindowBoundsKey, monitorWindowBounds);

    if (zoomPercent > 0)
        store.setValue (zoomKey, juce::String (zoomPercent));

    if (libraryWindowBounds.isNotEmpty())
        store.setValue (libraryWindowBoundsKey, libraryWindowBounds);

    for (int i = 1; i <= maxRecentFiles; ++i)
        if (i <= recentFiles.size())
            store.setValue (recentFilesKey + juce::String (i), recentFiles[i - 1]);
        else if (store.getValue (recentFilesKey + juce::String (i)).isNotEmpty())
            store.setValue (recentFilesKey + juce::String (i), {});

    store.saveIfNeeded();

    // Written when the store closes, with the destruction that follows.
    store.setValue (currentDirectoryKey, currentDirectory.getFullPathName());
}
