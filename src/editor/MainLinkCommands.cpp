// MainComponent's commands for the link itself: the MIDI monitor and reconnecting.

#include "commands/EditorCommandIds.h"
#include "editor/MainComponent.h"
#include "monitor/MonitorWindow.h"

void MainComponent::addLinkCommands()
{
    namespace Id = EditorCommandIds;

    // The connection and the monitor window share this one capture object. It is attached here and
    // not in showMidiMonitor(), so the attachment does not depend on the window being open. The
    // connection holds a plain pointer to it.
    connection.setFrameCapture (&frameCapture);

    commands.add ({ Id::midiMonitor,
                    "MIDI Monitor",
                    "Shows every frame to and from the instrument, in the editor's words",
                    { juce::KeyPress ('m', juce::ModifierKeys::commandModifier, 0) },
                    [this] { showMidiMonitor(); },
                    {},
                    {},
                    true });

    // Available only while a search is running; it ends that search and leaves the automatic
    // setting below to its own command.
    commands.add ({ Id::cancelReconnect,
                    "Cancel Reconnecting",
                    "Stops looking for the instrument after a lost link",
                    {},
                    [this] { autoReconnect.cancel(); },
                    [this] { return autoReconnect.isReconnecting(); } });

    // One command both ways: running it flips the setting, and the last function reports the
    // present state.
    commands.add ({ Id::reconnectAutomatically,
                    "Reconnect Automatically",
                    "After a lost link, looks for the instrument once a second and connects when it is back",
                    {},
                    [this] { autoReconnect.setOn (! autoReconnect.isOn()); },
                    {},
                    {},
                    false,
                    [this] { return autoReconnect.isOn(); } });
}

void MainComponent::showMidiMonitor()
{
    // An open monitor is reused and brought forward; closeMidiMonitor() empties the pointer, so
    // the next call builds a new window.
    if (monitorWindow == nullptr)
    {
        monitorWindow = std::make_unique<MidiMonitorWindow> (frameCapture, image, settings, windowOnScreen());
        deleteWhenClosed (*monitorWindow, &MainComponent::closeMidiMonitor);
    }

    monitorWindow->toFront (true);
}

void MainComponent::closeMidiMonitor()
{
    monitorWindow = nullptr;
    keyboardBackToTheEditor();
}
