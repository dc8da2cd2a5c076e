// Commodore BASIC V2 as a C64 keeps it in memory: every line is a link to the next line (2 bytes),
// its number (2 bytes), its text with each keyword crunched to one token byte, and a 0; the
// program ends with 00 00. Counting that exactly says whether a listing fits the 38911 bytes a C64
// has free for BASIC.
#pragma once

#include "files/file_result.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vellumite {

// $0801 to $9FFF: what a C64 reports as "38911 BASIC BYTES FREE".
constexpr int BasicStart = 0x0801;
constexpr int BasicBytesFree = 38911;

// The text of one line after its number, crunched as the C64's screen editor does on RETURN:
// keywords (upper case, as typed on a C64) anywhere outside quotes become tokens, even inside a
// variable name ("FORT" is FOR and T); "?" is PRINT; after DATA nothing is crunched up to the
// next ':', after REM nothing up to the end; spaces are kept.
std::vector<std::uint8_t> crunchBasicText(std::string_view text);

// A listing of numbered lines (one a line, "\n" or "\r\n", blank lines skipped) as the bytes of
// the program in memory from start, the links pointing into it. Refuses a line without a number,
// a number above 63999 or not above the one before, a number alone (which a C64 takes as deleting
// the line), and a line longer than the 80 characters a C64 takes in, naming the line.
FileResult tokeniseBasicListing(std::string_view listing, std::vector<std::uint8_t>& program,
                                int start = BasicStart);

} // namespace vellumite
