// A BASIC listing: its DATA statements.
#include "files/source_reading.h"

namespace vellumite::source {

// DATA statements anywhere on a line, numbered or not; a REM ends the line, other statements
// (a loader's FOR, READ and POKE) are not data.
FileResult basicBytes(std::string_view text, Data& data) {
    FileResult result;
    forEachLine(text, [&](std::string_view line, int number) {
        line = trimmed(line);
        while (!line.empty() && isDigit(line.front()))
            line.remove_prefix(1);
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
                if (!result)
                    return false;
            }
            line.remove_prefix(std::min(end + 1, line.size()));
        }
        return true;
    });
    return result;
}

// "Shared colours: background 6, multicolour 1 1, multicolour 2 0." as sprconv writes in its
// header comment.

} // namespace vellumite::source
