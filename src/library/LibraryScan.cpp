/*
 * Walks the root folders on a background thread and turns each library file into rows, taken from
 * the saved index when size, time and place still match and read from disk otherwise. Rows collect
 * in a local batch, which hand moves into found under the lock; the window empties found with
 * takeFound. A second, full list stays on the scan thread and becomes the next index. The order at
 * the end matters: last batch, then the walked flag, then the index.
 */
#include "library/LibraryScan.h"

#include "library/LibraryKinds.h"

namespace
{
/** One line per row: path, size, time, kind, preset, in backup, name, place, problem. Tabs and
    line ends in texts become spaces; a path holding one is not indexed. */
constexpr int fieldsPerLine = 9;

// Each of the three characters maps to one space, so the two strings must stay equally long.
juce::String flat (const juce::String& text) { return text.replaceCharacters ("\t\r\n", "   "); }

/** "Organs/Jazz" for a file two folders below the root, prefixed with the root's name. */
juce::String placeOf (const juce::File& file, const LibraryScan::Root& root)
{
    const auto folder = file.getParentDirectory();

    if (folder == root.folder)
        return root.name;

    return root.name + "/" + folder.getRelativePathFrom (root.folder).replaceCharacter ('\\', '/');
}
} // namespace

LibraryScan::LibraryScan (std::vector<Root> rootsToWalk, juce::File index)
    : juce::Thread ("Library scan")
    , roots (std::move (rootsToWalk))
    , indexFile (std::move (index))
{
    // Comes last, since run uses the members set above from its first line.
    startThread();
}

// run uses this object's members, so it has to end before they go. It looks for the request at
// each file found, and is given ten seconds.
LibraryScan::~LibraryScan() { stopThread (10000); }

std::vector<LibraryEntry> LibraryScan::takeFound()
{
    const juce::ScopedLock sl (lock);
    // Leaves found empty in the same locked step, so no row is handed out twice or lost between
    // two calls.
    return std::exchange (found, {});
}

bool LibraryScan::isFinished() const
{
    const juce::ScopedLock sl (lock);
    // walked alone is not enough: the last batch may still be waiting to be taken.
    return walked && found.empty();
}

void LibraryScan::hand (std::vector<LibraryEntry>& batch)
{
    const juce::ScopedLock sl (lock);

    if (found.empty())
        found = std::move (batch);
    else
        found.insert (found.end(), std::make_move_iterator (batch.begin()), std::make_move_iterator (batch.end()));

    // The rows were moved from, so the batch is emptied before run fills it again.
    batch.clear();
}

void LibraryScan::run()
{
    auto index = readIndex (indexFile);
    std::vector<LibraryEntry> all, batch;
    auto lastHanded = juce::Time::getMillisecondCounter();
    juce::Array<juce::File> seen;

    for (const auto& root : roots)
    {
        // A missing folder is skipped, and a folder given as two roots is walked once, which keeps
        // its rows from being listed twice.
        if (! root.folder.isDirectory() || seen.contains (root.folder))
            continue;

        seen.add (root.folder);

        for (const auto& item : juce::RangedDirectoryIterator (root.folder, true, "*", juce::File::findFiles))
        {
            if (threadShouldExit())
                return;

            const auto& file = item.getFile();

            if (! LibraryKinds::isLibraryFile (file))
                continue;

            const auto place = placeOf (file, root);
            const auto known = index.find (file.getFullPathName());

            std::vector<LibraryEntry> rows;

            // The place is compared as well, because it is stored in the rows and a renamed root
            // would otherwise keep its old name. The empty test guards the calls to front.
            if (known != index.end() && ! known->second.empty() && known->second.front().size == item.getFileSize()
                && known->second.front().modified == item.getModificationTime() && known->second.front().where == place)
            {
                rows = known->second;
                ++filesFromIndex;
            }
            else
            {
                rows = LibraryFiles::read (file, place);
                ++filesRead;
            }

            // Copied into both lists, as the batch is moved away while all must last until the
            // index is written.
            all.insert (all.end(), rows.begin(), rows.end());
            batch.insert (batch.end(), rows.begin(), rows.end());

            // Handed over often enough that the list fills as the scan goes.
            if (const auto now = juce::Time::getMillisecondCounter(); now - lastHanded > 20)
            {
                hand (batch);
                lastHanded = now;
            }
        }
    }

    // Hands over what the last interval left; walked may be set only after this, or isFinished
    // could be true with rows still to come.
    hand (batch);

    {
        const juce::ScopedLock sl (lock);
        walked = true;
    }

    // After the list is whole: the window need not wait for the index. The file is replaced
    // whole, so a scan that starts meanwhile reads the old index or the new one.
    writeIndex (indexFile, all);
}

bool LibraryScan::writeIndex (const juce::File& file, const std::vector<LibraryEntry>& entries)
{
    juce::MemoryOutputStream out;

    for (const auto& e : entries)
    {
        const auto path = e.file.getFullPathName();

        // A tab in the path would shift the fields and flattening it would name another file, so
        // such a file is read afresh by each scan.
        if (path.containsAnyOf ("\t\r\n"))
            continue;

        out << path << "\t" << juce::String (e.size) << "\t" << juce::String (e.modified.toMilliseconds()) << "\t"
            << juce::String (e.kind) << "\t" << juce::String (e.preset) << "\t" << (e.inBackup ? "1" : "0") << "\t"
            << flat (e.name) << "\t" << flat (e.where) << "\t" << flat (e.problem) << "\n";
    }

    file.getParentDirectory().createDirectory();
    return file.replaceWithData (out.getData(), out.getDataSize());
}

std::map<juce::String, std::vector<LibraryEntry>> LibraryScan::readIndex (const juce::File& file)
{
    std::map<juce::String, std::vector<LibraryEntry>> index;
    juce::StringArray lines;
    // A missing or unreadable index gives no lines, so everything is read from disk.
    lines.addLines (file.loadFileAsString());

    for (const auto& line : lines)
    {
        juce::StringArray fields;
        fields.addTokens (line, "\t", {});

        // An empty problem still counts as the ninth field, since the tab before it is written.
        // Lines of another shape are dropped, and their files read again.
        if (fields.size() != fieldsPerLine || ! juce::File::isAbsolutePath (fields[0]))
            continue;

        LibraryEntry e;
        e.file = juce::File (fields[0]);
        e.size = fields[1].getLargeIntValue();
        e.modified = juce::Time (fields[2].getLargeIntValue());
        // Numbers are clamped so that a damaged index cannot give a kind or preset out of range: a
        // preset of 7 becomes 1.
        e.kind = juce::jlimit (-1, numPresetFileKinds - 1, fields[3].getIntValue());
        e.preset = juce::jlimit (0, 1, fields[4].getIntValue());
        e.inBackup = fields[5] == "1";
        e.name = fields[6];
        e.where = fields[7];
        e.problem = fields[8];
        // The rows of one backup share a path and gather under one key in the order written.
        index[fields[0]].push_back (e);
    }

    return index;
}
