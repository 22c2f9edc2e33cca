#pragma once

// Reconnecting by itself: after the link is lost the editor looks for the instrument's ports once
// a second (the header says "Reconnecting..." and the lamp blinks), and when they come back it
// connects as a click would. Then it compares the memory just read with the image it had: changes
// the instrument lost (switched off without storing) are listed and, with the player's consent,
// sent again and checked. Message thread only; owned by MainComponent beside the link.

#include <functional>

#include "backup/BackupService.h"
#include "link/DeviceConnection.h"

class AutoReconnect : private juce::Timer
{
public:
    struct Texts
    {
        static constexpr const char* reconnecting = "Reconnecting...";
        static constexpr const char* send = "Send";
        static constexpr const char* dontSend = "Don't Send";
        static constexpr const char* cancel = "Cancel";
    };

    static constexpr int lookEveryMs = 1000;

    /** Where the header's Cancel sits while looking, in the header's coordinates. */
    static juce::Rectangle<int> cancelButtonArea() noexcept { return { 790, 61, 60, 16 }; }

    /** "  The instrument lost N changes made in the editor. Send them again?  " */
    static juce::String lostChangesText (int changes);

    AutoReconnect (DeviceConnection& connection,
                   DeviceImage& image,
                   DeviceSender& sender,
                   MessageBoxHost& messageBoxes,
                   LinkDisplay& header,
                   EditorSettings& settings,
                   BackupService& backups,
                   std::function<void()> refreshPages);
    ~AutoReconnect() override;

    /** The setting "Reconnect automatically", kept in the settings file. */
    bool isOn() const noexcept { return settings.reconnectAutomatically; }
    void setOn (bool on);

    /** Looking for the ports now. */
    bool isReconnecting() const noexcept { return looking; }

    /** Stops looking and shows the lost-link box, as a lost link does with reconnecting off; the
        link stays closed until the connect button is clicked. */
    void cancel();

    /** Stops looking without a word: the player connects by hand. */
    void stopLooking();

    /** The header's Cancel, shown while looking. */
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    void linkLost();
    void dumpConnected();
    void timerCallback() override;
    void showLooking (bool on);
    void askAboutLostChanges();

    DeviceConnection& connection;
    DeviceImage& image;
    DeviceSender& sender;
    MessageBoxHost& messageBoxes;
    LinkDisplay& header;
    EditorSettings& settings;
    BackupService& backups;
    std::function<void()> refreshPages;

    juce::TextButton cancelButton { Texts::cancel };
    bool looking = false;
    bool portsWereGone = false; // the ports must be seen missing before coming back counts
    bool lampLit = false;
    bool comparing = false; // the connect under way is ours: compare once its dump is read
    DeviceImage before;     // the editor's image as it was when the ports came back

    JUCE_DECLARE_WEAK_REFERENCEABLE (AutoReconnect)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoReconnect)
};
