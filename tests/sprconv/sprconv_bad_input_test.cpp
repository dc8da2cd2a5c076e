// sprconv given what it cannot use: a failure is exit status 1 with one line on standard error
// and nothing written; bad arguments are status 2, one line and a pointer to --help. The
// command-line conventions (help, version, "--", options only before the first operand) are here
// too.
#include "../files/file_test_support.h"
#include "files/interchange_format.h"
#include "files/png_image.h"
#include "run_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

namespace vellumite::testing {
namespace {

// Runs sprconv as a separate process on files laid out in a temporary folder, then checks its exit
// status, its two output streams and what the folder holds afterwards. The fixture supplies the
// folder, the paths into it, the call to runTool and a writer for small indexed sheets. Most of
// the cases are rows of one table, and a loop prepares, runs and checks them one at a time. The
// folder is shared state: emptying it takes work/ away as well, so makeWorkFolder() has to follow
// before a file is written.
class SprconvInputs : public TempFolderTest {
public:
    // The base class goes first, because the folder that work/ is made in comes from it.
    void SetUp() override {
        TempFolderTest::SetUp();
        makeWorkFolder();
    }

    // The files of a case live in work/, open to every user; the captures stay outside it.
    void makeWorkFolder() {
        ::mkdir(at("work").c_str(), 0777);
        ::chmod(at("work").c_str(), 0777);
        ::chmod(at("").c_str(), 0755);
    }
    // Gives the path through the test's folder, so a file can be named this way whatever working
    // folder the tool is started in.
    std::string inWork(const std::string& name) const { return at("work/" + name); }

    // The captures go to the test's folder itself, beside work/. They therefore turn up in
    // contents() as stdout and stderr, and a comparison of the folder has to drop them.
    ToolRun sprconv(const std::vector<std::string>& arguments, const ToolSetting& setting = {}) {
        return runTool(SPRCONV_PROGRAM, arguments, at(""), setting);
    }

    // A sheet without chunks, one colour number a pixel.
    void writeSheet(const std::string& name, int width, int height,
                    const std::function<std::uint8_t(int, int)>& colourAt) {
        IndexedPicture picture{width, height, {}};
        // Rows on the outside and columns on the inside: pixels are stored line by line from the
        // top, so pixel (x, y) is at y * width + x.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.pixels.push_back(colourAt(x, y));
        std::vector<std::uint8_t> png;
        // A fatal failure here returns from this function only. The file is then missing and the
        // calling test carries on without it.
        ASSERT_TRUE(encodeIndexedPng(picture, {}, png));
        writeBytes(inWork(name), png);
    }
};

// One run of the tool: what to put in work/, what to pass, and how it must end. The fixture's
// helpers are public so that a row's prepare function can call them.
struct BadCase {
    const char* what;
    // Called after the folder has been emptied and work/ made again, so a row starts from a folder
    // that holds only out.spr.
    std::function<void(SprconvInputs&)> prepare;
    // An argument without the mark is passed as it stands. A plain file name then resolves in
    // work/, because the tool is started there.
    std::vector<std::string> arguments; // names in work/; "@" marks them
    // Also selects the check on standard error: 1 expects a single line, anything else expects the
    // line that points to --help as well.
    int status;
    std::string says; // a part of the first line on standard error
    bool unprivileged = false;
};

TEST_F(SprconvInputs, BadInputFailsWithOneLineAndWritesNothing) {
    auto bytesFile = [](std::string name, Bytes bytes) {
        // Name and bytes are captured by value, because the returned function runs in the loop,
        // long after the call that made it has ended.
        return [name, bytes](SprconvInputs& t) { writeBytes(t.inWork(name), bytes); };
    };
    // 16 records of 64 bytes are 1024, or $0400, and several rows count on that. From $FF00 they
    // would end at $102FF, past $FFFF; from $0840 they end at $0C3F. Blocks of 2x2 take four
    // sprites a frame, so frame 3 uses 12-15 and frame 4 would need 16-19. Changing the count
    // means working out those messages again.
    const Bytes sixteen = pattern(16 * RecordSize, 3);
    const BadCase rows[] = {
        {"a missing input",
         [](SprconvInputs&) {},
         {"@none.spr", "@out.png"},
         1,
         "none.spr: No such file or directory"},
        {"a folder as input",
         [](SprconvInputs& t) { ::mkdir(t.inWork("folder.spr").c_str(), 0755); },
         {"@folder.spr", "@out.png"},
         1,
         "Is a directory"},
        {"a sprite file of 100 bytes",
         bytesFile("in.spr", pattern(100, 1)),
         {"@in.spr", "@out.png"},
         1,
         "Invalid file size"},
        {"a program file of 67 bytes",
         bytesFile("in.prg", pattern(67, 1)),
         {"@in.prg", "@out.spr"},
         1,
         "this one is 67 bytes"},
        {"a program file of its load address alone",
         bytesFile("in.prg", {0x00, 0x20}),
         {"@in.prg", "@out.spr"},
         1,
         "this one is 2 bytes"},
        {"text named .png",
         bytesFile("in.png", {'h', 'e', 'l', 'l', 'o', '\n', 0, 0, 0}),
         {"@in.png", "@out.spr"},
         1,
         "Not a PNG file"},
        {"a PNG cut short",
         [](SprconvInputs& t) {
             t.writeSheet("full.png", 24, 21, [](int x, int y) { return (x + y) % 16; });
             Bytes png = readBytes(t.inWork("full.png"));
             // Half of the file still begins with the PNG signature, so the failure is "Bad PNG"
             // and not the "Not a PNG file" of the row above.
             png.resize(png.size() / 2);
             writeBytes(t.inWork("in.png"), png);
             ::unlink(t.inWork("full.png").c_str());
         },
         {"@in.png", "@out.spr"},
         1,
         "Bad PNG"},
        {"a sheet one pixel wider than a cell",
         [](SprconvInputs& t) { t.writeSheet("in.png", 25, 21, [](int, int) { return 6; }); },
         {"@in.png", "@out.spr"},
         1,
         "25 x 21 pixels, not a whole number of 24 x 21 cells: pixel 24,0"},
        {"a hi-res cell of three colours",
         [](SprconvInputs& t) {
             // Background 6; colour 1 at (3, 2); colour 2 at (4, 5), not paired with its neighbour.
             t.writeSheet("in.png", 24, 21, [](int x, int y) {
                 return x == 3 && y == 2 ? 1 : x == 4 && y == 5 ? 2 : 6;
             });
         },
         {"@in.png", "@out.spr"},
         1,
         "Sprite 0: pixel 4,5 has colour 2"},
        {"a multicolour cell of five colours",
         [](SprconvInputs& t) {
             // Cell 1 is in pairs and shows 6, 1, 0 and 5 as its sprite colour, then 7 as well.
             t.writeSheet("in.png", 48, 21, [](int x, int y) {
                 // Cell 0 is background throughout, so the error must name sprite 1 and give its
                 // position in the sheet, not in the cell.
                 if (x < 24)
                     return 6;
                 // Two pixels make one multicolour dot: x of 24 and 25 is pair 0, and x of 32 and
                 // 33 is pair 4. The first pixel with colour 7 is therefore 32,9, as the message
                 // says.
                 const int pair = (x - 24) / 2;
                 return y == 9 && pair == 4 ? 7 : pair < 4 ? std::array{6, 1, 0, 5}[pair] : 6;
             });
         },
         {"--colours", "6,1,0", "@in.png", "@out.spr"},
         1,
         "Sprite 1: pixel 32,9 has colour 7"},
        {"source with a word that is not a byte",
         [](SprconvInputs& t) {
             std::string text = "sprite_0:\n    !byte $00, $01, $zz\n";
             writeBytes(t.inWork("in.asm"), Bytes(text.begin(), text.end()));
         },
         {"@in.asm", "@out.spr"},
         1,
         "in.asm:2: \"$zz\" is not a byte value"},
        {"source of 62 bytes",
         [](SprconvInputs& t) {
             std::string text;
             // 31 lines of two values are 62 bytes, one short of the smaller record size of 63.
             for (int row = 0; row < 31; ++row)
                 text += "    .byte 1, 2\n";
             writeBytes(t.inWork("in.s"), Bytes(text.begin(), text.end()));
         },
         {"@in.s", "@out.spr"},
         1,
         "holds 62 bytes"},
        {"sprites beyond the input",
         bytesFile("in.spr", sixteen),
         {"--sprites", "10-20", "@in.spr", "@out.png"},
         1,
         "holds 16 sprites"},
        {"a program file that would run past $FFFF",
         bytesFile("in.spr", sixteen),
         {"--load-address", "$FF00", "@in.spr", "@out.prg"},
         1,
         "would run past $FFFF"},
        {"an output in a missing folder",
         bytesFile("in.spr", sixteen),
         {"@in.spr", "@missing/out.png"},
         1,
         "No such file or directory"},
        {"an output that is a folder",
         [&](SprconvInputs& t) {
             writeBytes(t.inWork("in.spr"), sixteen);
             ::mkdir(t.inWork("out.png").c_str(), 0755);
         },
         {"@in.spr", "@out.png"},
         1,
         "out.png"},
        {"an output in a folder the user may not write",
         [&](SprconvInputs& t) {
             // The input is made readable for everyone, so the only thing that can refuse the
             // unprivileged user is the folder. The folder's mode is set again after mkdir because
             // the umask may have taken bits away.
             writeBytes(t.inWork("in.spr"), sixteen);
             ::chmod(t.inWork("in.spr").c_str(), 0644);
             ::mkdir(t.inWork("locked").c_str(), 0555);
             ::chmod(t.inWork("locked").c_str(), 0555);
         },
         {"@in.spr", "@locked/out.png"},
         1,
         "Permission denied",
         true},
        {"an unknown option",
         bytesFile("in.spr", sixteen),
         {"--colour", "1,2,3", "@in.spr", "@out.png"},
         2,
         "unknown option --colour"},
        {"a name that starts with a dash, without --",
         bytesFile("-in.spr", sixteen),
         {"-in.spr", "out.png"},
         2,
         "unknown option -in.spr"},
        {"no operands", [](SprconvInputs&) {}, {}, 2, "an INPUT and an OUTPUT are needed"},
        {"one operand", bytesFile("in.spr", sixteen), {"@in.spr"}, 2, "an INPUT and an OUTPUT"},
        {"three operands",
         bytesFile("in.spr", sixteen),
         {"@in.spr", "@out.asm", "@more.asm"},
         2,
         "too many operands"},
        {"an option after \"--\" is an operand",
         bytesFile("in.spr", sixteen),
         {"@in.spr", "--", "@out.asm", "--binary"},
         2,
         "too many operands"},
        {"an output format sprconv cannot tell",
         bytesFile("in.spr", sixteen),
         {"@in.spr", "@out.tiff"},
         2,
         "cannot tell the output format"},
        {"an unknown format, refused with the names",
         bytesFile("in.spr", sixteen),
         {"--format", "tiff", "@in.spr", "@out"},
         2,
         "--format takes " + formatNames(false, ", ") + ", not \"tiff\""},
        {"a GIF at a zoom of 0",
         bytesFile("in.spr", sixteen),
         {"--format", "gif", "--zoom", "0", "@in.spr", "@walk"},
         2,
         "The zoom must be " /* 1 to the largest */},
        {"a block that runs past sprite 255",
         bytesFile("in.spr", sixteen),
         {"--block", "4x4", "--overlay", "--frames", "0-8", "@in.spr", "@walk.gif"},
         2,
         "Frame 8 runs past sprite 255: it needs sprites 256-287"},
        {"a frame past the sprites there are",
         bytesFile("in.spr", sixteen),
         {"--block", "2x2", "--frames", "3-4", "@in.spr", "@walk.gif"},
         1,
         "Frame 4 runs past sprite 15: it needs sprites 16-19"},
        {"a frame past the sprites chosen",
         bytesFile("in.spr", sixteen),
         {"--sprites", "4-9", "--block", "2x1", "--frames", "2-3", "@in.spr", "@walk.gif"},
         1,
         "Frame 3 runs past sprite 9: it needs sprites 10-11"},
        {"a block 5 sprites across",
         bytesFile("in.spr", sixteen),
         {"--block", "5x1", "@in.spr", "@walk.gif"},
         2,
         "The block must be 1 to 4 sprites across and down, not 5 x 1"},
        {"a block without its height",
         bytesFile("in.spr", sixteen),
         {"--block", "2", "@in.spr", "@walk.gif"},
         2,
         "bad value for --block: \"2\""},
        {"a rate the animator has not",
         bytesFile("in.spr", sixteen),
         {"--rate", "30", "@in.spr", "@walk.gif"},
         2,
         "bad value for --rate: \"30\""},
        {"an expansion of z",
         bytesFile("in.spr", sixteen),
         {"--expand", "z", "@in.spr", "@walk.gif"},
         2,
         "bad value for --expand: \"z\""},
        {"a block for a sheet",
         bytesFile("in.spr", sixteen),
         {"--overlay", "@in.spr", "@out.png"},
         2,
         "--overlay is for gif output, not png"},
        {"--record 63 for a GIF",
         bytesFile("in.spr", sixteen),
         {"--record", "63", "@in.spr", "@walk.gif"},
         2,
         "--record 63 is for prg, spr and source output, not gif"},
        {"an unknown palette",
         bytesFile("in.spr", sixteen),
         {"--palette", "vice", "@in.spr", "@out.png"},
         2,
         "bad value for --palette: \"vice\""},
        {"a scale of 0",
         bytesFile("in.spr", sixteen),
         {"--scale", "0", "@in.spr", "@out.png"},
         2,
         "bad value for --scale"},
        {"two colours",
         bytesFile("in.spr", sixteen),
         {"--colours=1,2", "@in.spr", "@out.png"},
         2,
         "bad value for --colours"},
        {"a colour of 16",
         bytesFile("in.spr", sixteen),
         {"--colours", "1,2,16", "@in.spr", "@o.png"},
         2,
         "bad value for --colours"},
        {"a range the wrong way round",
         bytesFile("in.spr", sixteen),
         {"--sprites", "5-2", "@in.spr", "@out.png"},
         2,
         "bad value for --sprites"},
        {"an option without its value",
         [](SprconvInputs&) {},
         {"--columns"},
         2,
         "--columns needs a value"},
        {"a load address above $FFFF",
         bytesFile("in.spr", sixteen),
         {"--load-address", "0x10000", "@in.spr", "@out.prg"},
         2,
         "bad value for --load-address"},
        {"a record of 62 bytes",
         bytesFile("in.spr", sixteen),
         {"--record", "62", "@in.spr", "@out.prg"},
         2,
         "bad value for --record: \"62\""},
        {"63-byte records for a sheet",
         bytesFile("in.spr", sixteen),
         {"--record", "63", "@in.spr", "@out.png"},
         2,
         "--record 63 is for prg, spr and source output, not png"},
        {"a label prefix that starts with a digit",
         bytesFile("in.spr", sixteen),
         {"--label-prefix", "9lives", "@in.spr", "@out.s"},
         2,
         "bad value for --label-prefix: \"9lives\""},
        {"a label prefix with a dot",
         bytesFile("in.spr", sixteen),
         {"--label-prefix=a.b", "@in.spr", "@out.s"},
         2,
         "bad value for --label-prefix: \"a.b\""},
        {"C arrays of an unknown kind",
         bytesFile("in.spr", sixteen),
         {"--c-arrays", "two", "@in.spr", "@out.c"},
         2,
         "bad value for --c-arrays: \"two\""},
        {"a program file off a 64-byte boundary",
         bytesFile("in.spr", sixteen),
         {"--load-address", "$2010", "--format", "prg", "@in.spr", "@out.spr"},
         1,
         "out.spr: $2010 is not on a 64-byte boundary: the VIC-II cannot point a sprite there"},
        {"a program counter off a 64-byte boundary",
         bytesFile("in.spr", sixteen),
         {"--load-address", "8193", "--format", "acme", "@in.spr", "@out.spr"},
         1,
         "$2001 is not on a 64-byte boundary: the VIC-II cannot point a sprite there"},
        {"four sprites for BASIC with no address to poke them to",
         bytesFile("in.spr", pattern(4 * RecordSize, 2)),
         {"--format", "basic", "@in.spr", "@out.spr"},
         1,
         "4 sprites of 64 bytes take 256 bytes, more than the 192 at 832 ($0340)"},
        {"a whole bank as BASIC",
         bytesFile("in.spr", pattern(BankSize, 2)),
         {"--format", "basic", "--load-address", "$C000", "@in.spr", "@out.spr"},
         1,
         "with its variables; a C64 has 38911 bytes free for BASIC"},
        {"BASIC poking its sprites over itself",
         bytesFile("in.spr", sixteen),
         {"--format", "basic", "--load-address", "$0840", "@in.spr", "@out.spr"},
         1,
         "Sprites poked to $0840-$0C3F would land on the program itself at $0801-"},
        {"a one-sprite file asked for sprite 5",
         bytesFile("in.spr", pattern(RecordSize, 2)),
         {"--sprites", "5", "@in.spr", "@out.png"},
         1,
         "holds 1 sprite, so there is no sprite 5"},
    };
    for (const BadCase& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        // emptyFolder() has just removed work/, and both the next line and the row's prepare
        // function write into it.
        makeWorkFolder();
        // An output that was there before must stay as it was.
        writeBytes(inWork("out.spr"), {1, 2, 3});
        // Runs after out.spr is written, so a row could replace that file, and before the folder
        // is recorded, so a row's own input files do not count as output.
        row.prepare(*this);
        // The state to which the folder must come back. Taken any earlier, it would lack the input
        // files and the comparison would fail for rows that make some.
        const auto before = contents();
        std::vector<std::string> arguments;
        // "@missing/out.png" becomes a path under work/ with the mark cut off. "-in.spr" goes
        // through unchanged, which matters because a full path would no longer start with a dash.
        for (const std::string& argument : row.arguments)
            arguments.push_back(argument.starts_with('@') ? inWork(argument.substr(1)) : argument);
        ToolSetting setting;
        setting.workingFolder = at("work");
        setting.asUnprivileged = row.unprivileged;
        const ToolRun result = sprconv(arguments, setting);

        EXPECT_EQ(result.status, row.status) << result.err;
        EXPECT_EQ(result.out, "");
        // When there is no newline, find gives npos and substr takes the whole text, so a message
        // without a line end is still compared; the checks below then fail on the missing newline.
        const std::string firstLine = result.err.substr(0, result.err.find('\n'));
        EXPECT_TRUE(firstLine.starts_with("sprconv: ")) << result.err;
        // Only the first line is searched, so the wanted words cannot be found by chance in the
        // hint that follows.
        EXPECT_NE(firstLine.find(row.says), std::string::npos) << result.err;
        // Status 1 must give exactly one line. For status 2 the whole text is compared, so nothing
        // may stand between the message and the hint or come after it. The choice goes by the
        // expected status, so a wrong one shows up here too.
        if (row.status == 1)
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        else
            EXPECT_EQ(result.err, firstLine + "\nTry 'sprconv --help'.\n");
        auto after = contents();
        // runTool writes its captures on each run, so they are no sign that sprconv wrote
        // something. They are dropped from both sides, and the comparison holds whether or not
        // they were there before.
        after.erase("stdout");
        after.erase("stderr");
        auto expected = before;
        expected.erase("stdout");
        expected.erase("stderr");
        // This covers a new file, a missing one and a changed one, including the three bytes put
        // in out.spr before the run.
        EXPECT_EQ(after, expected) << "something was written";
    }
}

// A token quoted from a file reaches the user's terminal: its control bytes are escaped, so no
// escape sequence acts and a NUL cuts nothing short, and a long one is cut.
TEST_F(SprconvInputs, TokensQuotedFromAFileAreEscapedAndCut) {
    using namespace std::string_literals;
    // Ends the message of both BASIC rows. The .asm row expects different words, "told from its
    // text", so this ending cannot serve for every format.
    const std::string FromBasic =
        " (read as BASIC DATA lines; --from acme, kickass, 64tass, ca65 or c reads it as another)";
    // 204800 characters in one token. The message must keep the first 40 and put three dots after
    // them.
    const std::string longToken(200 * 1024, 'x');
    const struct {
        const char* what;
        // The extension matters, since it leads to the format that the message names: .s gives
        // ca65, .c gives C and .bas gives BASIC.
        const char* name;
        // The row with a NUL needs the s suffix on its literal. Built from a plain literal, the
        // string would stop at the NUL and the rest of the token would never reach the file.
        std::string text;
        // All of the text after the file name and its colon, since the check is for equality: the
        // line number, then the message.
        std::string says; // after "sprconv: <name>:"
    } rows[] = {
        {"an escape sequence", "in.asm", "    !byte 1, \x1b[2J\n",
         "1: \"\\x1b[2J\" is not a byte value (read as ACME source, told from its text; --from "
         "kickass, 64tass, ca65, c or basic reads it as another)"},
        {"a NUL inside a token", "in.s", "    .byte 1, 2\n    .byte a\0b, 3\n"s,
         "2: \"a\\x00b\" is not a byte value (read as ca65 source; --from acme, kickass, 64tass, c "
         "or basic reads it as another)"},
        {"a 200 KB token", "in.c", "const unsigned char s[2] = {1, " + longToken + "};\n",
         "1: \"" + longToken.substr(0, 40) +
             "...\" is not a byte value (read as C source; --from acme, kickass, 64tass, ca65 or "
             "basic "
             "reads it as another)"},
        {"a byte outside UTF-8 and a C1 control", "in.bas", "10 DATA 1,\xff\xc2\x9b\n",
         "1: BASIC line 10: \"\\xff\\xc2\\x9b\" is not a byte value" + FromBasic},
        {"letters of UTF-8 stay", "in.bas", "10 DATA 1,gr\xc3\xbc\xc3\x9f\n",
         "1: BASIC line 10: \"gr\xc3\xbc\xc3\x9f\" is not a byte value" + FromBasic},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        writeBytes(inWork(row.name), Bytes(row.text.begin(), row.text.end()));

        const ToolRun run = sprconv({inWork(row.name), inWork("out.spr")});

        EXPECT_EQ(run.status, 1);
        // Equality catches a raw control byte as well as a missing escape. The bytes C2 9B are
        // well-formed UTF-8 but encode a control character, so they must come out as \xc2\x9b,
        // while C3 BC and C3 9F are letters and must pass through unchanged.
        EXPECT_EQ(run.err, "sprconv: " + inWork(row.name) + ":" + row.says + "\n");
    }
}

TEST_F(SprconvInputs, HelpAndVersionAnswerOnStandardOutputAndWriteNothing) {
    const struct {
        // The -h row adds an input that exists and an output name, which would be a valid
        // conversion without the option. Help has to win over it.
        std::vector<std::string> arguments;
        std::string starts;
    } rows[] = {
        {{"--help"}, "Usage: sprconv [options] INPUT OUTPUT\n"},
        {{"-h", "in.spr", "out.png"}, "Usage: sprconv [options] INPUT OUTPUT\n"},
        {{"--version"}, "sprconv (Vellumite) 1.5.0\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.front());
        // Written for all three rows, though only the -h row names it, so that the look-up of
        // work/in.spr in the checks below finds an entry.
        writeBytes(inWork("in.spr"), pattern(RecordSize, 1));
        const auto before = contents();
        ToolSetting setting;
        setting.workingFolder = at("work");
        const ToolRun result = sprconv(row.arguments, setting);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.out.starts_with(row.starts)) << result.out;
        EXPECT_EQ(result.err, "");
        auto after = contents();
        EXPECT_EQ(after.count("work/out.png"), 0u);
        // The square brackets would add an empty entry if the file had gone, and that differs from
        // the old content, so a deleted input fails the check as a changed one does.
        EXPECT_EQ(after["work/in.spr"], before.at("work/in.spr"));
    }
    // The loop compares only the start of the output. This run shows that nothing follows the
    // version line.
    EXPECT_EQ(sprconv({"--version"}).out, "sprconv (Vellumite) 1.5.0\n");
}

TEST_F(SprconvInputs, DoubleDashLetsANameStartWithADash) {
    writeBytes(inWork("-in.spr"), pattern(2 * RecordSize, 4));
    ToolSetting setting;
    // The names must be relative for this test. As full paths they would start with a slash, and
    // the dash would not be put to the test.
    setting.workingFolder = at("work");
    // Two dashes end the options, so both names after them are operands. "-out" has no extension
    // to tell a format from, which is why --format comes first.
    const ToolRun result = sprconv({"--format", "prg", "--", "-in.spr", "-out"}, setting);
    ASSERT_EQ(result.status, 0) << result.err;
    // A program file begins with its load address, low byte first: 00 20 is $2000, the address
    // used when none is asked for.
    Bytes expected{0x00, 0x20};
    const Bytes records = pattern(2 * RecordSize, 4);
    expected.insert(expected.end(), records.begin(), records.end());
    EXPECT_EQ(readBytes(inWork("-out")), expected);
}

TEST_F(SprconvInputs, StandardInputAndOutput) {
    // A sprite file piped in is known by its length; the sheet goes to standard output.
    const Bytes records = pattern(3 * RecordSize, 6);
    writeBytes(inWork("in.bin"), records);
    ToolSetting setting;
    // The file is opened as the tool's standard input, so sprconv sees neither its name nor its
    // extension and has only the content to go by.
    setting.stdinPath = inWork("in.bin");
    // The first dash stands for standard input and the second for standard output. Neither has an
    // extension, so the output format has to be named.
    const ToolRun sheet = sprconv({"--format", "png", "-", "-"}, setting);
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    // The capture is a string that may hold NUL bytes. Copying by its iterators keeps them, where
    // going through a C string would cut the picture at the first one.
    writeBytes(inWork("piped.png"), Bytes(sheet.out.begin(), sheet.out.end()));
    // The sheet is turned back into a sprite file by a second run, which tests that the piped
    // bytes are a complete PNG and not only that the first run ended well.
    ASSERT_EQ(sprconv({inWork("piped.png"), inWork("back.spr")}).status, 0);
    // All 192 bytes have to survive the way through the picture, so a newline conversion or a
    // stray message on standard output would show here.
    EXPECT_EQ(readBytes(inWork("back.spr")), records);
}

} // namespace
} // namespace vellumite::testing
