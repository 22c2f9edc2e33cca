/*
 * Runs the link as a sequence of steps driven by timers and incoming frames. connectToDevice opens
 * the two ports and starts a short pause, greet then asks for the version, handleVersionReply
 * either asks for the dump or posts a rejection, and completeDump enters the connected state,
 * where a repeated version request serves as the ping. Nearly every step first checks
 * isSearching() or link.connected, because messages posted earlier and modal boxes can let it run
 * after its search has ended. Paths that end a link go through closePorts, while
 * showConnectionState handles the lamp, the labels and the ping timer.
 */
#include "link/DeviceConnection.h"

#include "device/InternalMessage.h"
#include "state/OptionLists.h"

namespace
{
// The three parts may stand in any order with other text between them, and the match is
// case-sensitive.
bool isInstrumentPortName (const juce::String& name)
{
    return name.contains ("Orvalis") && name.contains ("Ember") && name.contains ("2");
}

// Gives the first match's position in the list passed in, or -1, so the index holds only while
// that port list stays the same.
int findInstrumentPort (const juce::StringArray& names)
{
    for (int i = 0; i < names.size(); ++i)
        if (isInstrumentPortName (names[i]))
            return i;

    return -1;
}
} // namespace

juce::String DeviceConnection::firmwareTooOldText()
{
    // For 104 the quotient is 1 and the remainder 4 is padded to "04", giving "1.04"; without the
    // padding it would read "1.4".
    const auto release = juce::String (minimumFirmwareVersion / 100) + "."
                         + juce::String (minimumFirmwareVersion % 100).paddedLeft ('0', 2);

    return "  Tavelle Ember firmware is out of date!       \n  Please, update firmware to rel " + release
           + " or later.";
}

DeviceConnection::DeviceConnection (MidiPortSystem& p,
                                    DeviceImage& i,
                                    LinkState& l,
                                    EditorSettings& s,
                                    DeviceSender& snd,
                                    MessageBoxHost& boxes,
                                    LinkDisplay& h,
                                    juce::MessageListener& a)
    : ports (p)
    , image (i)
    , link (l)
    , settings (s)
    , sender (snd)
    , messageBoxes (boxes)
    , header (h)
    , announcements (a)
    , handOff ([this] (const juce::MidiMessage& message) { handleFrame (message); })
{
    messageBoxes.onSearchCancelled = [this] { cancelSearch(); };
}

DeviceConnection::~DeviceConnection()
{
    // The box host is only referenced here and may live on, so the handler that captures this has
    // to be removed.
    messageBoxes.onSearchCancelled = nullptr;
    stopTimer (GreetingTimer);
    stopTimer (ReceiveTimeoutTimer);
    stopTimer (KeepAliveTimer);
    closePorts();
}

void DeviceConnection::connectButtonClicked()
{
    showConnectionState (false);
    connectToDevice (header.isConnectButtonDown());
}

bool DeviceConnection::instrumentPortsListed()
{
    return findInstrumentPort (ports.getInputNames()) >= 0 && findInstrumentPort (ports.getOutputNames()) >= 0;
}

bool DeviceConnection::findDevicePorts()
{
    // Both indexes are looked up before either setting is written, so a search that finds one port
    // or none leaves the stored indexes as they were.
    const auto inputIndex = findInstrumentPort (ports.getInputNames());
    if (inputIndex < 0)
        return false;

    const auto outputIndex = findInstrumentPort (ports.getOutputNames());
    if (outputIndex < 0)
        return false;

    settings.midiInputIndex = inputIndex;
    settings.midiOutputIndex = outputIndex;
    return true;
}

void DeviceConnection::connectToDevice (bool on)
{
    link.connected = false;

    // Switching off closes the ports but leaves the lamp and labels alone; callers that need those
    // reset call showConnectionState (false) themselves.
    if (! on)
    {
        stopTimer (ReceiveTimeoutTimer);
        closePorts();
        return;
    }

    if (! findDevicePorts())
    {
        showConnectionError (Texts::notFound);
        return;
    }

    // The old input is released before a new one is opened, as it may be the same port, and the
    // hand-off listens before the first frame can arrive.
    input = nullptr;
    handOff.startListening();
    if (capture != nullptr)
        capture->linkOpened();

    // MIDI input thread: the monitor copies the frame without waiting, then the link takes it.
    input = ports.openInput (settings.midiInputIndex,
                             [this, tap = capture] (const juce::MidiMessage& m)
                             {
                                 // tap is a copy of the capture pointer taken at opening, so the
                                 // MIDI thread never reads the member that setFrameCapture may
                                 // change on the message thread.
                                 if (tap != nullptr)
                                     tap->capture (m, false);
                                 handOff.handOver (m);
                             });

    if (input == nullptr)
    {
        showConnectionError (Texts::portInUse);
        return;
    }

    // The sender holds a plain pointer to the output, so it is detached before the assignment
    // below destroys the old port.
    sender.setOutput (nullptr);
    output = ports.openOutput (settings.midiOutputIndex);

    if (capture != nullptr)
        output = capture->wrapOutput (std::move (output));

    if (output == nullptr)
    {
        showConnectionError (Texts::portInUse);
        return;
    }

    sender.setOutput (output.get());

    messageBoxes.showMessageBox (Texts::editorTitle,
                                 Texts::searching,
                                 "Cancel",
                                 2,
                                 {},
                                 0,
                                 {},
                                 0,
                                 &MessageBoxHost::messageBoxCallback);

    searchUnderWay = true;
    // A higher number tells a rejection still queued, or a showConnectionError still waiting on
    // its box, that the search it belongs to is over.
    ++searchNumber;

    // A moment for the instrument's port to settle before the greeting, waited on a timer so that
    // the window stays live; closing the ports (cancel, disconnect, a failure) stops it.
    startTimerFor (GreetingTimer, greetingDelayMs);
}

void DeviceConnection::greet()
{
    if (! isSearching())
        return;

    // This one period covers both the version reply and the whole dump: nothing restarts it, and
    // in a successful search only the Acknowledge frame stops it.
    startTimerFor (ReceiveTimeoutTimer, receiveTimeoutMs);
    sender.sendVersionRequest();
}

void DeviceConnection::handleFrame (const juce::MidiMessage& message)
{
    if (frameTap != nullptr && frameTap (message))
        return;

    ParseResult result;
    // The earlier settings and effects are taken before parsing, which writes into the image, so
    // that effectGlobalsReceived gets the old values along with the new.
    const auto store = [&]
    {
        const auto settingsBefore = image.globalSettings;
        const auto effectsBefore = image.effectPresets;
        result = parseDeviceMessage (message, image);

        if (result.is (CommandCode::EffectGlobals))
            sender.effectChoiceAnswer().effectGlobalsReceived (image, settingsBefore, effectsBefore);
    };

    // The wrapper has to run the store before it returns: the lambda refers to locals of this
    // call, and result is read straight afterwards.
    if (storeFromInstrument != nullptr)
        storeFromInstrument (store);
    else
        store();

    if (! result.isAccepted())
        return;

    switch (result.command)
    {
        case CommandCode::VersionReply:
            handleVersionReply (result);
            return;

        case CommandCode::VersionEntry:
            // An entry whose index lies outside the table is dropped.
            if (juce::isPositiveAndBelow (result.versionEntryIndex, (int) link.versionTable.size()))
                link.versionTable[(size_t) result.versionEntryIndex] = result.versionEntryValue;
            return;

        case CommandCode::Acknowledge:
            // The dump is complete, connected or not.
            stopTimer (ReceiveTimeoutTimer);
            // The link still counts as searching here; it becomes connected only when completeDump
            // runs.
            announce (MessageKind::DumpComplete, 0);
            return;

        default:
            // Changes are announced only once the pages show the instrument's memory.
            if (result.kind.has_value() && link.connected)
                announce (*result.kind, result.value);
            return;
    }
}

void DeviceConnection::handleVersionReply (const ParseResult& reply)
{
    sender.effectChoiceAnswer().versionReplyReceived();

    // Once connected, a version reply only answers the ping, and the stored version and model stay
    // as the greeting found them.
    if (link.connected)
    {
        link.pingAnswered = true;
        return;
    }

    link.compatibilityLevel = reply.compatibilityLevel;
    link.firmwareVersion = reply.firmwareVersion;
    link.deviceModelIndex = reply.deviceModelIndex;

    // Firmware is judged first: 103 gives 0 whatever the level, 104 with level 3 gives 1, and 104
    // with level 2 gives -1, which asks for the dump.
    const auto rejection = link.firmwareVersion < minimumFirmwareVersion         ? 0
                           : link.compatibilityLevel > maximumCompatibilityLevel ? 1
                                                                                 : -1;

    if (rejection < 0)
    {
        sender.sendDumpRequest();
        return;
    }

    pendingRejections.push_back (searchNumber);
    announce (MessageKind::VersionRejected, rejection);
}

void DeviceConnection::announce (MessageKind kind, int value)
{
    // The message queue takes ownership of the message and delivers it later, so the caller
    // finishes before the announcement is handled.
    announcements.postMessage (new InternalMessage (kind, value));
}

void DeviceConnection::handleVersionRejection (int reason)
{
    // One entry is removed for each rejection, even one that is then dropped, to keep the queue in
    // step with the messages. If search 3 was rejected but search 4 has begun, 3 differs from 4
    // and nothing happens. Cancelling does not raise the number, so isSearching() catches that
    // case. An empty queue gives -1, which no search has.
    const auto search = pendingRejections.empty() ? -1 : pendingRejections.front();

    if (! pendingRejections.empty())
        pendingRejections.pop_front();

    // The search it judged has ended: its box and ports are gone, or belong to a new search.
    if (search != searchNumber || ! isSearching())
        return;

    link.connected = false;
    stopTimer (ReceiveTimeoutTimer);
    // Only the ports close; the search box stays up and has its text replaced below.
    closePorts();

    if (reason == 0)
        messageBoxes.setMessageBoxText (firmwareTooOldText());
    else if (reason == 1)
        messageBoxes.setMessageBoxText (Texts::editorTooOld);
}

void DeviceConnection::completeDump()
{
    if (isSearching())
    {
        showConnectionState (true);
        messageBoxes.closeMessageBox(); // the search box

        if (onDumpConnected != nullptr)
            onDumpConnected();
    }
    else if (link.connected && hasOpenPorts())
    {
        // Re-entered; a box on screen now is not the search box and stays.
        showConnectionState (true);
    }
}

void DeviceConnection::showConnectionState (bool on)
{
    link.connected = on;

    if (on)
        searchUnderWay = false;

    header.showLamp (on);

    if (on)
    {
        header.showConnectButtonDown();
        showDeviceModel (link.deviceModelIndex);
        showFirmwareVersion (link.firmwareVersion);
        // Cleared before the request goes out, so that when the timer fires the flag tells whether
        // this very ping was answered.
        link.pingAnswered = false;
        sender.sendVersionRequest();
        startTimerFor (KeepAliveTimer, keepAliveMs);
    }
    else
    {
        header.showModelText ({});
        showFirmwareVersion (-1);
        stopTimer (KeepAliveTimer);
    }

    if (onConnectionStateChanged != nullptr)
        onConnectionStateChanged (on);
}

void DeviceConnection::showDeviceModel (int index)
{
    // -1 clears the label, while any other index outside the name list leaves the present text
    // standing.
    if (index == -1)
        header.showModelText ({});
    else if (juce::isPositiveAndBelow (index, DeviceModelNames.size()))
        header.showModelText (DeviceModelNames[index]);
}

void DeviceConnection::showFirmwareVersion (int value)
{
    // 104 is shown as "rel. 1.04".
    header.showFirmwareText (value == -1 ? juce::String() : "rel. " + juce::String (value / 100.0, 2));
}

void DeviceConnection::showConnectionError (const juce::String& text)
{
    // Stop listening before the box: its modal loop keeps dispatching, and a late frame must
    // not connect behind the error.
    stopTimer (ReceiveTimeoutTimer);
    closePorts();

    const auto search = searchNumber;
    messageBoxes.showMessageBox (Texts::failureTitle, text, "OK", 1);

    // Reconnecting began a new search while the box was up; it gave way to that search's box.
    if (search != searchNumber)
        return;

    releaseConnectButton();
    connectToDevice (false);
}

void DeviceConnection::cancelSearch()
{
    stopTimer (ReceiveTimeoutTimer);
    closePorts(); // a cancelled search leaves nothing open behind it
    releaseConnectButton();
    showConnectionState (false);
}

size_t DeviceConnection::deadlineIndex (int timerId) noexcept
{
    // The timer ids are 0, 1 and 3 but there are three slots, so KeepAliveTimer is mapped to slot
    // 2; using its id directly would run past the array.
    return timerId == ReceiveTimeoutTimer ? 0 : timerId == GreetingTimer ? 1 : 2;
}

void DeviceConnection::startTimerFor (int timerId, int milliseconds)
{
    deadlines[deadlineIndex (timerId)] = juce::Time::getMillisecondCounterHiRes() + milliseconds;
    startTimer (timerId, milliseconds);
}

void DeviceConnection::timerCallback (int timerId)
{
    // The framework's timers repeat, so each is stopped here and runs again only if a branch below
    // restarts it.
    stopTimer (timerId);

    // The framework's timers may fire up to a tick early; the link's limits are exact.
    const auto remaining = deadlines[deadlineIndex (timerId)] - juce::Time::getMillisecondCounterHiRes();
    if (remaining > 0.0)
    {
        // With 0.6 ms left the timer is set for 1 ms more. startTimer is called directly because
        // startTimerFor would move the deadline.
        startTimer (timerId, juce::jmax (1, (int) std::ceil (remaining)));
        return;
    }

    if (timerId == GreetingTimer)
    {
        greet();
    }
    else if (timerId == ReceiveTimeoutTimer)
    {
        showConnectionError (Texts::noData);
    }
    else if (timerId == KeepAliveTimer)
    {
        if (link.pingAnswered)
        {
            link.pingAnswered = false;
            sender.sendVersionRequest();
            startTimerFor (KeepAliveTimer, keepAliveMs);
        }
        else if (reconnectsByItself != nullptr && reconnectsByItself())
        {
            // No box: it would say to reconnect by hand while the header says the editor is
            // reconnecting, and its modal loop would keep the header's Cancel from the mouse.
            releaseConnectButton();
            // The link is fully closed and shown as such before onLinkLost runs, so the callback
            // can begin a new search without having it undone here.
            connectToDevice (false);
            showConnectionState (false);

            if (onLinkLost != nullptr)
                onLinkLost();
        }
        else
        {
            if (onLinkLost != nullptr)
                onLinkLost();

            // Read after the first onLinkLost and compared after the box: if a new search began
            // meanwhile, resetting the display would disturb that search.
            const auto search = searchNumber;
            showConnectionError (Texts::linkLost);

            if (search == searchNumber)
            {
                showConnectionState (false);

                if (onLinkLost != nullptr)
                    onLinkLost();
            }
        }
    }
}

// Can be called repeatedly, also with nothing open. It leaves link.connected and the receive
// timeout to its callers.
void DeviceConnection::closePorts()
{
    stopTimer (GreetingTimer); // a search that ends during the pause never greets
    searchUnderWay = false;
    handOff.stopListening();
    // Detached first, since the sender's plain pointer would dangle once output is destroyed.
    sender.setOutput (nullptr);
    input = nullptr; // stops the input; its callback is never called again
    output = nullptr;
}

void DeviceConnection::releaseConnectButton() { header.releaseConnectButton(); }
