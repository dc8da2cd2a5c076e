// Assembler source: the byte and fill directives of ACME, KickAssembler, ca65 and 64tass; any
// other line that places bytes is refused.
#include "files/source_reading.h"

#include <algorithm>
#include <iterator>

namespace vellumite::source {

namespace {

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
    "!address", "!addr", "!warn", "!error", "!serious", "!eof", "!endoffile", "!pseudopc",
    "!realpc",
    // ca65
    ".segment", ".export", ".exportzp", ".import", ".importzp", ".global", ".globalzp", ".org",
    ".reloc", ".setcpu", ".p02", ".pc02", ".p816", ".proc", ".endproc", ".scope", ".endscope",
    ".code", ".data", ".rodata", ".bss", ".zeropage", ".feature", ".macpack", ".autoimport",
    ".debuginfo", ".list", ".listbytes", ".smart", ".case", ".assert", ".fatal",
    // 64tass and KickAssembler
    ".cpu", ".const", ".var", ".label", ".pc", ".encoding", ".enc", ".namespace", ".filenamespace",
    ".logical", ".here", ".page", ".endp", ".cerror", ".cwarn", ".block", ".bend", ".pend",
    ".section", ".send", ".weak", ".endweak"};

// The assembler's data directives: a list of bytes, of 16-bit values of which the low or high
// byte is placed, or a run of one value.
enum class Directive { Bytes, LowBytes, HighBytes, Fill, Align, AcmeAlign, Quiet, Other };

Directive directiveOf(std::string_view word) {
    constexpr std::string_view ByteDirectives[] = {"!byte", "!by", "!08", "!8",
                                                   ".byte", ".by", ".byt"};
    constexpr std::string_view FillDirectives[] = {"!fill", "!fi", ".fill", ".res"};
    for (std::string_view bytes : ByteDirectives)
        if (equalsLowered(word, bytes))
            return Directive::Bytes;
    if (equalsLowered(word, ".lobytes"))
        return Directive::LowBytes;
    if (equalsLowered(word, ".hibytes"))
        return Directive::HighBytes;
    for (std::string_view fill : FillDirectives)
        if (equalsLowered(word, fill))
            return Directive::Fill;
    if (equalsLowered(word, ".align"))
        return Directive::Align;
    if (equalsLowered(word, "!align"))
        return Directive::AcmeAlign;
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
Statement splitLabel(std::string_view line, const AssemblerDialect& dialect) {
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
    const bool directive = (text[0] == '.' && dialect.dotDirectives) || text[0] == '!';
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

// Not a number written wrong but a sum or a name: KickAssembler's ".fill 64, i * 2".
bool isExpression(std::string_view token) {
    if (token.empty())
        return false;
    if (std::string_view("+-*/<>()&|^~!").find_first_of(token) != std::string_view::npos)
        return true;
    return std::any_of(token.begin(), token.end(),
                       [](char c) { return isWordChar(c) || c == '.'; }) &&
           !isDigit(token.front()) && token.front() != '$' && token.front() != '%';
}

// n[,v]: n bytes of v (0 when not given).
FileResult readFill(std::string_view arguments, int line, Data& data) {
    const std::size_t comma = arguments.find(',');
    long count = 0, value = 0;
    const std::string_view countText = arguments.substr(0, comma);
    if (!parseNumber(countText, Numbers::Assembler, 1L << 24, count))
        return FileResult::failureAt(line, quoted(trimmed(countText)) + " is not a byte count");
    if (comma != arguments.npos &&
        !parseNumber(arguments.substr(comma + 1), Numbers::Assembler, 255, value)) {
        const std::string_view given = trimmed(arguments.substr(comma + 1));
        if (isExpression(given))
            return FileResult::failureAt(line, quoted(given) +
                                                   " is an expression: only a fill of one "
                                                   "constant value can be read");
        return notAByte(line, given);
    }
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
    data.padded = data.padded || (gap > 0 && boundary == RecordSize);
    return FileResult::success();
}

// ACME's !align and, equal[, v]: v ($EA, a NOP, by default) until the offset and 'and' gives
// 'equal' (!align 63, 0 is a 64-byte boundary).
FileResult readAcmeAlign(std::string_view arguments, int line, Data& data) {
    long values[3] = {0, 0, 0xEA}; // ACME fills with NOP unless told
    int count = 0;
    for (std::size_t start = 0; start <= arguments.size() && count < 3; ++count) {
        const std::size_t comma = std::min(arguments.find(',', start), arguments.size());
        const std::string_view item = arguments.substr(start, comma - start);
        if (!parseNumber(item, Numbers::Assembler, count == 2 ? 255 : 0xFFFF, values[count]))
            return FileResult::failureAt(line, quoted(trimmed(item)) + " is not a number");
        start = comma + 1;
        if (comma == arguments.size()) {
            ++count;
            break;
        }
    }
    if (count < 2 || (values[1] & ~values[0]) != 0)
        return FileResult::failureAt(line, quoted(trimmed(arguments)) + " is not an alignment");
    const std::size_t before = data.bytes.size();
    while ((static_cast<long>(data.bytes.size()) & values[0]) != values[1])
        if (!data.add(static_cast<std::uint8_t>(values[2])))
            return tooMuch(line);
    data.padded = data.padded || (data.bytes.size() > before && values[0] == RecordSize - 1);
    return FileResult::success();
}

FileResult readStatement(std::string_view statement, int line, Data& data) {
    // The braces of a scope (ACME's !zone and !pseudopc, KickAssembler's blocks) place nothing.
    if (statement.empty() || statement == "{" || statement == "}" || isAssignment(statement))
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
    case Directive::AcmeAlign:
        return readAcmeAlign(arguments, line, data);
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
    if (!inBlock) { // one pass: most lines have no comment, or one to their end
        std::size_t i = 0;
        for (; i < line.size(); ++i)
            if (line[i] == ';' || (line[i] == '/' && i + 1 < line.size() &&
                                   (line[i + 1] == '/' || line[i + 1] == '*')))
                break;
        if (i == line.size() || line[i] != '/' || line[i + 1] != '*')
            return line.substr(0, i);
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

} // namespace

FileResult assemblerBytes(std::string_view text, const AssemblerDialect& dialect,
                          const std::string& label, Data& data) {
    FileResult result;
    bool inBlockComment = false;
    bool lineContinuation = false; // ca65's .linecont +: a line ending in '\' goes on
    bool inLabel = label.empty();
    bool labelSeen = false;
    bool chosenLocal = false; // a local label chosen: the next label of any kind ends its block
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
        } else if (inLabel) {
            // Most lines are the dialect's byte directive, indented: no label, no assignment.
            const std::size_t indent = line.find_first_not_of(" \t");
            const std::string_view directive = dialect.byteDirective;
            if (indent > 0 && indent != line.npos &&
                line.substr(indent, directive.size()) == directive &&
                indent + directive.size() < line.size() &&
                isSpace(line[indent + directive.size()])) {
                result = parseList(line.substr(indent + directive.size()), Numbers::Assembler, 255,
                                   0, false, number, data);
                return result.ok;
            }
        }
        const Statement statement = splitLabel(line, dialect);
        if (!statement.label.empty()) {
            const bool local = isLocalLabel(statement.label);
            if (inLabel && labelSeen && (!local || chosenLocal))
                return false; // the next label ends the block
            if (!labelSeen && statement.label == label) {
                inLabel = true;
                labelSeen = true;
                chosenLocal = local;
            }
        }
        if (startsLowered(statement.rest, ".linecont")) {
            lineContinuation = trimmed(statement.rest.substr(9)).starts_with('+');
        } else if (inLabel) {
            result = readStatement(statement.rest, number, data);
            // ACME reads another assembler's ".byte" as a local label: say so, not the operand.
            if (!result && !dialect.dotDirectives && statement.label.starts_with('.') &&
                directiveOf(statement.label) != Directive::Other)
                result = FileResult::failureAt(
                    number, quoted(trimmed(line)) + " is not ACME source: ACME reads " +
                                quoted(statement.label) + " as a local label");
        }
        joined.clear();
        return result.ok;
    });
    if (result && !label.empty() && !labelSeen)
        return FileResult::failure("There is no label " + label);
    return result;
}

} // namespace vellumite::source
