// A BASIC listing: its DATA statements.
#include "files/source_reading.h"

namespace vellumite::source {

// DATA statements anywhere on a line, numbered or not; a REM ends the line, other statements
// (a loader's FOR, READ and POKE) are not data. A failure names the BASIC line number too.
FileResult basicBytes(std::string_view text, std::optional<std::pair<int, int>> lines, Data& data) {
    FileResult result;
    bool lineSeen = false;
    forEachLine(text, [&](std::string_view line, int number) {
        line = trimmed(line);
        long basicLine = -1;
        std::size_t digits = 0;
        while (digits < line.size() && isDigit(line[digits]))
            ++digits;
        if (digits > 0 && !parseDigits(line.substr(0, digits), 10, false, 999999, basicLine))
            basicLine = -1;
        line.remove_prefix(digits);
        if (lines && (basicLine < lines->first || basicLine > lines->second))
            return true;
        lineSeen = true;
        while (!line.empty()) {
            line = trimmed(line);
            bool quoted = false;
            std::size_t end = 0;
            for (; end < line.size() && (quoted || line[end] != ':'); ++end)
                quoted = quoted != (line[end] == '"');
            const std::string_view statement = line.substr(0, end);
            if (startsLowered(statement, "rem"))
                break;
            if (startsLowered(statement, "data")) {
                result =
                    parseList(statement.substr(4), Numbers::Basic, 255, 0, false, number, data);
                if (!result) {
                    if (basicLine >= 0)
                        result.error =
                            "BASIC line " + std::to_string(basicLine) + ": " + result.error;
                    return false;
                }
            }
            line.remove_prefix(std::min(end + 1, line.size()));
        }
        return true;
    });
    if (result && lines && !lineSeen)
        return FileResult::failure("There are no BASIC lines " + std::to_string(lines->first) +
                                   "-" + std::to_string(lines->second));
    return result;
}

} // namespace vellumite::source
