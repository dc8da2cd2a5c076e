// The built sprconv run as a build script runs it, one row per output format: the output is
// checked by the real tool that consumes it (ACME, ca65 and ld65, 64tass, the C compiler and cc65)
// where there is one, and every output is read back by sprconv to the same records and colours.
// KickAssembler is not in Debian: its rows check the syntax as text, then read back.
#include "../files/file_test_support.h"
#include "files/basic_tokens.h"
#include "files/interchange_format.h"
#include "files/png_image.h"
#include "model/palettes.h"
#include "tool_folder_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace vellumite::testing {
namespace {

enum class Consumer { None, Acme, Ca65, Tass64, C, KickAssText, BasicText, ImageMagickGif };

struct FormatCase {
    const char* what;
    std::vector<std::string> options;
    std::string output; // a name in the folder; "-" for standard output
    Consumer consumer = Consumer::None;
    int first = 0, last = 255;
    Bytes prefix{};     // bytes before the records (a PRG's load address)
    int sheetWidth = 0; // PNG: the expected size in pixels
    int sheetHeight = 0;
    int basicAddress = 832; // BASIC: where the loader pokes the bytes
};

const SharedColours SideFileColours{11, 7, 7};

class SprconvFormats : public ToolFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        writeInput();
    }

    void writeInput() {
        // Patterned pixels and attributes: both modes, every colour, bits 4-6 set, and many sprite
        // colours equal to a shared colour, which a picture alone could not tell apart.
        bank = bankOf(5);
        writeBytes(at("in.spr"), Bytes(bank.bytes.begin(), bank.bytes.end()));
        writeBytes(at("in.spr.inf"), {SideFileColours.background, SideFileColours.multicolour1,
                                      SideFileColours.multicolour2});
    }

    ToolRun sprconv(const std::vector<std::string>& arguments) {
        return run(SPRCONV_PROGRAM, arguments);
    }

    static std::string readText(const std::string& path) {
        const Bytes bytes = readBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }

    Bytes records(int first, int last) const {
        return Bytes(bank.bytes.begin() + first * RecordSize,
                     bank.bytes.begin() + (last + 1) * RecordSize);
    }

    // What the consumer made of the output, as the bytes it would load.
    void consume(const FormatCase& row, const std::string& output, Bytes& binary) {
        const std::string bin = at("consumed.bin");
        const std::string linkerConfig = at("raw.cfg");
        switch (row.consumer) {
        case Consumer::Acme:
            ASSERT_NO_FATAL_FAILURE(
                step(ACME_PROGRAM, {"--setpc", "0x3000", "-f", "plain", "-o", bin, output}));
            break;
        case Consumer::Tass64:
            ASSERT_NO_FATAL_FAILURE(
                step(TASS_PROGRAM, {"--quiet", "--nostart", "-o", bin, output}));
            break;
        case Consumer::Ca65: {
            // The segment line the output's header gives, as it stands.
            const std::string text = readText(output);
            const std::regex segmentLine(
                R"(;     (SPRITES: load = RAM, type = ro, align = \$40;))");
            std::smatch match;
            ASSERT_TRUE(std::regex_search(text, match, segmentLine)) << text.substr(0, 600);
            writeText("raw.cfg", "MEMORY { RAM: start = $2000, size = $8000, file = %O; }\n"
                                 "SEGMENTS { CODE: load = RAM, type = ro; " +
                                     match[1].str() + " }\n");
            ASSERT_NO_FATAL_FAILURE(step(CA65_PROGRAM, {output, "-o", at("out.o")}));
            ASSERT_NO_FATAL_FAILURE(
                step(LD65_PROGRAM, {"-C", linkerConfig, "-o", bin, at("out.o")}));
            break;
        }
        case Consumer::C: {
            // The host compiler, strict C99: a program that includes the output and writes its
            // one array out at once.
            const std::string harness = "#include <stdio.h>\n#include \"" + output +
                                        "\"\nint main(int argc, char** argv) {\n"
                                        "    FILE* out = fopen(argv[1], \"wb\");\n"
                                        "    fwrite(sprite, 1, sizeof sprite, out);\n"
                                        "    return argc < 2 || fclose(out) != 0;\n}\n";
            writeText("harness.c", harness);
            ASSERT_NO_FATAL_FAILURE(step(CC_PROGRAM, {"-std=c99", "-pedantic", "-Wall", "-Werror",
                                                      at("harness.c"), "-o", at("harness")}));
            ASSERT_NO_FATAL_FAILURE(step(at("harness"), {bin}));
            // And cc65, whose constant data goes to RODATA.
            writeText("raw.cfg", "MEMORY { M: start = $2000, size = $8000, file = %O; }\n"
                                 "SEGMENTS { RODATA: load = M, type = ro; }\n");
            ASSERT_NO_FATAL_FAILURE(step(CC65_PROGRAM, {"-o", at("cc65.s"), output}));
            ASSERT_NO_FATAL_FAILURE(step(CA65_PROGRAM, {at("cc65.s"), "-o", at("cc65.o")}));
            ASSERT_NO_FATAL_FAILURE(
                step(LD65_PROGRAM, {"-C", linkerConfig, "-o", at("cc65.bin"), at("cc65.o")}));
            EXPECT_EQ(readBytes(at("cc65.bin")), readBytes(bin)) << "cc65 and the host differ";
            break;
        }
        case Consumer::KickAssText:
            checkKickAssText(readText(output), row.last - row.first + 1);
            return;
        case Consumer::BasicText:
            checkBasicText(readText(output), row.basicAddress,
                           (row.last - row.first + 1) * RecordSize);
            return;
        case Consumer::ImageMagickGif: {
            // The GIF row's 2 x 2 blocks at zoom 3, 25 Hz: a frame each 4 sprites.
            ASSERT_FALSE(std::string(CONVERT_PROGRAM).empty()) << "ImageMagick is not installed";
            const ToolRun shown = run(CONVERT_PROGRAM, {output, "-format", "%T %w %h|", "info:"});
            ASSERT_EQ(shown.status, 0) << shown.err;
            std::string expected;
            for (int frame = 0; frame < (row.last - row.first + 1) / 4; ++frame)
                expected += "4 144 126|";
            EXPECT_EQ(shown.out, expected) << "delays and sizes as ImageMagick reads them";
            return;
        }
        case Consumer::None:
            return;
        }
        binary = readBytes(bin);
    }

    // KickAssembler's own syntax: labels end in a colon, data in .byte with $hex or %binary values,
    // comments only after "//" (a ';' would be an error there), the shared colours as .const and
    // the records aligned with .align.
    static void checkKickAssText(const std::string& text, int sprites) {
        const std::regex label(R"(sprite_\d+:)");
        const std::regex other(
            R"(\.const sprite_(background|multicolour[12]) = \d+| {4}\.align \$40)");
        const std::regex data(R"( {4}\.byte (\$[0-9a-f]{2}|%[01]{8})(, (\$[0-9a-f]{2}|%[01]{8}))*)"
                              R"(( // .*)?)");
        const std::regex comment(R"(// .*)");
        std::istringstream lines(text);
        std::string line;
        int labels = 0, dataLines = 0;
        while (std::getline(lines, line)) {
            SCOPED_TRACE(line);
            EXPECT_EQ(line.find(';'), std::string::npos);
            if (std::regex_match(line, label))
                ++labels;
            else if (std::regex_match(line, data))
                ++dataLines;
            else
                EXPECT_TRUE(line.empty() || std::regex_match(line, comment) ||
                            std::regex_match(line, other));
        }
        EXPECT_EQ(labels, sprites);
        EXPECT_EQ(dataLines, 22 * sprites);
    }

    // A program to type in or tokenise: two REM lines, the loader poking the bytes to the
    // address, then DATA statements of decimals; a C64 takes every line and has room for it.
    static void checkBasicText(const std::string& text, int address, int bytes) {
        const std::regex statement(
            R"(\d+ (REM .*|FOR I=(\d+) TO (\d+):READ B:POKE I,B:NEXT|DATA \d{1,3}(,\d{1,3})*)"
            R"((:REM [A-Z0-9 ]+)?))");
        std::istringstream lines(text);
        std::string line;
        int loaders = 0;
        while (std::getline(lines, line)) {
            SCOPED_TRACE(line);
            std::smatch match;
            ASSERT_TRUE(std::regex_match(line, match, statement));
            if (match[2].matched) {
                ++loaders;
                EXPECT_EQ(std::stoi(match[2]), address);
                EXPECT_EQ(std::stoi(match[3]), address + bytes - 1);
            }
        }
        EXPECT_EQ(loaders, 1);
        Bytes program;
        const FileResult tokenised = tokeniseBasicListing(text, program);
        ASSERT_TRUE(tokenised) << tokenised.error;
        EXPECT_LE(program.size(), static_cast<std::size_t>(BasicBytesFree));
    }

    SpriteBank bank;
};

TEST_F(SprconvFormats, EachFormatIsReadByItsToolAndReadBackToTheSameSprites) {
    const FormatCase rows[] = {
        {"sprite file", {}, "out.spr"},
        {"program file at $2000", {}, "out.prg", Consumer::None, 0, 255, {0x00, 0x20}},
        {"program file at $C000, sprites 16-31",
         {"--load-address", "0xC000", "--sprites", "16-31"},
         "out.prg",
         Consumer::None,
         16,
         31,
         {0x00, 0xC0}},
        {"PNG sheet", {}, "out.png", Consumer::None, 0, 255, {}, 16 * 24, 16 * 21},
        {"PNG sheet enlarged 3 times, 5 a row, sprites 3-9",
         {"--scale", "3", "--columns", "5", "--sprites", "3-9"},
         "out.png",
         Consumer::None,
         3,
         9,
         {},
         5 * 72,
         2 * 63},
        {"PNG sheet in Pepto's colours",
         {"--palette", "pepto"},
         "out.png",
         Consumer::None,
         0,
         255,
         {},
         16 * 24,
         16 * 21},
        {"PNG sheet in Colodore's colours, 4 a row, sprites 8-15",
         {"--palette", "colodore", "--columns", "4", "--sprites", "8-15"},
         "out.png",
         Consumer::None,
         8,
         15,
         {},
         4 * 24,
         2 * 21},
        {"ACME", {}, "out.asm", Consumer::Acme},
        {"ACME in binary, at a program counter of its own",
         {"--binary", "--load-address", "$3000"},
         "out.asm",
         Consumer::Acme},
        {"ACME to standard output",
         {"--format", "acme", "--sprites", "7-8"},
         "-",
         Consumer::Acme,
         7,
         8},
        {"KickAssembler", {"--format", "kickass"}, "out.asm", Consumer::KickAssText},
        {"KickAssembler in binary",
         {"--format", "kickass", "--binary", "--sprites", "0-9"},
         "out.asm",
         Consumer::KickAssText,
         0,
         9},
        {"ca65", {}, "out.s", Consumer::Ca65},
        {"ca65 in binary", {"--binary"}, "out.s", Consumer::Ca65},
        {"64tass", {"--format", "64tass"}, "out.asm", Consumer::Tass64},
        {"64tass in binary, one sprite",
         {"--format", "64tass", "--binary", "--sprites", "100"},
         "out.asm",
         Consumer::Tass64,
         100,
         100},
        {"C", {}, "out.c", Consumer::C},
        {"C with the bits shown", {"--binary", "--sprites", "40-47"}, "out.c", Consumer::C, 40, 47},
        {"BASIC, three sprites to the cassette buffer",
         {"--sprites", "5-7"},
         "out.bas",
         Consumer::BasicText,
         5,
         7},
        {"BASIC, forty sprites to $C000",
         {"--sprites", "0-39", "--load-address", "49152"},
         "out.bas",
         Consumer::BasicText,
         0,
         39,
         {},
         0,
         0,
         0xC000},
        {"animated GIF of 2 x 2 blocks at zoom 3, sprites 0-31",
         {"--block", "2x2", "--zoom", "3", "--sprites", "0-31"},
         "out.gif",
         Consumer::ImageMagickGif,
         0,
         31},
    };
    // Every row that writes has its cases here.
    for (const FormatRow& format : formatRows()) {
        const bool covered = std::any_of(std::begin(rows), std::end(rows), [&](const auto& row) {
            const auto named = std::find(row.options.begin(), row.options.end(), "--format");
            const std::optional<SpriteFormat> written =
                named != row.options.end() ? formatNamed(*(named + 1)) : formatOfPath(row.output);
            return written == format.format;
        });
        EXPECT_TRUE(covered || !format.write) << format.name << " has no case here";
    }
    for (const FormatCase& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        writeInput();
        std::vector<std::string> arguments = row.options;
        arguments.push_back(at("in.spr"));
        arguments.push_back(row.output == "-" ? "-" : at(row.output));
        const ToolRun converted = sprconv(arguments);
        ASSERT_EQ(converted.status, 0) << converted.err;
        EXPECT_EQ(converted.err, "");
        std::string output = at(row.output);
        if (row.output == "-") {
            output = at("stdout.asm");
            writeText("stdout.asm", converted.out);
        } else {
            EXPECT_EQ(converted.out, "");
        }
        const Bytes expected = records(row.first, row.last);

        if (row.output.ends_with(".spr") || row.output.ends_with(".prg")) {
            Bytes file = row.prefix;
            file.insert(file.end(), expected.begin(), expected.end());
            EXPECT_EQ(readBytes(output), file);
        }
        if (row.sheetWidth > 0) {
            const Bytes png = readBytes(output);
            RgbaPicture picture;
            ASSERT_TRUE(decodePng(png, 1u << 24, picture));
            EXPECT_EQ(picture.width, row.sheetWidth);
            EXPECT_EQ(picture.height, row.sheetHeight);
            // Every pixel in a colour of the palette asked for.
            PaletteId palette = DefaultPalette;
            for (std::size_t i = 0; i + 1 < row.options.size(); ++i)
                if (row.options[i] == "--palette")
                    palette = paletteNamed(row.options[i + 1]).value();
            const auto& colours = paletteOf(palette).colours;
            std::size_t foreign = 0;
            for (std::size_t i = 0; i < picture.pixels.size(); i += 4)
                foreign += std::find(colours.begin(), colours.end(),
                                     Rgb{picture.pixels[i], picture.pixels[i + 1],
                                         picture.pixels[i + 2]}) == colours.end();
            EXPECT_EQ(foreign, 0u) << "pixels in colours outside " << paletteOf(palette).name;
        }
        Bytes consumed;
        ASSERT_NO_FATAL_FAILURE(consume(row, output, consumed));
        if (row.consumer != Consumer::None && row.consumer != Consumer::KickAssText &&
            row.consumer != Consumer::BasicText && row.consumer != Consumer::ImageMagickGif) {
            EXPECT_EQ(consumed, expected) << "as the consumer loads it";
        }

        if (!rowOf(*formatOfPath(row.output)).read)
            continue; // written only
        // Back to a sprite file: the same records, and the colours where the format holds them
        // (source in its header comment).
        const ToolRun back = sprconv({output, at("back.spr")});
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(readBytes(at("back.spr")), expected);
        const bool holdsColours = !row.output.ends_with(".prg");
        const SharedColours colours = holdsColours ? SideFileColours : SharedColours{};
        EXPECT_EQ(readBytes(at("back.spr.inf")),
                  (Bytes{colours.background, colours.multicolour1, colours.multicolour2}));
    }
}

// A sheet drawn by another program (ImageMagick, from a plain picture): no chunks, colours a little
// off the palette, then the same sheet with a transparent background and enlarged twice. Cell 0
// is hi-res white; cells 1 and 2 are multicolour in pairs, with the shared colours yellow and red
// in both and green or black as their own colour; the background light blue is the most used.
TEST_F(SprconvFormats, ReadsASheetMadeByAnotherProgram) {
    const SharedColours shared{14, 7, 2};
    const std::uint8_t ownColours[3] = {1, 5, 0};
    std::vector<SpriteRecord> expected(3);
    for (int k = 0; k < 3; ++k) {
        const RecordView record(expected[static_cast<std::size_t>(k)].data(), RecordSize);
        const bool multicolour = k > 0;
        record[AttributeOffset] =
            static_cast<std::uint8_t>((multicolour ? MulticolourBit : 0) | ownColours[k]);
        for (int row = 0; row < SpriteRows; ++row)
            for (int column = 0; column < SpriteColumns; ++column) {
                // Multicolour 1 is drawn most, so it is found as the first shared colour.
                const int pen = multicolour ? std::array{0, 1, 1, 2, 3}[(row + column / 2 + k) % 5]
                                            : row == column % 21;
                if (pen != 0)
                    PaintPixel(record, row, column, static_cast<std::uint8_t>(pen), false,
                               multicolour);
            }
    }
    auto colourAt = [&](int x, int y) -> std::uint8_t {
        const ConstRecordView record(expected[static_cast<std::size_t>(x / 24)]);
        const std::uint8_t attribute = record[AttributeOffset];
        const int code = IsMulticolour(attribute) ? ReadMulticolourPixel(record, y, x % 24 / 2)
                                                  : 2 * ReadHiresPixel(record, y, x % 24);
        return code == 0   ? shared.background
               : code == 1 ? shared.multicolour1
               : code == 3 ? shared.multicolour2
                           : SpriteColourOf(attribute);
    };
    // A plain PPM, each channel up to 4 off the palette.
    auto writePpm = [&](const std::string& name, int noise,
                        const std::array<Rgb, ColourCount>& palette = C64Palette) {
        std::string ppm = "P6\n72 21\n255\n";
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 72; ++x) {
                const Rgb rgb = palette[colourAt(x, y)];
                const int off = noise * ((x * 7 + y * 3) % 9 - 4);
                for (int channel : {rgb.red, rgb.green, rgb.blue})
                    ppm += static_cast<char>(std::clamp(channel + off, 0, 255));
            }
        writeText(name, ppm);
    };
    ASSERT_FALSE(std::string(CONVERT_PROGRAM).empty()) << "ImageMagick is not installed";
    writePpm("noisy.ppm", 1);
    writePpm("exact.ppm", 0);
    writePpm("pepto.ppm", 1, paletteOf(PaletteId::Pepto).colours);
    ASSERT_NO_FATAL_FAILURE(step(CONVERT_PROGRAM, {at("noisy.ppm"), at("noisy.png")}));
    ASSERT_NO_FATAL_FAILURE(step(CONVERT_PROGRAM, {at("pepto.ppm"), at("pepto.png")}));
    ASSERT_NO_FATAL_FAILURE(
        step(CONVERT_PROGRAM, {at("exact.ppm"), "-transparent", "rgb(108,84,230)", "-scale", "200%",
                               "PNG32:" + at("clear.png")}));

    const struct {
        const char* file;
        SharedColours colours; // the background of a transparent sheet is colour 6
        std::vector<std::string> options{};
    } rows[] = {{"noisy.png", shared},
                {"clear.png", {6, 7, 2}},
                {"pepto.png", shared, {"--palette", "pepto"}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        std::vector<std::string> arguments = row.options;
        arguments.push_back(at(row.file));
        arguments.push_back(at("read.spr"));
        const ToolRun read = sprconv(arguments);
        ASSERT_EQ(read.status, 0) << read.err;
        Bytes bytes;
        for (const SpriteRecord& record : expected)
            bytes.insert(bytes.end(), record.begin(), record.end());
        EXPECT_EQ(readBytes(at("read.spr")), bytes);
        EXPECT_EQ(
            readBytes(at("read.spr.inf")),
            (Bytes{row.colours.background, row.colours.multicolour1, row.colours.multicolour2}));
    }
}

} // namespace
} // namespace vellumite::testing
