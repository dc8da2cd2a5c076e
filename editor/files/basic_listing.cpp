/*
 * Writes sprites as a C64 BASIC program that pokes them into memory, and refuses one that could
 * not run. The listing is built first: two REM lines, a READ and POKE loop, then the DATA lines it
 * reads. It is then tokenised only to learn its size in memory, because the last checks need that
 * size: whether the program fits, and whether the poked range stays clear of the program and the
 * system areas. The caller's text is set only when all checks pass.
 */
#include "files/basic_listing.h"

#include "files/basic_tokens.h"
#include "files/record_bytes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace vellumite {

namespace {

constexpr std::size_t LineLimit = 80;
constexpr int LineStep = 10;
constexpr int VariableBytes = 2 * 7; // I and B, the loader's two numbers, 7 bytes each

// Memory a POKE must leave alone for the program to run: [first, end).
struct Area {
    int first;
    int end;
    const char* what;
};

constexpr std::array<Area, 3> SystemAreas{{
    {0x0000, 0x033C, "the system's own memory (zero page, stack and variables)"},
    {0x0400, 0x0800, "the screen"},
    {0xD000, 0xE000, "the I/O registers"},
}};

std::string hexAddress(long address) {
    char text[8];
    std::snprintf(text, sizeof text, "$%04lX", address);
    return text;
}

// The end is exclusive but shown inclusive: 0x0400 and 0x0800 give "$0400-$07FF".
std::string hexRange(long first, long end) {
    char text[24];
    std::snprintf(text, sizeof text, "$%04lX-$%04lX", first, end - 1);
    return text;
}

void appendNumber(std::string& text, int number) {
    char digits[12];
    // Twelve characters hold any 32-bit int with its sign, so the result needs no error check.
    text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

// The decimal text of every byte value, made once.
struct DecimalText {
    char digits[3];
    std::size_t length;
};

// Built at compile time. The tests compare the whole value, not the digit, so inner zeros stay:
// 207 gives 2, 0 and 7, while 5 gives one digit. The digits have no terminating NUL, so they must
// be used together with the length.
constexpr std::array<DecimalText, 256> Decimals = [] {
    std::array<DecimalText, 256> table{};
    for (int v = 0; v < 256; ++v) {
        DecimalText& text = table[static_cast<std::size_t>(v)];
        if (v >= 100)
            text.digits[text.length++] = static_cast<char>('0' + v / 100);
        if (v >= 10)
            text.digits[text.length++] = static_cast<char>('0' + v / 10 % 10);
        text.digits[text.length++] = static_cast<char>('0' + v % 10);
    }
    return table;
}();

std::string spritesCounted(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " SPRITE" : " SPRITES");
}

// "sprite_" and 3 read as SPRITE 3: upper case as a C64 shows it, '_' (an arrow there) a space.
std::string remLabel(const WriteOptions& options, std::size_t index) {
    std::string label = options.labelPrefix;
    // toupper() is undefined for negative values, which a plain char above 127 can have, hence the
    // cast to unsigned char.
    for (char& c : label)
        c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return label + std::to_string(options.firstIndex + static_cast<int>(index));
}

} // namespace

FileResult basicListing(const SpriteSet& sprites, const WriteOptions& options, std::string& text) {
    const std::size_t count = sprites.records.size();
    const long length = static_cast<long>(count) * options.recordSize;
    // This limit holds only for the default place; a given origin is checked against the end of
    // memory and the areas below.
    if (!options.origin && length > BasicDefaultRoom)
        return FileResult::failure(
            countOf(count, "sprite") + " of " + std::to_string(options.recordSize) +
            " bytes take " + std::to_string(length) + " bytes, more than the " +
            std::to_string(BasicDefaultRoom) +
            " at 832 ($0340) where a BASIC program puts sprites by itself: give a load address");
    const long first = options.origin ? *options.origin : BasicDefaultAddress;
    const long end = first + length;
    // The end is one past the last byte, so a range that finishes exactly at $FFFF passes.
    if (end > 0x10000)
        return FileResult::failure(countOf(count, "sprite") + " poked to " + hexAddress(first) +
                                   " would run past $FFFF");

    std::string listing;
    // Only an estimate to save reallocations; a longer listing still grows as needed.
    listing.reserve(256 + count * 300);
    int number = LineStep;
    // Shares its counter with startLine below, so the three lines written here get 10, 20 and 30
    // and the first DATA line gets 40.
    auto line = [&](std::string_view statement) {
        listing += std::to_string(number);
        listing += ' ';
        listing += statement;
        listing += '\n';
        number += LineStep;
    };
    line("REM " + spritesCounted(count) + " OF " + std::to_string(options.recordSize) +
         " BYTES AT " + std::to_string(first) + "-" + std::to_string(end - 1) + " (" +
         hexRange(first, end) + ")");
    // In the words of the other formats' header, so that reading it back finds the colours.
    line("REM Shared colours: background " + std::to_string(sprites.colours.background) +
         ", multicolour 1 " + std::to_string(sprites.colours.multicolour1) + ", multicolour 2 " +
         std::to_string(sprites.colours.multicolour2) + ".");
    // READ takes the values in listing order, so the DATA lines must follow the order of the
    // records and hold exactly one value for each address.
    line("FOR I=" + std::to_string(first) + " TO " + std::to_string(end - 1) +
         ":READ B:POKE I,B:NEXT");
    // Each sprite from a line of its own, marked with its label; as many values a line as fit.
    for (std::size_t i = 0; i < count; ++i) {
        const SpriteRecord& record = sprites.records[i];
        std::string suffix = ":REM " + remLabel(options, i);
        std::size_t lineStart = 0;
        std::size_t emptyLine = 0; // "NNNN DATA "
        auto startLine = [&] {
            lineStart = listing.size();
            appendNumber(listing, number);
            listing += " DATA ";
            emptyLine = listing.size() - lineStart;
            number += LineStep;
        };
        startLine();
        for (int b = 0; b < options.recordSize; ++b) {
            const DecimalText& value = Decimals[record[static_cast<std::size_t>(b)]];
            std::size_t length = listing.size() - lineStart;
            // The 1 is the comma. With the label ":REM SPRITE 1" (13 characters) and three-digit
            // values, "40 DATA " and 14 values make 63 characters; a fifteenth gives 63 + 1 + 3 +
            // 13 = 80 and still fits, a sixteenth starts a new line. The first value of a line is
            // placed whatever the label's length, so no DATA line stays empty.
            if (length > emptyLine && length + 1 + value.length + suffix.size() > LineLimit) {
                listing += suffix;
                listing += '\n';
                // The label stands on the sprite's first line only; later lines get the whole
                // width, and the suffix added after the loop is then empty.
                suffix.clear();
                startLine();
                length = listing.size() - lineStart;
            }
            if (length > emptyLine)
                listing += ',';
            listing.append(value.digits, value.length);
        }
        listing += suffix;
        listing += '\n';
    }

    std::vector<std::uint8_t> program;
    if (FileResult tokenised = tokeniseBasicListing(listing, program); !tokenised)
        return tokenised;
    // The variables are counted too, since BASIC keeps them in the same free memory right after
    // the program.
    const long needed = static_cast<long>(program.size()) + VariableBytes;
    if (needed > BasicBytesFree)
        return FileResult::failure("A BASIC program of " + countOf(count, "sprite") + " takes " +
                                   countOf(static_cast<std::size_t>(needed), "byte") +
                                   " with its variables; a C64 has " +
                                   std::to_string(BasicBytesFree) + " bytes free for BASIC");
    std::array<Area, SystemAreas.size() + 1> areas{};
    std::copy(SystemAreas.begin(), SystemAreas.end(), areas.begin());
    // The program's own area can be known only now, as it grows with the number of DATA lines.
    areas.back() = {BasicStart, static_cast<int>(BasicStart + needed), "the program itself"};
    for (const Area& area : areas)
        if (first < area.end && area.first < end)
            return FileResult::failure("Sprites poked to " + hexRange(first, end) +
                                       " would land on " + area.what + " at " +
                                       hexRange(area.first, area.end));
    text = std::move(listing);
    return FileResult::success();
}

} // namespace vellumite
