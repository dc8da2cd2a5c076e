// What tells the assemblers apart: how each writes data, and the signs in a text that show which
// one it was written for, when its extension (.asm) is shared.
#include "files/source_reading.h"
#include "files/source_text.h"

#include <array>

namespace vellumite {

using namespace source;

// The initialisers go by position, so a field inserted in AssemblerDialect shifts those after it.
// The third 0 of the align text matters: readAcmeAlign would otherwise pad with $EA. After 70
// bytes it adds 58 zeros, up to 128.
const AssemblerDialect AcmeDialect{"!byte", "; ", true, false, false, false, "!align 63, 0, 0", ""};
const AssemblerDialect KickAssDialect{".byte", "// ", true,         true,
                                      false,   false, ".align $40", ".const "};
const AssemblerDialect Ca65Dialect{".byte", "; ", false, true, true, true, ".align 64", ""};
const AssemblerDialect Tass64Dialect{".byte", "; ", true, true, false, false, ".align 64", ""};

namespace {

// The values index Signs and the columns of DirectiveSigns, so their order must match the table's,
// with DialectCount last.
enum Dialect { Acme, KickAss, Ca65, Tass64, DialectCount };
using Signs = std::array<int, DialectCount>;

struct Sign {
    std::string_view word; // lower case
    // One flag for each Dialect, in its order. A word may count for several: .import does for
    // KickAss and Ca65.
    std::array<bool, DialectCount> of;
};

// Directives only some of the assemblers know; the ones they all share (.byte, .fill, .align)
// say nothing, but a '.' directive at all says it is not ACME.
constexpr Sign DirectiveSigns[] = {
    {"!byte", {true, false, false, false}},          {"!by", {true, false, false, false}},
    {"!fill", {true, false, false, false}},          {"!fi", {true, false, false, false}},
    {"!align", {true, false, false, false}},         {"!to", {true, false, false, false}},
    {"!zone", {true, false, false, false}},          {"!word", {true, false, false, false}},
    {"!text", {true, false, false, false}},          {"!source", {true, false, false, false}},
    {"!binary", {true, false, false, false}},        {"!pseudopc", {true, false, false, false}},
    {"!cpu", {true, false, false, false}},           {"!08", {true, false, false, false}},
    {".const", {false, true, false, false}},         {".var", {false, true, false, false}},
    {".label", {false, true, false, false}},         {".pc", {false, true, false, false}},
    {".import", {false, true, true, false}},         {".namespace", {false, true, false, false}},
    {".filenamespace", {false, true, false, false}}, {".function", {false, true, false, false}},
    {".for", {false, true, false, false}},           {".encoding", {false, true, false, false}},
    {".byt", {false, false, true, false}},           {".res", {false, false, true, false}},
    {".segment", {false, false, true, false}},       {".export", {false, false, true, false}},
    {".exportzp", {false, false, true, false}},      {".importzp", {false, false, true, false}},
    {".endproc", {false, false, true, false}},       {".linecont", {false, false, true, false}},
    {".lobytes", {false, false, true, false}},       {".hibytes", {false, false, true, false}},
    {".setcpu", {false, false, true, false}},        {".rodata", {false, false, true, false}},
    {".code", {false, false, true, false}},          {".bss", {false, false, true, false}},
    {".zeropage", {false, false, true, false}},      {".macpack", {false, false, true, false}},
    {".feature", {false, false, true, false}},       {".addr", {false, false, true, false}},
    {".section", {false, false, false, true}},       {".send", {false, false, false, true}},
    {".block", {false, false, false, true}},         {".bend", {false, false, false, true}},
    {".logical", {false, false, false, true}},       {".here", {false, false, false, true}},
    {".pend", {false, false, false, true}},          {".dsection", {false, false, false, true}},
    {".virtual", {false, false, false, true}},       {".endv", {false, false, false, true}},
    {".cdef", {false, false, false, true}},          {".dword", {false, false, false, true}},
};

// The first word of a statement, past a label ("name:", or a name in the first column).
std::string_view statementWord(std::string_view line) {
    // Taken from the untrimmed line, as the indent is what tells a bare label from an instruction:
    // "loop lda #1" gives "lda" by skipping "loop", while an indented "lda #1" gives "lda"
    // directly.
    const bool firstColumn = !line.empty() && !isSpace(line.front());
    std::string_view text = trimmed(line);
    std::size_t end = 0;
    while (end < text.size() && !isSpace(text[end]))
        ++end;
    std::string_view word = text.substr(0, end);
    // A colon marks a label at any indent. Without one, a first-column word is a label unless its
    // first character shows a directive, a "* =" assignment or a comment.
    const bool label =
        word.ends_with(':') || (firstColumn && !word.empty() && word[0] != '.' && word[0] != '!' &&
                                word[0] != '*' && word[0] != ';' && word[0] != '/');
    if (!label)
        return word;
    // A label alone on its line leaves an empty word, which signsOf passes over.
    text = trimmed(text.substr(end));
    end = 0;
    while (end < text.size() && !isSpace(text[end]))
        ++end;
    return text.substr(0, end);
}

Signs signsOf(std::string_view text) {
    Signs signs{};
    // Signs after the first 256 KiB do not count, and the cut may fall inside a line.
    text = text.substr(0, std::min<std::size_t>(text.size(), 256 * 1024));
    forEachLine(text, [&](std::string_view line, int) {
        const std::size_t slashes = line.find("//");
        const std::size_t semicolon = line.find(';');
        // npos is the largest value, so this also holds when there is no semicolon. Whichever mark
        // comes first decides: "; a // b" counts for the three that share ';', "// a; b" for
        // KickAss alone.
        if (slashes != line.npos && slashes < semicolon)
            ++signs[KickAss];
        else if (semicolon != line.npos) {
            ++signs[Acme];
            ++signs[Ca65];
            ++signs[Tass64];
        }
        // With neither mark the minimum is npos, and substr keeps the whole line.
        const std::string_view word = statementWord(line.substr(0, std::min(slashes, semicolon)));
        // Also keeps word[0] below from reading an empty word. Returning true goes on to the next
        // line.
        if (word.size() < 2)
            return true;
        if (word[0] == '.') {
            ++signs[KickAss];
            ++signs[Ca65];
            ++signs[Tass64];
        }
        // A listed directive weighs 4, on top of the 1 for its dot: a line with just ".segment"
        // gives Ca65 5, KickAss and Tass64 1 each, Acme 0. There is no break after a match, so a
        // word entered twice in the table would count twice.
        for (const Sign& sign : DirectiveSigns)
            if (equalsLowered(word, sign.word))
                for (int d = 0; d < DialectCount; ++d)
                    signs[static_cast<std::size_t>(d)] += sign.of[static_cast<std::size_t>(d)] * 4;
        return true;
    });
    return signs;
}

} // namespace

// The score means something only beside the other three for the same text; it grows with the
// number of lines and is 0 without signs. Each of these functions scans the text anew.
int acmeLikeness(std::string_view text) {
    return signsOf(text)[Acme];
}
int kickAssLikeness(std::string_view text) {
    return signsOf(text)[KickAss];
}
// Ca65 and Tass64 differ only by DirectiveSigns: a text of nothing but ".byte" lines and ';'
// comments scores the same for both.
int ca65Likeness(std::string_view text) {
    return signsOf(text)[Ca65];
}
int tass64Likeness(std::string_view text) {
    return signsOf(text)[Tass64];
}

} // namespace vellumite
