/*
 * Plays the instrument at the far end of a pair of virtual MIDI ports. Frames from the editor are
 * recorded and put in the inbox; a worker thread takes them out, changes the memory or queues
 * replies in the outbox, and delivers those when they are due. One mutex guards memory, options,
 * counters and both queues, while a second guards the recording and its listener. The player
 * methods act as if someone used the instrument's own controls: they queue the matching frame and
 * wake the worker.
 */
#include "sim/SimulatedInstrument.h"

#include "device/EffectAmountRateRule.h"

#include "sim/EffectChoice.h"

SimulatedInstrument::SimulatedInstrument (VirtualMidiPorts& p, Options o)
    : ports (p)
    , startTime (juce::Time::getMillisecondCounterHiRes())
    , options (o)
{
    memory.working = createSimulatedMemory();
    // Starting as a copy, the stored side gives powerCycle something valid to restore even if
    // nothing was ever stored.
    memory.stored = memory.working;
    versionTable = createSimulatedVersionTable();

    // Memory and versions must be filled by now, since the worker reads them. The ports come last,
    // because once the output exists the editor's messages can arrive.
    thread = std::thread ([this] { run(); });

    ports.addInput (inputPortName);
    ports.addOutput (outputPortName, [this] (const juce::MidiMessage& m) { receiveFromEditor (m); });
}

SimulatedInstrument::~SimulatedInstrument()
{
    // After removeOutput returns the editor's sends no longer reach this object.
    ports.removeOutput (outputPortName);

    {
        // Set under the lock, so the change cannot fall between the worker's test of the flag and
        // its wait, where the wake-up would be lost.
        const std::lock_guard<std::mutex> guard (lock);
        stopping = true;
    }

    wake.notify_all();
    thread.join();

    // Removed only after the join, as the worker may still be delivering to this port until then.
    // Frames left in the queues are discarded.
    ports.removeInput (inputPortName);
}

double SimulatedInstrument::now() const { return juce::Time::getMillisecondCounterHiRes() - startTime; }

SimulatedInstrument::Options SimulatedInstrument::getOptions() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return options;
}

// The edit count runs on if dropEveryNth stays the same. The worker is not woken; it reads the new
// values on its next pass.
void SimulatedInstrument::setOptions (const Options& newOptions)
{
    const std::lock_guard<std::mutex> guard (lock);

    // Frames to drop are counted from the moment dropping is asked for.
    if (newOptions.dropEveryNth != options.dropEveryNth)
        editsReceived = 0;

    options = newOptions;
}

DeviceImage SimulatedInstrument::getMemory() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return memory.working;
}

DeviceImage SimulatedInstrument::getStoredPresets() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return memory.stored;
}

VersionTable SimulatedInstrument::getVersionTable() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return versionTable;
}

// The callback runs with the lock held, so it must not call a method of this object that takes the
// same lock: the mutex is not recursive and would deadlock. No frame is queued, so the editor is
// not told of the change.
void SimulatedInstrument::editMemory (const std::function<void (DeviceImage&)>& change)
{
    const std::lock_guard<std::mutex> guard (lock);
    change (memory.working);
}

// Only the ports go. The worker keeps running, memory is kept, and queued frames still come due
// and are recorded.
void SimulatedInstrument::unplug()
{
    ports.removeOutput (outputPortName);
    ports.removeInput (inputPortName);
}

void SimulatedInstrument::replug()
{
    ports.addInput (inputPortName);
    ports.addOutput (outputPortName, [this] (const juce::MidiMessage& m) { receiveFromEditor (m); });
}

bool SimulatedInstrument::isPluggedIn() const { return ports.getInputNames().contains (inputPortName); }

void SimulatedInstrument::powerCycle()
{
    const std::lock_guard<std::mutex> guard (lock);
    auto& w = memory.working;
    const auto& s = memory.stored;

    // Copied field by field rather than as a whole image, because what is not listed, such as the
    // global and extended settings, keeps its working value. Preset edits that were never stored
    // are lost here.
    w.modelSettings = s.modelSettings;
    w.vibratoChorusPresets = s.vibratoChorusPresets;
    w.rotaryAmpPresets = s.rotaryAmpPresets;
    w.reverbPresets = s.reverbPresets;
    w.effectPresets = s.effectPresets;
    w.contactMaps = s.contactMaps;
    w.vibratoChorusNames = s.vibratoChorusNames;
    w.rotaryAmpNames = s.rotaryAmpNames;
    w.reverbNames = s.reverbNames;
    w.effectNames = s.effectNames;
    w.contactMapNames = s.contactMapNames;

    // Switched on, it loads the current effect preset as stored: its AMOUNT and RATE are the
    // settings again.
    loadEffectGlobals (w);
}

// Requests met with silence are not counted.
int SimulatedInstrument::getVersionRequestsAnswered() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return versionRequestsAnswered;
}

//==============================================================================
std::vector<SimulatedInstrument::RecordedFrame> SimulatedInstrument::getRecording() const
{
    const std::lock_guard<std::mutex> guard (recordingLock);
    return recording;
}

void SimulatedInstrument::clearRecording()
{
    const std::lock_guard<std::mutex> guard (recordingLock);
    recording.clear();
}

// Held by shared pointer so that record can keep the listener alive while calling it outside the
// lock. A replaced listener may therefore still finish a call already under way. An empty function
// removes the listener.
void SimulatedInstrument::setFrameListener (FrameListener newListener)
{
    const std::lock_guard<std::mutex> guard (recordingLock);
    listener = newListener != nullptr ? std::make_shared<FrameListener> (std::move (newListener)) : nullptr;
}

// The time is rounded to whole milliseconds: a frame to the instrument at 12.4 ms gives a line
// starting "12 tx F0".
juce::String SimulatedInstrument::formatLogLine (const RecordedFrame& frame)
{
    return juce::String (juce::roundToInt (frame.timeMs))
           + (frame.direction == Direction::toInstrument ? " tx " : " rx ")
           + juce::String::toHexString (frame.bytes.data(), (int) frame.bytes.size()).toUpperCase();
}

void SimulatedInstrument::record (Direction direction, const FrameBytes& frame)
{
    std::shared_ptr<FrameListener> currentListener;
    RecordedFrame entry { now(), direction, frame };

    {
        const std::lock_guard<std::mutex> guard (recordingLock);
        recording.push_back (entry);
        currentListener = listener;
    }

    // Called after the lock is released, so a listener may read or clear the recording without
    // deadlock.
    if (currentListener != nullptr)
        (*currentListener) (entry);
}

//==============================================================================
void SimulatedInstrument::receiveFromEditor (const juce::MidiMessage& message)
{
    FrameBytes frame (message.getRawData(), message.getRawData() + message.getRawDataSize());
    // Recorded on arrival, before the bytes are moved into the inbox, so frames that are later
    // ignored or dropped still show up in the recording.
    record (Direction::toInstrument, frame);

    {
        const std::lock_guard<std::mutex> guard (lock);
        inbox.push_back (std::move (frame));
    }

    wake.notify_all();
}

// The caller must hold the lock and, unless it is the worker itself, wake the worker afterwards.
// dueMs is on the clock of now().
void SimulatedInstrument::queue (FrameBytes frame, double dueMs, bool paced)
{
    outbox.push_back ({ std::move (frame), dueMs, paced });
}

// Runs on the worker thread with the lock held. Frames that fail the header test are ignored and
// do not count as edits.
void SimulatedInstrument::handleFromEditor (const FrameBytes& frame)
{
    if (frame.size() < (size_t) SysexFrame::minimumSize || frame[0] != SysexFrame::start
        || frame[SysexFrame::manufacturerOffset] != SysexFrame::manufacturer
        || frame[SysexFrame::familyOffset] != SysexFrame::family)
        return;

    // All frames of one reply share this time; any spacing between dump frames comes from the
    // pacing in run.
    const auto replyTime = now() + options.replyDelayMs;

    switch ((CommandCode) frame[SysexFrame::commandOffset])
    {
        case CommandCode::VersionRequest:
            // A negative limit never silences the replies. With 3, the first three requests are
            // answered and later ones are not; with 0, none are.
            if (options.silentAfterPings >= 0 && versionRequestsAnswered >= options.silentAfterPings)
                return;

            ++versionRequestsAnswered;
            queue (InstrumentFrames::versionReply (options.compatibilityLevel,
                                                   options.firmwareMajor,
                                                   options.firmwareMinor,
                                                   options.deviceModel),
                   replyTime);
            return;

        case CommandCode::DumpRequest:
            // The frames are built at once, so the dump is a snapshot: edits handled while it is
            // being sent do not alter frames already queued.
            for (auto& dumpFrame : InstrumentFrames::dump (memory.working, versionTable, options.sendAcknowledge))
                queue (std::move (dumpFrame), replyTime, true);
            return;

        default:
            ++editsReceived;

            // With 3, edits 3, 6 and 9 vanish: they are neither applied nor followed by a report.
            if (options.dropEveryNth > 0 && editsReceived % options.dropEveryNth == 0)
                return;

            // The memory is passed whole, so a command can reach the stored side as well as the
            // working one. The amount and rate rule runs only after the command was applied,
            // because it works on the resulting memory.
            if (applyEditorCommand (memory, frame.data(), (int) frame.size()))
                followEffectAmountRate (memory.working,
                                        (CommandCode) frame[SysexFrame::commandOffset],
                                        frame[SysexFrame::address1Offset],
                                        frame[SysexFrame::address2Offset]);

            // A chosen effect preset has been loaded (its AMOUNT and RATE are the settings now).
            if (options.reportEffectChoice && choosesEffect (frame.data(), (int) frame.size()))
                queue (InstrumentFrames::effectGlobals (memory.working.globalSettings), replyTime);

            return;
    }
}

// Holds the lock except while waiting or delivering. Each pass does one thing and starts over, so
// stopping and new input are noticed between frames.
void SimulatedInstrument::run()
{
    std::unique_lock<std::mutex> guard (lock);

    while (! stopping)
    {
        // The inbox goes first, so a long dump does not hold back the handling of edits. Their
        // replies still queue behind the dump.
        if (! inbox.empty())
        {
            const auto frame = std::move (inbox.front());
            inbox.pop_front();
            handleFromEditor (frame);
            continue;
        }

        // Strictly first in, first out: a frame that is due sooner still waits for the one ahead
        // of it.
        if (! outbox.empty())
        {
            auto& head = outbox.front();
            const auto pacing = head.paced && options.dumpBytesPerSecond > 0;
            // With dueMs 50 and pacedReadyMs 80, a paced frame waits until 80 and an unpaced one
            // goes at 50.
            const auto due = juce::jmax (head.dueMs, pacing ? pacedReadyMs : 0.0);
            const auto time = now();

            if (due > time)
            {
                // The wait releases the lock, so the queues may change and the loop looks at them
                // afresh. The extra microsecond makes up for the truncation, which could otherwise
                // end the wait just before the due time: 2.5 ms becomes 2501.
                wake.wait_for (guard, std::chrono::microseconds ((int64_t) ((due - time) * 1000.0) + 1));
                continue;
            }

            // Moved out before the pop, which destroys the entry that head refers to.
            const auto frame = std::move (head.bytes);
            outbox.pop_front();

            // Counted from the actual sending time, so a late frame is not followed by a burst.
            // 100 bytes at 4000 per second hold the next paced frame back by 25 ms.
            if (pacing)
                pacedReadyMs = time + 1000.0 * (double) frame.size() / options.dumpBytesPerSecond;

            // The frame has left the outbox but is not delivered yet; busy keeps waitUntilIdle
            // from returning in that gap. The lock is released because the listener or the
            // receiver may call back into this object.
            busy = true;
            guard.unlock();

            record (Direction::fromInstrument, frame);
            ports.deliverToInput (inputPortName, SysexFrame::toMidiMessage (frame));

            guard.lock();
            busy = false;
            continue;
        }

        // Reached only with both queues empty. The lock is held from that test until the wait
        // begins, so no new frame can slip in unnoticed.
        idle.notify_all();
        wake.wait (guard);
    }

    // Lets waiters go at shutdown, since their condition also accepts stopping.
    idle.notify_all();
}

// Returns false if time runs out, as it may during a long paced dump, and true when stopping too.
// Called from the listener during a delivery, it can only time out, because busy stays set until
// the listener returns.
bool SimulatedInstrument::waitUntilIdle (int timeoutMs)
{
    std::unique_lock<std::mutex> guard (lock);
    return idle.wait_for (guard,
                          std::chrono::milliseconds (timeoutMs),
                          [this] { return stopping || (inbox.empty() && outbox.empty() && ! busy); });
}

//==============================================================================
void SimulatedInstrument::sendFrame (const FrameBytes& frame)
{
    if (frame.empty())
        return;

    {
        const std::lock_guard<std::mutex> guard (lock);
        queue (frame);
    }

    wake.notify_all();
}

// All variants are queued under one lock, so no other frame gets in between them. The memory is
// not touched.
void SimulatedInstrument::sendJunk (JunkKind kind)
{
    {
        const std::lock_guard<std::mutex> guard (lock);

        for (auto& frame : InstrumentFrames::junk (kind))
            queue (std::move (frame));
    }

    wake.notify_all();
}

// An index outside the settings leaves the memory alone, yet the frame is still sent, with the
// index narrowed to a byte.
void SimulatedInstrument::playerChangeGlobal (int index, uint8_t value)
{
    {
        const std::lock_guard<std::mutex> guard (lock);

        if (juce::isPositiveAndBelow (index, GlobalSettings::size))
        {
            memory.working.globalSettings[index] = value;
            // Must follow the write above, as the rule works on the memory that already holds the
            // new value.
            followEffectAmountRate (memory.working, CommandCode::GlobalValue, 0, index);
        }

        queue (InstrumentFrames::globalValue (index, value));
    }

    wake.notify_all();
}

void SimulatedInstrument::playerChangeEffectGlobals (const std::array<uint8_t, WireSize::effectGlobals>& values)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        auto& globals = memory.working.globalSettings.bytes;
        std::copy (values.begin(), values.end(), globals.begin() + WireSize::effectGlobalsFirstIndex);
        followEffectAmountRate (memory.working, CommandCode::EffectGlobals, 0, 0);
        // Built from memory after the rule has run, so the frame carries the final values and not
        // simply those passed in.
        queue (InstrumentFrames::effectGlobals (memory.working.globalSettings));
    }

    wake.notify_all();
}

// The index is stored and sent as given, with no range check.
void SimulatedInstrument::playerChangeContactMapSelection (uint8_t mapIndex)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        memory.working.extendedSettings[DeviceCounts::contactMapSelectionByte] = mapIndex;
        queue (InstrumentFrames::extendedSettingValue (mapIndex));
    }

    wake.notify_all();
}

// Sends a record from working memory without changing it. Only effects and contact keys use a1,
// and secondCode matters only to vibrato/chorus, rotary/amp and effects. An address out of range
// sends nothing.
void SimulatedInstrument::playerSendRecord (RecordKind kind, int a1, int a2, bool secondCode)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        const auto& m = memory.working;
        // Accepts 0 to count - 1 and must pass before the arrays are indexed: a count of 4 admits
        // 0 to 3 and refuses -1 and 4.
        const auto in = [] (int index, int count) { return juce::isPositiveAndBelow (index, count); };

        switch (kind)
        {
            case RecordKind::modelSettings:
                if (in (a2, DeviceCounts::organModels))
                    queue (InstrumentFrames::modelSettings (a2, m.modelSettings[(size_t) a2]));
                break;

            case RecordKind::vibratoChorus:
                if (in (a2, DeviceCounts::vibratoChorusPresets))
                    queue (InstrumentFrames::vibratoChorusPreset (a2, m.vibratoChorusPresets[(size_t) a2], secondCode));
                break;

            case RecordKind::rotaryAmp:
                if (in (a2, DeviceCounts::rotaryAmpPresets))
                    queue (InstrumentFrames::rotaryAmpPreset (a2, m.rotaryAmpPresets[(size_t) a2], secondCode));
                break;

            case RecordKind::reverb:
                if (in (a2, DeviceCounts::reverbPresets))
                    queue (InstrumentFrames::reverbPreset (a2, m.reverbPresets[(size_t) a2]));
                break;

            case RecordKind::effect:
                if (in (a1, DeviceCounts::effectCategories) && in (a2, DeviceCounts::effectPresetsPerCategory))
                    queue (
                        InstrumentFrames::effectPreset (a1, a2, m.effectPresets[(size_t) a1][(size_t) a2], secondCode));
                break;

            case RecordKind::contactKey:
                if (in (a1, DeviceCounts::contactMaps) && in (a2, ContactMapPreset::numKeys))
                    queue (InstrumentFrames::contactKey (a1, a2, m.contactMaps[(size_t) a1].keys[(size_t) a2]));
                break;
        }
    }

    wake.notify_all();
}
