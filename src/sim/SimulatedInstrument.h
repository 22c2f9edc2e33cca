#pragma once

// A simulated instrument on a pair of virtual ports, for tests and the demo program.
//
// It registers an input named "Orvalis Ember 2 Simulated In" (the editor receives the
// instrument's frames there) and an output named "Orvalis Ember 2 Simulated Out" (the editor's
// frames go there), and removes both when destroyed. Frames from the editor are applied on the
// instrument's own thread, which also delivers every frame it sends, as a real MIDI input does.
// Every public member is thread-safe.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "device/VirtualMidiPorts.h"
#include "sim/InstrumentCommands.h"
#include "sim/InstrumentFrames.h"

/** How the simulated instrument identifies itself, and its faults. */
struct SimulatedInstrumentOptions
{
    uint8_t firmwareMajor = 1;
    uint8_t firmwareMinor = 5;
    uint8_t compatibilityLevel = 2;
    uint8_t deviceModel = 0;
    int replyDelayMs = 0;        // before a VersionReply or the first frame of a dump
    int dumpBytesPerSecond = 0;  // pace of the dump's frames; 0 sends them at once
    int silentAfterPings = -1;   // answers only this many VersionRequests; -1 answers all
    bool sendAcknowledge = true; // end the dump with Acknowledge of 0x38

    // Ignores every Nth frame from the editor that is not a request, as a lossy cable would
    // (0: none). Requests are always answered, so the link itself stays up.
    int dropEveryNth = 0;

    // Answers the editor's choice of an effect category or preset with EffectGlobals, as a
    // player's instrument does.
    bool reportEffectChoice = true;
};

class SimulatedInstrument
{
public:
    static constexpr const char* inputPortName = "Orvalis Ember 2 Simulated In";
    static constexpr const char* outputPortName = "Orvalis Ember 2 Simulated Out";

    using Options = SimulatedInstrumentOptions;

    /** Seen from the editor: toInstrument is what it sent ("tx"), fromInstrument what it received ("rx"). */
    enum class Direction
    {
        toInstrument,
        fromInstrument
    };

    struct RecordedFrame
    {
        double timeMs = 0.0; // since the instrument was created
        Direction direction = Direction::toInstrument;
        FrameBytes bytes;
    };

    /** Called for every frame, on whichever thread saw it (the sender's for toInstrument, the
        instrument's for fromInstrument). Must not call back into the instrument's setters. */
    using FrameListener = std::function<void (const RecordedFrame&)>;

    enum class RecordKind
    {
        modelSettings, // a2: organ model
        vibratoChorus, // a2: preset
        rotaryAmp,     // a2: preset
        reverb,        // a2: preset
        effect,        // a1: category, a2: preset
        contactKey     // a1: map, a2: key
    };

    explicit SimulatedInstrument (VirtualMidiPorts& ports, Options options = {});
    ~SimulatedInstrument();

    Options getOptions() const;
    void setOptions (const Options& newOptions);

    /** Snapshots of the working memory (what a dump sends) and of the stored presets. */
    DeviceImage getMemory() const;
    DeviceImage getStoredPresets() const;
    VersionTable getVersionTable() const;

    /** Changes the memory without sending anything. */
    void editMemory (const std::function<void (DeviceImage& working)>& change);

    /** A power cycle: the working presets and their names fall back to the stored ones, as an
        instrument's working memory does when it is switched off. The settings stay. */
    void powerCycle();

    /** The instrument's ports leave the port list, as a USB unplug does: an editor's open ports
        stay valid but carry nothing more. The memory stays as it is. */
    void unplug();

    /** The ports come back under their names, to be opened afresh. */
    void replug();

    bool isPluggedIn() const;

    int getVersionRequestsAnswered() const;

    std::vector<RecordedFrame> getRecording() const;
    void clearRecording();
    void setFrameListener (FrameListener listener);

    /** One log line: "ms tx|rx HEX BYTES". */
    static juce::String formatLogLine (const RecordedFrame& frame);

    //==============================================================================
    // Traffic on demand, queued behind anything the instrument is already sending.

    void sendJunk (JunkKind kind);
    void sendFrame (const FrameBytes& frame);

    /** A player's changes on the instrument: stored in memory, then announced to the editor. */
    void playerChangeGlobal (int index, uint8_t value);
    void playerChangeEffectGlobals (const std::array<uint8_t, WireSize::effectGlobals>& values);
    void playerChangeContactMapSelection (uint8_t mapIndex);

    /** Sends one record from memory as its data frame; addresses outside memory send nothing. */
    void playerSendRecord (RecordKind kind, int a1, int a2, bool secondCode = false);

    /** Waits until every frame from the editor is applied and every queued frame delivered.
        False on time-out. */
    bool waitUntilIdle (int timeoutMs = 5000);

private:
    struct Pending
    {
        FrameBytes bytes;
        double dueMs = 0.0;
        bool paced = false;
    };

    double now() const;
    void receiveFromEditor (const juce::MidiMessage& message);
    void handleFromEditor (const FrameBytes& frame);                       // with lock held
    void queue (FrameBytes frame, double dueMs = 0.0, bool paced = false); // with lock held
    void run();
    void record (Direction direction, const FrameBytes& frame);

    VirtualMidiPorts& ports;
    const double startTime;

    mutable std::mutex lock;
    std::condition_variable wake, idle;
    Options options;
    InstrumentMemory memory;
    VersionTable versionTable;
    int versionRequestsAnswered = 0;
    int editsReceived = 0; // frames other than requests, for dropEveryNth
    std::deque<FrameBytes> inbox;
    std::deque<Pending> outbox;
    double pacedReadyMs = 0.0;
    bool busy = false, stopping = false;

    mutable std::mutex recordingLock;
    std::vector<RecordedFrame> recording;
    std::shared_ptr<FrameListener> listener;

    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (SimulatedInstrument)
};
