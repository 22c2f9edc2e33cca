#include "settings/SettingsStore.h"

#include "settings/SettingsFileFormat.h"

SettingsStore::~SettingsStore() { saveIfNeeded(); }

void SettingsStore::setStorageParameters (const juce::PropertiesFile::Options& newOptions)
{
    options = newOptions;
    file = options.getDefaultFile();
    values.clear();
    loaded = false;
    needsWriting = false;
}

void SettingsStore::load()
{
    if (loaded)
        return;

    loaded = true;

    if (! file.existsAsFile() || file.getSize() > (juce::int64) SettingsFileFormat::maximumFileSize)
        return;

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        return;

    if (auto parsed = SettingsFileFormat::parse (bytes.getData(), bytes.getSize()))
        values = *parsed;
}

juce::String SettingsStore::getValue (const juce::String& key) const { return values.getValue (key, {}); }

void SettingsStore::setValue (const juce::String& key, const juce::String& value)
{
    load();
    ownKeys.addIfNotAlreadyThere (key, true);

    if (values.containsKey (key) && values[key] == value)
        return;

    values.set (key, value);
    needsWriting = true;
}

bool SettingsStore::saveIfNeeded()
{
    if (! needsWriting)
        return true;

    if (options.doNotSave || file == juce::File() || file.isDirectory()
        || ! file.getParentDirectory().createDirectory())
        return false;

    // Values only carried over from the file can grow when written (each character outside ASCII
    // becomes a character reference); past the size a settings file is read at, the next start
    // would refuse the whole file, the editor's own values with it. Those carried over give way.
    auto document = SettingsFileFormat::write (values);

    if (document.getNumBytesAsUTF8() > SettingsFileFormat::maximumFileSize)
    {
        juce::StringPairArray own (true);

        for (const auto& key : ownKeys)
            if (values.containsKey (key))
                own.set (key, values[key]);

        document = SettingsFileFormat::write (own);
    }

    // Written beside the file and moved over it, so a crash never leaves half a file.
    juce::TemporaryFile temporary (file);

    if (! temporary.getFile().replaceWithText (document, false, false, nullptr)
        || ! temporary.overwriteTargetFileWithTemporary())
        return false;

    needsWriting = false;
    return true;
}
