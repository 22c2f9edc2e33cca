#include "reconnect/AutoReconnect.h"

juce::String AutoReconnect::lostChangesText (int changes)
{
    return "  The instrument lost " + juce::String (changes) + " changes made in the editor. Send them again?  ";
}

AutoReconnect::AutoReconnect (DeviceConnection& c,
                              DeviceImage& i,
                              DeviceSender& s,
                              MessageBoxHost& boxes,
                              LinkDisplay& h,
                              EditorSettings& st,
                              BackupService& b,
                              std::function<void()> refresh)
    : connection (c)
    , image (i)
    , sender (s)
    , messageBoxes (boxes)
    , header (h)
    , settings (st)
    , backups (b)
    , refreshPages (std::move (refresh))
{
    connection.onLinkLost = [this] { linkLost(); };
    connection.onDumpConnected = [this] { dumpConnected(); };
    connection.reconnectsByItself = [this] { return isOn(); };

    // Below the command menu's button, clear of the model's and the firmware's labels.
    cancelButton.setBounds (cancelButtonArea());
    cancelButton.onClick = [this] { cancel(); };
    header.linkControlsParent().addChildComponent (cancelButton);
}

AutoReconnect::~AutoReconnect()
{
    stopTimer();
    connection.reconnectsByItself = nullptr;
    connection.onLinkLost = nullptr;
    connection.onDumpConnected = nullptr;
    header.linkControlsParent().removeChildComponent (&cancelButton);
}

void AutoReconnect::setOn (bool on)
{
    settings.reconnectAutomatically = on;

    if (! on)
        cancel();
}

void AutoReconnect::linkLost()
{
    if (! isOn())
        return;

    // Called again once the link is closed behind the box: the header is shown afresh.
    if (looking)
    {
        showLooking (true);
        return;
    }

    looking = true;
    portsWereGone = ! connection.instrumentPortsListed();
    showLooking (true);
    startTimer (lookEveryMs);
}

void AutoReconnect::cancel()
{
    if (! looking)
        return;

    stopLooking();

    // The header no longer says what happened: the box says it, as with reconnecting off.
    connection.showConnectionError (DeviceConnection::Texts::linkLost);
}

void AutoReconnect::stopLooking()
{
    if (! looking)
        return;

    stopTimer();
    looking = false;
    showLooking (false);
}

void AutoReconnect::showLooking (bool on)
{
    header.showModelText (on ? juce::String (Texts::reconnecting) : juce::String());
    cancelButton.setVisible (on);
    cancelButton.toFront (false);
    lampLit = false;
    header.showLamp (false);
}

void AutoReconnect::timerCallback()
{
    if (! looking || ! isOn())
    {
        stopTimer();
        return;
    }

    lampLit = ! lampLit;
    header.showLamp (lampLit);

    if (! connection.instrumentPortsListed())
    {
        portsWereGone = true;
        return;
    }

    // Ports that never went away are an instrument that stopped answering, not one plugged in again.
    if (! portsWereGone || connection.hasOpenPorts())
        return;

    stopTimer();
    looking = false;
    showLooking (false);

    // As a click on the connect button does; the lost-link box, if still up, gives way to the search.
    before = image;
    comparing = true;
    header.showConnectButtonDown();
    connection.connectToDevice (true);

    if (! connection.hasOpenPorts())
        comparing = false;
}

void AutoReconnect::dumpConnected()
{
    if (! comparing)
        return;

    comparing = false;

    // After the dump's own handling has finished; the question runs a modal loop.
    juce::MessageManager::callAsync (
        [weak = juce::WeakReference<AutoReconnect> (this)]
        {
            if (weak != nullptr)
                weak->askAboutLostChanges();
        });
}

void AutoReconnect::askAboutLostChanges()
{
    if (! connection.isConnected())
        return;

    const auto differences = compareMemories (before, image);

    if (differences.empty())
        return;

    const auto answer = messageBoxes.showMessageBox (BackupService::Texts::boxTitle,
                                                     lostChangesText ((int) differences.size()) + "\n\n"
                                                         + describeDifferences (differences),
                                                     Texts::send,
                                                     1,
                                                     Texts::dontSend,
                                                     2,
                                                     {},
                                                     0,
                                                     nullptr,
                                                     2); // Escape is Don't Send

    // Don't Send, or the box gave way: the instrument's memory, just read, is what the pages show.
    if (answer != 1 || ! connection.isConnected())
        return;

    keepInstrumentValues (image, before);

    std::vector<FrameBytes> frames;

    for (const auto& difference : differences)
        frames.insert (frames.end(), difference.editorFrames.begin(), difference.editorFrames.end());

    // Paced as a restore is (a contact map alone is 61 frames); a cancel or a lost link stops it,
    // and the check then shows what the instrument holds.
    backups.sendPaced (frames, BackupService::Texts::sendingValues);
    refreshPages();
    backups.checkInstrument();
}
