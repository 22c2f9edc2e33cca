#pragma once

// The library's scan: walks the presets folder and the two backup folders on a thread of its own
// and hands the rows over in batches, which the window takes on its timer, so neither the
// message thread nor the MIDI thread ever waits for a disk. The index of the last scan is kept in
// a file: a file whose time and size are those of the index is not read again.

#include <deque>

#include <juce_core/juce_core.h>

#include "library/LibraryEntry.h"

class LibraryScan : private juce::Thread
{
public:
    /** A folder to walk (with its subfolders) and the name its rows show as their place. */
    struct Root
    {
        juce::File folder;
        juce::String name;
    };

    /** Starts the scan at once. */
    LibraryScan (std::vector<Root> roots, juce::File indexFile);
    ~LibraryScan() override;

    /** The rows found since the last call (message thread). */
    std::vector<LibraryEntry> takeFound();

    /** Whether the walk has ended and every row found has been taken. */
    bool isFinished() const;

    /** Files read this time, and files taken from the index unread. */
    int getFilesRead() const noexcept { return filesRead.load(); }
    int getFilesFromIndex() const noexcept { return filesFromIndex.load(); }

    /** Writes the index as a scan leaves it (also the scan's last act). */
    static bool writeIndex (const juce::File& indexFile, const std::vector<LibraryEntry>& entries);

    /** Reads an index file; rows of files it names, by full path. */
    static std::map<juce::String, std::vector<LibraryEntry>> readIndex (const juce::File& indexFile);

private:
    void run() override;
    void hand (std::vector<LibraryEntry>& batch);

    std::vector<Root> roots;
    juce::File indexFile;

    juce::CriticalSection lock;
    std::vector<LibraryEntry> found; // under the lock
    bool walked = false;             // under the lock
    std::atomic<int> filesRead { 0 }, filesFromIndex { 0 };
};
