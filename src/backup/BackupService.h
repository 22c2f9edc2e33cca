#pragma once

// Backup, restore and check of the instrument's whole memory: the entry points that the
// editor's commands call, and the backup written after every connect. Owned by MainComponent.
// Message thread only, except the connect backup's file writing, which runs on a pool thread
// with a copy of the image.
//
// Every flow runs modal loops (progress boxes, file dialogs, message boxes) during which the
// instrument's frames keep arriving; each checks the link again after them.

#include <functional>

#include "backup/BackupFile.h"
#include "backup/MemoryComparison.h"
#include "backup/MemoryReader.h"
#include "controls/PresetFileChooser.h"
#include "settings/EditorSettings.h"

class BackupService
{
public:
    struct Texts
    {
        static constexpr const char* boxTitle = "Tavelle Ember Editor";
        static constexpr const char* backUpTitle = "Back Up Instrument";
        static constexpr const char* restoreTitle = "Restore Instrument";
        static constexpr const char* checkTitle = "Check Instrument";
        static constexpr const char* pattern = "*.syx";
        static constexpr const char* ok = "OK";
        static constexpr const char* cancel = "Cancel";
        static constexpr const char* restore = "Restore";
        static constexpr const char* sendEditors = "Send the Editor's Values";
        static constexpr const char* keepInstruments = "Keep the Instrument's";
        static constexpr const char* close = "Close";
        static constexpr const char* holdsExactly = "  The instrument holds exactly what the editor shows.  ";
        static constexpr const char* holdsBackup = "  The instrument now holds the backup.  ";
        static constexpr const char* differs = "  The instrument holds other values than the editor shows:  ";
        static constexpr const char* notRead = "  The instrument's memory could not be read.  ";
        static constexpr const char* sending = "  Sending the backup to the instrument...  ";
        static constexpr const char* sendingValues = "  Sending the editor's values...  ";
    };

    /** Backup files kept in the application-data folder. */
    static constexpr int connectBackupsKept = 20;

    BackupService (DeviceImage& image,
                   const LinkState& link,
                   DeviceSender& sender,
                   DeviceConnection& connection,
                   MessageBoxHost& messageBoxes,
                   EditorSettings& settings,
                   std::function<void()> refreshPages);
    ~BackupService();

    //==============================================================================
    // The commands' entry points. Each does nothing while not connected.

    /** Ctrl+Shift+B "Back Up Instrument...": reads the memory afresh, then saves it where the user
        chooses (starting in the Backups folder beside the presets folder). */
    void backUpInstrument();

    /** Ctrl+Shift+O "Restore Instrument...": a backup file chosen, checked, summarised and, with
        the user's consent, sent paced; then the instrument is checked. */
    void restoreInstrument();

    /** Ctrl+Shift+K "Check Instrument": the instrument's memory read afresh and compared. */
    void checkInstrument();

    /** The menu toggle "Check After Storing", remembered in the settings file. */
    bool isCheckAfterStoringOn() const noexcept { return settings.checkAfterStoring; }
    void setCheckAfterStoring (bool on) noexcept { settings.checkAfterStoring = on; }

    /** Whether the commands above apply now. */
    bool canRun() const noexcept { return link.connected && ! busy; }

    //==============================================================================
    /** After a named store: checks the stored preset when the setting is on and shows the store's
        success box when it holds (or at once, when the setting is off). */
    void confirmStore (PresetSlot slot);

    /** After the model settings' store of an organ model: the same, for its settings, with the
        model page's success text. */
    void confirmModelStore (int model, const juce::String& storedText);

    /** After a completed connect: writes the image as a backup into getConnectBackupFolder() on a
        pool thread, keeping the newest connectBackupsKept of the files it wrote there (it keeps a
        list of them beside them); other files in the folder are the player's and stay. */
    void writeConnectBackup();

    /** Waits for a connect backup under way (tests, shutdown). */
    void waitForConnectBackup();

    /** ~/.config/Tavelle Ember/Backups on Linux: beside the settings file. */
    juce::File getConnectBackupFolder();

    /** The documents folder's "Tavelle Ember/Backups", beside the default presets folder. */
    static juce::File getBackupFolder();

    /** "Tavelle Ember YYYY-MM-DD HH-MM.syx" for the time. */
    static juce::String suggestedFileName (juce::Time time);

    /** After Back Up: where the file went. */
    static juce::String backedUpText (const juce::File& file);

    /** A refused file: the preset dialogs' words, then which frame and byte and what is wrong. */
    static juce::String notValidText (const BackupFile::Contents& contents);

    /** Before a restore: what the backup holds (and lacks), which file and when it was saved,
        and what it replaces in the instrument. */
    static juce::String restoreQuestion (const juce::File& file, const std::vector<FrameBytes>& frames);

    /** A restore sent these frames (all of the backup's, or those sent before it was cancelled)
        and the image holds what they wrote; called before the pages are refreshed. */
    std::function<void (const std::vector<FrameBytes>& sent)> onRestored;

    /** Chooses the file of a back up or restore (tests put their own in its place): the save
        dialog for a back up; for a restore, one list of the player's own backups and those made
        at each connect (startDirectory and getConnectBackupFolder()), with the open dialog for
        any other file. */
    std::function<juce::File (const PresetFileRequest&)> chooseFile = [this] (const PresetFileRequest& request)
    { return chooseFromBothFolders (request); };

    /** What chooseFile does unless replaced. */
    juce::File chooseFromBothFolders (const PresetFileRequest& request);

    /** Sends the frames at least 1 ms apart, the image following each, with a progress box that
        keeps the window live and can cancel; returns how many were sent. */
    size_t sendPaced (const std::vector<FrameBytes>& frames, const juce::String& message);

    MemoryReader& getReader() noexcept { return reader; }
    ProgressBox* getSendingBox() const noexcept { return sendingBox; }

private:
    /** The check after a store, within the stored record's scope, when the setting is on; the
        success box alone otherwise. */
    void confirmStored (const CheckScope& scope, const juce::String& storedText);

    /** Reads the memory; shows the failure box when it could not. */
    bool readInstrument (DeviceImage& into);

    /** Reads, compares within the scope and reports; the frames just sent are applied to the image
        again first, so that replies in flight while they were sent do not count. */
    void checkAndReport (const CheckScope& scope,
                         const juce::String& equalText,
                         const std::vector<FrameBytes>& justSent = {});

    int showBox (const juce::String& message,
                 const juce::String& b1,
                 int r1,
                 const juce::String& b2 = {},
                 int r2 = 0,
                 const juce::String& b3 = {},
                 int r3 = 0,
                 int escapeResult = 0);

    DeviceImage& image;
    const LinkState& link;
    DeviceSender& sender;
    MessageBoxHost& messageBoxes;
    EditorSettings& settings;
    std::function<void()> refreshPages;

    MemoryReader reader;
    ProgressBox* sendingBox = nullptr;
    bool busy = false;
    juce::ThreadPool writer { 1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackupService)
};
