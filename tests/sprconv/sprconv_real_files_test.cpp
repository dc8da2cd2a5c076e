// Files as other projects keep their sprites, each read by sprconv and by the tool its project
// builds with (ACME, ca65 and ld65, 64tass): the records must be the bytes the tool places. Where
// no tool of ours reads it (KickAssembler, a BASIC listing, a sheet), the row gives its bytes.
#include "../files/file_test_support.h"
#include "files/png_image.h"
#include "files/sprite_sheet.h"
#include "tool_folder_test.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vellumite::testing {
namespace {

enum class Truth { Given, Acme, Ca65, Tass64 };

struct FileCase {
    const char* what;
    std::string name; // the input's name in the folder
    std::string text; // its contents
    std::vector<std::string> options{};
    Truth truth = Truth::Given;
    Bytes given{};       // Truth::Given: the bytes the program builds
    int stride = 64;     // the distance of the records in those bytes
    int recordSize = 64; // the bytes of each record they hold (63: the pixels only)
    std::string says{};  // a part of standard error; empty: nothing is said
    int status = 0;
};

// count values from first up, "$xx" each, as lines of the directive with 8 values.
std::string values(const std::string& directive, int count, int first = 0) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char value[8];
        std::snprintf(value, sizeof value, "$%02x", (first + i) & 0xFF);
        text += (i % 8 == 0 ? "    " + directive + " " : ", ") + std::string(value);
        if (i % 8 == 7 || i == count - 1)
            text += "\n";
    }
    return text;
}

// 0,1,2,... for a DATA statement.
std::string basicValues(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::to_string(i);
    return text;
}

Bytes counting(int count, int first = 0) {
    Bytes bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<std::uint8_t>(first + i));
    return bytes;
}

// frames records of 63 bytes, each after an alignment line.
std::string alignedFrames(const std::string& directive, const std::string& align, int frames) {
    std::string text;
    for (int k = 0; k < frames; ++k)
        text += align + "\n" + values(directive, 63, k * 63);
    return text;
}

class SprconvRealFiles : public ToolFolderTest {
protected:
    // The bytes the project's own tool makes of the input.
    void truthOf(const FileCase& row, Bytes& bytes) {
        const std::string input = at(row.name), bin = at("truth.bin");
        switch (row.truth) {
        case Truth::Given:
            bytes = row.given;
            return;
        case Truth::Acme:
            ASSERT_NO_FATAL_FAILURE(
                step(ACME_PROGRAM, {"--setpc", "0x3000", "-f", "plain", "-o", bin, input}));
            break;
        case Truth::Tass64:
            ASSERT_NO_FATAL_FAILURE(step(TASS_PROGRAM, {"--quiet", "--nostart", "-o", bin, input}));
            break;
        case Truth::Ca65:
            writeText("raw.cfg", "MEMORY { RAM: start = $2000, size = $8000, file = %O; }\n"
                                 "SEGMENTS { CODE: load = RAM, type = ro; "
                                 "RODATA: load = RAM, type = ro, align = $40; "
                                 "SPRITES: load = RAM, type = ro, align = $40; }\n");
            ASSERT_NO_FATAL_FAILURE(step(CA65_PROGRAM, {input, "-o", at("in.o")}));
            ASSERT_NO_FATAL_FAILURE(
                step(LD65_PROGRAM, {"-C", at("raw.cfg"), "-o", bin, at("in.o")}));
            break;
        }
        bytes = readBytes(bin);
    }
};

TEST_F(SprconvRealFiles, RealFilesReadAsTheirToolsBuildThem) {
    // 64 sprites of 63 bytes: 4032 bytes, as many as 63 of 64.
    const Bytes short64 = counting(64 * 63, 5);
    const std::string short64Text(short64.begin(), short64.end());
    const std::string sharedHeader = "; 64 sprites, 63 bytes each: 21 rows of 3 pixel bytes, no "
                                     "attribute byte.\n";
    // A sheet from a C project: three colours in every multicolour cell besides the background,
    // the body in the sprites' own colour 5 (drawn most), touches in the shared 7 and 2 (7 more).
    SpriteSet sheet;
    sheet.colours = {0, 7, 2};
    for (int k = 0; k < 3; ++k) {
        SpriteRecord& record = sheet.records.emplace_back();
        record[AttributeOffset] = MulticolourBit | 5;
        for (int row = 0; row < SpriteRows; ++row)
            for (int column = 0; column < SpriteColumns / 2; ++column) {
                const int pen = row < 2 ? (column % 3 ? 1 : 3) : (row + column + k) % 3 ? 0 : 2;
                PaintPixel(RecordView(record.data(), RecordSize), row, column,
                           static_cast<std::uint8_t>(pen), false, true);
            }
    }
    Bytes sheetBytes, sheetPng;
    for (const SpriteRecord& record : sheet.records)
        sheetBytes.insert(sheetBytes.end(), record.begin(), record.end());
    for (int k = 0; k < 3; ++k)
        sheetBytes[static_cast<std::size_t>(k * 64 + 63)] = MulticolourBit | 5;
    EXPECT_TRUE(encodeIndexedPng(renderSheet(sheet, 3, 1), {}, sheetPng));
    const std::string sheetText(sheetPng.begin(), sheetPng.end());
    // Twelve hi-res sprites enlarged 3 times, 4 pixels between the cells, without chunks: more
    // than one layout fits its size.
    SpriteSet spaced;
    spaced.records.resize(12);
    Bytes spacedBytes;
    for (std::size_t k = 0; k < spaced.records.size(); ++k) {
        for (std::size_t i = 0; i < PixelByteCount; ++i)
            spaced.records[k][i] = static_cast<std::uint8_t>(i * 7 + k * 13);
        spaced.records[k][AttributeOffset] = 1;
        spacedBytes.insert(spacedBytes.end(), spaced.records[k].begin(), spaced.records[k].end());
    }
    Bytes spacedPng;
    EXPECT_TRUE(encodeIndexedPng(renderSheet(spaced, 4, 3, 4, 0), {}, spacedPng));
    const std::string spacedText(spacedPng.begin(), spacedPng.end());

    const FileCase rows[] = {
        // 1: records of 63 bytes.
        {"a raw bank of 64 records of 63 bytes, asked for",
         "bank.spr",
         short64Text,
         {"--input-record", "63"},
         Truth::Given,
         short64,
         63,
         63},
        {"the same unasked: 64-byte records, and a word on which",
         "bank.spr",
         short64Text,
         {},
         Truth::Given,
         short64,
         64,
         64,
         "bank.spr: 4032 bytes make 63 records of 64 bytes or 64 of 63: read as 63 of 64; "
         "--input-record 63 reads 64 of 63"},
        {"the header sprconv writes says 63 bytes each",
         "bank.asm",
         sharedHeader + values("!byte", 64 * 63),
         {},
         Truth::Acme,
         {},
         63,
         63},
        // 2: a sheet's colours told apart when their counts tie.
        {"a sheet of three colours in every cell",
         "frames.png",
         sheetText,
         {},
         Truth::Given,
         sheetBytes,
         64,
         64,
         "were told apart by their pixels"},
        // 3: the assembler told from the text of a .asm.
        {"64tass, directives in column 0",
         "tass.asm",
         "; sprites\n.byte $00, $01\n" + values(".byte", 62, 2),
         {},
         Truth::Tass64},
        {"ca65 in a segment, .byt and .res",
         "ca65.asm",
         ".segment \"RODATA\"\nsprite:\n.byt $01, $02\n.res 62, $ff\n",
         {},
         Truth::Ca65},
        {"another assembler's directive in column 0, read as ACME when asked",
         "tass.asm",
         ".byte $40\n",
         {"--from", "acme"},
         Truth::Given,
         {},
         64,
         64,
         "tass.asm:1: \".byte $40\" is not ACME source: ACME reads \".byte\" as a local label "
         "(read as ACME source; --from kickass, 64tass, ca65, c or basic reads it as another)",
         1},
        {"KickAssembler, // comments",
         "kick.asm",
         "// frame 0\nsprite: .byte $01, $02 // top\n" + values(".byte", 62, 3),
         {},
         Truth::Given,
         [] {
             Bytes b{1, 2};
             const Bytes rest = counting(62, 3);
             b.insert(b.end(), rest.begin(), rest.end());
             return b;
         }()},
        // 4: 63 bytes and .align 64, the last record unpadded.
        {"12 frames under one label, ACME !align",
         "frames.asm",
         "frames:\n" + alignedFrames("!byte", "    !align 63, 0", 12),
         {},
         Truth::Acme,
         {},
         64,
         63},
        {"the same in 64tass",
         "frames.asm",
         "frames:\n" + alignedFrames(".byte", "    .align 64", 12),
         {},
         Truth::Tass64,
         {},
         64,
         63},
        {"the same in ca65",
         "frames.s",
         ".segment \"SPRITES\"\nframes:\n" + alignedFrames(".byte", "    .align 64", 12),
         {},
         Truth::Ca65,
         {},
         64,
         63},
        // 5: KickAssembler's .fill with a constant value; 64tass's too.
        {"KickAssembler .fill 64, 0",
         "blank.asm",
         "blank:\n    .fill 64, 0 // empty\n",
         {},
         Truth::Given,
         Bytes(64, 0)},
        {"64tass .fill", "fill.asm", "    .fill 63, $ff\n    .byte 7\n", {}, Truth::Tass64},
        // 6: a cheap local label chosen as written.
        {"ca65 @spriteData",
         "game.s",
         "main:\n    rts\n@spriteData:\n" + values(".byte", 64) + "@table:\n    .word main\n",
         {"--label", "@spriteData"},
         Truth::Given,
         counting(64)},
        // 7: a BASIC listing's DATA by its line numbers, and a refusal that names the line.
        {"BASIC lines 1000-1200",
         "game.bas",
         "10 DATA 1,2,3\n20 SYS 49152\n1000 DATA " + basicValues(63) + "\n2000 DATA 9\n",
         {"--lines", "1000-1200"},
         Truth::Given,
         counting(63),
         63,
         63},
        {"a refusal names the BASIC line",
         "bad.bas",
         "10 REM\n1010 DATA 1,X\n",
         {},
         Truth::Given,
         {},
         64,
         64,
         "bad.bas:2: BASIC line 1010: \"X\" is not a byte value",
         1},
        // 8: what a refusal of a sheet says, and a header of ours.
        {"a sheet at scale 3 with spacing 4: the refusal says what was tried",
         "spaced.png",
         spacedText,
         {},
         Truth::Given,
         {},
         64,
         64,
         "spaced.png: The sheet is 324 x 213 pixels: more than one spacing and margin fit; the "
         "spacing and margin between its cells have to be given (tried scale 8 to 1, spacing 0 "
         "to 16 and margin 0 to 16; --scale, --spacing and --margin choose the layout)",
         1},
        {"and read with the spacing given",
         "spaced.png",
         spacedText,
         {"--spacing", "4", "--colours", "6,1,0"},
         Truth::Given,
         spacedBytes,
         64,
         63},
        {"a header of ours is not the data",
         "ship.h",
         "/* 1 sprite, 64 bytes each\n   Declarations only: the data is in the .c file written "
         "beside this one. */\nextern const unsigned char sprite[1][64];\n",
         {},
         Truth::Given,
         {},
         64,
         64,
         "read the .c file written with it",
         1},
    };
    for (const FileCase& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        writeText(row.name, row.text);
        std::vector<std::string> arguments = row.options;
        arguments.insert(arguments.end(), {at(row.name), at("out.spr")});
        const ToolRun read = runTool(SPRCONV_PROGRAM, arguments, at(""));
        EXPECT_EQ(read.status, row.status) << read.err;
        if (row.says.empty())
            EXPECT_EQ(read.err, "");
        else
            EXPECT_NE(read.err.find(row.says), std::string::npos) << read.err;
        if (row.status != 0)
            continue;
        Bytes truth;
        ASSERT_NO_FATAL_FAILURE(truthOf(row, truth));
        const Bytes out = readBytes(at("out.spr"));
        const std::size_t records = (truth.size() + row.stride - 1) / row.stride;
        ASSERT_EQ(out.size(), records * RecordSize);
        for (std::size_t k = 0; k < records; ++k) {
            const auto from = truth.begin() + static_cast<std::ptrdiff_t>(k * row.stride);
            EXPECT_TRUE(std::equal(from, from + row.recordSize,
                                   out.begin() + static_cast<std::ptrdiff_t>(k * RecordSize)))
                << "record " << k;
        }
    }
}

} // namespace
} // namespace vellumite::testing
