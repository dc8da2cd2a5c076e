// The built fadetable run as a process, the way a user or a build script runs it.

#include "fade_table.h"
#include "run_program.h"
#include "temp_folder.h"
#include "usage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fadetable {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;

// The table for base colour 0, worked out by hand from the palette: rows 1-8 are the first half,
// rows 9-16 the second.
const std::uint8_t base_zero_table[table_size] = {
    0, 6,  0, 0,  0, 0,  0, 6,  0, 0,  0,  0,  0,  0,  0,  0,  //
    0, 11, 0, 11, 0, 11, 0, 11, 0, 0,  6,  0,  6,  11, 6,  6,  //
    0, 12, 0, 11, 6, 11, 0, 11, 9, 0,  9,  0,  11, 11, 6,  11, //
    0, 12, 9, 12, 6, 11, 0, 12, 9, 6,  9,  6,  11, 12, 6,  11, //
    0, 15, 9, 12, 4, 12, 6, 15, 9, 9,  8,  11, 11, 12, 11, 12, //
    0, 15, 2, 5,  4, 5,  6, 15, 9, 9,  8,  11, 11, 5,  11, 12, //
    0, 1,  2, 5,  4, 5,  6, 7,  8, 9,  10, 11, 12, 5,  14, 15, //
    0, 1,  2, 3,  4, 5,  6, 7,  8, 9,  10, 11, 12, 13, 14, 15, //
    0, 6,  0, 0,  0, 0,  0, 6,  8, 14, 8,  8,  8,  8,  8,  14, //
    0, 6,  0, 6,  0, 6,  0, 6,  8, 14, 8,  14, 8,  14, 8,  14, //
    0, 6,  0, 6,  6, 6,  0, 6,  8, 14, 8,  14, 14, 14, 8,  14, //
    0, 5,  6, 6,  6, 6,  0, 5,  8, 13, 14, 14, 14, 14, 8,  13, //
    0, 5,  2, 5,  4, 5,  6, 5,  8, 13, 10, 13, 12, 13, 14, 13, //
    0, 7,  2, 5,  4, 5,  6, 7,  8, 15, 10, 13, 12, 13, 14, 15, //
    0, 1,  2, 5,  4, 5,  6, 7,  8, 9,  10, 13, 12, 13, 14, 15, //
    0, 1,  2, 3,  4, 5,  6, 7,  8, 9,  10, 11, 12, 13, 14, 15, //
};

// The size is passed along because the tables hold zero bytes, and a string built from the pointer
// alone would end at the first of them.
std::string as_bytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::string base_zero_bytes() {
    return as_bytes(base_zero_table, table_size);
}

// Comes from the same fade_table the program is built on, so a comparison with it shows that the
// right base colour was chosen and written unchanged. Whether the numbers themselves are right
// rests on base_zero_table.
std::string table_bytes(int base) {
    const FadeTable table = fade_table(base);
    return as_bytes(table.data(), table.size());
}

// Bytes as a readable list, so a failing comparison shows where the tables part.
std::string listed(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Sixteen numbers to a line match one row of the table. The cast to std::uint8_t keeps
        // bytes above 127 from showing as negative where char is signed: '\xAA' is listed as 170,
        // not -86.
        text += (i % 16 == 0 ? "\n" : " ") + std::to_string(std::uint8_t(bytes[i]));
    }
    return text;
}

// Each test gets its own fixture object and so its own folder_. The captured streams and the
// program's output live in separate subfolders, so that out_folder_entries sees only what the
// program or the test itself put there.
class Program : public ::testing::Test {
protected:
    // Both folders must exist before the first run: run_program opens its capture files in one,
    // and the program is expected not to create a missing folder for its output.
    void SetUp() override {
        fs::create_directory(capture_folder());
        fs::create_directory(out_folder());
    }

    // With a stdout_path the program's output goes there and the result's out stays empty, so such
    // tests can judge only the exit status and standard error.
    ProgramRun run(const std::vector<std::string>& args, const std::string& stdout_path = {}) {
        return testing::run_program(FADETABLE_PROGRAM, args, capture_folder(), stdout_path);
    }

    // Runs in the output folder, so that relative names land there.
    ProgramRun run_in_out_folder(const std::vector<std::string>& args) {
        return testing::run_program(FADETABLE_PROGRAM, args, capture_folder(), {}, out_folder());
    }

    // Runs with an output file and returns what it holds, expecting a quiet success.
    std::string table_in_file(const std::vector<std::string>& more_args) {
        // The output file is the first operand, so more_args starts with the colour; an empty list
        // leaves the program on its default, colour 0.
        std::vector<std::string> args{output_file()};
        args.insert(args.end(), more_args.begin(), more_args.end());
        const ProgramRun result = run(args);
        // EXPECT rather than ASSERT, since the fatal form can only be used in a function returning
        // void. After a failed run the read still happens and yields whatever the file holds, or
        // an empty string if there is none.
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");
        return testing::read_bytes(output_file());
    }

    fs::path capture_folder() const { return folder_.path() / "capture"; }
    fs::path out_folder() const { return folder_.path() / "out"; }
    std::string output_file() const { return (out_folder() / "fade.bin").string(); }

    std::vector<std::string> out_folder_entries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(out_folder())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives entries in no fixed order; sorting lets tests compare against
        // a plain list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    testing::TempFolder folder_;
};

// Byte for byte also shows that each byte 10 in the table arrives as the single byte 10.
TEST_F(Program, WritesTheBaseZeroTableToStandardOutputWithoutArguments) {
    const ProgramRun result = run({});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(listed(result.out), listed(base_zero_bytes()));
}

TEST_F(Program, WritesTheBaseZeroTableToAnOutputFileWithoutColour) {
    EXPECT_EQ(listed(table_in_file({})), listed(base_zero_bytes()));
}

// The old 1000 bytes are longer than the 256 of the table, so any tail left from them would show
// up in the comparison.
TEST_F(Program, ReplacesALongerFileWithExactlyTheTable) {
    std::ofstream(output_file(), std::ios::binary) << std::string(1000, '\xAA');
    EXPECT_EQ(listed(table_in_file({})), listed(base_zero_bytes()));
}

// At step 8 the blend is the target itself, so each column finds its own palette entry at distance
// 0. In the second half column 13 is matched as 13 & 7 = 5, and adding bit 3 back gives 13 again.
TEST_F(Program, LastStepOfBothHalvesIsEveryColourInTurn) {
    std::string identity;
    for (int c = 0; c < palette_size; ++c) {
        identity += char(c);
    }
    for (int base = 0; base < palette_size; ++base) {
        SCOPED_TRACE("base " + std::to_string(base));
        const std::string bytes = table_in_file({std::to_string(base)});
        // Stops here on a short table, because substr throws when its start lies past the end.
        ASSERT_EQ(bytes.size(), table_size);
        // Row 8 of a half starts 7 * 16 = 112 bytes in; the second half itself starts at 128,
        // which puts its last row at 240.
        EXPECT_EQ(listed(bytes.substr(7 * 16, 16)), listed(identity));
        EXPECT_EQ(listed(bytes.substr(128 + 7 * 16, 16)), listed(identity));
    }
}

TEST_F(Program, EqualDistancesGoToTheHigherColour) {
    struct Tie {
        int base;
        bool second_half;
        int step;
        int column;
        int expected; // the lower of the two equally near colours would be wrong
    };
    // Halfway between 2 and 4 the mix is blue 131, green 26, red 185: 95 away in blue and 5 in red
    // from both. nearest_colour accepts an equal distance, so the later entry, 4, replaces 2. Both
    // directions are listed because the result must not depend on which colour is the base.
    const Tie ties[] = {
        {2, false, 4, 4, 4}, // between 2 and 4
        {4, false, 4, 2, 4}, // between 2 and 4
        {1, false, 4, 7, 7}, // between 1 and 7
        {5, true, 4, 7, 7},  // between 5 and 7 of colours 0-7
    };
    for (const Tie& tie : ties) {
        SCOPED_TRACE("base " + std::to_string(tie.base) + (tie.second_half ? " second" : " first") +
                     " half, step " + std::to_string(tie.step) + ", column " +
                     std::to_string(tie.column));
        const std::string bytes = table_in_file({std::to_string(tie.base)});
        ASSERT_EQ(bytes.size(), table_size);
        // Steps count from 1 while rows count from 0. Base 5, second half, step 4, column 7 is
        // byte 128 + 3 * 16 + 7 = 183.
        const std::size_t offset = (tie.second_half ? 128 : 0) + (tie.step - 1) * 16 + tie.column;
        EXPECT_EQ(int(std::uint8_t(bytes[offset])), tie.expected);
    }
}

TEST_F(Program, ColourArgumentSelectsItsLowFourBits) {
    struct Case {
        std::string colour;
        int base;
    };
    // Since 10000 is a multiple of 16, the last four digits settle the result: 9999 leaves 15, and
    // 9998 leaves 14, which the minus sign turns into 2.
    const Case cases[] = {
        {"2", 2},
        {"18", 2},
        {" 2", 2},
        {"-1", 15},
        {"abc", 0},
        {"99999999999999999999", 15},
        {"-99999999999999999998", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("colour \"" + c.colour + "\"");
        EXPECT_EQ(listed(table_in_file({c.colour})), listed(table_bytes(c.base)));
    }
}

// Only the second operand is read as a colour, so neither another number nor a word after it may
// change the table or cause an error.
TEST_F(Program, IgnoresArgumentsAfterTheColour) {
    EXPECT_EQ(listed(table_in_file({"2", "7"})), listed(table_bytes(2)));
    EXPECT_EQ(listed(table_in_file({"2", "junk", "-1"})), listed(table_bytes(2)));
}

TEST_F(Program, WritesThroughALinkAndKeepsThePermissions) {
    const fs::path target = out_folder() / "target.bin";
    std::ofstream(target, std::ios::binary) << std::string(1000, '\xAA');
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The program is given the link's name while the old bytes and the permissions belong to
    // target. Replacing the link itself by a new file would pass the content check but fail the
    // two after it.
    fs::create_symlink(target, output_file());

    EXPECT_EQ(listed(table_in_file({})), listed(base_zero_bytes()));
    EXPECT_TRUE(fs::is_symlink(output_file()));
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Just the link and its target: a temporary file left behind would be a third entry.
    EXPECT_EQ(out_folder_entries(), (std::vector<std::string>{"fade.bin", "target.bin"}));
}

// The temporary file never needs a longer name than the output's own: any name the file system
// takes works, new or replaced, and nothing is left beside it.
TEST_F(Program, WritesFilesWithTheLongestNames) {
    // A name of 240 characters has room for 15 more before 255, the usual limit for a single name,
    // so a temporary name made by adding a longer suffix would fail at both lengths.
    for (const std::size_t length : {std::size_t{240}, std::size_t{255}}) {
        for (const bool exists : {false, true}) {
            SCOPED_TRACE(std::to_string(length) +
                         (exists ? " characters, replaced" : " characters, new"));
            const fs::path file = out_folder() / std::string(length, 'n');
            if (exists) {
                std::ofstream(file, std::ios::binary) << "old";
            }
            const ProgramRun result = run({file.string(), "3"});
            EXPECT_EQ(result.exit_status, 0);
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(listed(testing::read_bytes(file)), listed(table_bytes(3)));
            EXPECT_EQ(out_folder_entries(), std::vector<std::string>{file.filename().string()});
            // The next length uses another name, and its check expects that file to be alone in
            // the folder.
            fs::remove(file);
        }
    }
}

// A build script must learn that no table was written: status 1 and one line naming the place.
struct Failure {
    std::string label;
    std::vector<std::string> args;
    std::string stdout_path;
    // Text that standard error must contain: the quoted path for a file, or the words for standard
    // output.
    std::string mentioned;
};

TEST_F(Program, ReportsOutputThatCannotBeWritten) {
    const std::string missing = (out_folder() / "missing" / "fade.bin").string();
    const std::string folder = out_folder().string();
    // The rows take different ways through the output code: the missing folder and the folder go
    // to the shared writer, /dev/full as a file is a device and is opened in place, and the last
    // row has no operand, so the table goes to standard output. Every write to /dev/full fails as
    // if the disk were full.
    const Failure failures[] = {
        {"file in a missing folder", {missing, "3"}, "", "'" + missing + "'"},
        {"a folder as output file", {folder}, "", "'" + folder + "'"},
        {"full device as output file", {"/dev/full"}, "", "'/dev/full'"},
        {"full device as standard output", {}, "/dev/full", "standard output"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.label);
        const ProgramRun result = run(f.args, f.stdout_path);
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(f.mentioned), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.err.back(), '\n');
    }
    // The failed runs must neither create the missing folder nor leave a partial or temporary
    // file.
    EXPECT_FALSE(fs::exists(out_folder() / "missing"));
    EXPECT_TRUE(out_folder_entries().empty());
}

// --help and --version answer on standard output and write no file; anything else that looks like
// an option before the first operand is refused in one line and a pointer to --help.
TEST_F(Program, AnswersItsOptionsWithoutWritingATable) {
    struct Case {
        std::vector<std::string> args;
        int exit_status;
        std::string out;
        std::string err_start; // standard error is this, then the --help pointer
    };
    // Spelled out here instead of calling version_text, so a change to that wording has to be made
    // in both places.
    const std::string version = "fadetable (Vellumite) " VELLUMITE_VERSION "\n";
    // The first deciding option wins: --help before --bogus still shows the help, and --version
    // ignores the operands after it. Short options cannot be joined, so -hv is refused whole.
    const Case cases[] = {
        {{"--help"}, 0, usage_text, ""},
        {{"-h"}, 0, usage_text, ""},
        {{"--version"}, 0, version, ""},
        {{"--version", "fade.bin", "3"}, 0, version, ""},
        {{"--help", "--bogus"}, 0, usage_text, ""},
        {{"--bogus"}, 2, "", "fadetable: unrecognised option '--bogus'\n"},
        {{"-1", "fade.bin"}, 2, "", "fadetable: unrecognised option '-1'\n"},
        {{"--help=yes"}, 2, "", "fadetable: unrecognised option '--help=yes'\n"},
        {{"-hv"}, 2, "", "fadetable: unrecognised option '-hv'\n"},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& arg : c.args) {
            label += " " + arg;
        }
        SCOPED_TRACE("fadetable" + label);
        // Starting in the output folder means that a table wrongly written to the relative name
        // fade.bin would be caught by the check for an empty folder below.
        const ProgramRun result = run_in_out_folder(c.args);
        EXPECT_EQ(result.exit_status, c.exit_status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err,
                  c.err_start + (c.exit_status == 2 ? "Try 'fadetable --help'.\n" : ""));
        EXPECT_TRUE(out_folder_entries().empty());
    }
}

// After "--" or the first operand every argument is an operand, even one that looks like an option.
TEST_F(Program, TakesOperandsThatLookLikeOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string written; // the file that must hold the table, alone in the folder
        int base;
    };
    // A lone "-" names a file, not standard output. Where "--help" or "--" lands in the colour's
    // place, colour_argument reads one sign and then no digit, which gives base 0; "-1" there
    // gives 15.
    const Case cases[] = {
        {{"--", "-dash.bin"}, "-dash.bin", 0},
        {{"--", "-dash.bin", "-1"}, "-dash.bin", 15},
        {{"--", "--help", "2"}, "--help", 2},
        {{"-"}, "-", 0},
        {{"fade.bin", "--help"}, "fade.bin", 0},
        {{"fade.bin", "--", "--version"}, "fade.bin", 0},
        {{"fade.bin", "-1", "--bogus"}, "fade.bin", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("writing " + c.written);
        const ProgramRun result = run_in_out_folder(c.args);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(out_folder_entries(), std::vector<std::string>{c.written});
        EXPECT_EQ(listed(testing::read_bytes(out_folder() / c.written)),
                  listed(table_bytes(c.base)));
        // Several cases write fade.bin, and each expects to find its own file alone, so none may
        // be left for the next.
        fs::remove(out_folder() / c.written);
    }
}

// print_and_exit flushes before it returns, because text still held in the stream's buffer would
// otherwise be lost at exit with status 0.
TEST_F(Program, ReportsHelpThatCannotBeWritten) {
    const ProgramRun result = run({"--help"}, "/dev/full");
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, "fadetable: cannot write to standard output\n");
}

} // namespace
} // namespace fadetable
