#include "record_bytes.h"
#include "source_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vellumite {

namespace {

// Once the data holds more than a bank, nothing that follows can make it fit.
constexpr std::size_t MostBytes = BankSize;

// --- characters and numbers ---

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// ASCII alone: source is read the same whatever the locale, and these run for every character.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsLowered(std::string_view text, std::string_view word) {
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(),
                                                    [](char a, char b) { return lower(a) == b; });
}

bool startsLowered(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && equalsLowered(text.substr(0, word.size()), word);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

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
        if (value > limit)
            return false;
    }
    return true;
}

enum class Numbers { Assembler, C, Basic };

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
    if (token.starts_with("0b") || token.starts_with("0B"))
        return parseDigits(token.substr(2), 2, false, limit, value);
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
    constexpr std::size_t Longest = 40;
    return "\"" + std::string(text.substr(0, Longest)) + (text.size() > Longest ? "..." : "") +
           "\"";
}

FileResult notAByte(int line, std::string_view token) {
    return FileResult::failureAt(line, quoted(trimmed(token)) + " is not a byte value");
}

FileResult tooMuch(int line) {
    return FileResult::failureAt(line, "The data holds more than " + std::to_string(MostBytes) +
                                           " bytes, more than a bank of 256 sprites");
}

// Where the bytes go: refuses to grow past a bank.
struct Data {
    std::vector<std::uint8_t> bytes;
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
                     bool trailingComma, int line, Data& data) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view token = trimmed(list.substr(start, comma - start));
        const bool last = comma == list.size();
        if (!(token.empty() && last && trailingComma)) {
            long value = 0;
            if (!parseNumber(token, numbers, limit, value))
                return notAByte(line, token);
            if (!data.add(static_cast<std::uint8_t>((value >> shift) & 0xFF)))
                return tooMuch(line);
        }
        start = comma + 1;
    }
    return FileResult::success();
}

template <typename Function> void forEachLine(std::string_view text, Function function) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (!function(text.substr(0, end), ++number))
            return;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// --- assembler source ---

constexpr std::string_view Mnemonics[] = {
    "adc", "and", "asl", "bcc", "bcs", "beq", "bit", "bmi", "bne", "bpl", "brk", "bvc",
    "bvs", "clc", "cld", "cli", "clv", "cmp", "cpx", "cpy", "dec", "dex", "dey", "eor",
    "inc", "inx", "iny", "jmp", "jsr", "lda", "ldx", "ldy", "lsr", "nop", "ora", "pha",
    "php", "pla", "plp", "rol", "ror", "rti", "rts", "sbc", "sec", "sed", "sei", "sta",
    "stx", "sty", "tax", "tay", "tsx", "txa", "txs", "tya", "bra", "phx", "phy", "plx",
    "ply", "stz", "trb", "tsb", "lax", "sax", "dcp", "isc", "slo", "rla", "sre", "rra",
    "anc", "alr", "arr", "sbx", "shy", "shx", "jam", "las"};

// Directives that place no bytes: where the code goes, which names it shares, how it is
// assembled.
constexpr std::string_view QuietDirectives[] = {
    // ACME
    "!to", "!cpu", "!zone", "!zn", "!sl", "!symbollist", "!set", "!initmem", "!ct", "!convtab",
    "!address", "!addr", "!warn", "!error", "!serious", "!eof", "!endoffile",
    // ca65
    ".segment", ".export", ".exportzp", ".import", ".importzp", ".global", ".globalzp", ".org",
    ".reloc", ".setcpu", ".p02", ".pc02", ".p816", ".proc", ".endproc", ".scope", ".endscope",
    ".code", ".data", ".rodata", ".bss", ".zeropage", ".feature", ".macpack", ".autoimport",
    ".debuginfo", ".list", ".listbytes", ".smart", ".case", ".assert", ".fatal",
    // 64tass and KickAssembler
    ".cpu", ".const", ".var", ".label", ".pc", ".encoding", ".enc", ".namespace", ".filenamespace",
    ".logical", ".here", ".page", ".endp", ".cerror", ".cwarn"};

// The assembler's data directives: a list of bytes, of 16-bit values of which the low or high
// byte is placed, or a run of one value.
enum class Directive { Bytes, LowBytes, HighBytes, Fill, Align, Quiet, Other };

Directive directiveOf(std::string_view word) {
    for (std::string_view bytes : {"!byte", "!by", "!08", "!8", ".byte", ".by", ".byt"})
        if (equalsLowered(word, bytes))
            return Directive::Bytes;
    if (equalsLowered(word, ".lobytes"))
        return Directive::LowBytes;
    if (equalsLowered(word, ".hibytes"))
        return Directive::HighBytes;
    for (std::string_view fill : {"!fill", "!fi", ".fill", ".res"})
        if (equalsLowered(word, fill))
            return Directive::Fill;
    if (equalsLowered(word, ".align"))
        return Directive::Align;
    for (std::string_view quiet : QuietDirectives)
        if (equalsLowered(word, quiet))
            return Directive::Quiet;
    return Directive::Other;
}

bool isMnemonic(std::string_view word) {
    return word.size() == 3 && std::any_of(std::begin(Mnemonics), std::end(Mnemonics),
                                           [&](auto m) { return equalsLowered(word, m); });
}

// Local labels (ACME ".x" and "@x", ca65 "@x", 64tass "_x", KickAssembler "!x") lie inside a
// block; any other label starts one.
bool isLocalLabel(std::string_view name) {
    return name.starts_with('.') || name.starts_with('@') || name.starts_with('_') ||
           name.starts_with('!');
}

struct Statement {
    std::string_view label; // empty when the line defines none
    std::string_view rest;  // what follows the label
};

// "name:" anywhere at the start; a bare name in the first column (ACME, 64tass) when it is not an
// instruction and not the start of an assignment.
Statement splitLabel(std::string_view line, SpriteFormat format) {
    const bool firstColumn = !line.empty() && !isSpace(line.front());
    std::string_view text = trimmed(line);
    std::size_t end = 0;
    const bool prefixed = !text.empty() && std::string_view(".@_!").find(text[0]) != text.npos;
    if (prefixed)
        end = 1;
    while (end < text.size() && isWordChar(text[end]))
        ++end;
    const std::string_view name = text.substr(0, end);
    if (name.empty() || (prefixed && name.size() == 1) || isDigit(name[prefixed ? 1 : 0]))
        return {{}, text};
    std::string_view after = text.substr(end);
    if (after.starts_with(':') && !after.starts_with("::"))
        return {name, trimmed(after.substr(1))};
    // A dot starts a directive everywhere but in ACME, whose directives start with '!'.
    const bool directive = (text[0] == '.' && format != SpriteFormat::Acme) || text[0] == '!';
    const bool spaceAfter = after.empty() || isSpace(after.front());
    if (firstColumn && !directive && spaceAfter && !isMnemonic(name) &&
        !trimmed(after).starts_with('=') && !startsLowered(trimmed(after), ".equ") &&
        !startsLowered(trimmed(after), ".set"))
        return {name, trimmed(after)};
    return {{}, text};
}

// "* = $1000", "name = value", "name .equ value": they place no bytes.
bool isAssignment(std::string_view statement) {
    if (statement.starts_with('*'))
        return trimmed(statement.substr(1)).starts_with('=');
    std::size_t end = 0;
    while (end < statement.size() && (isWordChar(statement[end]) || statement[end] == '.'))
        ++end;
    const std::string_view after = trimmed(statement.substr(end));
    return end > 0 &&
           (after.starts_with('=') || startsLowered(after, ".equ") || startsLowered(after, ".set"));
}

// n[,v]: n bytes of v (0 when not given).
FileResult readFill(std::string_view arguments, int line, Data& data) {
    const std::size_t comma = arguments.find(',');
    long count = 0, value = 0;
    const std::string_view countText = arguments.substr(0, comma);
    if (!parseNumber(countText, Numbers::Assembler, 1L << 24, count))
        return FileResult::failureAt(line, quoted(trimmed(countText)) + " is not a byte count");
    if (comma != arguments.npos &&
        !parseNumber(arguments.substr(comma + 1), Numbers::Assembler, 255, value))
        return notAByte(line, arguments.substr(comma + 1));
    if (!data.fill(count, static_cast<std::uint8_t>(value)))
        return tooMuch(line);
    return FileResult::success();
}

// .align n[,v]: as the assembler does for a block that starts on such a boundary.
FileResult readAlign(std::string_view arguments, int line, Data& data) {
    const std::size_t comma = arguments.find(',');
    long boundary = 0, value = 0;
    if (!parseNumber(arguments.substr(0, comma), Numbers::Assembler, 1L << 16, boundary) ||
        boundary < 1)
        return FileResult::failureAt(line, quoted(trimmed(arguments.substr(0, comma))) +
                                               " is not a boundary");
    if (comma != arguments.npos &&
        !parseNumber(arguments.substr(comma + 1), Numbers::Assembler, 255, value))
        return notAByte(line, arguments.substr(comma + 1));
    const long gap = (boundary - static_cast<long>(data.bytes.size() % boundary)) % boundary;
    if (!data.fill(gap, static_cast<std::uint8_t>(value)))
        return tooMuch(line);
    return FileResult::success();
}

FileResult readStatement(std::string_view statement, int line, Data& data) {
    if (statement.empty() || isAssignment(statement))
        return FileResult::success();
    std::size_t end = 0;
    while (end < statement.size() && !isSpace(statement[end]))
        ++end;
    const std::string_view word = statement.substr(0, end);
    const std::string_view arguments = statement.substr(end);
    if (isMnemonic(word))
        return FileResult::failureAt(line,
                                     quoted(statement) + " is an instruction, not sprite data");
    switch (directiveOf(word)) {
    case Directive::Bytes:
        return parseList(arguments, Numbers::Assembler, 255, 0, false, line, data);
    case Directive::LowBytes:
        return parseList(arguments, Numbers::Assembler, 0xFFFF, 0, false, line, data);
    case Directive::HighBytes:
        return parseList(arguments, Numbers::Assembler, 0xFFFF, 8, false, line, data);
    case Directive::Fill:
        return readFill(arguments, line, data);
    case Directive::Align:
        return readAlign(arguments, line, data);
    case Directive::Quiet:
        return FileResult::success();
    case Directive::Other:
        break;
    }
    return FileResult::failureAt(line, quoted(statement) +
                                           " is not sprite data: only byte and fill directives "
                                           "can be read");
}

// A line without its comment: ';' and '//' end a line; KickAssembler's /* */ may span lines.
std::string_view withoutComment(std::string_view line, bool& inBlock, std::string& scratch) {
    if (!inBlock && line.find("/*") == line.npos) {
        return line.substr(0, std::min(line.find(';'), line.find("//")));
    }
    scratch.clear();
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (inBlock) {
            if (line.substr(i, 2) == "*/") {
                inBlock = false;
                ++i;
            }
        } else if (line.substr(i, 2) == "/*") {
            inBlock = true;
            ++i;
        } else if (line[i] == ';' || line.substr(i, 2) == "//") {
            break;
        } else {
            scratch += line[i];
        }
    }
    return scratch;
}

FileResult assemblerBytes(std::string_view text, SpriteFormat format, const std::string& label,
                          Data& data) {
    FileResult result;
    bool inBlockComment = false;
    bool lineContinuation = false; // ca65's .linecont +: a line ending in '\' goes on
    bool inLabel = label.empty();
    bool labelSeen = false;
    std::string joined, scratch;
    int joinedFrom = 0;
    forEachLine(text, [&](std::string_view raw, int number) {
        std::string_view line = withoutComment(raw, inBlockComment, scratch);
        if (lineContinuation && trimmed(line).ends_with('\\')) {
            if (joined.empty())
                joinedFrom = number;
            const std::string_view part = trimmed(line);
            joined.append(part.substr(0, part.size() - 1)).append(" ");
            return true;
        }
        if (!joined.empty()) {
            joined.append(line);
            line = joined;
            number = joinedFrom;
        }
        const Statement statement = splitLabel(line, format);
        if (!statement.label.empty() && !isLocalLabel(statement.label)) {
            if (inLabel && labelSeen)
                return false; // the next label ends the block
            if (statement.label == label) {
                inLabel = true;
                labelSeen = true;
            }
        }
        if (startsLowered(statement.rest, ".linecont")) {
            lineContinuation = trimmed(statement.rest.substr(9)).starts_with('+');
        } else if (inLabel) {
            result = readStatement(statement.rest, number, data);
        }
        joined.clear();
        return result.ok;
    });
    if (result && !label.empty() && !labelSeen)
        return FileResult::failure("There is no label " + label);
    return result;
}

// --- C ---

// The text with its comments as spaces (new lines kept, so line numbers stay right).
std::string cWithoutComments(std::string_view text) {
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
    declaration = declaration.substr(0, std::min(declaration.find('['), declaration.find('=')));
    declaration = trimmed(declaration);
    std::size_t start = declaration.size();
    while (start > 0 && isWordChar(declaration[start - 1]))
        --start;
    return declaration.substr(start);
}

// Every brace initializer, nested ones ([n][64]) flattened: its values are the data.
FileResult cBytes(std::string_view text, const std::string& label, Data& data) {
    const std::string plain = cWithoutComments(text);
    int line = 1;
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
        const bool wanted = label.empty() || name == label;
        labelSeen = labelSeen || (wanted && !label.empty());
        // The values up to the matching brace.
        int depth = 0;
        std::size_t itemStart = i;
        int itemLine = line;
        for (; i < plain.size(); ++i) {
            const char d = plain[i];
            if (d == '{' || d == '}' || d == ',') {
                const std::string_view item =
                    trimmed(std::string_view(plain).substr(itemStart, i - itemStart));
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
                if (trimmed(std::string_view(plain).substr(itemStart, i - itemStart)).empty())
                    itemLine = line;
            }
        }
        if (depth != 0)
            return FileResult::failureAt(line, "A brace list is not closed");
        statementStart = i + 1;
        if (labelSeen && !label.empty())
            break;
    }
    if (!label.empty() && !labelSeen)
        return FileResult::failure("There is no array " + label);
    return FileResult::success();
}

// --- BASIC ---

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
bool headerColours(std::string_view text, SharedColours& colours) {
    const std::string_view marker = "Shared colours: background ";
    const std::size_t at = text.find(marker);
    if (at == text.npos)
        return false;
    std::string_view rest = text.substr(at + marker.size());
    long values[3] = {};
    const std::string_view before[3] = {"", ", multicolour 1 ", ", multicolour 2 "};
    for (int i = 0; i < 3; ++i) {
        if (!rest.starts_with(before[i]))
            return false;
        rest.remove_prefix(before[i].size());
        std::size_t digits = 0;
        while (digits < rest.size() && digits < 3 && isDigit(rest[digits]))
            ++digits;
        if (!parseDigits(rest.substr(0, digits), 10, false, ColourCount - 1, values[i]))
            return false;
        rest.remove_prefix(digits);
    }
    colours = {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
               static_cast<std::uint8_t>(values[2])};
    return true;
}

} // namespace

FileResult decodeSourceText(std::string_view text, SpriteFormat format, const ReadOptions& options,
                            SpriteSet& sprites) {
    if (format == SpriteFormat::Basic && !options.label.empty())
        return FileResult::failure("A BASIC listing has no labels");
    Data data;
    FileResult result = format == SpriteFormat::C ? cBytes(text, options.label, data)
                        : format == SpriteFormat::Basic
                            ? basicBytes(text, data)
                            : assemblerBytes(text, format, options.label, data);
    if (!result)
        return result;
    SpriteSet read;
    if (!recordsOfBytes(data.bytes, options.shortRecordAttribute, read.records))
        return FileResult::failure("The data holds " + countOf(data.bytes.size(), "byte") +
                                   ", not 1 to 256 records of 64 (or of 63) bytes");
    read.coloursFromFile = headerColours(text, read.colours);
    sprites = std::move(read);
    return FileResult::success();
}

} // namespace vellumite
