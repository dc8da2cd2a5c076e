/*
 * Copies text byte by byte or sequence by sequence, writing as hex what a terminal should not
 * receive. escapedText drives the loop, and appendEscaped tells it how far to move on, which is at
 * least one byte.
 */
#include "common/escaped_text.h"

#include <cstdint>

namespace vellumite {

std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    if (text.empty())
        return 0;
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
    const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and C1 controls, which the lead byte alone does not rule
    // out: E0 80 80 decodes to 0, below the 0x800 that three bytes need.
    if (point < shortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) ||
        point <= 0x9F)
        return 0;
    return length;
}

std::size_t appendEscaped(std::string_view text, std::size_t i, std::string& out) {
    static const char Hex[] = "0123456789abcdef";
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
        out += static_cast<char>(byte);
        return 1;
    }
    // A broken sequence loses only its first byte to the escape, and the next is judged afresh: E2
    // 41 becomes "\xe2A".
    if (const std::size_t length = byte >= 0x80 ? utf8SequenceLength(text.substr(i)) : 0) {
        out.append(text.substr(i, length));
        return length;
    }
    out += "\\x";
    out += Hex[byte >> 4];
    out += Hex[byte & 15];
    return 1;
}

std::string escapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        i += appendEscaped(text, i, out);
    return out;
}

} // namespace vellumite
