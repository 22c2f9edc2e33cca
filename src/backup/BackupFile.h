#pragma once

// A backup of the instrument's memory as a standard SysEx file: the frames that restore the
// memory, one after another, nothing else, so any SysEx librarian can play it back. The frames
// are the ones the editor sends when the same changes are made by hand (the store and file
// flows' builders). Pure functions, any thread.

#include <optional>
#include <vector>

#include "device/DeviceProtocol.h"

namespace BackupFile
{
/** Larger files are refused before they are read: a whole memory takes about 6 kB. */
constexpr juce::int64 maximumFileSize = 1024 * 1024;

/** The global settings that the pages edit, in the order a backup writes them. */
extern const std::array<int, 17> editedGlobalSettings;

/** For each custom preset of each kind and the contact map: its name, its record and its store
    command; for each organ model: its 22 values and its store command; then the edited global
    settings and the contact-map selection. Factory presets are the instrument's and left out. */
std::vector<FrameBytes> framesFor (const DeviceImage& memory);

/** The frames back to back, as the file holds them. */
juce::MemoryBlock bytesOf (const std::vector<FrameBytes>& frames);

/** Writes the backup of the memory to a temporary file beside the target and moves it over the
    target; false, leaving no partial file, when that fails. */
bool write (const juce::File& file, const DeviceImage& memory);

/** Why a frame or a file was refused; empty when it was accepted. */
juce::String checkFrame (const uint8_t* frame, int size);

struct Contents
{
    std::vector<FrameBytes> frames;
    juce::String problem;   // empty when every frame passed
    int problemFrame = -1;  // the refused frame, counted from 0; -1 when the file as a whole was
    size_t problemByte = 0; // where that frame starts in the file
    bool isValid() const noexcept { return problem.isEmpty() && ! frames.empty(); }
};

/** Splits the bytes into frames and checks every one: a whole SysEx frame of this instrument,
    an outbound command that changes its memory, addresses within the image, data bytes below
    0x80, names of at most 19 characters, packed values as the encoder makes them. Only what the
    editor itself writes passes: names, whole records and stores of the custom presets alone, the
    global settings its pages edit. Whatever framesFor writes passes. The first refusal ends the
    reading and the whole file is refused. */
Contents read (const uint8_t* data, size_t size);

/** Reads a file: one larger than maximumFileSize, an empty or unreadable one is refused whole. */
Contents read (const juce::File& file);

/** What the frames restore: "6 model settings, 18 custom presets, the contact map, 18 settings". */
juce::String summarise (const std::vector<FrameBytes>& frames);

/** What a whole backup holds that these frames lack (the parts of which some frame is missing),
    in the summary's words; empty when nothing is missing. */
juce::String missingParts (const std::vector<FrameBytes>& frames);

/** Writes what a checked frame changes in the instrument's working memory into the image, as the
    pages and flows do when they send it; false for a frame that changes nothing there. */
bool applyToImage (const FrameBytes& frame, DeviceImage& image);
} // namespace BackupFile
