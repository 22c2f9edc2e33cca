#pragma once

// The link to the instrument: finds its ports by name, greets it, checks its version, has it
// send its memory, then pings it every 2.5 s until the user disconnects or it stops answering.
// Every failure ends in a message box and a closed link.
//
// Threads: everything here runs on the message thread. The input port's callback, on the MIDI
// input thread, only hands complete frames to MidiThreadHandOff; they are parsed and stored on
// the message thread, so the device image has a single writer. Changes are announced by posting
// InternalMessages to the announcement listener (MainComponent).

#include <array>
#include <deque>
#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "controls/MessageBoxHost.h"
#include "device/DeviceParser.h"
#include "device/DeviceSender.h"
#include "device/FrameCapture.h"
#include "device/MidiPorts.h"
#include "device/MidiThreadHandOff.h"
#include "link/LinkDisplay.h"
#include "settings/EditorSettings.h"

class DeviceConnection : private juce::MultiTimer
{
public:
    enum TimerId
    {
        ReceiveTimeoutTimer = 0,
        GreetingTimer = 1,
        KeepAliveTimer = 3
    };

    static constexpr int receiveTimeoutMs = 4000;
    /** A moment for the instrument's port to settle between opening it and the greeting. */
    static constexpr int greetingDelayMs = 100;
    static constexpr int keepAliveMs = 2500;
    static constexpr int minimumFirmwareVersion = 104;
    static constexpr int maximumCompatibilityLevel = 2;

    struct Texts
    {
        static constexpr const char* editorTitle = "Tavelle Ember Editor";
        static constexpr const char* failureTitle = "Connection Failed";
        static constexpr const char* searching = "  Searching for the connected device...  ";
        static constexpr const char* notFound = "  Device not found!  Please, check USB connection and retry...  ";
        static constexpr const char* portInUse =
            "  The midi port may be in use by another  \n  application. Please, close it and retry.  ";
        static constexpr const char* noData = "  Failed to receive data.  Please, reconnect to the device.  ";
        static constexpr const char* linkLost =
            "  The connection to the device has been lost.\n        Please, reconnect to the device.       ";
        static constexpr const char* editorTooOld =
            "  Tavelle Ember Editor is too old!      \n  Please, upgrade to the latest editor.";
    };

    /** "  Tavelle Ember firmware is out of date! ..." naming the oldest release that works. */
    static juce::String firmwareTooOldText();

    DeviceConnection (MidiPortSystem& ports,
                      DeviceImage& image,
                      LinkState& link,
                      EditorSettings& settings,
                      DeviceSender& sender,
                      MessageBoxHost& messageBoxes,
                      LinkDisplay& header,
                      juce::MessageListener& announcements);
    ~DeviceConnection() override;

    /** The connect button was clicked: leave the connected state, then connect or disconnect. */
    void connectButtonClicked();

    void connectToDevice (bool on);
    bool findDevicePorts();
    void showConnectionState (bool on);
    void showConnectionError (const juce::String& text);
    void handleVersionRejection (int reason);
    void showDeviceModel (int index);
    void showFirmwareVersion (int value);

    /** The user cancelled the search box. */
    void cancelSearch();

    bool isConnected() const noexcept { return link.connected; }
    bool hasOpenPorts() const noexcept { return input != nullptr || output != nullptr; }

    /** Ports open, not yet connected, and the search box's search still under way. */
    bool isSearching() const noexcept { return searchUnderWay && hasOpenPorts() && ! link.connected; }

    /** The end of the dump-complete handling, after the pages show the image: enters the
        connected state and closes the search box, but only while the link is still searching
        (or is connected, which re-enters it and leaves any box on screen alone). A dump-complete that was already queued when the
        link was left (a cancelled search, a failure box) leaves the link closed and sends
        nothing. */
    void completeDump();

    /** Called after the connected state is entered (true) or left (false). */
    std::function<void (bool connected)> onConnectionStateChanged;

    /** The monitor's capture sees every frame in and out of the ports opened from now on. */
    void setFrameCapture (FrameCapture* newCapture) noexcept { capture = newCapture; }

    /** The keep-alive went unanswered: called before the lost-link box shows, and again once the
        link is closed after it (unless a new search began meanwhile). */
    std::function<void()> onLinkLost;

    /** Whether a lost link is looked for again by itself: then the link closes without the
        lost-link box (the header tells of the search) and onLinkLost is called once, after. */
    std::function<bool()> reconnectsByItself;

    /** A search's dump was read and the connected state entered. */
    std::function<void()> onDumpConnected;

    /** Whether the instrument's two ports are listed now. */
    bool instrumentPortsListed();

    /** Sees every frame from the instrument first, on the message thread; a frame it returns
        true for is taken and goes no further (a read of the memory into an image of its own). */
    std::function<bool (const juce::MidiMessage&)> frameTap;

    /** Runs each store of an instrument's frame into the image (called with the store to run),
        so that the undo history can keep what the instrument changes out of the player's steps.
        Unset, the store runs directly. */
    std::function<void (const std::function<void()>& store)> storeFromInstrument;

private:
    void timerCallback (int timerId) override;
    void startTimerFor (int timerId, int milliseconds);
    static size_t deadlineIndex (int timerId) noexcept;
    void greet();
    void handleFrame (const juce::MidiMessage& message);
    void handleVersionReply (const ParseResult& reply);
    void announce (MessageKind kind, int value);
    void closePorts();
    void releaseConnectButton();

    MidiPortSystem& ports;
    DeviceImage& image;
    LinkState& link;
    EditorSettings& settings;
    DeviceSender& sender;
    MessageBoxHost& messageBoxes;
    LinkDisplay& header;
    juce::MessageListener& announcements;

    MidiThreadHandOff handOff;
    FrameCapture* capture = nullptr;    // outlives the ports (MainComponent owns both)
    std::array<double, 3> deadlines {}; // when each timer is due, in the hi-res millisecond counter
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
    bool searchUnderWay = false; // from the search box until the ports close or the link connects

    // Each search has a number; a version rejection is posted with the number of the search
    // whose reply it judged, in posting order, so that one handled after that search has ended
    // (cancelled, or followed by a new one) is dropped instead of rewriting another box.
    int searchNumber = 0;
    std::deque<int> pendingRejections;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceConnection)
};
