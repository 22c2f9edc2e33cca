#pragma once

// What the library asks of the editor: the preset the shown page loads into, and the editor's own
// flows (open, store, save, restore, undo), which it runs as the page's buttons and the command
// table run them. MainComponent implements it. Message thread only.

#include "device/PresetKinds.h"

class LibraryHost
{
public:
    virtual ~LibraryHost() = default;

    /** The custom preset the shown page loads into; preset -1 when it shows none. */
    virtual PresetSlot shownSlot() = 0;

    /** The kind of preset the shown page shows (for an effect, of the category shown); -1 for a
        page of none. */
    virtual int shownKind() = 0;

    /** Runs the page's Open flow with this file as the one chosen: the same frames, the same
        step of the history. False when the page cannot open a file now (its Open is greyed or
        under way). */
    virtual bool openIntoShownPreset (const juce::File& presetFile) = 0;

    /** The page's Store and Save flows, as their buttons run them. */
    virtual void storeShownPreset() = 0;
    virtual void saveShownPreset() = 0;

    /** The restore flow with this backup as the one chosen. */
    virtual void restoreBackup (const juce::File& backup) = 0;

    /** The editor's Undo. */
    virtual void undo() = 0;

    /** A file was opened from the library or dropped: the recent files take it first. */
    virtual void fileOpened (const juce::File&) {}
};
