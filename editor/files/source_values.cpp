#include "files/source_reading.h"

#include "files/quoted_text.h"

#include <algorithm>

namespace vellumite::source {

// Digits of one base, up to limit; ACME's binary may draw 0 as '.' and 1 as '#'.
bool parseDigits(std::string_view digits, int base, bool pictureBinary, long limit, long& value) {
    if (digits.empty())
        return false;
    value = 0;
    for (char c : digits) {
        int digit;
        if (pictureBinary && (c == '.' || c == '#'))
            digit = c == '#';
        else if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (digit >= base)
            return false;
        value = value * base + digit;
        // Testing after every digit keeps value within limit before the next multiplication, so a
        // long number stops early instead of overflowing: with limit 255, "99999" stops at 999.
        // After a failure value may hold such a remnant.
        if (value > limit)
            return false;
    }
    return true;
}

// $ff %0101 %..##.... 0xff 0b0101 255; in C also octal 0377 and the u and l suffixes.
bool parseNumber(std::string_view token, Numbers numbers, long limit, long& value) {
    token = trimmed(token);
    if (numbers == Numbers::C)
        while (!token.empty() && std::string_view("uUlL").find(token.back()) != token.npos)
            token.remove_suffix(1);
    if (numbers == Numbers::Basic)
        return parseDigits(token, 10, false, limit, value);
    if (token.starts_with("0x") || token.starts_with("0X"))
        return parseDigits(token.substr(2), 16, false, limit, value);
    // Must come before the C octal test, which would take the leading 0 of "0b0101" and refuse the
    // b.
    if (token.starts_with("0b") || token.starts_with("0B"))
        return parseDigits(token.substr(2), 2, false, limit, value);
    // "0377" gives 255 in C, and "010" gives 8 there but 10 in an assembler. A lone "0" is read as
    // decimal, since no digit would be left after its 0.
    if (numbers == Numbers::C)
        return token.size() > 1 && token.starts_with('0')
                   ? parseDigits(token.substr(1), 8, false, limit, value)
                   : parseDigits(token, 10, false, limit, value);
    if (token.starts_with('$'))
        return parseDigits(token.substr(1), 16, false, limit, value);
    if (token.starts_with('%'))
        return parseDigits(token.substr(1), 2, true, limit, value);
    return parseDigits(token, 10, false, limit, value);
}

std::string quoted(std::string_view text) {
    return quotedText(text);
}

FileResult notAByte(int line, std::string_view token) {
    return FileResult::failureAt(line, quoted(trimmed(token)) + " is not a byte value");
}

FileResult tooMuch(int line) {
    return FileResult::failureAt(line, "The data holds more than " + std::to_string(MostBytes) +
                                           " bytes, more than a bank of 256 sprites");
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The usual assembler byte, "$hh" or "%bbbbbbbb" with nothing after it: read here without the
// general number reader. False for anything else, which that reader then takes.
bool quickByte(std::string_view token, long& value) {
    if (token.size() == 3 && token[0] == '$') {
        const int high = hexDigit(token[1]), low = hexDigit(token[2]);
        if (high < 0 || low < 0)
            return false;
        value = high * 16 + low;
        return true;
    }
    if (token.size() == 9 && token[0] == '%') {
        long bits = 0;
        for (std::size_t i = 1; i < 9; ++i) {
            if (token[i] != '0' && token[i] != '1')
                return false;
            bits = bits * 2 + (token[i] - '0');
        }
        value = bits;
        return true;
    }
    return false;
}

} // namespace

// Comma-separated values, each of which gives the byte at shift; values above limit are refused.
// An empty last item is allowed where the language allows a trailing comma.
FileResult parseList(std::string_view list, Numbers numbers, long limit, int shift,
                     bool trailingComma, int line, Data& data) {
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = start; // a few characters on: no call to memchr
        while (comma < list.size() && list[comma] != ',')
            ++comma;
        const std::string_view token = trimmed(list.substr(start, comma - start));
        const bool last = comma == list.size();
        if (!(token.empty() && last && trailingComma)) {
            long value = 0;
            if (!(numbers == Numbers::Assembler && quickByte(token, value)) &&
                !parseNumber(token, numbers, limit, value))
                return notAByte(line, token);
            if (!data.add(static_cast<std::uint8_t>((value >> shift) & 0xFF)))
                return tooMuch(line);
        }
        start = comma + 1;
    }
    return FileResult::success();
}

} // namespace vellumite::source
