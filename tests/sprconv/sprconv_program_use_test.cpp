// Outputs a program uses as they stand, checked with the tools that build it: two banks with
// their own label prefixes in one program (ca65 and ld65, ACME, 64tass, gcc, cc65), assembler
// source that assembles alone at its load address, the C header beside the one array and its
// SPRCONV_ALIGN hook, 63-byte records, the shared colours as symbols, and load addresses kept and
// checked.
#include "../files/file_test_support.h"
#include "run_tool.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vellumite::testing {
namespace {

// Converts slices of one generated bank with sprconv, builds the results with real assemblers,
// linkers and C compilers, and compares the bytes that come out with the bank itself. The usual
// path is convert, then writeText for a small program that uses the output, then step for each
// tool, then readBytes against records and appendWord. The files pass between steps by name in the
// test's temporary folder, so a later step relies on the earlier ones having succeeded. Tests that
// expect a warning or a refusal call sprconv directly and look at its status and messages
// themselves.
class SprconvProgramUse : public TempFolderTest {
protected:
    // The base's SetUp has to come first, since in.spr is written into the folder that it
    // prepares.
    void SetUp() override {
        TempFolderTest::SetUp();
        bank = pattern(8 * RecordSize, 9);
        writeBytes(at("in.spr"), bank);
    }

    // Hands back the result unchecked, for tests where a non-zero status or a message is the
    // expected outcome.
    ToolRun sprconv(const std::vector<std::string>& arguments) {
        return runTool(SPRCONV_PROGRAM, arguments, at(""));
    }

    // Runs a step that has to succeed, failing the test with its messages when it does not.
    void step(const std::string& program, const std::vector<std::string>& arguments) {
        // A failed ASSERT returns only from this helper, not from the test. Callers wrap the call
        // in ASSERT_NO_FATAL_FAILURE so that the test stops too, instead of reading a file that
        // was not built.
        ASSERT_FALSE(program.empty()) << "not installed; scripts/setup.sh installs it";
        const ToolRun result = runTool(program, arguments, at(""));
        ASSERT_EQ(result.status, 0) << program << ":\n" << result.out << result.err;
    }

    // Stricter than step: anything on standard error fails it, so a conversion that merely warns
    // cannot go through here.
    void convert(const std::vector<std::string>& arguments) {
        const ToolRun result = sprconv(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        ASSERT_EQ(result.err, "");
    }

    void writeText(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the next tool starts.
        std::ofstream(at(name)) << text;
    }

    // Records first to last of the input, each cut to size bytes.
    Bytes records(int first, int last, int size = RecordSize) const {
        // Both ends are included, and the source offset moves by RecordSize whatever size is.
        // records(0, 2, 63) therefore takes 63 bytes from offsets 0, 64 and 128 and gives 189
        // bytes with no gaps.
        Bytes bytes;
        for (int k = first; k <= last; ++k)
            bytes.insert(bytes.end(), bank.begin() + k * RecordSize,
                         bank.begin() + k * RecordSize + size);
        return bytes;
    }

    // Low byte first, the 6502's order, which also suits the address at the head of a .prg: 0x2080
    // becomes 80 20. The word has to lie between 0 and 0xFFFF.
    static void appendWord(Bytes& bytes, int word) {
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(word >> 8));
    }

    // The eight records in in.spr, kept so that expected bytes come from the source data and not
    // from another conversion.
    Bytes bank;
};

// Bank a is sprites 0-1 under a_, bank b sprites 2-4 under b_; the program refers to a_1 and b_4.
TEST_F(SprconvProgramUse, TwoBanksWithTheirOwnPrefixesLiveInOneProgram) {
    // One memory area written straight to the output file, with no load address in front, so
    // offset 0 of the result is address $2000. RODATA is there for the constant data that cc65
    // emits. SPRITES asks for 64-byte alignment.
    const std::string rawConfig = "MEMORY { RAM: start = $2000, size = $8000, file = %O; }\n"
                                  "SEGMENTS { CODE: load = RAM, type = ro; "
                                  "RODATA: load = RAM, type = ro; "
                                  "SPRITES: load = RAM, type = ro, align = $40; }\n";
    // Converts the same input twice, into a and b with the given extension. The extra options go
    // in before the file names, which come last on the command line.
    auto banks = [&](const std::string& format, const std::string& extension,
                     const std::vector<std::string>& extra = {}) {
        std::vector<std::string> a{"--format", format, "--label-prefix", "a_", "--sprites", "0-1"};
        std::vector<std::string> b{"--format", format, "--label-prefix", "b_", "--sprites", "2-4"};
        a.insert(a.end(), extra.begin(), extra.end());
        b.insert(b.end(), extra.begin(), extra.end());
        a.insert(a.end(), {at("in.spr"), at("a" + extension)});
        b.insert(b.end(), {at("in.spr"), at("b" + extension)});
        convert(a);
        convert(b);
    };
    // The two banks are neighbours in the input, so placed one after the other they equal sprites
    // 0-4, 320 bytes.
    const Bytes both = records(0, 4);

    {
        SCOPED_TRACE("ca65 and ld65: the labels are imported by a third object");
        ASSERT_NO_FATAL_FAILURE(banks("ca65", ".s"));
        writeText("main.s", ".import a_1, b_4\n.word a_1, b_4\n");
        writeText("raw.cfg", rawConfig);
        for (const char* name : {"main", "a", "b"})
            ASSERT_NO_FATAL_FAILURE(step(
                CA65_PROGRAM, {at(std::string(name) + ".s"), "-o", at(std::string(name) + ".o")}));
        // The order of the objects sets the layout: main.o's two words come first, then bank a,
        // then bank b.
        ASSERT_NO_FATAL_FAILURE(step(LD65_PROGRAM, {"-C", at("raw.cfg"), "-o", at("linked.bin"),
                                                    at("main.o"), at("a.o"), at("b.o")}));
        // The sprites' segment starts on the next boundary after the code.
        Bytes expected;
        // The two words fill $2000-$2003, so the sprites start at $2040. a_1 is one record in,
        // $2080. b_4 lies past bank a's two records and is the third record of bank b, since
        // labels keep the input's numbering: $2140.
        appendWord(expected, 0x2040 + 64);
        appendWord(expected, 0x2040 + 2 * 64 + 2 * 64);
        // The linker fills the gap between the four bytes of code and the boundary with zeros.
        expected.resize(64, 0);
        expected.insert(expected.end(), both.begin(), both.end());
        EXPECT_EQ(readBytes(at("linked.bin")), expected);
    }
    for (const auto& [format, include] : {std::pair{"acme", "!source"}, {"64tass", ".include"}}) {
        SCOPED_TRACE(std::string(format) + ": both banks included in one source");
        ASSERT_NO_FATAL_FAILURE(banks(format, ".asm"));
        // format is a const char*, so it is made a string to compare the text and not the
        // pointers.
        const std::string word = std::string(format) == "acme" ? "!word" : ".word";
        // The banks come before the words here, so they start on the boundary at $2000 without any
        // padding.
        writeText("main.asm", "* = $2000\n" + std::string(include) + " \"" + at("a.asm") + "\"\n" +
                                  include + " \"" + at("b.asm") + "\"\n" + word + " a_1, b_4\n");
        if (std::string(format) == "acme")
            ASSERT_NO_FATAL_FAILURE(
                step(ACME_PROGRAM, {"-f", "plain", "-o", at("linked.bin"), at("main.asm")}));
        else
            ASSERT_NO_FATAL_FAILURE(step(
                TASS_PROGRAM, {"--quiet", "--nostart", "-o", at("linked.bin"), at("main.asm")}));
        // With the sprites at the very start, a_1 is $2040 and b_4 is $2100, and the two words
        // follow the 320 bytes of data.
        Bytes expected = both;
        appendWord(expected, 0x2000 + 64);
        appendWord(expected, 0x2000 + 4 * 64);
        EXPECT_EQ(readBytes(at("linked.bin")), expected);
    }
    for (const bool perSprite : {false, true}) {
        SCOPED_TRACE(perSprite ? "C, an array a sprite" : "C, one array a bank");
        const std::vector<std::string> arrays{"--c-arrays", perSprite ? "per-sprite" : "one"};
        ASSERT_NO_FATAL_FAILURE(banks("c", ".c", arrays));
        // The header has to be made with the same --c-arrays choice as the source, or its
        // declarations would not match the arrays defined there.
        ASSERT_NO_FATAL_FAILURE(banks("c", ".h", arrays));
        // gcc, strict C99: a third file includes both headers, twice, and writes the sprites out.
        std::string main = "#include <stdio.h>\n#include \"a.h\"\n#include \"b.h\"\n"
                           "#include \"a.h\"\n#include \"b.h\"\n"
                           "int main(int argc, char** argv) {\n"
                           "    FILE* out = fopen(argv[argc - 1], \"wb\");\n";
        // Separate arrays carry the input's numbers in their names, b_2 to b_4, while a single
        // array is indexed from 0, so b[2] is sprite 4. Using sizeof on them also requires the
        // headers to declare complete sizes. A wrong size makes the program return 1, which fails
        // the step that runs it.
        if (perSprite)
            main += "    fwrite(a_0, 1, 64, out); fwrite(a_1, 1, 64, out);\n"
                    "    fwrite(b_2, 1, 64, out); fwrite(b_3, 1, 64, out);\n"
                    "    fwrite(b_4, 1, sizeof b_4, out);\n";
        else
            main += "    fwrite(a, 1, sizeof a, out);\n"
                    "    fwrite(b, 1, sizeof b, out);\n"
                    "    if (sizeof a != 2 * 64 || sizeof b[2] != 64) return 1;\n";
        main += "    return fclose(out) != 0;\n}\n";
        writeText("main.c", main);
        ASSERT_NO_FATAL_FAILURE(
            step(CC_PROGRAM, {"-std=c99", "-pedantic", "-Wall", "-Wextra", "-Werror", "-I", at(""),
                              at("main.c"), at("a.c"), at("b.c"), "-o", at("main")}));
        // The compiled program is itself run as a step. It writes to its last argument, and its
        // exit status reports whether closing the file worked.
        ASSERT_NO_FATAL_FAILURE(step(at("main"), {at("linked.bin")}));
        EXPECT_EQ(readBytes(at("linked.bin")), both);

        // cc65: the same headers, and a table of pointers into both arrays.
        writeText("picks.c", perSprite ? "#include \"a.h\"\n#include \"b.h\"\n"
                                         "const unsigned char* const picks[2] = {a_1, b_4};\n"
                                       : "#include \"a.h\"\n#include \"b.h\"\n"
                                         "const unsigned char* const picks[2] = {a[1], b[2]};\n");
        writeText("raw.cfg", rawConfig);
        for (const char* name : {"picks", "a", "b"}) {
            const std::string c = at(std::string(name) + ".c");
            // The 65 in the name keeps cc65's assembler output apart from the a.s and b.s that the
            // ca65 part left in this folder.
            const std::string s = at(std::string(name) + "65.s");
            ASSERT_NO_FATAL_FAILURE(step(CC65_PROGRAM, {"-I", at(""), "-o", s, c}));
            ASSERT_NO_FATAL_FAILURE(step(CA65_PROGRAM, {s, "-o", at(std::string(name) + ".o")}));
        }
        ASSERT_NO_FATAL_FAILURE(step(LD65_PROGRAM, {"-C", at("raw.cfg"), "-o", at("cc65.bin"),
                                                    at("picks.o"), at("a.o"), at("b.o")}));
        Bytes expected;
        // The table of two pointers takes $2000-$2003 and the arrays follow at once, with no
        // alignment asked for. a_1 is then $2044 and b_4 is $2104.
        appendWord(expected, 0x2004 + 64);
        appendWord(expected, 0x2004 + 2 * 64 + 2 * 64);
        expected.insert(expected.end(), both.begin(), both.end());
        EXPECT_EQ(readBytes(at("cc65.bin")), expected);
    }
}

TEST_F(SprconvProgramUse, AssemblerSourceWithALoadAddressAssemblesAlone) {
    Bytes expected{0x00, 0x30};
    const Bytes data = records(0, 7);
    expected.insert(expected.end(), data.begin(), data.end());
    {
        SCOPED_TRACE("acme");
        ASSERT_NO_FATAL_FAILURE(
            convert({"--load-address", "$3000", at("in.spr"), at("alone.asm")}));
        ASSERT_NO_FATAL_FAILURE(
            step(ACME_PROGRAM, {"-f", "cbm", "-o", at("alone.prg"), at("alone.asm")}));
        EXPECT_EQ(readBytes(at("alone.prg")), expected);
    }
    {
        SCOPED_TRACE("64tass");
        // 12288 is $3000 in decimal, so this also covers the other way of writing the address. The
        // format is named because a plain .asm output is taken as ACME's, as the block above
        // relies on.
        ASSERT_NO_FATAL_FAILURE(convert(
            {"--format", "64tass", "--load-address", "12288", at("in.spr"), at("alone.asm")}));
        ASSERT_NO_FATAL_FAILURE(
            step(TASS_PROGRAM, {"--quiet", "-o", at("alone.prg"), at("alone.asm")}));
        EXPECT_EQ(readBytes(at("alone.prg")), expected);
    }
}

TEST_F(SprconvProgramUse, TheAlignHookPlacesTheCArray) {
    ASSERT_NO_FATAL_FAILURE(convert({"--sprites", "0-2", at("in.spr"), at("bank.c")}));
    ASSERT_NO_FATAL_FAILURE(convert({"--sprites", "0-2", at("in.spr"), at("bank.h")}));
    // A byte beside the array, so that nothing but the hook puts it on a boundary.
    writeText("check.c", "#include <stdint.h>\n#include \"bank.h\"\n"
                         "const unsigned char beside = 1;\n"
                         "int main(void) {\n"
                         "    return ((uintptr_t)sprite % 64 != 0) + (sprite[2][63] != " +
                             std::to_string(bank[2 * RecordSize + 63]) + ") + (beside != 1);\n}\n");
    // The same output has to accept both spellings: the compiler's attribute under C99, and the
    // _Alignas keyword, which the language has only from C11 on.
    const struct {
        const char* standard;
        const char* hook;
    } rows[] = {
        {"-std=c99", "-DSPRCONV_ALIGN=__attribute__((aligned(64)))"},
        {"-std=c11", "-DSPRCONV_ALIGN=_Alignas(64)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hook);
        ASSERT_NO_FATAL_FAILURE(
            step(CC_PROGRAM, {row.standard, "-Wall", "-Werror", row.hook, "-I", at(""),
                              at("check.c"), at("bank.c"), "-o", at("check")}));
        // check returns the number of conditions that failed, so status 0 means that the array is
        // on a boundary, the last byte of its third sprite (bank[191]) is right and beside is
        // intact.
        ASSERT_NO_FATAL_FAILURE(step(at("check"), {}));
    }
}

TEST_F(SprconvProgramUse, RecordsOf63BytesAsTheToolsLoadThem) {
    const Bytes short3 = records(0, 2, 63);
    ASSERT_NO_FATAL_FAILURE(convert({"--record", "63", "--sprites", "0-2", "--load-address",
                                     "$4000", at("in.spr"), at("short.prg")}));
    // Binary outputs pack the records with no padding: two address bytes and 3 * 63 = 189 bytes of
    // data, 191 in all.
    Bytes program{0x00, 0x40};
    program.insert(program.end(), short3.begin(), short3.end());
    EXPECT_EQ(readBytes(at("short.prg")), program);
    ASSERT_NO_FATAL_FAILURE(
        convert({"--record", "63", "--sprites", "0-2", at("in.spr"), at("short.spr")}));
    EXPECT_EQ(readBytes(at("short.spr")), short3);

    // Source places each record on a boundary, the last one unpadded.
    ASSERT_NO_FATAL_FAILURE(
        convert({"--record", "63", "--sprites", "0-2", at("in.spr"), at("short.asm")}));
    // The source was made without a load address, so the start is given to ACME here. $3000 is a
    // multiple of 64, so the first record needs no padding before it.
    ASSERT_NO_FATAL_FAILURE(step(
        ACME_PROGRAM, {"--setpc", "0x3000", "-f", "plain", "-o", at("acme.bin"), at("short.asm")}));
    // A zero goes in after each of the first two records, working from the back so that the offset
    // of the earlier insertion still holds. Inserting at 126 and then at 63 leaves the zeros at 63
    // and 127, and the records start at 0, 64 and 128.
    Bytes padded = short3;
    for (int k = 2; k >= 1; --k)
        padded.insert(padded.begin() + k * 63, 0);
    EXPECT_EQ(readBytes(at("acme.bin")), padded);

    ASSERT_NO_FATAL_FAILURE(
        convert({"--record", "63", "--sprites", "0-2", at("in.spr"), at("short.c")}));
    // Including the .c file itself puts the definition in view, so sizeof gives the array's true
    // size: 189 bytes if the rows are 63 long.
    writeText("dump.c", "#include <stdio.h>\n#include \"short.c\"\n"
                        "int main(int argc, char** argv) {\n"
                        "    FILE* out = fopen(argv[argc - 1], \"wb\");\n"
                        "    fwrite(sprite, 1, sizeof sprite, out);\n"
                        "    return fclose(out) != 0;\n}\n");
    ASSERT_NO_FATAL_FAILURE(step(
        CC_PROGRAM, {"-std=c99", "-pedantic", "-Wall", "-Werror", at("dump.c"), "-o", at("dump")}));
    ASSERT_NO_FATAL_FAILURE(step(at("dump"), {at("c.bin")}));
    EXPECT_EQ(readBytes(at("c.bin")), short3);
}

// A program picks up the shared colours by name: three bytes built from the symbols.
TEST_F(SprconvProgramUse, TheSharedColoursAreSymbolsAProgramUses) {
    // Three different values, the same as given to --colours below, so that two symbols exchanged
    // would show.
    const Bytes colours{11, 7, 2};
    // Each program puts the three colours at the very start of its output, where the check at the
    // end looks. The assembler programs name the symbols before the source that defines them is
    // included. ca65 imports them as zero page symbols, which makes them byte-sized as .byte
    // needs.
    const struct {
        const char* what;
        const char* output;
        const char* main; // the program, in its own file beside the output
        const char* mainName;
    } rows[] = {
        {"ACME", "ship.asm",
         "* = $2000\n    !byte ship_background, ship_multicolour1, ship_multicolour2\n"
         "    !source \"ship.asm\"\n",
         "main.asm"},
        {"64tass", "ship.asm",
         "* = $2000\n    .byte ship_background, ship_multicolour1, ship_multicolour2\n"
         "    .include \"ship.asm\"\n",
         "main.asm"},
        {"ca65", "ship.s",
         ".importzp ship_background, ship_multicolour1, ship_multicolour2\n"
         ".byte ship_background, ship_multicolour1, ship_multicolour2\n",
         "main.s"},
        {"C", "ship.h",
         "#include <stdio.h>\n#include \"ship.h\"\nint main(int argc, char** argv) {\n"
         "    FILE* out = fopen(argv[argc - 1], \"wb\");\n"
         "    fputc(ship_background, out); fputc(ship_multicolour1, out);\n"
         "    fputc(ship_multicolour2, out);\n    return fclose(out) != 0;\n}\n",
         "main.c"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows reuse names such as ship.asm and main.asm, so the folder is emptied to keep one
        // row's files from serving the next. That removes in.spr too, which is why it is written
        // again.
        emptyFolder();
        writeBytes(at("in.spr"), bank);
        std::vector<std::string> arguments{"--colours", "11,7,2",     "--label-prefix",
                                           "ship_",     at("in.spr"), at(row.output)};
        // ship.asm on its own would be written for ACME, so only this row needs its format named.
        if (std::string(row.what) == "64tass")
            arguments.insert(arguments.begin(), {"--format", "64tass"});
        ASSERT_NO_FATAL_FAILURE(convert(arguments));
        std::string main = row.main; // the output named by its full path
        // This at is a position in the text and hides the fixture's at(), hence this->at below.
        // The 10 characters replaced are ship.asm and its two quotes. The ca65 and C programs do
        // not contain that name and stay as they are.
        if (const std::size_t at = main.find("\"ship.asm\""); at != std::string::npos)
            main.replace(at, 10, "\"" + this->at("ship.asm") + "\"");
        writeText(row.mainName, main);
        const std::string bin = at("built.bin");
        const std::string what = row.what;
        if (what == "ACME") {
            ASSERT_NO_FATAL_FAILURE(step(ACME_PROGRAM, {"-f", "plain", "-o", bin, at("main.asm")}));
        } else if (what == "64tass") {
            ASSERT_NO_FATAL_FAILURE(
                step(TASS_PROGRAM, {"--quiet", "--nostart", "-o", bin, at("main.asm")}));
        } else if (what == "ca65") {
            writeText("raw.cfg", "MEMORY { RAM: start = $2000, size = $8000, file = %O; }\n"
                                 "SEGMENTS { CODE: load = RAM, type = ro; "
                                 "SPRITES: load = RAM, type = ro, align = $40; }\n");
            for (const char* name : {"main", "ship"})
                ASSERT_NO_FATAL_FAILURE(step(CA65_PROGRAM, {at(std::string(name) + ".s"), "-o",
                                                            at(std::string(name) + ".o")}));
            // main.o is linked first so that its three bytes open the file, ahead of the aligned
            // sprites.
            ASSERT_NO_FATAL_FAILURE(
                step(LD65_PROGRAM, {"-C", at("raw.cfg"), "-o", bin, at("main.o"), at("ship.o")}));
        } else {
            // Only main.c is compiled, with no converted .c beside it, so the header alone has to
            // supply the colours.
            ASSERT_NO_FATAL_FAILURE(step(CC_PROGRAM, {"-std=c99", "-pedantic", "-Wall", "-Werror",
                                                      at("main.c"), "-o", at("main")}));
            ASSERT_NO_FATAL_FAILURE(step(at("main"), {bin}));
        }
        const Bytes built = readBytes(bin);
        // Guards the begin() + 3 below, which would run past the end of a shorter file. The
        // sprites may follow the colours, so only the first three bytes are compared.
        ASSERT_GE(built.size(), 3u);
        EXPECT_EQ(Bytes(built.begin(), built.begin() + 3), colours);
    }
}

TEST_F(SprconvProgramUse, AProgramFileKeepsItsLoadAddress) {
    // Builds a program file, the address in two bytes and then the data: two sprites at $C000 give
    // 00 C0 and 128 bytes, 130 in all.
    auto programAt = [&](int address, const Bytes& data) {
        Bytes bytes;
        appendWord(bytes, address);
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    };
    const Bytes two = records(0, 1);
    // $2010 is 16 bytes past the boundary at $2000, so each row that loads there expects the
    // warning about the input, whatever the output does. Only the row that would keep that address
    // without --unaligned is refused as well. IN and OUT stand for the full paths, which are known
    // only when the test runs.
    const struct {
        const char* what;
        int inputAddress;
        std::vector<std::string> options;
        int status;
        int outputAddress; // of out.prg, when written
        std::string err;
    } rows[] = {
        {"kept", 0xC000, {}, 0, 0xC000, ""},
        {"replaced when asked", 0xC000, {"--load-address", "$0C00"}, 0, 0x0C00, ""},
        {"off a boundary: a warning and a refusal",
         0x2010,
         {},
         1,
         0,
         "sprconv: warning: IN loads at $2010, not on a 64-byte boundary: the VIC-II cannot point "
         "a sprite there\nsprconv: OUT: $2010 is not on a 64-byte boundary: the VIC-II cannot "
         "point a sprite there\n"},
        {"off a boundary, written there when asked",
         0x2010,
         {"--unaligned"},
         0,
         0x2010,
         "sprconv: warning: IN loads at $2010, not on a 64-byte boundary: the VIC-II cannot point "
         "a sprite there\n"},
        {"off a boundary, moved onto one",
         0x2010,
         {"--load-address", "$2000"},
         0,
         0x2000,
         "sprconv: warning: IN loads at $2010, not on a 64-byte boundary: the VIC-II cannot point "
         "a sprite there\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // An out.prg left by an earlier row would spoil the check that a refused conversion writes
        // no file.
        emptyFolder();
        writeBytes(at("in.prg"), programAt(row.inputAddress, two));
        std::vector<std::string> arguments = row.options;
        arguments.insert(arguments.end(), {at("in.prg"), at("out.prg")});
        const ToolRun result = sprconv(arguments);
        EXPECT_EQ(result.status, row.status);
        std::string err = row.err;
        // Only the first occurrence of each mark is replaced, so an expected text may name each
        // file once. A row without a mark is left alone.
        for (const auto& [mark, path] : {std::pair{"IN", at("in.prg")}, {"OUT", at("out.prg")}})
            if (const std::size_t found = err.find(mark); found != std::string::npos)
                err.replace(found, std::string(mark).size(), path);
        EXPECT_EQ(result.err, err);
        if (row.status == 0)
            EXPECT_EQ(readBytes(at("out.prg")), programAt(row.outputAddress, two));
        else
            EXPECT_FALSE(std::filesystem::exists(at("out.prg")));
    }
    // Other outputs take no address from the input; reading still warns.
    writeBytes(at("in.prg"), programAt(0x2010, two));
    // The same address that was refused for a .prg gives status 0 here without --unaligned, since
    // a .spr records no address. Its content is just the two sprites, with the input's two address
    // bytes gone.
    const ToolRun sheet = sprconv({at("in.prg"), at("out.spr")});
    EXPECT_EQ(sheet.status, 0);
    EXPECT_NE(sheet.err.find("loads at $2010, not on a 64-byte boundary"), std::string::npos);
    EXPECT_EQ(readBytes(at("out.spr")), two);
}

} // namespace
} // namespace vellumite::testing
