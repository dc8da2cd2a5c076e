#include "source_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace vellumite {

namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool parseDigits(std::string_view digits, int base, long& value) {
    if (digits.empty())
        return false;
    value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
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
        if (value > 255)
            return false;
    }
    return true;
}

// $ff %0101 0xff 0b0101 255, and C's octal 0377 and unsigned suffix.
bool parseByte(std::string_view token, bool cNumbers, std::uint8_t& byte) {
    token = trimmed(token);
    if (cNumbers)
        while (!token.empty() && (token.back() == 'u' || token.back() == 'U'))
            token.remove_suffix(1);
    long value = 0;
    bool ok;
    if (token.starts_with('$'))
        ok = parseDigits(token.substr(1), 16, value);
    else if (token.starts_with('%'))
        ok = parseDigits(token.substr(1), 2, value);
    else if (token.starts_with("0x") || token.starts_with("0X"))
        ok = parseDigits(token.substr(2), 16, value);
    else if (token.starts_with("0b") || token.starts_with("0B"))
        ok = parseDigits(token.substr(2), 2, value);
    else if (cNumbers && token.size() > 1 && token.starts_with('0'))
        ok = parseDigits(token.substr(1), 8, value);
    else
        ok = parseDigits(token, 10, value);
    byte = static_cast<std::uint8_t>(value);
    return ok;
}

FileResult parseList(std::string_view list, bool cNumbers, bool allowTrailingComma, int lineNumber,
                     std::vector<std::uint8_t>& bytes) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view token = trimmed(list.substr(start, comma - start));
        const bool last = comma == list.size();
        if (!(token.empty() && last && allowTrailingComma)) {
            std::uint8_t byte = 0;
            if (!parseByte(token, cNumbers, byte))
                return FileResult::failure("Line " + std::to_string(lineNumber) + ": \"" +
                                           std::string(token) + "\" is not a byte value");
            bytes.push_back(byte);
        }
        start = comma + 1;
    }
    return FileResult::success();
}

template <typename Function> void forEachLine(std::string_view text, Function function) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        function(text.substr(0, end), ++number);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

bool startsWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && lowered(text.substr(0, word.size())) == word &&
           (text.size() == word.size() ||
            std::isspace(static_cast<unsigned char>(text[word.size()])));
}

FileResult assemblerBytes(std::string_view text, std::vector<std::uint8_t>& bytes) {
    FileResult result;
    forEachLine(text, [&](std::string_view line, int number) {
        if (!result)
            return;
        line = line.substr(0, std::min(line.find(';'), line.find("//")));
        for (std::size_t at = 0; at < line.size(); ++at) {
            if (line[at] != '!' && line[at] != '.')
                continue;
            if (at > 0 && !std::isspace(static_cast<unsigned char>(line[at - 1])) &&
                line[at - 1] != ':')
                continue;
            const std::string_view rest = line.substr(at + 1);
            for (std::string_view directive : {"byte", "by"}) {
                if (startsWord(rest, directive)) {
                    result = parseList(rest.substr(directive.size()), false, false, number, bytes);
                    return;
                }
            }
        }
    });
    return result;
}

FileResult cBytes(std::string_view text, std::vector<std::uint8_t>& bytes) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "/*") {
            const std::size_t end = text.find("*/", i + 2);
            const std::string_view skipped = text.substr(i, end == text.npos ? text.npos : end - i);
            plain.append(static_cast<std::size_t>(std::count(skipped.begin(), skipped.end(), '\n')),
                         '\n');
            i = end == text.npos ? text.size() : end + 1;
        } else if (text.substr(i, 2) == "//") {
            i = std::min(text.find('\n', i), text.size()) - 1;
        } else {
            plain += text[i];
        }
    }
    std::size_t open = 0;
    while ((open = plain.find('{', open)) != std::string::npos) {
        const std::size_t close = plain.find('}', open);
        if (close == std::string::npos)
            return FileResult::failure("A brace list is not closed");
        const int line = 1 + static_cast<int>(std::count(
                                 plain.begin(), plain.begin() + static_cast<long>(open), '\n'));
        std::string list = plain.substr(open + 1, close - open - 1);
        std::replace(list.begin(), list.end(), '\n', ' ');
        if (FileResult parsed = parseList(list, true, true, line, bytes); !parsed)
            return parsed;
        open = close;
    }
    return FileResult::success();
}

FileResult basicBytes(std::string_view text, std::vector<std::uint8_t>& bytes) {
    FileResult result;
    forEachLine(text, [&](std::string_view line, int number) {
        if (!result)
            return;
        line = trimmed(line);
        while (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        line = trimmed(line);
        if (lowered(line.substr(0, 4)) == "data")
            result = parseList(line.substr(4), false, false, number, bytes);
    });
    return result;
}

} // namespace

FileResult decodeSourceText(std::string_view text, SpriteFormat format, SpriteSet& sprites) {
    std::vector<std::uint8_t> bytes;
    FileResult result = format == SpriteFormat::C       ? cBytes(text, bytes)
                        : format == SpriteFormat::Basic ? basicBytes(text, bytes)
                                                        : assemblerBytes(text, bytes);
    if (!result)
        return result;
    if (bytes.empty() || bytes.size() % RecordSize != 0 ||
        bytes.size() > static_cast<std::size_t>(BankSize))
        return FileResult::failure("The data holds " + std::to_string(bytes.size()) +
                                   " bytes, not 1 to 256 records of 64");
    sprites.records.assign(bytes.size() / RecordSize, SpriteRecord{});
    for (std::size_t i = 0; i < bytes.size(); ++i)
        sprites.records[i / RecordSize][i % RecordSize] = bytes[i];
    return FileResult::success();
}

} // namespace vellumite
