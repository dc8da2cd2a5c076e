// sprconv reading files of other programs: 63-byte records, source from standard input, one
// labelled block, antialiased sheets, and the side-file a conversion to a sprite file leaves.
#include "../files/file_test_support.h"
#include "files/interchange_format.h"
#include "run_tool.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vellumite::testing {
namespace {

// Each test builds its input in a temporary folder, runs the real sprconv program on it, and
// judges the run by exit status, standard error and the bytes of the files left behind. The
// fixture supplies the run, a text writer and the expected result for records that lack an
// attribute byte. Tests with a table of rows run the tool anew for each row, so whatever an
// earlier row left in the folder has to be cleared or overwritten first. Status 1 stands for input
// that could not be read, status 2 for a command line that is wrong.
class SprconvReading : public TempFolderTest {
protected:
    ToolRun sprconv(const std::vector<std::string>& arguments, const ToolSetting& setting = {}) {
        return runTool(SPRCONV_PROGRAM, arguments, at(""), setting);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on file before
    // a tool is started on it.
    void writeText(const std::string& name, const std::string& text) {
        std::ofstream(at(name)) << text;
    }
    // The records of n 63-byte records, each given attribute.
    static Bytes widened(const Bytes& pixels, std::uint8_t attribute) {
        Bytes records;
        // The length of pixels must be a multiple of 63, or the last step would read past its end.
        // Three records of 63 bytes, 189 in all, come back as 192.
        for (std::size_t at = 0; at < pixels.size(); at += PixelByteCount) {
            records.insert(records.end(), pixels.begin() + static_cast<std::ptrdiff_t>(at),
                           pixels.begin() + static_cast<std::ptrdiff_t>(at + PixelByteCount));
            records.push_back(attribute);
        }
        return records;
    }
};

TEST_F(SprconvReading, ShortRecordsGetTheAttributeGiven) {
    // 189 bytes are three records of 63 but no whole number of 64, so the length alone settles the
    // record size of the raw file.
    const Bytes pixels = pattern(3 * PixelByteCount, 2);
    std::string source;
    for (std::uint8_t byte : pixels)
        source += "    .byte " + std::to_string(byte) + "\n";
    // A program file starts with its load address, low byte first: 00 30 is $3000. These two bytes
    // must not turn up in the records.
    Bytes program{0x00, 0x30};
    program.insert(program.end(), pixels.begin(), pixels.end());
    const struct {
        const char* what;
        std::string name;
        Bytes bytes;
        std::vector<std::string> options;
        // The first row passes no --attribute, so its $0C is the default of the tool.
        std::uint8_t attribute;
    } rows[] = {
        {"a raw file, known by its length", "in.raw", pixels, {}, 0x0C},
        {"a program file", "in.prg", program, {"--attribute", "$81"}, 0x81},
        {"ca65 source", "in.s", Bytes(source.begin(), source.end()), {"--attribute", "7"}, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        writeBytes(at(row.name), row.bytes);
        // The rows are const, so the options are copied before the two names are added.
        std::vector<std::string> arguments = row.options;
        arguments.push_back(at(row.name));
        arguments.push_back(at("out.spr"));
        const ToolRun run = sprconv(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readBytes(at("out.spr")), widened(pixels, row.attribute));
    }
}

TEST_F(SprconvReading, SourceFromStandardInputNamesItsFormat) {
    std::string text = "sprite:\n    !fill 63, $ff\n    !byte %....####\n";
    writeText("piped", text);
    ToolSetting setting;
    setting.stdinPath = at("piped");
    const ToolRun run = sprconv({"--from", "acme", "-", at("out.spr")}, setting);
    ASSERT_EQ(run.status, 0) << run.err;
    // Parentheses matter here: Bytes{63, 0xFF} would be two bytes, not 63 equal ones.
    Bytes expected(63, 0xFF);
    // In the binary literal a dot is 0 and a # is 1, so %....#### is $0F, the 64th byte of the
    // record.
    expected.push_back(0x0F);
    EXPECT_EQ(readBytes(at("out.spr")), expected);

    // The same text without --from: standard input has no name whose ending could tell the format.
    const ToolRun unnamed = sprconv({"-", at("other.spr")}, setting);
    EXPECT_EQ(unnamed.status, 1);
    EXPECT_NE(unnamed.err.find("cannot tell its format"), std::string::npos) << unnamed.err;
}

TEST_F(SprconvReading, ALabelReadsItsBlockAndAFailureNamesFileAndLine) {
    std::string text = "start:\n    lda #1\n    rts\nsprite:\n    .res 64, $11\ntable:\n"
                       "    .word start\n";
    writeText("game.s", text);
    // The block runs from sprite: to the next label, table:, so the instructions before it and the
    // .word after it do not get in the way.
    const ToolRun block = sprconv({"--label", "sprite", at("game.s"), at("out.spr")});
    ASSERT_EQ(block.status, 0) << block.err;
    EXPECT_EQ(readBytes(at("out.spr")), Bytes(64, 0x11));

    // Without --label the whole file is read, and its second line stops the conversion before an
    // output is made.
    const ToolRun whole = sprconv({at("game.s"), at("whole.spr")});
    EXPECT_EQ(whole.status, 1);
    EXPECT_EQ(whole.err, "sprconv: " + at("game.s") +
                             ":2: \"lda #1\" is an instruction, not sprite data (read as ca65 "
                             "source; --from acme, kickass, 64tass, c or basic reads it as "
                             "another)\n");
    EXPECT_FALSE(std::filesystem::exists(at("whole.spr")));

    // The input is the sprite file the first run wrote, so this step depends on that run having
    // succeeded.
    const ToolRun notSource = sprconv({"--label", "sprite", at("out.spr"), at("again.spr")});
    EXPECT_EQ(notSource.status, 2);
    EXPECT_NE(notSource.err.find("--label needs source input"), std::string::npos);
}

// What a conversion to a sprite file does to the side-file beside it: colours the input holds
// (a side-file of its own, a source header, a sheet) or --colours replace it; an input without
// colours leaves it, and a new one gets the defaults.
TEST_F(SprconvReading, TheSideFileChangesOnlyForColoursTheInputHolds) {
    const Bytes records = pattern(2 * RecordSize, 8);
    // These differ from the input's 3,4,5, the option's 1,2,3 and the default 6,1,0, so the
    // side-file found afterwards shows where its colours came from.
    const Bytes old{9, 8, 7};
    const struct {
        const char* what;
        std::string input; // written from in.spr (colours 3,4,5) by sprconv first
        std::vector<std::string> options;
        bool sideFileThere;
        Bytes expected;
    } rows[] = {
        {"a program file leaves it", "in.prg", {}, true, old},
        {"a program file with --colours replaces it",
         "in.prg",
         {"--colours", "1,2,3"},
         true,
         {1, 2, 3}},
        {"a program file and no side-file yet", "in.prg", {}, false, {6, 1, 0}},
        {"ACME source says its colours", "in.asm", {}, true, {3, 4, 5}},
        {"C source says its colours", "in.c", {}, true, {3, 4, 5}},
        {"a sheet shows its colours", "in.png", {}, true, {3, 4, 5}},
        {"a sprite file with its side-file", "in.spr", {}, true, {3, 4, 5}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        writeBytes(at("in.spr"), records);
        writeBytes(at("in.spr.inf"), {3, 4, 5});
        // For in.spr itself this step is left out, as it would convert the file onto itself.
        if (row.input != "in.spr") {
            const ToolRun made = sprconv({at("in.spr"), at(row.input)});
            ASSERT_EQ(made.status, 0) << made.err;
        }
        // The output exists beforehand with a single stale byte, so each row also checks that old
        // contents are replaced.
        writeBytes(at("out.spr"), {1});
        if (row.sideFileThere)
            writeBytes(at("out.spr.inf"), old);
        std::vector<std::string> arguments = row.options;
        arguments.push_back(at(row.input));
        arguments.push_back(at("out.spr"));
        const ToolRun run = sprconv(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readBytes(at("out.spr")), records);
        EXPECT_EQ(readBytes(at("out.spr.inf")), row.expected);
    }
}

// A sheet drawn with soft edges (ImageMagick from a picture with an alpha channel): a pixel less
// than half opaque is background. The sheet has room for 32 sprites and shows 20: the rest are
// not sprites, unless --sprites asks for them.
TEST_F(SprconvReading, SoftEdgesAreBackgroundAndBlankTrailingCellsAreNoSprites) {
    ASSERT_FALSE(std::string(CONVERT_PROGRAM).empty()) << "ImageMagick is not installed";
    const int width = 16 * 24, height = 2 * 21;
    std::string pam = "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) +
                      "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    Bytes expected;
    for (int k = 0; k < 20; ++k) {
        Bytes record(RecordSize, 0);
        // A row of pixels takes 3 bytes and $80 is its leftmost pixel. Sprite 19 has its pixel in
        // byte 57, the start of row 19.
        record[static_cast<std::size_t>(3 * k % PixelByteCount)] = 0x80; // pixel (k, 0)
        record[AttributeOffset] = 0x01;                                  // hi-res, white
        expected.insert(expected.end(), record.begin(), record.end());
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Cells are counted across, then down. At x = 72, y = 40 this gives k = 16 + 3 = 19,
            // row 19 and column 0, which is the pixel drawn for sprite 19.
            const int k = (y / 21) * 16 + x / 24, row = y % 21, column = x % 24;
            const bool drawn = k < 20 && row == k % 21 && column == 0;
            // Around each drawn pixel a faint halo, and a whiter than half one beside it.
            const bool halo = k < 20 && row == k % 21 && column == 1;
            // Half opaque is about 128 of 255: 200 lies above it and 90 below. As all pixels are
            // white, alpha alone separates sprite from background.
            const std::uint8_t alpha = drawn ? 200 : halo ? 90 : 0;
            // int{alpha} makes all four elements int; a mixed list would not compile in a
            // range-for.
            for (int channel : {255, 255, 255, int{alpha}})
                pam += static_cast<char>(channel);
        }
    // The pixel data holds zero bytes. A std::string carries its length, so they are written too
    // and do not end the text.
    writeText("soft.pam", pam);
    // The PNG32: prefix makes ImageMagick write 8-bit RGBA, so the alpha values reach sprconv.
    const ToolRun made =
        runTool(CONVERT_PROGRAM, {at("soft.pam"), "PNG32:" + at("soft.png")}, at(""));
    ASSERT_EQ(made.status, 0) << made.err;

    const ToolRun read = sprconv({at("soft.png"), at("read.spr")});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(readBytes(at("read.spr")), expected);

    // Cells 20 to 31 are blank, but a range given outright keeps them: 32 records in place of 20.
    const ToolRun all = sprconv({"--sprites", "0-31", at("soft.png"), at("all.spr")});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(readBytes(at("all.spr")).size(), 32u * RecordSize);
}

TEST_F(SprconvReading, BadValuesOfTheReadingOptionsAreUsageErrors) {
    // Each value is just outside what its option takes, such as 256 for a byte or a range that
    // runs backwards. The = form keeps a value that starts with a dash, or is empty, in the same
    // argument as its option.
    const struct {
        std::vector<std::string> options;
        std::string says;
    } rows[] = {
        {{"--from", "tiff"}, "--from takes " + formatNames(true, ", ") + ", not \"tiff\""},
        {{"--input-record", "62"}, "bad value for --input-record"},
        {{"--lines", "20-10"}, "bad value for --lines"},
        {{"--attribute", "256"}, "bad value for --attribute"},
        {{"--attribute", "$1ff"}, "bad value for --attribute"},
        {{"--spacing", "17"}, "bad value for --spacing"},
        {{"--margin=-1"}, "bad value for --margin"},
        {{"--label="}, "bad value for --label"},
    };
    // The input is a good sprite file, so the option is the one thing left to refuse.
    writeBytes(at("in.spr"), pattern(RecordSize, 1));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.options.front());
        std::vector<std::string> arguments = row.options;
        arguments.push_back(at("in.spr"));
        arguments.push_back(at("out.png"));
        const ToolRun run = sprconv(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(at("out.png")));
    }
}

} // namespace
} // namespace vellumite::testing

namespace vellumite::testing {
namespace {

// Options may follow the names, as GNU tools take them; after "--" a name that starts with a
// dash is a name.
TEST_F(SprconvReading, OptionsMayFollowTheNamesAndDoubleDashEndsThem) {
    writeBytes(at("in.spr"), pattern(2 * RecordSize, 4));
    // The same bytes as in.spr, so that reading either file must give the same source text.
    writeBytes(at("-in.spr"), pattern(2 * RecordSize, 4));
    // The run with its options first is the reference for the rows below.
    ASSERT_EQ(
        sprconv({"--binary", "--label-prefix", "ship", at("in.spr"), at("before.asm")}).status, 0);
    const struct {
        const char* what;
        std::vector<std::string> arguments;
    } rows[] = {
        {"after both names", {at("in.spr"), at("after.asm"), "--binary", "--label-prefix", "ship"}},
        {"between the names", {at("in.spr"), "--binary", at("after.asm"), "--label-prefix=ship"}},
        {"a name with a dash after --",
         {"--binary", "--label-prefix", "ship", "--", "-in.spr", at("after.asm")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Without this, a row that wrote nothing could pass on the file of the row before.
        std::filesystem::remove(at("after.asm"));
        ToolSetting inFolder;
        // -in.spr has to be given as a bare name, since a full path would not start with a dash.
        // It is found only if the tool runs in this folder.
        inFolder.workingFolder = at("");
        const ToolRun run = sprconv(row.arguments, inFolder);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readBytes(at("after.asm")), readBytes(at("before.asm")));
    }
}

} // namespace
} // namespace vellumite::testing
