/*
 * Reads font data with FreeType and turns its outlines into JUCE paths, one character at a time.
 * create opens the face and lists the characters that can kern; the object then keeps the FreeType
 * handles for life, because loadGlyphIfPossible returns to them for each new character. A loaded
 * glyph goes to CustomTypeface with its advance, followed by its kerning pairs. Outlines, advances
 * and kerning are all divided by ascender minus descender, so that they share one unit, a font
 * height of 1.
 */
#include "look/EmbeddedTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <vector>

// Owns both handles. Null marks one that was never opened, which lets create drop a half-built
// object.
struct EmbeddedTypeface::FreeType
{
    ~FreeType()
    {
        // The face goes first, because closing the library also destroys the faces made from it.
        if (face != nullptr)
            FT_Done_Face (face);
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // Characters (in character map order) whose glyph is the right-hand glyph of some pair in the
    // kerning table: the only ones that can kern after another glyph.
    std::vector<std::pair<FT_ULong, FT_UInt>> kerningPartners;
};

namespace
{
// Font tables are big-endian: the bytes 0x01 0x2C read as 300. An offset past the end reads as 0.
unsigned int readU16 (const std::vector<FT_Byte>& table, size_t offset)
{
    return offset + 1 < table.size() ? (unsigned int) ((table[offset] << 8) | table[offset + 1]) : 0u;
}

/** Marks every right-hand glyph of the pairs in a version 0 'kern' table; false for a table this
    reader does not know, in which case every glyph counts as a partner. */
bool findRightHandGlyphs (FT_Face face, std::vector<bool>& isRightHand)
{
    FT_ULong length = 0;
    // Without a buffer the call only reports the table's length; the second call fills a buffer of
    // that size. The first four bytes hold the version and the subtable count.
    if (FT_Load_Sfnt_Table (face, TTAG_kern, 0, nullptr, &length) != 0 || length < 4)
        return false;

    std::vector<FT_Byte> table (length);
    if (FT_Load_Sfnt_Table (face, TTAG_kern, 0, table.data(), &length) != 0)
        return false;

    if (readU16 (table, 0) != 0)
        return false;

    isRightHand.assign ((size_t) face->num_glyphs, false);
    const auto subtables = readU16 (table, 2);
    size_t offset = 4;

    for (unsigned int s = 0; s < subtables; ++s)
    {
        const auto subtableLength = readU16 (table, offset + 2);
        const auto format = readU16 (table, offset + 4) >> 8;

        // Six bytes is the subtable's own header of version, length and coverage. Marks already
        // made do not matter after a false result, since create then takes every glyph.
        if (subtableLength < 6 || offset + subtableLength > table.size())
            return false;

        if (format == 0)
        {
            const auto pairs = readU16 (table, offset + 6);

            for (unsigned int p = 0; p < pairs; ++p)
            {
                // Pairs start 14 bytes in and take 6 each, as left glyph, right glyph and value:
                // for p = 2 the right glyph is at 14 + 12 + 2 = 28.
                const auto right = readU16 (table, offset + 14 + p * 6 + 2);
                if (right < isRightHand.size())
                    isRightHand[right] = true;
            }
        }

        offset += subtableLength;
    }

    return true;
}
} // namespace

juce::Typeface::Ptr EmbeddedTypeface::create (const void* data, size_t size)
{
    auto freeType = std::make_unique<FreeType>();

    if (FT_Init_FreeType (&freeType->library) != 0)
    {
        freeType->library = nullptr;
        return nullptr;
    }

    if (FT_New_Memory_Face (freeType->library, (const FT_Byte*) data, (FT_Long) size, 0, &freeType->face) != 0)
    {
        freeType->face = nullptr;
        return nullptr;
    }

    auto* face = freeType->face;

    if ((face->face_flags & FT_FACE_FLAG_KERNING) != 0)
    {
        std::vector<bool> isRightHand;
        const auto known = findRightHandGlyphs (face, isRightHand);

        FT_UInt glyph = 0;
        // Glyph 0 is FreeType's sign that no characters are left. Two characters that share a
        // glyph are both listed, since pairs are stored by character.
        for (auto code = FT_Get_First_Char (face, &glyph); glyph != 0; code = FT_Get_Next_Char (face, code, &glyph))
            if (! known || (glyph < isRightHand.size() && isRightHand[glyph]))
                freeType->kerningPartners.emplace_back (code, glyph);
    }

    return new EmbeddedTypeface (std::move (freeType));
}

EmbeddedTypeface::EmbeddedTypeface (std::unique_ptr<FreeType> ft)
    : freeType (std::move (ft))
{
    auto* face = freeType->face;
    // FreeType's descender is normally negative, so the difference is the full height: 1500 and
    // -500 give an ascent of 1500 / 2000 = 0.75.
    setCharacteristics (face->family_name,
                        face->style_name,
                        (float) face->ascender / (float) (face->ascender - face->descender),
                        L' ');
}

// Defined here, where FreeType is a complete type, as the unique_ptr needs in order to delete it.
EmbeddedTypeface::~EmbeddedTypeface() = default;

bool EmbeddedTypeface::loadGlyphIfPossible (juce::juce_wchar character)
{
    auto* face = freeType->face;
    // The index is 0 for a character the font lacks; the font's glyph 0 is then loaded and stored
    // under that character.
    const auto glyphIndex = FT_Get_Char_Index (face, (FT_ULong) character);

    if (FT_Load_Glyph (face,
                       glyphIndex,
                       FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING)
            != 0
        || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;

    const auto scaleX = 1.0f / (float) (face->ascender - face->descender);
    // Font outlines have y going up, JUCE paths have it going down.
    const auto scaleY = -scaleX;
    const auto& outline = face->glyph->outline;
    const auto* points = outline.points;
    const auto* tags = outline.tags;
    juce::Path shape;

    auto pointAt = [&] (int index)
    { return juce::Point<float> (scaleX * (float) points[index].x, scaleY * (float) points[index].y); };

    for (int c = 0; c < outline.n_contours; ++c)
    {
        // contours holds each contour's last point: {3, 9} means points 0 to 3 and 4 to 9.
        const int startPoint = c == 0 ? 0 : outline.contours[c - 1] + 1;
        const int endPoint = outline.contours[c];

        for (int p = startPoint; p <= endPoint; ++p)
        {
            const auto point = pointAt (p);

            if (p == startPoint)
            {
                if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_CONIC)
                {
                    // A contour may open on a control point. It then starts from its last point if
                    // that lies on the curve, else halfway between the two.
                    auto start = pointAt (endPoint);

                    if (FT_CURVE_TAG (tags[endPoint]) != FT_CURVE_TAG_ON)
                        start = (point + start) * 0.5f;

                    shape.startNewSubPath (start);
                }
                else
                {
                    shape.startNewSubPath (point);
                }
            }

            if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_ON)
            {
                if (p != startPoint)
                    shape.lineTo (point);
            }
            else if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_CONIC)
            {
                const int nextIndex = p == endPoint ? startPoint : p + 1;
                // Two conic control points in a row imply a curve point halfway: (0, 0) then (100,
                // 0) end this curve at (50, 0). Otherwise the next point is the end itself, and
                // ++p keeps it from being drawn again as a line.
                auto end = pointAt (nextIndex);

                if (FT_CURVE_TAG (tags[nextIndex]) == FT_CURVE_TAG_CONIC)
                    end = (point + end) * 0.5f;
                else
                    ++p;

                shape.quadraticTo (point, end);
            }
            else if (FT_CURVE_TAG (tags[p]) == FT_CURVE_TAG_CUBIC)
            {
                const int next1 = p + 1;
                const int next2 = p == endPoint - 1 ? startPoint : p + 2;

                // The end point may wrap round to the contour's start. The p >= endPoint test
                // comes first so that no tag is read past the contour. Giving up here adds no
                // glyph, as the path is still local.
                if (p >= endPoint || FT_CURVE_TAG (tags[next1]) != FT_CURVE_TAG_CUBIC
                    || FT_CURVE_TAG (tags[next2]) != FT_CURVE_TAG_ON)
                    return false;

                shape.cubicTo (point, pointAt (next1), pointAt (next2));
                p += 2;
            }
        }

        shape.closeSubPath();
    }

    addGlyph (character, shape, (float) face->glyph->metrics.horiAdvance * scaleX);

    // Pairs are kept with the left character's glyph, so addGlyph has to come first.
    if ((face->face_flags & FT_FACE_FLAG_KERNING) != 0)
        addKerningFor (character, glyphIndex);

    return true;
}

void EmbeddedTypeface::addKerningFor (juce::juce_wchar character, unsigned int glyphIndex)
{
    auto* face = freeType->face;
    const auto height = (float) (face->ascender - face->descender);

    for (const auto& [rightCharacter, rightGlyph] : freeType->kerningPartners)
    {
        FT_Vector kerning;

        // Unscaled kerning is in font units: -100 in a font 2000 units high becomes -0.05. A zero
        // adjustment is not stored.
        if (FT_Get_Kerning (face, glyphIndex, rightGlyph, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
            addKerningPair (character, (juce::juce_wchar) rightCharacter, (float) kerning.x / height);
    }
}
