#pragma once

// What the editor holds apart from its window: the ports, the settings, the device image and the
// shown selection, the link's state, the sender, the frame capture, the undo history, the stored
// references and the compare. MainComponent owns it and builds it before any of its components,
// so that each of them can be handed these by reference, and it goes after them. MainComponent
// loads the settings and fills the image when it starts. Message thread only.
//
// The flows that answer the player in message boxes (presets, the link, backups, reconnecting)
// stay with MainComponent, beside the message box host they show their boxes in.

#include <memory>

#include "compare/CompareSession.h"
#include "device/DeviceSender.h"
#include "device/FrameCapture.h"
#include "device/MidiPorts.h"
#include "history/EditHistory.h"
#include "settings/EditorSettings.h"
#include "state/DeviceImage.h"

struct EditorSession
{
    /** On the given ports when `external` is set (they must outlive the session), else on `owned`.
        The history asks `historyHost` for what only the window knows (the shown page...). */
    EditorSession (std::unique_ptr<MidiPortSystem> owned, MidiPortSystem* external, EditHistory::Host& historyHost)
        : ownedPorts (std::move (owned))
        , ports (external != nullptr ? *external : *ownedPorts)
        , history (image, sender, selection, historyHost)
    {
    }

    std::unique_ptr<MidiPortSystem> ownedPorts;
    MidiPortSystem& ports;

    EditorSettings settings;
    DeviceImage image;
    SelectionIndices selection;
    LinkState link;
    DeviceSender sender;
    FrameCapture frameCapture; // before the link: its ports copy frames into it

    EditHistory history;
    StoredReferences references;
    CompareSession compareSession { image, sender, references };

    JUCE_DECLARE_NON_COPYABLE (EditorSession)
};
