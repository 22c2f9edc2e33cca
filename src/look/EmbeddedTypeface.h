#pragma once

// A typeface read by FreeType straight from font data compiled into the program.
//
// It draws exactly as the framework's own FreeType typeface does (the same outlines, metrics and
// kerning pairs, glyphs loaded on first use), with two differences that matter at start-up: it
// never asks the framework's font list, whose first use opens every font file installed on the
// machine, and it reads the data in place instead of copying it. Kerning pairs are looked up only
// against the glyphs that the font's kerning table names, rather than against every character.
//
// Like the framework's typefaces, a face loads glyphs as text is laid out or drawn; the
// framework serialises that through its typeface cache and the message thread.

#include <juce_graphics/juce_graphics.h>

class EmbeddedTypeface : public juce::CustomTypeface
{
public:
    /** A typeface over data that outlives it (compiled-in data); nullptr if FreeType cannot read it. */
    static juce::Typeface::Ptr create (const void* data, size_t size);

    ~EmbeddedTypeface() override;

    bool loadGlyphIfPossible (juce::juce_wchar character) override;

private:
    struct FreeType;

    explicit EmbeddedTypeface (std::unique_ptr<FreeType> freeType);
    void addKerningFor (juce::juce_wchar character, unsigned int glyphIndex);

    std::unique_ptr<FreeType> freeType;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedTypeface)
};
