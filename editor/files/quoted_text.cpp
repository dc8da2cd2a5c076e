/*
 * Makes bytes of any kind printable inside a message. quotedText walks the text once, copying
 * printable ASCII and whole UTF-8 sequences that utf8Length accepts, and writing each remaining
 * byte as an escape.
 */
#include "files/quoted_text.h"

#include <cstdint>

namespace vellumite {

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at the start of text, 0 when
// there is none. C1 controls (U+0080-U+009F) count as none: some terminals act on them.
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Reads the first byte unchecked, so text must not be empty.
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (byte(i) & 0x3F);
    }
    // Smallest code point that needs each length, indexed by length. E0 9F BF decodes to 7FF,
    // below 800, and is refused as overlong.
    const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < shortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) ||
        point <= 0x9F)
        return 0;
    return length;
}

} // namespace

std::string quotedText(std::string_view text, std::size_t limit) {
    static const char Hex[] = "0123456789abcdef";
    std::string quoted = "\"";
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size() && shown < limit) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            quoted += static_cast<char>(byte);
            ++i;
        } else if (const std::size_t length = byte >= 0x80 ? utf8Length(text.substr(i)) : 0) {
            quoted.append(text.substr(i, length));
            i += length;
        } else {
            // Only this one byte is escaped; the scan resumes at the next, so a broken sequence
            // cannot swallow good text after it.
            quoted += "\\x";
            quoted += Hex[byte >> 4];
            quoted += Hex[byte & 15];
            ++i;
        }
        // An escape or a multi-byte sequence counts as one, so the result can hold more bytes than
        // limit.
        ++shown;
    }
    if (i < text.size())
        quoted += "...";
    return quoted + "\"";
}

} // namespace vellumite
