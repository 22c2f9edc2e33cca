#pragma once

// The ids of the editor's commands, in the command table's order. A new command takes the next id.

#include <juce_gui_basics/juce_gui_basics.h>

namespace EditorCommandIds
{
enum : juce::CommandID
{
    undo = 0x1001,
    redo,
    compareWithStored,
    showFirstPage, // the six pages follow in page order
    storeShownPreset = showFirstPage + 6,
    saveShownPreset,
    openPresetFile,
    keyboardShortcuts,
    backUpInstrument,
    restoreInstrument,
    checkInstrument,
    checkAfterStoring,
    midiMonitor,
    cancelReconnect,
    reconnectAutomatically,
    quit,
    zoomIn,
    zoomOut,
    zoomToDefault,
    zoomFirstStep, // one per zoom step follows, for the Zoom submenu
    library = zoomFirstStep + 64,
    openRecentFirst, // one per recent file follows, for the Open Recent submenu
};
} // namespace EditorCommandIds
