/*
 * Turns the bytes of a settings file into key and value pairs and back, and decides which text may
 * go on to become juce strings and folder paths. parse lets pugixml read the document, then checks
 * each name and value with isValidUtf8 before a juce::String is made of it. isValidUtf8 and
 * isUsableFolderPath both walk their text with readCodePoint, so the two share one definition of
 * valid text. Nothing is kept between calls.
 */
#include "settings/SettingsFileFormat.h"

#include <pugixml.hpp>

namespace SettingsFileFormat
{
namespace
{
    constexpr const char* fileTag = "PROPERTIES";
    constexpr const char* valueTag = "VALUE";
    constexpr const char* nameAttribute = "name";
    constexpr const char* valueAttribute = "val";

    // Reads one code point of valid UTF-8 at bytes[i], advancing i; -1 when the bytes are not valid.
    int32_t readCodePoint (std::string_view bytes, size_t& i) noexcept
    {
        // The caller must have i below bytes.size(). Example: for E2 82 AC the value starts as 2,
        // is 0x82 after the second byte and 0x20AC after the third.
        const auto lead = (uint8_t) bytes[i++];

        if (lead < 0x80)
            return lead;

        int extra;
        int32_t value;
        int32_t smallest;

        if (lead >= 0xC2 && lead <= 0xDF)
        {
            extra = 1;
            value = lead & 0x1F;
            smallest = 0x80;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            extra = 2;
            value = lead & 0x0F;
            smallest = 0x800;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            extra = 3;
            value = lead & 0x07;
            smallest = 0x10000;
        }
        else
        {
            return -1;
        }

        // i never passes the size, so this subtraction cannot wrap, and the loop below stays
        // inside the view.
        if (bytes.size() - i < (size_t) extra)
            return -1;

        for (int k = 0; k < extra; ++k)
        {
            const auto next = (uint8_t) bytes[i++];

            if ((next & 0xC0) != 0x80)
                return -1;

            value = (value << 6) | (next & 0x3F);
        }

        // Refuses E0 80 AF, which spells 0x2F in three bytes although three may spell nothing
        // below 0x800, and ED A0 80, the surrogate 0xD800.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return -1;

        return value;
    }

    bool isControlCharacter (int32_t c) noexcept { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

    std::string_view viewOf (const char* text)
    {
        // A string_view must not be built from a null pointer.
        return text != nullptr ? std::string_view (text) : std::string_view();
    }
} // namespace

bool isValidUtf8 (std::string_view bytes) noexcept
{
    for (size_t i = 0; i < bytes.size();)
        if (readCodePoint (bytes, i) < 0)
            return false;

    return true;
}

bool isUsableFolderPath (std::string_view bytes) noexcept
{
    if (bytes.empty() || bytes.size() > maximumPathBytes)
        return false;

    // bytes[0] may be read because empty text was refused above. Another user's home, as in
    // "~name", does not count as absolute.
    const bool absolute = bytes[0] == '/' || bytes == "~" || bytes.substr (0, 2) == "~/";

    if (! absolute)
        return false;

    for (size_t i = 0; i < bytes.size();)
    {
        const auto c = readCodePoint (bytes, i);

        if (c < 0 || isControlCharacter (c))
            return false;
    }

    return true;
}

std::optional<juce::StringPairArray> parse (const void* data, size_t size)
{
    if (data == nullptr || size == 0 || size > maximumFileSize)
        return std::nullopt;

    pugi::xml_document document;

    if (! document.load_buffer (data, size, pugi::parse_default, pugi::encoding_auto))
        return std::nullopt;

    const auto root = document.document_element();

    if (std::string_view (root.name()) != fileTag)
        return std::nullopt;

    juce::StringPairArray values (true);

    // The views taken here point into the document's own memory and hold only while it lives; the
    // juce strings made from them are copies.
    for (const auto& element : root.children (valueTag))
    {
        const auto name = viewOf (element.attribute (nameAttribute).value());
        const auto value = viewOf (element.attribute (valueAttribute).value());

        // A missing name attribute reads as empty text, so it is left out here too.
        if (name.empty() || element.first_child().type() == pugi::node_element)
            continue;

        if (! isValidUtf8 (name) || ! isValidUtf8 (value))
            continue;

        values.set (juce::String::fromUTF8 (name.data(), (int) name.size()),
                    juce::String::fromUTF8 (value.data(), (int) value.size()));
    }

    return values;
}

juce::String write (const juce::StringPairArray& values)
{
    juce::XmlElement document (fileTag);

    for (int i = 0; i < values.size(); ++i)
    {
        auto* element = document.createNewChildElement (valueTag);
        element->setAttribute (nameAttribute, values.getAllKeys()[i]);
        element->setAttribute (valueAttribute, values.getAllValues()[i]);
    }

    return document.toString();
}
} // namespace SettingsFileFormat
