/*
 * Plays the demo's timed events against the simulated instrument. The constructor opens the log,
 * creates the instrument on the virtual ports and arms the one-shot timers; attach() then ties the
 * script to the editor's connection state, and timerCallback() sends the entries as they fall due.
 * Recorded frames reach the log through the instrument's listener.
 */
#include "app/DemoSession.h"

#include "sim/InstrumentFrames.h"

DemoSession::DemoSession (const DemoOptions& o)
    : options (o)
{
    if (options.logFile != juce::File())
    {
        // FileOutputStream appends to an existing file, so the old log is removed first. If the
        // file cannot be opened, log stays null and the demo runs without one.
        options.logFile.deleteFile();
        auto stream = std::make_unique<juce::FileOutputStream> (options.logFile);
        if (stream->openedOk())
            log = std::move (stream);
    }

    if (options.withInstrument)
    {
        instrument = std::make_unique<SimulatedInstrument> (virtualPorts, options.instrument);
        instrument->editMemory (chooseFirstCustomPresets);

        if (log != nullptr)
            instrument->setFrameListener ([this] (const SimulatedInstrument::RecordedFrame& frame)
                                          { writeLogLine (frame); });

        if (options.powerCycleAfterMs >= 0)
        {
            powerCycle.cycle = [this] { instrument->powerCycle(); };
            powerCycle.startTimer (juce::jmax (1, options.powerCycleAfterMs));
        }

        if (options.unplugAfterMs >= 0)
        {
            unplug.cycle = [this] { instrument->unplug(); };
            unplug.startTimer (juce::jmax (1, options.unplugAfterMs));
        }

        if (options.replugAfterMs >= 0)
        {
            replug.cycle = [this] { instrument->replug(); };
            replug.startTimer (juce::jmax (1, options.replugAfterMs));
        }
    }
}

DemoSession::~DemoSession()
{
    // The timers' callbacks use the instrument, so they stop before it goes.
    stopTimer();
    powerCycle.stopTimer();
    unplug.stopTimer();
    replug.stopTimer();

    if (instrument != nullptr)
        instrument->setFrameListener (nullptr);

    // Members are destroyed in reverse order, which would take log and logLock before the
    // instrument; it is ended here while both still exist.
    instrument = nullptr;
}

void DemoSession::attach (MainComponent& editor)
{
    editor.getConnection().onConnectionStateChanged = [this] (bool connected)
    {
        // Any change of state cancels a script in progress and rewinds it, so a reconnection plays
        // it from the first entry.
        stopTimer();
        nextScriptEntry = 0;

        if (connected && instrument != nullptr && ! options.script.empty())
        {
            connectedAtMs = juce::Time::getMillisecondCounterHiRes();
            startTimer (5);
        }
    };
}

void DemoSession::timerCallback()
{
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - connectedAtMs;

    // Sends everything due in one tick: at 12 ms, entries for 0 and 10 go out and one for 20
    // waits.
    while (nextScriptEntry < options.script.size() && options.script[nextScriptEntry].delayMs <= elapsed)
        instrument->sendFrame (options.script[nextScriptEntry++].frame);

    if (nextScriptEntry >= options.script.size())
        stopTimer();
}

void DemoSession::writeLogLine (const SimulatedInstrument::RecordedFrame& frame)
{
    // Called on the editor's thread for frames it sends and on the instrument's for frames it receives.
    const std::scoped_lock lock (logLock);

    if (log != nullptr)
    {
        *log << SimulatedInstrument::formatLogLine (frame) << "\n";
        // Flushed line by line, so the file is up to date while the demo is still running.
        log->flush();
    }
}
