#include "backup/BackupService.h"

#include "backup/BackupChooser.h"
#include "backup/BackupFile.h"
#include "presets/PresetService.h"

namespace
{
double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

/** How long one step of the paced sending may hold the message thread. */
constexpr double sendingSliceMs = 8.0;

/** The names the connect backup gives its files: the time to the second. */
constexpr const char* connectBackupNameFormat = "Tavelle Ember %Y-%m-%d %H-%M-%S.syx";

/** The connect backup's list of the files it wrote, one name a line, beside them. Only these are
    ever deleted: the folder may hold the player's own backups, even under the very names that
    Back Up suggests. */
constexpr const char* connectBackupRecordName = ".connect-backups";

/** A name of the connect backup's own form, digits where its time stands. */
bool hasConnectBackupForm (const juce::String& name)
{
    const juce::String form ("Tavelle Ember 0000-00-00 00-00-00.syx");

    if (name.length() != form.length())
        return false;

    for (int i = 0; i < form.length(); ++i)
        if (form[i] == '0' ? ! juce::CharacterFunctions::isDigit (name[i]) : name[i] != form[i])
            return false;

    return true;
}

/** Runs on the writer's pool thread: writes the backup, records it and deletes the oldest of the
    recorded files beyond the number kept. */
void writeAndTrimConnectBackups (const juce::File& folder, const juce::String& name, const DeviceImage& memory)
{
    if (! folder.createDirectory())
        return;

    const auto record = folder.getChildFile (connectBackupRecordName);
    juce::StringArray written;

    if (record.existsAsFile())
    {
        written.addLines (record.loadFileAsString());
    }
    else
    {
        // No list yet: the files of the own form are those that editors before the list wrote.
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.syx"))
            if (hasConnectBackupForm (file.getFileName()))
                written.add (file.getFileName());
    }

    if (BackupFile::write (folder.getChildFile (name), memory))
        written.add (name);

    // What the list names and is still there; a name of another form is never the writer's.
    juce::StringArray kept;

    for (const auto& entry : written)
        if (hasConnectBackupForm (entry) && folder.getChildFile (entry).existsAsFile())
            kept.addIfNotAlreadyThere (entry);

    // The names sort by time: the oldest go first.
    kept.sort (false);

    while (kept.size() > BackupService::connectBackupsKept)
    {
        if (! folder.getChildFile (kept[0]).deleteFile())
            break;

        kept.remove (0);
    }

    record.replaceWithText (kept.joinIntoString ("\n"));
}
} // namespace

BackupService::BackupService (DeviceImage& i,
                              const LinkState& l,
                              DeviceSender& s,
                              DeviceConnection& connection,
                              MessageBoxHost& boxes,
                              EditorSettings& st,
                              std::function<void()> refresh)
    : image (i)
    , link (l)
    , sender (s)
    , messageBoxes (boxes)
    , settings (st)
    , refreshPages (std::move (refresh))
    , reader (connection, s, l)
{
}

BackupService::~BackupService() { writer.removeAllJobs (false, 10000); }

//==============================================================================
void BackupService::backUpInstrument()
{
    if (! canRun())
        return;

    const juce::ScopedValueSetter<bool> running (busy, true);
    DeviceImage memory;

    if (! readInstrument (memory))
        return;

    auto folder = getBackupFolder();
    folder.createDirectory();

    const auto chosen = chooseFile ({ true,
                                      Texts::backUpTitle,
                                      folder.getChildFile (suggestedFileName (juce::Time::getCurrentTime())),
                                      Texts::pattern });

    if (chosen == juce::File())
        return;

    const auto file = chosen.withFileExtension (".syx");

    if (! BackupFile::write (file, memory))
    {
        showBox (PresetService::Texts::notSaved, Texts::ok, 1);
        return;
    }

    showBox (backedUpText (file), Texts::ok, 1);
}

juce::File BackupService::chooseFromBothFolders (const PresetFileRequest& request)
{
    if (request.saving)
        return choosePresetFile (request);

    return BackupChooser::choose (request.startDirectory, getConnectBackupFolder(), request, choosePresetFile);
}

juce::String BackupService::backedUpText (const juce::File& file)
{
    return "  The instrument's memory is backed up as " + file.getFileName().quoted() + "  \n  in "
           + file.getParentDirectory().getFullPathName() + ".  ";
}

juce::String BackupService::notValidText (const BackupFile::Contents& contents)
{
    auto problem = contents.problem;
    problem = problem.substring (0, 1).toUpperCase() + problem.substring (1);

    if (contents.problemFrame < 0)
        return juce::String (PresetService::Texts::notValid) + "\n  " + problem + ".  ";

    return juce::String (PresetService::Texts::notValid) + "\n  Frame " + juce::String (contents.problemFrame + 1)
           + ", at byte " + juce::String ((juce::int64) contents.problemByte) + " of the file: " + contents.problem
           + ".  ";
}

juce::String BackupService::restoreQuestion (const juce::File& file, const std::vector<FrameBytes>& frames)
{
    auto question = "  This backup holds " + BackupFile::summarise (frames) + ".  \n";
    const auto missing = BackupFile::missingParts (frames);

    if (missing.isNotEmpty())
        question << "  It is not whole: it lacks " << missing << ", which stay as the instrument holds them.  \n";

    question << "  File: " << file.getFileName().quoted() << ", saved "
             << file.getLastModificationTime().formatted ("%Y-%m-%d %H:%M") << ".  \n"
             << "  It replaces the instrument's unstored edits  \n  and its stored presets.  \n"
             << "  Send it to the instrument?  ";
    return question;
}

void BackupService::restoreInstrument()
{
    if (! canRun())
        return;

    const juce::ScopedValueSetter<bool> running (busy, true);

    // The player's own backups, where Back Up saves them; the list shows those made at each
    // connect after them.
    const auto start = getBackupFolder();
    start.createDirectory();

    const auto chosen = chooseFile ({ false, Texts::restoreTitle, start, Texts::pattern });

    if (chosen == juce::File())
        return;

    // Every frame is checked before anything is sent.
    const auto contents = BackupFile::read (chosen);

    if (! contents.isValid())
    {
        showBox (notValidText (contents), Texts::ok, 1);
        return;
    }

    // Escape is Cancel: nothing is sent.
    if (showBox (restoreQuestion (chosen, contents.frames), Texts::restore, 1, Texts::cancel, 2, {}, 0, 2) != 1
        || ! link.connected)
        return;

    const auto sent = sendPaced (contents.frames, Texts::sending);

    if (onRestored != nullptr)
        onRestored ({ contents.frames.begin(), contents.frames.begin() + (std::ptrdiff_t) sent });

    refreshPages();

    if (sent < contents.frames.size())
    {
        if (link.connected)
            showBox ("  Restore cancelled: " + juce::String ((int) sent) + " of "
                         + juce::String ((int) contents.frames.size()) + " frames were sent.  ",
                     Texts::ok,
                     1);
        return;
    }

    checkAndReport ({}, Texts::holdsBackup, contents.frames);
}

void BackupService::checkInstrument()
{
    if (! canRun())
        return;

    const juce::ScopedValueSetter<bool> running (busy, true);
    checkAndReport ({}, Texts::holdsExactly);
}

void BackupService::confirmStore (PresetSlot slot) { confirmStored ({ slot, {} }, PresetService::Texts::stored); }

void BackupService::confirmModelStore (int model, const juce::String& storedText)
{
    if (juce::isPositiveAndBelow (model, DeviceCounts::organModels))
        confirmStored ({ {}, model }, storedText);
    else
        showBox (storedText, Texts::ok, 1);
}

void BackupService::confirmStored (const CheckScope& scope, const juce::String& storedText)
{
    if (! settings.checkAfterStoring || ! canRun())
    {
        showBox (storedText, Texts::ok, 1);
        return;
    }

    const juce::ScopedValueSetter<bool> running (busy, true);
    checkAndReport (scope, storedText);
}

//==============================================================================
bool BackupService::readInstrument (DeviceImage& into)
{
    const auto outcome = reader.readWholeMemory (into, MemoryReader::framesInDumpOf (image));

    // A lost link has its own box.
    if (outcome == MemoryReader::Outcome::failed && link.connected)
        showBox (Texts::notRead, Texts::ok, 1);

    return outcome == MemoryReader::Outcome::read;
}

size_t BackupService::sendPaced (const std::vector<FrameBytes>& frames, const juce::String& message)
{
    size_t next = 0;
    ProgressBox box (Texts::boxTitle, message);
    sendingBox = &box;

    box.run (
        [&]
        {
            const auto sliceStart = nowMs();

            while (next < frames.size() && link.connected && nowMs() - sliceStart < sendingSliceMs)
            {
                const auto& frame = frames[next];
                sender.sendFrame (frame);

                // The instrument answers an effect choice among the frames with the settings it
                // then holds; those that later frames replace keep the image's values.
                if (BackupFile::applyToImage (frame, image))
                    sender.effectChoiceAnswer().editSent ((CommandCode) frame[SysexFrame::commandOffset],
                                                          frame[SysexFrame::address1Offset],
                                                          frame[SysexFrame::address2Offset],
                                                          image);
                ++next;

                // At least 1 ms between frames, as the contact map's keys are paced.
                juce::Thread::sleep (1);
            }

            box.setProgress ((double) next / (double) juce::jmax<size_t> (1, frames.size()));

            if (next == frames.size() || ! link.connected)
                box.finish();
        });

    sendingBox = nullptr;
    return next;
}

void BackupService::checkAndReport (const CheckScope& scope,
                                    const juce::String& equalText,
                                    const std::vector<FrameBytes>& justSent)
{
    DeviceImage instrument;

    if (! readInstrument (instrument))
        return;

    // The read is complete, so every reply to what was sent has been handled: what the editor
    // sent last is what its image holds.
    for (const auto& frame : justSent)
        BackupFile::applyToImage (frame, image);

    if (! justSent.empty())
        refreshPages();

    const auto differences = compareMemories (image, instrument, scope);

    if (differences.empty())
    {
        showBox (equalText, Texts::ok, 1);
        return;
    }

    const auto answer = showBox (juce::String (Texts::differs) + "\n" + describeDifferences (differences),
                                 Texts::sendEditors,
                                 1,
                                 Texts::keepInstruments,
                                 2,
                                 Texts::close,
                                 3,
                                 3); // Escape is Close: both sides stay as they are

    if (! link.connected)
        return;

    if (answer == 1)
    {
        std::vector<FrameBytes> frames;

        for (const auto& difference : differences)
            frames.insert (frames.end(), difference.editorFrames.begin(), difference.editorFrames.end());

        if (sendPaced (frames, Texts::sendingValues) == frames.size())
            checkAndReport (scope,
                            equalText == Texts::holdsBackup ? juce::String (Texts::holdsExactly) : equalText,
                            frames);
    }
    else if (answer == 2)
    {
        keepInstrumentValues (image, instrument, scope);
        refreshPages();
    }
}

int BackupService::showBox (const juce::String& message,
                            const juce::String& b1,
                            int r1,
                            const juce::String& b2,
                            int r2,
                            const juce::String& b3,
                            int r3,
                            int escapeResult)
{
    return messageBoxes.showMessageBox (Texts::boxTitle, message, b1, r1, b2, r2, b3, r3, nullptr, escapeResult);
}

//==============================================================================
juce::File BackupService::getConnectBackupFolder()
{
    return settings.getSettingsFile().getParentDirectory().getChildFile ("Backups");
}

juce::File BackupService::getBackupFolder()
{
    return EditorSettings::getDefaultPresetFolder().getSiblingFile ("Backups");
}

juce::String BackupService::suggestedFileName (juce::Time time)
{
    return time.formatted ("Tavelle Ember %Y-%m-%d %H-%M.syx");
}

void BackupService::writeConnectBackup()
{
    if (! link.connected)
        return;

    // A copy of the image travels to the pool thread; writing it never delays the connected state.
    writer.addJob ([memory = image,
                    folder = getConnectBackupFolder(),
                    name = juce::Time::getCurrentTime().formatted (connectBackupNameFormat)]
                   { writeAndTrimConnectBackups (folder, name, memory); });
}

void BackupService::waitForConnectBackup()
{
    while (writer.getNumJobs() > 0)
        juce::Thread::sleep (1);
}
