// The largest input of each kind, at the size limit and shaped to cost its reader most (a line a
// byte, one endless token, a comment never closed, image data that does not compress), is read
// or refused in at most four times the limit plus the picture it holds: getrusage's peak of the
// sprconv process.
#include "../files/crafted_png.h"
#include "../files/file_test_support.h"
#include "files/sprite_interchange.h"
#include "run_tool.h"

#include <gtest/gtest.h>

#include <functional>

namespace vellumite::testing {
namespace {

// The sanitizers' shadow memory and their quarantine of freed blocks are no part of the
// program's peak: under them (Sanitized, run_tool.h) the inputs are still read, the bound is not
// checked.

// The bytes of a file of exactly MaxInputSize bytes, unit repeated (and cut to fit).
Bytes filled(std::string_view head, std::string_view unit) {
    Bytes bytes(head.begin(), head.end());
    bytes.reserve(MaxInputSize);
    while (bytes.size() < MaxInputSize)
        bytes.push_back(static_cast<std::uint8_t>(unit[bytes.size() % unit.size()]));
    return bytes;
}

// An RGBA picture of noise, stored without compression: as many pixels as the limit allows.
Bytes noisePng(std::uint32_t width, std::uint32_t height) {
    PngBytes rows;
    rows.reserve((width * 4 + 1) * std::size_t{height});
    std::uint32_t state = 12345;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        for (std::uint32_t i = 0; i < width * 4; ++i) {
            state = state * 1664525u + 1013904223u;
            rows.push_back(static_cast<std::uint8_t>(state >> 24));
        }
    }
    PngBytes png = pngSignature();
    PngBytes header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", deflated(rows, 0, Z_NO_COMPRESSION));
    appendChunk(png, "IEND", {});
    return png;
}

// The largest sheet this program writes: 256 cells in one row at the widest spacing, margin and
// scale.
constexpr std::uint32_t LargestSheetWidth = (2 * 16 + 256 * (24 + 16)) * 8;
constexpr std::uint32_t LargestSheetHeight = (2 * 16 + 21 + 16) * 8;

// That sheet all black, a palette picture.
Bytes largestPalettePng() {
    const std::uint32_t width = LargestSheetWidth, height = LargestSheetHeight;
    PngBytes png = pngSignature();
    appendChunk(png, "IHDR", paletteHeader(width, height));
    appendChunk(png, "PLTE", greyPalette());
    appendChunk(png, "IDAT", deflated(plainRows(width, height, 0)));
    appendChunk(png, "IEND", {});
    return png;
}

class SprconvInputMemory : public TempFolderTest {};

TEST_F(SprconvInputMemory, TheLargestInputOfEachKindPeaksBelowFourTimesTheLimitPlusItsPicture) {
    const std::uint32_t noiseWidth = 4096;
    const auto noiseHeight =
        static_cast<std::uint32_t>((MaxInputSize - 1024) / (noiseWidth * 4 + 1));
    const struct {
        const char* what;
        const char* name;
        std::vector<std::string> options;
        std::function<Bytes()> make;
        std::size_t pictureBytes; // as decoded: a byte a pixel for palette, four for RGBA
    } rows[] = {
        {"sprite file", "in.spr", {}, [] { return filled("", std::string(1, '\0')); }, 0},
        {"program file", "in.prg", {}, [] { return filled("\x01\x08", std::string(1, '\0')); }, 0},
        {"ACME, a line a byte", "in.asm", {}, [] { return filled("", "\n"); }, 0},
        {"ACME, one line of spaces", "in.asm", {}, [] { return filled("    !byte ", " "); }, 0},
        {"KickAssembler, a label a line",
         "in.asm",
         {"--from", "kickass"},
         [] { return filled("", "a:\n"); },
         0},
        {"ca65, a comment a line", "in.s", {}, [] { return filled("", ";\n"); }, 0},
        {"64tass, one endless token",
         "in.asm",
         {"--from", "64tass"},
         [] { return filled("    .byte ", "x"); },
         0},
        {"C, a comment never closed", "in.c", {}, [] { return filled("/*", "\n"); }, 0},
        {"C, braces never closed", "in.c", {}, [] { return filled("", "{"); }, 0},
        {"BASIC, a REM a line", "in.bas", {}, [] { return filled("", "1 REM\n"); }, 0},
        {"PNG, RGBA noise stored",
         "in.png",
         {},
         [&] { return noisePng(noiseWidth, noiseHeight); },
         std::size_t{noiseWidth} * noiseHeight * 4},
        {"PNG, the largest sheet",
         "in.png",
         {},
         largestPalettePng,
         std::size_t{LargestSheetWidth} * LargestSheetHeight},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::size_t size = 0;
        { // freed before the run, so that the child starts small
            const Bytes input = row.make();
            size = input.size();
            ASSERT_LE(size, MaxInputSize);
            writeBytes(at(row.name), input);
        }
        std::vector<std::string> arguments = row.options;
        arguments.insert(arguments.end(), {at(row.name), at("out.spr")});

        const ToolRun run = runTool(SPRCONV_PROGRAM, arguments, at(""));

        EXPECT_TRUE(run.status == 0 || run.status == 1) << "ended by signal " << run.signal;
        if (!Sanitized) {
            EXPECT_LT(static_cast<std::size_t>(run.peakKilobytes) * 1024,
                      4 * MaxInputSize + row.pictureBytes)
                << run.err;
        }
        std::printf("%s (%zu bytes): peak %ld KiB, %.3f s of CPU, status %d\n", row.what, size,
                    run.peakKilobytes, run.cpuSeconds, run.status);
        ::unlink(at(row.name).c_str());
    }
}

} // namespace
} // namespace vellumite::testing
