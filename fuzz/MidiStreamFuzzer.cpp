// The instrument's messages, from the bytes on the wire to the pages of a connected editor.
//
// The input's first byte sets the size of the chunks in which the rest arrives (as the
// system's MIDI driver hands them over); the framework's own reassembly turns the chunks into
// complete messages, which go into a connected MainComponent through its MIDI input on
// virtual ports and are parsed, stored and dispatched on the message thread as always.
//
// After each message:
//  - a message the parser rejects leaves the image exactly as it was, and one it accepts
//    leaves the image exactly as the parser alone changes it; the one write of a refresh is the
//    effects page applying the instrument's AMOUNT and RATE (globals 35 and 36) to the record
//    it shows, so that record alone may differ;
//  - every name list stays within the indices of its command, every name within its field;
//  - the editor sends nothing back but its keep-alive, and after a complete dump the model
//    choice that its rebuilt model selector sends again.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_basics/midi/juce_MidiDataConcatenator.h>

#include "FuzzCheck.h"
#include "device/DeviceParser.h"
#include "editor/MainComponent.h"
#include "sim/SimulatedInstrument.h"

namespace
{
struct Editor
{
    Editor()
    {
        // Settings go to a folder of their own, never to the user's.
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

        instrument = std::make_unique<SimulatedInstrument> (ports);
        editor = std::make_unique<MainComponent> (ports);
        editor->getHeader().connectButton.triggerClick();

        const auto end = juce::Time::getMillisecondCounter() + 20000;
        while (! editor->getLinkState().connected)
        {
            fuzz::check (juce::Time::getMillisecondCounter() < end, "the editor connects to the simulated instrument");
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        instrument->waitUntilIdle();
        drain();
        instrument->clearRecording();
        dumped = editor->getDeviceImage();
    }

    /** Runs the message loop until everything posted so far, and everything that posts in
        turn, has been handled. */
    static void drain()
    {
        for (int round = 0; round < 3; ++round)
        {
            bool reached = false;
            juce::MessageManager::callAsync ([&reached] { reached = true; });

            while (! reached)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
        }
    }

    juce::ScopedJuceInitialiser_GUI framework;
    juce::File home {
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("ember-fuzz-home", "")
    };
    VirtualMidiPorts ports;
    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<MainComponent> editor;
    DeviceImage dumped;
};

Editor& theEditor()
{
    // Built once and never destroyed: libFuzzer ends the process without unwinding.
    static auto* editor = new Editor();
    return *editor;
}

// Each list may hold one entry per index that its command can address.
void checkNameLists (const DeviceImage& image)
{
    if (fuzz::isSkipped ("names"))
        return;

    const auto checkList = [] (const juce::StringArray& names, int bound, const char* list)
    {
        fuzz::check (names.size() <= bound,
                     std::string (list) + " holds " + std::to_string (names.size()) + " names, more than "
                         + std::to_string (bound));

        for (const auto& name : names)
            fuzz::check (name.length() <= NameField::maximumLength,
                         std::string (list) + " holds a name of " + std::to_string (name.length()) + " characters");
    };

    checkList (image.reverbNames, DeviceCounts::reverbPresets + 1, "the reverb names");
    checkList (image.vibratoChorusNames, DeviceCounts::vibratoChorusPresets + 1, "the vibrato/chorus names");
    checkList (image.rotaryAmpNames, DeviceCounts::rotaryAmpPresets + 1, "the rotary/amp names");
    for (const auto& names : image.effectNames)
        checkList (names, DeviceCounts::effectPresetsPerCategory + 1, "the effect names");
    checkList (image.contactMapNames, 5, "the contact map names");
    checkList (image.organModelNames, DeviceCounts::organModels, "the organ model names");
}

// The global settings of the model choice and their copies. After a complete dump the model
// selector is rebuilt and its change handler runs once more for the shown model: it writes
// the choice and its copies into the image and sends the choice.
constexpr int modelGroupIndex = 20, modelNumberIndex = 21, modelGroupCopyIndex = 22, modelNumberCopyIndex = 23;

bool dumpCompleted = false;

juce::String hex (const juce::MidiMessage& message)
{
    return juce::String::toHexString (message.getRawData(), message.getRawDataSize());
}

void deliver (const juce::MidiMessage& message)
{
    auto& e = theEditor();
    const auto before = e.editor->getDeviceImage();
    auto expected = before;
    const auto result = parseDeviceMessage (message, expected);

    e.ports.deliverToInput (SimulatedInstrument::inputPortName, message);
    Editor::drain();

    const auto& after = e.editor->getDeviceImage();

    if (result.is (CommandCode::Acknowledge))
    {
        dumpCompleted = true;
        const auto& globals = after.globalSettings;
        fuzz::check (globals[modelGroupCopyIndex] == globals[modelGroupIndex]
                         && globals[modelNumberCopyIndex] == globals[modelNumberIndex],
                     "the model choice and its copy agree after a dump");

        for (auto index : { modelGroupIndex, modelNumberIndex, modelGroupCopyIndex, modelNumberCopyIndex })
            expected.globalSettings[index] = globals[index];
    }

    if (result.isAccepted())
    {
        const auto& selection = e.editor->getSelection();
        const auto category = selection.currentEffectCategory;

        if (juce::isPositiveAndBelow (category, DeviceCounts::effectCategories))
        {
            const auto preset = selection.currentEffectPreset[(size_t) category];

            if (juce::isPositiveAndBelow (preset, DeviceCounts::effectPresetsPerCategory))
                expected.effectPresets[(size_t) category][(size_t) preset] =
                    after.effectPresets[(size_t) category][(size_t) preset];
        }

        fuzz::check (after == expected,
                     "the image holds exactly what the parser stored from " + hex (message).toStdString());
    }
    else
        fuzz::check (after == before, "the rejected message " + hex (message).toStdString() + " changed the image");

    checkNameLists (after);
    fuzz::check (e.editor->getLinkState().connected, "the editor stays connected");
}

// The framework's reassembly of a driver's chunks; fragments of SysEx messages are dropped,
// as the system's ports do.
struct PortLayer
{
    void handleIncomingMidiMessage (void*, const juce::MidiMessage& message) { deliver (message); }
    void handlePartialSysexMessage (void*, const juce::uint8*, int, double) {}
};
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    theEditor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    // Every input starts from the instrument's dump, so that it replays the same way alone.
    auto& e = theEditor();
    e.editor->getDeviceImage() = e.dumped;
    dumpCompleted = false;

    const auto chunkSize = (size_t) data[0] + 1;
    ++data;
    --size;

    juce::MidiDataConcatenator concatenator (SysexFrame::maximumSize * 2);
    PortLayer portLayer;

    for (size_t offset = 0; offset < size; offset += chunkSize)
        concatenator.pushMidiData (data + offset,
                                   (int) std::min (chunkSize, size - offset),
                                   0.0,
                                   (void*) nullptr,
                                   portLayer);

    // An inbound message never makes the editor send anything but its keep-alive, and the
    // model choice after a dump.
    const auto& globals = e.editor->getDeviceImage().globalSettings;
    const auto sendsModelChoice = [&globals] (const FrameBytes& frame)
    {
        return frame
                   == buildByteCommandFrame (CommandCode::GlobalValue, 0, modelGroupIndex, 0, globals[modelGroupIndex])
               || frame
                      == buildByteCommandFrame (CommandCode::GlobalValue,
                                                0,
                                                modelNumberIndex,
                                                0,
                                                globals[modelNumberIndex]);
    };

    e.instrument->waitUntilIdle();
    for (const auto& frame : e.instrument->getRecording())
        if (frame.direction == SimulatedInstrument::Direction::toInstrument)
            fuzz::check (frame.bytes == buildVersionRequestFrame() || (dumpCompleted && sendsModelChoice (frame.bytes)),
                         "the editor sent " + SimulatedInstrument::formatLogLine (frame).toStdString());
    e.instrument->clearRecording();

    return 0;
}
