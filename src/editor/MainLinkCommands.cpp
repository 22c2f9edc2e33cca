// MainComponent's commands for the link itself: the MIDI monitor and reconnecting.

#include "commands/EditorCommandIds.h"
#include "editor/MainComponent.h"
#include "monitor/MonitorWindow.h"

void MainComponent::addLinkCommands()
{
    namespace Id = EditorCommandIds;

    connection.setFrameCapture (&frameCapture);

    commands.add ({ Id::midiMonitor,
                    "MIDI Monitor",
                    "Shows every frame to and from the instrument, in the editor's words",
                    { juce::KeyPress ('m', juce::ModifierKeys::commandModifier, 0) },
                    [this] { showMidiMonitor(); },
                    {},
                    {},
                    true });

    commands.add ({ Id::cancelReconnect,
                    "Cancel Reconnecting",
                    "Stops looking for the instrument after a lost link",
                    {},
                    [this] { autoReconnect.cancel(); },
                    [this] { return autoReconnect.isReconnecting(); } });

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
    if (monitorWindow == nullptr)
    {
        // Beside the editor's window, frame included, so that it covers none of the editor.
        juce::Rectangle<int> editorWindow;

        if (auto* top = getTopLevelComponent(); top != nullptr && top->isOnDesktop())
        {
            editorWindow = top->getScreenBounds();

            if (auto* peer = top->getPeer())
                if (const auto frame = peer->getFrameSizeIfPresent())
                    editorWindow = frame->addedTo (editorWindow);
        }

        monitorWindow = std::make_unique<MidiMonitorWindow> (frameCapture, image, settings, editorWindow);
        monitorWindow->onClose = [this]
        {
            // Deleted from the message loop, not from inside its own close button's handler.
            juce::MessageManager::callAsync (
                [safe = juce::Component::SafePointer<MainComponent> (this)]
                {
                    if (safe != nullptr)
                        safe->closeMidiMonitor();
                });
        };
    }

    monitorWindow->toFront (true);
}

void MainComponent::closeMidiMonitor()
{
    monitorWindow = nullptr;

    // The keyboard goes back to the editor's window, whichever window the window manager gives
    // the focus to.
    if (auto* top = getTopLevelComponent(); top != nullptr && top->isOnDesktop() && top->isShowing())
    {
        top->toFront (true);
        grabKeyboardFocus();
    }
}
