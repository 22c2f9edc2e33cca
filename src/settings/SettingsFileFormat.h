#pragma once

// The settings file's format: the framework's XML properties file,
//
//   <PROPERTIES>
//     <VALUE name="MidiInputIndex" val="3"/>
//   </PROPERTIES>
//
// read here without the framework's XML or binary readers: a damaged file (full disk, crash,
// hand edit) must never reach code that can stall or crash on it. Pure functions, any thread.

#include <optional>
#include <string_view>

#include <juce_core/juce_core.h>

namespace SettingsFileFormat
{
/** Larger files are not settings files: a real one holds three short keys. */
constexpr size_t maximumFileSize = 64 * 1024;

/** Longest folder path, in bytes, that is handed on to juce::File. */
constexpr size_t maximumPathBytes = 4096;

/** The name and value pairs of a whole properties document, keys matched without regard to
    letter case (a later duplicate replaces an earlier one). Entries with an empty name, a
    name or value that is not valid UTF-8, or a nested element instead of a value are left
    out. Nothing when the bytes are not one well-formed document whose root is PROPERTIES. */
std::optional<juce::StringPairArray> parse (const void* data, size_t size);

/** The document that the framework's properties file writes for these values. */
juce::String write (const juce::StringPairArray& values);

/** Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. */
bool isValidUtf8 (std::string_view bytes) noexcept;

/** A folder path that may become a juce::File: valid UTF-8 of at most maximumPathBytes,
    absolute ("/..." or the home folder's "~" and "~/..."), and free of control characters. */
bool isUsableFolderPath (std::string_view bytes) noexcept;
} // namespace SettingsFileFormat
