// The source reader, one row per rule. Where a real tool reads the same text (ACME, ca65 and
// ld65, 64tass, the C compiler), the bytes it places are the truth the reader must match; the
// other rows say their bytes. A line that places bytes the reader cannot count fails, naming it.
#include "../files/file_test_support.h"
#include "files/source_text.h"
#include "tool_folder_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vellumite::testing {
namespace {

// The rows of one table drive the test: decodeSourceText reads a row's text into records, and
// those records, laid end to end, must equal the bytes from truthOf. Truth picks where those bytes
// come from, the row itself or a real assembler or compiler run on the same text in the test's
// folder. A row with errorSays set takes the other path, where the read must fail, and no tool is
// run. The folder is emptied before each row, so one row's truth.bin cannot stand in for the next
// one's.
enum class Truth { Given, Acme, Ca65, Tass64, C };

// Rows are filled in by position, so a new field belongs at the end, or existing rows shift. That
// is also why failure rows spell out an empty bytes, label and cArrays: they have to get past them
// to reach errorLine. A non-empty errorSays is what makes a row a failure; errorLine alone does
// not.
struct ReaderCase {
    const char* rule;
    SpriteFormat format;
    std::string text;
    Truth truth = Truth::Given;
    // A row that succeeds with Truth::Given must fill this, since the test rejects an empty truth.
    // With a tool as the truth it is not looked at.
    Bytes bytes{};           // Truth::Given: the bytes placed
    std::string label{};     // --label
    // The names go into the harness as they stand, under sizeof, so they must be arrays the text
    // defines at file scope.
    std::string cArrays{};   // Truth::C: the arrays to write out, in order, separated by spaces
    int errorLine = 0;       // a failure: its line (0 when it names none)
    std::string errorSays{}; // a failure: a part of its message
};

// count values from first up, "$xx" each, as lines of the directive with four values.
std::string values(const std::string& directive, int count, int first = 0,
                   const char* prefix = "$") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char value[16];
        // The mask wraps the value as a byte does: first 250 with i at 6 gives 00. counting()
        // wraps the same way through its cast, so the text and the expected bytes agree.
        std::snprintf(value, sizeof value, "%s%02x", prefix, (first + i) & 0xFF);
        // Each fourth value opens a new line with the directive. Six values make two lines, of
        // four and of two, which lets a row work out the line number an error must name.
        text += (i % 4 == 0 ? "    " + directive + " " : ", ") + std::string(value);
        // The last value ends its line even when the line is short, so two results can be joined
        // without running together.
        if (i % 4 == 3 || i == count - 1)
            text += "\n";
    }
    return text;
}

// The same for a C initializer: every value followed by a comma.
std::string cValues(int count, int first = 0) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char value[16];
        // The comma after the last value is legal in a C initializer, and it lets a row add one
        // more value of its own, such as 0377u after 63 of these, before closing the brace.
        std::snprintf(value, sizeof value, "0x%02x,", (first + i) & 0xFF);
        text += (i % 4 == 0 ? "    " : " ") + std::string(value) + (i % 4 == 3 ? "\n" : "");
    }
    return text + "\n";
}

// The new bytes go after those in before, so calls nest from the inside out: counting(4, 0,
// repeated(60, 7)) is sixty 7s and then 0, 1, 2, 3.
Bytes counting(int count, int first = 0, Bytes before = {}) {
    for (int i = 0; i < count; ++i)
        before.push_back(static_cast<std::uint8_t>(first + i));
    return before;
}

// As in counting(), the inner call's bytes come first: repeated(1, 5, counting(64)) puts a single
// 5 at offset 64, the first byte of a second record.
Bytes repeated(int count, std::uint8_t value, Bytes before = {}) {
    before.insert(before.end(), static_cast<std::size_t>(count), value);
    return before;
}

std::string binaryPictures(int count) {
    // ACME draws bits as '.' and '#': %..##.... is $30.
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string picture;
        // Bits go from 7 down so that the leftmost character is the highest bit. For i = 1 the
        // value is 37 and the picture is ..#..#.#; from i = 7 the product passes 255 and only its
        // low eight bits are drawn, so 259 gives ......##.
        for (int bit = 7; bit >= 0; --bit)
            picture += ((i * 37) >> bit) & 1 ? '#' : '.';
        text += "    !byte %" + picture + "\n";
    }
    return text;
}

class SourceReader : public ToolFolderTest {
protected:
    // The bytes the real tool places for the text.
    void truthOf(const ReaderCase& row, Bytes& bytes) {
        // The tool branches all leave their result under this one name, and the read after the
        // switch picks it up.
        const std::string bin = at("truth.bin");
        switch (row.truth) {
        case Truth::Acme:
            // The start address is given on the command line because most ACME rows set no program
            // counter. The plain format writes no load address, so the file holds the placed bytes
            // alone.
            writeText("in.asm", row.text);
            ASSERT_NO_FATAL_FAILURE(
                step(ACME_PROGRAM, {"--setpc", "0x3000", "-f", "plain", "-o", bin, at("in.asm")}));
            break;
        case Truth::Tass64:
            writeText("in.asm", row.text);
            // Without --nostart the output would begin with a two-byte load address, and the
            // comparison would be off by those two bytes.
            ASSERT_NO_FATAL_FAILURE(
                step(TASS_PROGRAM, {"--quiet", "--nostart", "-o", bin, at("in.asm")}));
            break;
        case Truth::Ca65:
            writeText("in.s", row.text);
            // Both segments go into one memory area, whose file is the name given to -o. RODATA
            // carries align = 64 because a row uses .align 64 in it. With CODE empty it starts at
            // $2000, already a multiple of 64, so no padding comes before the sprite.
            writeText("raw.cfg", "MEMORY { M: start = $2000, size = $8000, file = %O; }\n"
                                 "SEGMENTS { CODE: load = M, type = ro; "
                                 "RODATA: load = M, type = ro, align = 64; }\n");
            ASSERT_NO_FATAL_FAILURE(step(CA65_PROGRAM, {at("in.s"), "-o", at("in.o")}));
            ASSERT_NO_FATAL_FAILURE(
                step(LD65_PROGRAM, {"-C", at("raw.cfg"), "-o", bin, at("in.o")}));
            break;
        case Truth::C: {
            writeText("in.h", row.text);
            // The row's text is compiled as a header inside a small program that writes the arrays
            // to the file named by its first argument, so the compiler itself settles what each
            // initializer means.
            std::string harness = "#include <stdio.h>\n#include \"in.h\"\n"
                                  "int main(int argc, char** argv) {\n"
                                  "    FILE* out = fopen(argv[1], \"wb\");\n";
            std::istringstream names(row.cArrays);
            // sizeof gives the whole array because the name is an array here, not a pointer. For
            // "a b", two arrays of 64, the file gets 128 bytes in that order.
            for (std::string name; names >> name;)
                harness += "    fwrite(" + name + ", 1, sizeof " + name + ", out);\n";
            // A failed close, which is where buffered output may fail to reach the disk, turns
            // into a non-zero exit status.
            harness += "    return fclose(out) != 0;\n}\n";
            writeText("harness.c", harness);
            // Warnings are errors under strict C99, so a row whose text goes beyond C99 cannot use
            // Truth::C. The row with a 0b literal gives its bytes itself for that reason.
            ASSERT_NO_FATAL_FAILURE(step(CC_PROGRAM, {"-std=c99", "-pedantic", "-Wall", "-Werror",
                                                      at("harness.c"), "-o", at("harness")}));
            ASSERT_NO_FATAL_FAILURE(step(at("harness"), {bin}));
            break;
        }
        case Truth::Given:
            // This returns instead of breaking, because no tool has run and there is no truth.bin
            // to read.
            bytes = row.bytes;
            return;
        }
        bytes = readBytes(bin);
    }
};

TEST_F(SourceReader, ReadsWhatTheToolPlacesAndRefusesWhatItCannotCount) {
    const std::string sixtyFour = values("!byte", 64);
    const ReaderCase rows[] = {
        // Fill directives place their bytes.
        {"ACME !fill n,v before 64 bytes is two sprites", SpriteFormat::Acme,
         "sprites:\n    !fill 64,0\n" + sixtyFour, Truth::Acme},
        {"ACME !fi n and !fill n,v", SpriteFormat::Acme, "    !fi 30\n    !fill 34, $ff\n",
         Truth::Acme},
        {"64tass .fill n,v", SpriteFormat::Tass64, "    .fill 32, $55\n" + values(".byte", 32),
         Truth::Tass64},
        {"KickAssembler .fill n,v", SpriteFormat::KickAss,
         "sprite: .fill 60, 7\n" + values(".byte", 4), Truth::Given,
         counting(4, 0, repeated(60, 7))},
        {"ca65 .res n and .res n,v", SpriteFormat::Ca65,
         ".res 16\n.res 48, $aa\n" + values(".byte", 64), Truth::Ca65},
        // Byte directives and numbers.
        {"ACME !08, !by and !8", SpriteFormat::Acme,
         values("!08", 20) + values("!by", 20, 20) + values("!8", 24, 40), Truth::Acme},
        {"ACME binary drawn with . and #", SpriteFormat::Acme, binaryPictures(64), Truth::Acme},
        {"ca65 .byt and .lobytes", SpriteFormat::Ca65,
         values(".byt", 60) + "    .lobytes $1234, 513, $ff, 7\n", Truth::Ca65},
        {"ca65 .linecont + joins a line ending in a backslash", SpriteFormat::Ca65,
         ".linecont +\n    .byte 1, 2, \\\n          3, 4\n" + values(".byte", 60), Truth::Ca65},
        {"ca65 .segment, .export and .align place nothing before aligned data", SpriteFormat::Ca65,
         ".segment \"RODATA\"\n.export sprite\n.align 64\nsprite:\n" + values(".byte", 64),
         Truth::Ca65},
        {"ACME scopes: !zone and !pseudopc blocks in braces", SpriteFormat::Acme,
         "!zone sprites {\n!pseudopc $0340 {\n" + values("!byte", 64) + "}\n}\n", Truth::Acme},
        {"64tass .block and .bend", SpriteFormat::Tass64,
         "ship .block\n" + values(".byte", 64) + "    .bend\n", Truth::Tass64},
        {"labels with and without a colon, local labels, assignments and the program counter",
         SpriteFormat::Acme,
         "COLOUR = 7\n* = $2000\nsprite\n.inner " + values("!byte", 32).substr(4) +
             "@cheap: " + values("!byte", 32, 32).substr(4),
         Truth::Acme},
        {"C per-sprite arrays, comments, octal, suffixes",
         SpriteFormat::C,
         "/* two */\nconst unsigned char a[64] = {\n" + cValues(63, 0) +
             "    0377u // attribute\n};\n#define X 1\nconst unsigned char b[64] = { " +
             cValues(64, 1) + "};\n",
         Truth::C,
         {},
         "",
         "a b"},
        {"C two-dimensional array and 0b literals", SpriteFormat::C,
         "const unsigned char sprites[2][64] = {\n    {" + cValues(64, 0) + "    },\n    {0b101, " +
             cValues(63, 9) + "    },\n};\n",
         Truth::Given, counting(63, 9, repeated(1, 5, counting(64)))},
        {"BASIC DATA with REM after a colon", SpriteFormat::Basic,
         "10 DATA 1,2,3:REM FIRST ROW\n20 DATA 4:REM 5,6\n" +
             [] {
                 // Sixty more values after 1, 2, 3 and 4 make one record of 64. Reading the 5 and
                 // 6 behind REM would give 66 bytes, which fit no record size.
                 std::string more;
                 for (int i = 0; i < 60; ++i)
                     more += "30 DATA " + std::to_string(i) + "\n";
                 return more;
             }(),
         Truth::Given, counting(60, 0, {1, 2, 3, 4})},
        {"BASIC lines without line numbers and a loader before the data", SpriteFormat::Basic,
         "FOR I=0 TO 63:READ A:POKE 832+I,A:NEXT\n" +
             [] {
                 // The values run from 200 down to 137. The loader line above them has numbers
                 // too, 0, 63 and 832, but none in a DATA statement, so they must not be counted.
                 std::string more;
                 for (int i = 0; i < 64; ++i)
                     more += "data " + std::to_string(200 - i) + "\n";
                 return more;
             }(),
         Truth::Given,
         [] {
             Bytes bytes;
             for (int i = 0; i < 64; ++i)
                 bytes.push_back(static_cast<std::uint8_t>(200 - i));
             return bytes;
         }()},
        // --label: from the label to the next one.
        {"--label reads one block of an ACME source with code and tables around it",
         SpriteFormat::Acme,
         "start:\n    lda #0\n    rts\nsprites:\n" + values("!byte", 60, 3) +
             ".loop\n    !byte 1, 2, 3, 4\nanimation:\n    !word start\n",
         Truth::Given, counting(4, 1, counting(60, 3)), "sprites"},
        {"--label picks one C array", SpriteFormat::C,
         "const unsigned char a[1] = {9};\nconst unsigned char b[64] = {" + cValues(64, 7) +
             "};\nint main(void) { return 0; }\n",
         Truth::Given, counting(64, 7), "b"},
        // 63-byte records.
        {"63 bytes are one record of 63", SpriteFormat::Ca65, values(".byte", 63), Truth::Given,
         counting(63)},
        // What cannot be counted fails on its line.
        {"an instruction",
         SpriteFormat::Acme,
         sixtyFour + "    lda #$00\n",
         Truth::Given,
         {},
         "",
         "",
         17,
         "\"lda #$00\" is an instruction"},
        {".word",
         SpriteFormat::Ca65,
         "sprite:\n    .word $1234\n",
         Truth::Given,
         {},
         "",
         "",
         2,
         "\".word $1234\" is not sprite data"},
        {"!text",
         SpriteFormat::Acme,
         "    !text \"abc\"\n",
         Truth::Given,
         {},
         "",
         "",
         1,
         "\"!text \"abc\"\" is not sprite data"},
        {"an expression it cannot evaluate",
         SpriteFormat::Acme,
         "COLOUR = 7\n    !byte COLOUR\n",
         Truth::Given,
         {},
         "",
         "",
         2,
         "\"COLOUR\" is not a byte value"},
        {"a fill whose value is an expression",
         SpriteFormat::KickAss,
         "    .fill 64, i*2\n",
         Truth::Given,
         {},
         "",
         "",
         1,
         "\"i*2\" is an expression: only a fill of one constant value can be read"},
        {"a value over 255",
         SpriteFormat::Tass64,
         "    .byte 1, 256\n",
         Truth::Given,
         {},
         "",
         "",
         1,
         "\"256\" is not a byte value"},
        {"a C value over 255",
         SpriteFormat::C,
         "const unsigned char a[2] = {\n  1,\n  0x100 };\n",
         Truth::Given,
         {},
         "",
         "",
         3,
         "\"0x100\" is not a byte value"},
        {"BASIC DATA of a word",
         SpriteFormat::Basic,
         "10 DATA 1\n20 DATA 2,X\n",
         Truth::Given,
         {},
         "",
         "",
         2,
         "\"X\" is not a byte value"},
        {"a fill larger than a bank stops at once",
         SpriteFormat::Acme,
         "    !fill 100000\n    !word 1\n",
         Truth::Given,
         {},
         "",
         "",
         1,
         "more than 16384 bytes"},
        {"the read stops once it has more than a bank",
         SpriteFormat::Acme,
         values("!byte", 16388) + "    lda #0\n",
         Truth::Given,
         {},
         "",
         "",
         4097,
         "more than 16384 bytes"},
        {"a label that is not there",
         SpriteFormat::Acme,
         sixtyFour,
         Truth::Given,
         {},
         "ships",
         "",
         0,
         "There is no label ships"},
        {"a count that makes no records",
         SpriteFormat::Acme,
         values("!byte", 65),
         Truth::Given,
         {},
         "",
         "",
         0,
         "holds 65 bytes"},
    };
    for (const ReaderCase& row : rows) {
        SCOPED_TRACE(row.rule);
        emptyFolder();
        ReadOptions options;
        options.label = row.label;
        SpriteSet sprites;
        const FileResult read = decodeSourceText(row.text, row.format, options, sprites);
        // Failure rows end here, before truthOf, so their truth field has no effect.
        if (!row.errorSays.empty()) {
            EXPECT_FALSE(read);
            EXPECT_EQ(read.line, row.errorLine);
            EXPECT_NE(read.error.find(row.errorSays), std::string::npos) << read.error;
            continue;
        }
        // A read that fails by mistake is recorded and the loop goes on to the next row. The
        // assertions further down end the whole test instead.
        if (!read) {
            ADD_FAILURE() << read.line << ": " << read.error;
            continue;
        }
        Bytes truth;
        // A fatal failure inside truthOf only returns from truthOf. The wrapper stops the test
        // here, before the bytes are compared with a truth that was never made.
        ASSERT_NO_FATAL_FAILURE(truthOf(row, truth));
        // Without this, a tool that placed nothing would agree with a read that found no records,
        // and the row would pass without testing anything.
        ASSERT_FALSE(truth.empty());
        Bytes got;
        // A record has room for 64 bytes whatever was read, so the truth's length decides how many
        // of them count. 63 bytes of truth leave a remainder, and only the pixel bytes are taken.
        // A truth of 4032 bytes divides by both sizes and would be compared as 63 records of 64.
        for (const SpriteRecord& record : sprites.records)
            got.insert(got.end(), record.begin(),
                       record.begin() +
                           (truth.size() % RecordSize == 0 ? RecordSize : PixelByteCount));
        EXPECT_EQ(got, truth);
        // The source gave no attribute byte for these records, so the reader must have filled it
        // in with the fixed value. The comparison above left that byte out.
        if (truth.size() % RecordSize != 0) {
            for (const SpriteRecord& record : sprites.records)
                EXPECT_EQ(record[AttributeOffset], ShortRecordAttribute);
        }
    }
}

} // namespace
} // namespace vellumite::testing
