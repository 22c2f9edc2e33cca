// A preset file as the open flow reads it, loads it into the shown slot and sends it.
//
// The input's first byte picks the kind (modulo the ten kinds), the second the slot; the rest
// is the file.
//
// What must hold:
//  - the reader gives exactly the kind's length: the file's first bytes, zero-filled;
//  - a refused file leaves the image exactly as it was;
//  - a loaded file changes the slot's record alone, which then saves back byte for byte;
//  - the frames that send it are whole SysEx messages, and the instrument that applies them
//    holds exactly the file's record.

#include <algorithm>

#include "FuzzCheck.h"
#include "device/PresetFileFormat.h"
#include "sim/InstrumentCommands.h"
#include "sim/InstrumentFrames.h"

namespace
{
struct Capture : MidiOutputPort
{
    void sendMessageNow (const juce::MidiMessage& message) override { frames.push_back (message); }
    std::vector<juce::MidiMessage> frames;
};

struct Setup
{
    const DeviceImage dumped = createSimulatedMemory();
    // In memory where there is such a folder: every input is written as a file.
    const juce::File folder =
        (juce::File ("/dev/shm").isDirectory() ? juce::File ("/dev/shm")
                                               : juce::File::getSpecialLocation (juce::File::tempDirectory))
            .getNonexistentChildFile ("ember-fuzz-presets", "");
};

Setup& setup()
{
    // Destroyed at exit before the framework's leak counters.
    static Setup instance;
    return instance;
}

/** Writes the file; an empty one too, which the framework's replaceWithData would delete. */
bool writeFile (const juce::File& file, const uint8_t* data, size_t size)
{
    return size == 0 ? file.deleteFile() && file.create().wasOk() : file.replaceWithData (data, size);
}

bool isWholeSysex (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const auto size = message.getRawDataSize();

    if (size < 2 || data[0] != 0xF0 || data[size - 1] != 0xF7)
        return false;

    return std::none_of (data + 1, data + size - 1, [] (uint8_t b) { return b >= 0x80; });
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    setup().folder.createDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;

    PresetSlot slot { (PresetFileKind) (data[0] % numPresetFileKinds), data[1] };
    if (! isInImage (slot))
        slot.preset = 0;

    const auto length = presetKindInfo (slot.kind).length;
    const auto file = setup().folder.getChildFile ("preset" + presetFileExtension (slot.kind));
    fuzz::check (writeFile (file, data + 2, size - 2), "the preset file can be written");

    const auto bytes = readPresetFile (file, length);
    fuzz::check (bytes.has_value(), "a plain file is read");
    fuzz::check ((int) bytes->getSize() == length, "the file is read to the kind's length");

    const auto fileSize = std::min ((size_t) length, size - 2);
    const auto* read = static_cast<const uint8_t*> (bytes->getData());
    fuzz::check (std::equal (data + 2, data + 2 + fileSize, read)
                     && std::all_of (read + fileSize, read + length, [] (uint8_t b) { return b == 0; }),
                 "the file's first bytes are read, zero-filled");

    auto image = setup().dumped;

    if (! loadPresetFileBytes (image, slot, *bytes))
    {
        fuzz::check (image == setup().dumped, "a refused file leaves the image as it was");
        return 0;
    }

    fuzz::check (presetFileBytes (image, slot) == *bytes, "a loaded file saves back byte for byte");

    auto restored = image;
    fuzz::check (loadPresetFileBytes (restored, slot, presetFileBytes (setup().dumped, slot))
                     && restored == setup().dumped,
                 "a loaded file changes the slot's record alone");

    // The open flow sends the record; the instrument holds what the editor held before.
    Capture capture;
    DeviceSender sender;
    sender.setOutput (&capture);
    sendPresetRecord (sender, image, slot);

    InstrumentMemory instrument { setup().dumped, setup().dumped };

    for (const auto& frame : capture.frames)
    {
        fuzz::check (isWholeSysex (frame), "every frame sent is a whole SysEx message");
        applyEditorCommand (instrument, frame.getRawData(), frame.getRawDataSize());
    }

    fuzz::check (presetFileBytes (instrument.working, slot) == *bytes, "the instrument holds the file's record");
    return 0;
}
