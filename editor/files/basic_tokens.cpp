/*
 * Turns the text of BASIC V2 lines into the bytes a C64 holds for them. tokeniseBasicListing takes
 * the listing apart line by line, checks each number and writes the link, the number, the crunched
 * text and the closing 0; crunchInto does the crunching by appending to the same vector.
 * crunchBasicText runs that crunching alone, for the text of one line. The bytes are built in a
 * local vector and reach the caller's program once the whole listing has passed, so a refused
 * listing leaves program as it was.
 */
#include "files/basic_tokens.h"

#include <algorithm>
#include <array>
#include <string>

namespace vellumite {

namespace {

// Tokens $80 to $CB, in the ROM's order: the first keyword that matches at a place is taken, so
// INPUT# comes before INPUT and GOTO before GO.
constexpr std::array<std::string_view, 76> Keywords{
    "END",  "FOR",    "NEXT",    "DATA",   "INPUT#", "INPUT", "DIM",  "READ", "LET",  "GOTO",
    "RUN",  "IF",     "RESTORE", "GOSUB",  "RETURN", "REM",   "STOP", "ON",   "WAIT", "LOAD",
    "SAVE", "VERIFY", "DEF",     "POKE",   "PRINT#", "PRINT", "CONT", "LIST", "CLR",  "CMD",
    "SYS",  "OPEN",   "CLOSE",   "GET",    "NEW",    "TAB(",  "TO",   "FN",   "SPC(", "THEN",
    "NOT",  "STEP",   "+",       "-",      "*",      "/",     "^",    "AND",  "OR",   ">",
    "=",    "<",      "SGN",     "INT",    "ABS",    "USR",   "FRE",  "POS",  "SQR",  "RND",
    "LOG",  "EXP",    "COS",     "SIN",    "TAN",    "ATN",   "PEEK", "LEN",  "STR$", "VAL",
    "ASC",  "CHR$",   "LEFT$",   "RIGHT$", "MID$",   "GO"};

// A token is this plus the keyword's place in Keywords, counted from 0. DATA is entry 3, REM entry
// 15 and PRINT entry 25, which gives $83, $8F and $99, so reordering the table means changing the
// constants below as well.
constexpr std::uint8_t FirstToken = 0x80;
constexpr std::uint8_t DataToken = 0x83;
constexpr std::uint8_t RemToken = 0x8F;
constexpr std::uint8_t PrintToken = 0x99;
constexpr int MaxLineNumber = 63999;
constexpr std::size_t MaxLineLength = 80;

// lineNumber is the place of the line in the text, blank lines counted, not its BASIC number.
std::string lineError(int lineNumber, const std::string& what) {
    return "Line " + std::to_string(lineNumber) + " of the BASIC listing " + what;
}

// Appends the crunched text to bytes.
void crunchInto(std::string_view text, std::vector<std::uint8_t>& bytes) {
    // Outlives a quoted string: in DATA "A:B",FOR the quote branch copies the string, its ':'
    // included, and FOR is still copied as plain letters afterwards.
    bool inData = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            // A string is kept as it is, up to its closing quote or the end of the line.
            const std::size_t close = text.find('"', at + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
            bytes.insert(bytes.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                         text.begin() + static_cast<std::ptrdiff_t>(end));
            at = end;
            continue;
        }
        if (inData) {
            // Kept as it is up to a ':' (which ends the statement) or a quote.
            std::size_t end = at;
            // A quote stops the scan without being copied; the next turn takes it in the quote
            // branch above, with inData still set. When at is already on the ':' nothing is
            // inserted here and the ':' is consumed below, so every turn moves on.
            while (end < text.size() && text[end] != ':' && text[end] != '"')
                ++end;
            bytes.insert(bytes.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                         text.begin() + static_cast<std::ptrdiff_t>(end));
            at = end;
            if (at < text.size() && text[at] == ':') {
                bytes.push_back(':');
                inData = false;
                ++at;
            }
            continue;
        }
        // Digits, ':' and ';' are never the start of a keyword.
        if (c == ' ' || (c >= '0' && c <= ';')) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            if (c == ':')
                inData = false;
            ++at;
            continue;
        }
        if (c == '?') {
            bytes.push_back(PrintToken);
            ++at;
            continue;
        }
        // The table's size stands for "no keyword here"; the character is then copied unchanged.
        std::size_t matched = Keywords.size();
        for (std::size_t k = 0; k < Keywords.size(); ++k)
            if (Keywords[k].front() == c && text.substr(at).starts_with(Keywords[k])) {
                matched = k;
                break;
            }
        if (matched == Keywords.size()) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            ++at;
            continue;
        }
        // FORT=1 becomes $81, T, $B2, 1: FOR is entry 1, T begins no keyword at that place, and
        // "=" is entry 50. The last entry, 75, gives $CB, so the sum fits a byte.
        const auto token = static_cast<std::uint8_t>(FirstToken + matched);
        bytes.push_back(token);
        at += Keywords[matched].size();
        if (token == DataToken)
            inData = true;
        // The rest goes in whole, quotes and colons too, since a ':' does not end a REM.
        if (token == RemToken) {
            bytes.insert(bytes.end(), text.begin() + static_cast<std::ptrdiff_t>(at), text.end());
            break;
        }
    }
}

} // namespace

std::vector<std::uint8_t> crunchBasicText(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // Enough for the result: a character gives one byte at most, and a keyword of several
    // characters gives just one.
    bytes.reserve(text.size());
    crunchInto(text, bytes);
    return bytes;
}

FileResult tokeniseBasicListing(std::string_view listing, std::vector<std::uint8_t>& program,
                                int start) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(listing.size() + 2);
    // Below any valid number, so that a first line numbered 0 is accepted.
    int previous = -1;
    int listingLine = 0;
    while (!listing.empty()) {
        const std::size_t newline = listing.find('\n');
        std::string_view line = listing.substr(0, newline);
        listing.remove_prefix(newline == std::string_view::npos ? listing.size() : newline + 1);
        ++listingLine;
        // Done before the length is measured, so the '\r' of a "\r\n" ending does not count
        // towards the 80.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.find_first_not_of(' ') == std::string_view::npos)
            continue;
        // Measured with the number and any leading spaces, as all of them take up room on the
        // screen line.
        if (line.size() > MaxLineLength)
            return FileResult::failure(lineError(listingLine, "is longer than 80 characters"));
        // The number as BASIC reads it: spaces before and after it do not count.
        std::size_t at = line.find_first_not_of(' ');
        long number = -1;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
            // Checking the bound after every digit keeps a long run of digits from overflowing:
            // 64000 is refused at its fifth digit. What passes fits the two bytes written below.
            number = (number < 0 ? 0 : number * 10) + (line[at] - '0');
            if (number > MaxLineNumber)
                return FileResult::failure(lineError(listingLine, "has a number above 63999"));
            ++at;
        }
        if (number < 0)
            return FileResult::failure(lineError(listingLine, "has no line number"));
        if (number <= previous)
            return FileResult::failure(
                lineError(listingLine, "is not numbered above the line before it"));
        previous = static_cast<int>(number);
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at == line.size())
            return FileResult::failure(lineError(listingLine, "has nothing after its number"));
        // The link is known once the line is crunched.
        const std::size_t link = bytes.size();
        // Two zeros hold the link's place, then comes the number with its low byte first: 1000 is
        // stored as E8 03.
        bytes.insert(bytes.end(), {0, 0, static_cast<std::uint8_t>(number & 0xFF),
                                   static_cast<std::uint8_t>(number >> 8)});
        crunchInto(line.substr(at), bytes);
        bytes.push_back(0);
        // With start $0801, "10 END" takes 4 bytes, one token and a 0, so its link is $0807. For
        // the last line that is the address of the 00 00 that ends the program. The link is
        // patched by index because the vector may have moved while it grew.
        const std::size_t next = static_cast<std::size_t>(start) + bytes.size();
        bytes[link] = static_cast<std::uint8_t>(next & 0xFF);
        bytes[link + 1] = static_cast<std::uint8_t>((next >> 8) & 0xFF);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    program = std::move(bytes);
    return FileResult::success();
}

} // namespace vellumite
