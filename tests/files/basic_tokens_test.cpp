// The BASIC V2 tokeniser against programs counted by hand, byte for byte as a C64 stores them
// from $0801: link, line number, crunched text, 0; and 00 00 at the end.
#include "files/basic_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellumite {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each row checks only the body of a stored line, without link, number or closing 0. Keywords are
// found inside names too: FORT becomes the token for FOR and a plain T. Where two keywords start
// alike the longer wins, so GOTO is the single byte 0x89, while GO TO becomes 0xCB, a space and
// 0xA4.
TEST(BasicTokens, CrunchesTextAsTheC64ScreenEditorDoes) {
    const struct {
        const char* what;
        const char* text;
        Bytes bytes;
    } rows[] = {
        {"a keyword, a space and a string", "PRINT \"HI\"", {0x99, ' ', '"', 'H', 'I', '"'}},
        {"keywords inside a name, and = as a token",
         "FORT=1TO9",
         {0x81, 'T', 0xB2, '1', 0xA4, '9'}},
        {"the loader's line",
         "FOR I=832 TO 1023:READ B:POKE I,B:NEXT",
         {0x81, ' ', 'I',  0xB2, '8', '3', '2',  ' ', 0xA4, ' ', '1', '0', '2',
          '3',  ':', 0x87, ' ',  'B', ':', 0x97, ' ', 'I',  ',', 'B', ':', 0x82}},
        {"DATA keeps its text up to the next ':'",
         "DATA PRINT,1-2:PRINT",
         {0x83, ' ', 'P', 'R', 'I', 'N', 'T', ',', '1', '-', '2', ':', 0x99}},
        {"a DATA line ending in a REM",
         "DATA 0,255:REM SPRITE 0",
         {0x83, ' ', '0', ',', '2', '5', '5', ':', 0x8F, ' ', 'S', 'P', 'R', 'I', 'T', 'E', ' ',
          '0'}},
        {"REM keeps everything after it",
         "REM TO:GOTO",
         {0x8F, ' ', 'T', 'O', ':', 'G', 'O', 'T', 'O'}},
        {"? is PRINT, a string is not crunched", "?\"FOR\"", {0x99, '"', 'F', 'O', 'R', '"'}},
        {"a string left open runs to the end",
         "PRINT\"A:FOR",
         {0x99, '"', 'A', ':', 'F', 'O', 'R'}},
        {"the longer keyword first",
         "INPUT#1:GOTO9:GO TO9",
         {0x84, '1', ':', 0x89, '9', ':', 0xCB, ' ', 0xA4, '9'}},
        {"operators and functions",
         "A=PEEK(2)*-3^LEFT$(B$,1)",
         {'A', 0xB2, 0xC2, '(', '2', ')', 0xAC, 0xAB, '3', 0xAE, 0xC8, '(', 'B', '$', ',', '1',
          ')'}},
        {"lower case is not a keyword", "print", {'p', 'r', 'i', 'n', 't'}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(crunchBasicText(row.text), row.bytes);
    }
}

// One Bytes object serves all the calls, so each comparison also shows that the old contents are
// replaced, not appended to. A link is the address of the next line: the line's own address plus 2
// bytes of link, 2 of number, the text and the 0.
TEST(BasicTokens, LaysTheProgramOutWithLinksFrom0801) {
    // 10 PRINT "HI": link $080C, number 10, 6 bytes of text, 0; then the end 00 00.
    Bytes program;
    ASSERT_TRUE(tokeniseBasicListing("10 PRINT \"HI\"\n", program));
    EXPECT_EQ(program,
              (Bytes{0x0C, 0x08, 0x0A, 0x00, 0x99, ' ', '"', 'H', 'I', '"', 0x00, 0x00, 0x00}));

    // Two lines; spaces around the number are not stored, blank lines and CR are skipped.
    ASSERT_TRUE(tokeniseBasicListing("  10   END\r\n\n63999 DATA 1\n", program));
    // END is one byte, so the first line takes 6 bytes and its link is $0801 + 6 = $0807; the
    // second takes 8, which gives $080F. Number 63999 is $F9FF, stored low byte first.
    EXPECT_EQ(program, (Bytes{0x07, 0x08, 0x0A, 0x00, 0x80, 0x00,           // 10 END
                              0x0F, 0x08, 0xFF, 0xF9, 0x83, ' ', '1', 0x00, // 63999 DATA 1
                              0x00, 0x00}));

    // Elsewhere in memory the links follow.
    ASSERT_TRUE(tokeniseBasicListing("1 END\n", program, 0x1001));
    // Only the link depends on the start address: $1001 + 6 = $1007. The address itself is not
    // stored in front of the program.
    EXPECT_EQ(program, (Bytes{0x07, 0x10, 0x01, 0x00, 0x80, 0x00, 0x00, 0x00}));

    // An empty listing is not an error: it leaves a program of nothing but the end marker.
    ASSERT_TRUE(tokeniseBasicListing("", program));
    EXPECT_EQ(program, (Bytes{0x00, 0x00}));
}

// The messages count lines of the listing, not BASIC line numbers. Numbers must rise strictly, so
// a repeated 10 is refused just like a 10 after a 20.
TEST(BasicTokens, RefusesWhatAC64WouldNotStoreAsALine) {
    const struct {
        const char* listing;
        const char* says;
    } rows[] = {
        {"10 END\nPRINT\n", "Line 2 of the BASIC listing has no line number"},
        {"64000 END\n", "Line 1 of the BASIC listing has a number above 63999"},
        {"20 END\n10 END\n",
         "Line 2 of the BASIC listing is not numbered above the line before it"},
        {"10 END\n10 END\n",
         "Line 2 of the BASIC listing is not numbered above the line before it"},
        {"10 END\n20\n", "Line 2 of the BASIC listing has nothing after its number"},
        {"1 REM 345678901234567890123456789012345678901234567890123456789012345678901234567\n",
         "Line 1 of the BASIC listing is longer than 80 characters"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.listing);
        // A recognisable value to start from: a refusal on the second line must not leave the
        // first line's bytes behind in the result.
        Bytes program{1, 2, 3};
        const FileResult result = tokeniseBasicListing(row.listing, program);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, row.says);
        EXPECT_EQ(program, (Bytes{1, 2, 3}));
    }
    // 80 characters is a line a C64 still takes.
    Bytes program;
    // The limit counts typed characters, with the line number and its space, and not the bytes
    // left after crunching.
    EXPECT_TRUE(tokeniseBasicListing(
        "1 REM 34567890123456789012345678901234567890123456789012345678901234567890123456\n",
        program));
}

} // namespace
} // namespace vellumite
