#pragma once

// Reads the instrument's whole memory afresh into an image of its own, while the editor's image
// and pages stay as they are: the instrument has no single-record read, so every check and every
// backup asks for the whole dump. While a read is under way (and while the rest of an abandoned
// one arrives) every frame of the instrument is taken from the link (its frame tap) into the
// read's image before the editor's parser sees it; only the keep-alive's replies still reach the
// link. A change the player makes on the instrument meanwhile lands in the read too, so a check
// reports it and the editor takes it only when the player keeps the instrument's values. Message
// thread only; the wait is a progress box's modal loop, so nothing blocks.

#include "backup/ProgressBox.h"
#include "link/DeviceConnection.h"

class MemoryReader
{
public:
    struct Texts
    {
        static constexpr const char* title = "Tavelle Ember Editor";
        static constexpr const char* reading = "  Reading the instrument's memory...  ";
    };

    /** Silence after which a read is given up. */
    static constexpr int timeoutMs = DeviceConnection::receiveTimeoutMs;

    enum class Outcome
    {
        read,
        cancelled,
        failed // no answer in time, or the link went
    };

    MemoryReader (DeviceConnection& connection, DeviceSender& sender, const LinkState& link);
    ~MemoryReader();

    /** Asks for the dump and shows the progress box until it is complete; `into` then holds the
        instrument's memory. expectedFrames sizes the progress bar. */
    Outcome readWholeMemory (DeviceImage& into, int expectedFrames);

    /** How many frames a dump of a memory like this one brings. */
    static int framesInDumpOf (const DeviceImage& image);

    /** The progress box on screen, if any (for the tests' hands). */
    ProgressBox* getProgressBox() const noexcept { return box; }

private:
    enum class State
    {
        idle,
        reading,
        draining // a read was given up: the rest of its dump is dropped until its end
    };

    bool takeFrame (const juce::MidiMessage& message);

    DeviceConnection& connection;
    DeviceSender& sender;
    const LinkState& link;

    State state = State::idle;
    DeviceImage* target = nullptr;
    DeviceImage scratch;
    int framesRead = 0;
    int acknowledgesToSkip = 0;
    bool complete = false;
    double lastFrameMs = 0.0, drainUntilMs = 0.0;
    ProgressBox* box = nullptr;

    JUCE_DECLARE_NON_COPYABLE (MemoryReader)
};
