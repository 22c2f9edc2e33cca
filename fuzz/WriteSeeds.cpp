// Writes the seed corpus of the fuzz targets: the simulated instrument's dump and junk for the
// MIDI stream, the texts that the pages show for typed values, and settings files as the editor
// and the framework write them, and one saved preset file of each kind. Run by hand when a format changes: ember_fuzz_seeds <fuzz folder>.

#include <map>

#include "device/PresetFileFormat.h"
#include "sim/InstrumentCommands.h"
#include "sim/InstrumentFrames.h"

namespace
{
void write (const juce::File& folder, const juce::String& name, const std::vector<uint8_t>& bytes)
{
    folder.createDirectory();
    folder.getChildFile (name).replaceWithData (bytes.data(), bytes.size());
}

std::vector<uint8_t> withChunkSize (uint8_t chunkByte, const std::vector<FrameBytes>& frames)
{
    std::vector<uint8_t> bytes { chunkByte };
    for (const auto& frame : frames)
        bytes.insert (bytes.end(), frame.begin(), frame.end());
    return bytes;
}

void writeMidiStream (const juce::File& folder)
{
    // The dump by command, in files of at most about 2 KB; the driver's chunks are 256 bytes.
    std::map<int, std::vector<std::vector<FrameBytes>>> byCommand;
    for (const auto& frame : InstrumentFrames::dump (createSimulatedMemory(), createSimulatedVersionTable()))
    {
        auto& groups = byCommand[frame[SysexFrame::commandOffset]];
        size_t groupSize = 0;
        if (! groups.empty())
            for (const auto& f : groups.back())
                groupSize += f.size();
        if (groups.empty() || groupSize + frame.size() > 2048)
            groups.emplace_back();
        groups.back().push_back (frame);
    }

    for (const auto& [command, groups] : byCommand)
        for (size_t i = 0; i < groups.size(); ++i)
            write (folder,
                   "dump-" + juce::String::toHexString (command).paddedLeft ('0', 2) + "-" + juce::String ((int) i),
                   withChunkSize (255, groups[i]));

    const std::pair<JunkKind, const char*> junkKinds[] {
        { JunkKind::otherMaker, "other-maker" },
        { JunkKind::otherFamily, "other-family" },
        { JunkKind::unknownCommand, "unknown-command" },
        { JunkKind::addressOutOfBounds, "out-of-bounds" },
        { JunkKind::shortFrame, "short-frame" },
        { JunkKind::overlongFrame, "overlong-frame" },
        { JunkKind::nonSysex, "non-sysex" },
    };

    for (const auto& [kind, name] : junkKinds)
        write (folder, juce::String ("junk-") + name, withChunkSize (255, InstrumentFrames::junk (kind)));

    // A SysEx message interrupted by another, in single bytes as a slow driver hands them.
    write (folder,
           "interrupted-sysex",
           { 0, 0xF0, 0x01, 0xF0, 0x55, 0x7D, 0x1E, 0x39, 0x00, 0x02, 0x41, 0x42, 0x43, 0x90, 0x3C, 0x40 });
}

void writeTypedText (const juce::File& folder)
{
    // The first byte picks the control, in the order of the typed-text target's table.
    const std::pair<uint8_t, const char*> texts[] {
        { 0, "90 deg" },       { 0, "91" },      { 0, "-2147483649 deg" },
        { 1, "+1.0" },         { 1, "-5" },      { 1, "1e2147483648" },
        { 1, "nan" },          { 1, "-inf" },    { 2, "10.2 ms" },
        { 2, "1.5e-3 ms" },    { 3, "1.50 s" },  { 3, " 20 ms" },
        { 4, "-100\xc2\xb0" }, { 4, "180" },     { 5, "7.9" },
        { 6, "+ 12 dB" },      { 6, "-4,5 dB" }, { 7, "2500 Hz" },
        { 8, "6.87 Hz" },      { 9, "40 %" },
    };

    int i = 0;
    for (const auto& [control, text] : texts)
    {
        std::vector<uint8_t> bytes { control };
        bytes.insert (bytes.end(), text, text + strlen (text));
        write (folder, "text-" + juce::String (i++), bytes);
    }
}

void writeSettingsFile (const juce::File& folder)
{
    const auto bytesOf = [] (const std::string& s) { return std::vector<uint8_t> (s.begin(), s.end()); };

    write (folder,
           "written",
           bytesOf ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PROPERTIES>\r\n"
                    "  <VALUE name=\"MidiInputIndex\" val=\"3\"/>\r\n  <VALUE name=\"MidiOutputIndex\" val=\"4\"/>\r\n"
                    "  <VALUE name=\"CurrentDirectory\" val=\"/home/player/Documents/Tavelle Ember/Presets\"/>\r\n"
                    "</PROPERTIES>\r\n"));
    write (folder,
           "other-keys-and-cases",
           bytesOf ("<PROPERTIES><VALUE name=\"midiinputindex\" val=\"-1\"/><VALUE name=\"Other\"><X a=\"1\"/></VALUE>"
                    "<VALUE name=\"CURRENTDIRECTORY\" val=\"~/Presets &amp; more\"/></PROPERTIES>"));
    write (folder,
           "unterminated-declaration",
           bytesOf ("<PROPERTIES><?"
                    "?>U"));
    write (folder, "byte-ff", bytesOf ("<PROPERTIES>\xFF"));
    write (folder, "binary-format", { 'P', 'R', 'O', 'P', 0x00, 0x00, 0x00, 0x80 });
    write (folder,
           "folder-not-utf8",
           bytesOf ("<PROPERTIES><VALUE name=\"CurrentDirectory\" val=\"\x2F\xFF\x2F\x2F\"/></PROPERTIES>"));
}

void writePresetFile (const juce::File& folder)
{
    // The first two bytes pick the kind and the slot, as in the preset-file target.
    const auto memory = createSimulatedMemory();

    for (int kind = 0; kind < numPresetFileKinds; ++kind)
    {
        const PresetSlot slot { (PresetFileKind) kind, 1 };
        const auto file = presetFileBytes (memory, slot);
        std::vector<uint8_t> bytes { (uint8_t) kind, (uint8_t) slot.preset };
        bytes.insert (bytes.end(), file.begin(), file.end());
        write (folder, "saved" + presetFileExtension (slot.kind), bytes);
    }
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: ember_fuzz_seeds <fuzz folder>\n");
        return 2;
    }

    const auto corpus =
        juce::File (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])).getChildFile ("corpus");
    writeMidiStream (corpus.getChildFile ("midi-stream"));
    writeTypedText (corpus.getChildFile ("typed-text"));
    writeSettingsFile (corpus.getChildFile ("settings-file"));
    writePresetFile (corpus.getChildFile ("preset-file"));
    return 0;
}
