// C source: the values of brace initializers.
#include "files/source_reading.h"

namespace vellumite::source {

namespace {

// The text with its comments as spaces (new lines kept, so line numbers stay right).
std::string cWithoutComments(std::string_view text) {
    // Blanking in place keeps the length and the new lines, so cBytes can count lines in the copy
    // and report them for the original.
    std::string plain(text);
    for (std::size_t i = 0; i + 1 < plain.size(); ++i) {
        if (plain[i] == '/' && plain[i + 1] == '*') {
            const std::size_t end = plain.find("*/", i + 2);
            const std::size_t stop = end == plain.npos ? plain.size() : end + 2;
            for (std::size_t j = i; j < stop; ++j)
                if (plain[j] != '\n')
                    plain[j] = ' ';
            i = stop - 1;
        } else if (plain[i] == '/' && plain[i + 1] == '/') {
            for (; i < plain.size() && plain[i] != '\n'; ++i)
                plain[i] = ' ';
        } else if (plain[i] == '#' && (i == 0 || plain[i - 1] == '\n')) {
            // A preprocessor line says nothing about the data.
            for (; i < plain.size() && plain[i] != '\n'; ++i)
                plain[i] = ' ';
        }
    }
    return plain;
}

// The name declared before an initializer: the last word before the first '[' or the '='.
std::string_view declaredName(std::string_view declaration) {
    // find gives npos, the largest value, for a character that is missing, so the minimum is the
    // earlier of those present, or the whole text when there is neither.
    declaration = declaration.substr(0, std::min(declaration.find('['), declaration.find('=')));
    declaration = trimmed(declaration);
    // Walks back over the last word: "const unsigned char ship[2][64] = " is cut at the first '['
    // and leaves "ship".
    std::size_t start = declaration.size();
    while (start > 0 && isWordChar(declaration[start - 1]))
        --start;
    return declaration.substr(start);
}

} // namespace

// Every brace initializer, nested ones ([n][64]) flattened: its values are the data.
FileResult cBytes(std::string_view text, const std::string& label, Data& data) {
    const std::string plain = cWithoutComments(text);
    int line = 1;
    // Where the text leading up to the next '{' begins; declaredName looks for the array's name in
    // it.
    std::size_t statementStart = 0;
    bool labelSeen = false;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c == '\n')
            ++line;
        if (c == ';' || c == '}') {
            statementStart = i + 1;
            continue;
        }
        if (c != '{')
            continue;
        const std::string_view name =
            declaredName(std::string_view(plain).substr(statementStart, i - statementStart));
        // An empty label wants every list. labelSeen then stays false, so the loop does not stop
        // after the first one.
        const bool wanted = label.empty() || name == label;
        labelSeen = labelSeen || (wanted && !label.empty());
        // The values up to the matching brace.
        int depth = 0;
        // Starts on the '{' itself, so the first turn below finds an empty item and only raises
        // depth to 1.
        std::size_t itemStart = i;
        int itemLine = line;
        for (; i < plain.size(); ++i) {
            const char d = plain[i];
            if (d == '{' || d == '}' || d == ',') {
                const std::string_view item =
                    trimmed(std::string_view(plain).substr(itemStart, i - itemStart));
                // Empty items come from nested braces and trailing commas: {{1,2},{3},} yields 1,
                // 2, 3. Lists that are not wanted are still walked to find their closing brace,
                // but their values are not parsed, so they cannot cause a failure.
                if (!item.empty() && wanted) {
                    long value = 0;
                    if (!parseNumber(item, Numbers::C, 255, value))
                        return notAByte(itemLine, item);
                    if (!data.add(static_cast<std::uint8_t>(value)))
                        return tooMuch(itemLine);
                }
                itemStart = i + 1;
                itemLine = line;
                depth += d == '{' ? 1 : d == '}' ? -1 : 0;
                if (depth == 0)
                    break;
            } else if (d == '\n') {
                ++line;
                // While nothing but blanks has been seen, the item's line moves along, so an error
                // names the line where the value begins.
                if (trimmed(std::string_view(plain).substr(itemStart, i - itemStart)).empty())
                    itemLine = line;
            }
        }
        if (depth != 0)
            return FileResult::failureAt(line, "A brace list is not closed");
        statementStart = i + 1;
        // The named array has been read; later lists must not add to its data.
        if (labelSeen && !label.empty())
            break;
    }
    if (!label.empty() && !labelSeen)
        return FileResult::failure("There is no array " + label);
    return FileResult::success();
}

} // namespace vellumite::source
