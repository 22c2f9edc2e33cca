#include "settings/EditorSettings.h"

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

    properties.setStorageParameters (options);
}

juce::File EditorSettings::getSettingsFile()
{
    if (auto* file = properties.getUserSettings())
        return file->getFile();

    return {};
}

juce::File EditorSettings::getDefaultPresetFolder()
{
    auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    // With no documents folder the path text is just "/Tavelle Ember/Presets".
    return juce::File (documents.getFullPathName() + "/Tavelle Ember/Presets");
}

void EditorSettings::loadSettings()
{
    auto* file = properties.getUserSettings();

    midiInputIndex = file != nullptr ? readIndex (file->getValue (midiInputIndexKey), -1) : -1;
    midiOutputIndex = file != nullptr ? readIndex (file->getValue (midiOutputIndexKey), -1) : -1;

    auto directory = file != nullptr ? file->getValue (currentDirectoryKey).trim() : juce::String();
    currentDirectory = juce::File::isAbsolutePath (directory) ? juce::File (directory) : getDefaultPresetFolder();
}

void EditorSettings::saveSettings()
{
    if (auto* file = properties.getUserSettings())
    {
        file->setValue (midiInputIndexKey, midiInputIndex);
        file->setValue (midiOutputIndexKey, midiOutputIndex);
        file->saveIfNeeded();

        // Written when the store closes, with the destruction that follows.
        file->setValue (currentDirectoryKey, currentDirectory.getFullPathName());
    }
}
