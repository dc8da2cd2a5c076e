// What the source readers share: ASCII character tests, numbers in the assemblers', C's and
// BASIC's notations, lists of them, and where the bytes go (never more than a bank). Each
// language's reader is a function of its own; decodeSourceText (source_text.h) picks one.
#pragma once

#include "files/file_result.h"
#include "files/interchange_format.h"
#include "files/source_text.h"
#include "model/sprite_record.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumite::source {

// Once the data holds more than a bank, nothing that follows can make it fit.
constexpr std::size_t MostBytes = BankSize;

// ASCII alone: source is read the same whatever the locale, and these run for every character.
inline bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
}
inline char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// word is lower case.
inline bool equalsLowered(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != word[i])
            return false;
    return true;
}
inline bool startsLowered(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && equalsLowered(text.substr(0, word.size()), word);
}
inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Digits of one base, up to limit; ACME's binary may draw 0 as '.' and 1 as '#'.
bool parseDigits(std::string_view digits, int base, bool pictureBinary, long limit, long& value);

enum class Numbers { Assembler, C, Basic };

// $ff %0101 %..##.... 0xff 0b0101 255; in C also octal 0377 and the u and l suffixes; BASIC
// decimal only.
bool parseNumber(std::string_view token, Numbers numbers, long limit, long& value);

// The text in quotes, control bytes escaped, cut short when long.
std::string quoted(std::string_view text);
FileResult notAByte(int line, std::string_view token);
FileResult tooMuch(int line);

// Where the bytes go: refuses to grow past a bank.
struct Data {
    std::vector<std::uint8_t> bytes;
    bool padded = false; // an .align added bytes: 63-byte records at a stride of 64
    bool add(std::uint8_t byte) {
        bytes.push_back(byte);
        return bytes.size() <= MostBytes;
    }
    bool fill(long count, std::uint8_t byte) {
        if (count > static_cast<long>(MostBytes - bytes.size()))
            return false;
        bytes.insert(bytes.end(), static_cast<std::size_t>(count), byte);
        return true;
    }
};

// Comma-separated values, each of which gives the byte at shift; values above limit are refused.
// An empty last item is allowed where the language allows a trailing comma.
FileResult parseList(std::string_view list, Numbers numbers, long limit, int shift,
                     bool trailingComma, int line, Data& data);

// Calls function(line, number) for each line, numbered from 1, until it returns false.
template <typename Function> void forEachLine(std::string_view text, Function function) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (!function(text.substr(0, end), ++number))
            return;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// The languages: label empty for the whole text.
FileResult assemblerBytes(std::string_view text, const AssemblerDialect& dialect,
                          const std::string& label, Data& data);
FileResult cBytes(std::string_view text, const std::string& label, Data& data);
// lines: only the BASIC lines numbered in that range, both included.
FileResult basicBytes(std::string_view text, std::optional<std::pair<int, int>> lines, Data& data);

} // namespace vellumite::source
