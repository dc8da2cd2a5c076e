// The built fadetable run as a process, the way a user or a build script runs it.

#include "fadetable/fade_table.h"
#include "fadetable/usage.h"
#include "run_program.h"
#include "temp_folder.h"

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
const std::uint8_t BaseZeroTable[TableSize] = {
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

std::string asBytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::string baseZeroBytes() {
    return asBytes(BaseZeroTable, TableSize);
}

std::string tableBytes(int base) {
    const FadeTable table = fadeTable(base);
    return asBytes(table.data(), table.size());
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

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(captureFolder());
        fs::create_directory(outFolder());
    }

    ProgramRun run(const std::vector<std::string>& args, const std::string& stdoutPath = {}) {
        return testing::runProgram(FADETABLE_PROGRAM, args, captureFolder(), stdoutPath);
    }

    // Runs in the output folder, so that relative names land there.
    ProgramRun runInOutFolder(const std::vector<std::string>& args) {
        return testing::runProgram(FADETABLE_PROGRAM, args, captureFolder(), {}, outFolder());
    }

    // Runs with an output file and returns what it holds, expecting a quiet success.
    std::string tableInFile(const std::vector<std::string>& moreArgs) {
        std::vector<std::string> args{outputFile()};
        args.insert(args.end(), moreArgs.begin(), moreArgs.end());
        const ProgramRun result = run(args);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "");
        return testing::readBytes(outputFile());
    }

    fs::path captureFolder() const { return folder_.path() / "capture"; }
    fs::path outFolder() const { return folder_.path() / "out"; }
    std::string outputFile() const { return (outFolder() / "fade.bin").string(); }

    std::vector<std::string> outFolderEntries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(outFolder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    testing::TempFolder folder_;
};

// Byte for byte also shows that each byte 10 in the table arrives as the single byte 10.
TEST_F(Program, WritesTheBaseZeroTableToStandardOutputWithoutArguments) {
    const ProgramRun result = run({});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(listed(result.out), listed(baseZeroBytes()));
}

TEST_F(Program, WritesTheBaseZeroTableToAnOutputFileWithoutColour) {
    EXPECT_EQ(listed(tableInFile({})), listed(baseZeroBytes()));
}

TEST_F(Program, ReplacesALongerFileWithExactlyTheTable) {
    std::ofstream(outputFile(), std::ios::binary) << std::string(1000, '\xAA');
    EXPECT_EQ(listed(tableInFile({})), listed(baseZeroBytes()));
}

TEST_F(Program, LastStepOfBothHalvesIsEveryColourInTurn) {
    std::string identity;
    for (int c = 0; c < PaletteSize; ++c) {
        identity += char(c);
    }
    for (int base = 0; base < PaletteSize; ++base) {
        SCOPED_TRACE("base " + std::to_string(base));
        const std::string bytes = tableInFile({std::to_string(base)});
        ASSERT_EQ(bytes.size(), TableSize);
        EXPECT_EQ(listed(bytes.substr(7 * 16, 16)), listed(identity));
        EXPECT_EQ(listed(bytes.substr(128 + 7 * 16, 16)), listed(identity));
    }
}

TEST_F(Program, EqualDistancesGoToTheHigherColour) {
    struct Tie {
        int base;
        bool secondHalf;
        int step;
        int column;
        int expected; // the lower of the two equally near colours would be wrong
    };
    const Tie ties[] = {
        {2, false, 4, 4, 4}, // between 2 and 4
        {4, false, 4, 2, 4}, // between 2 and 4
        {1, false, 4, 7, 7}, // between 1 and 7
        {5, true, 4, 7, 7},  // between 5 and 7 of colours 0-7
    };
    for (const Tie& tie : ties) {
        SCOPED_TRACE("base " + std::to_string(tie.base) + (tie.secondHalf ? " second" : " first") +
                     " half, step " + std::to_string(tie.step) + ", column " +
                     std::to_string(tie.column));
        const std::string bytes = tableInFile({std::to_string(tie.base)});
        ASSERT_EQ(bytes.size(), TableSize);
        const std::size_t offset = (tie.secondHalf ? 128 : 0) + (tie.step - 1) * 16 + tie.column;
        EXPECT_EQ(int(std::uint8_t(bytes[offset])), tie.expected);
    }
}

TEST_F(Program, ColourArgumentSelectsItsLowFourBits) {
    struct Case {
        std::string colour;
        int base;
    };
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
        EXPECT_EQ(listed(tableInFile({c.colour})), listed(tableBytes(c.base)));
    }
}

TEST_F(Program, IgnoresArgumentsAfterTheColour) {
    EXPECT_EQ(listed(tableInFile({"2", "7"})), listed(tableBytes(2)));
    EXPECT_EQ(listed(tableInFile({"2", "junk", "-1"})), listed(tableBytes(2)));
}

TEST_F(Program, WritesThroughALinkAndKeepsThePermissions) {
    const fs::path target = outFolder() / "target.bin";
    std::ofstream(target, std::ios::binary) << std::string(1000, '\xAA');
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, outputFile());

    EXPECT_EQ(listed(tableInFile({})), listed(baseZeroBytes()));
    EXPECT_TRUE(fs::is_symlink(outputFile()));
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(outFolderEntries(), (std::vector<std::string>{"fade.bin", "target.bin"}));
}

// The temporary file never needs a longer name than the output's own: any name the file system
// takes works, new or replaced, and nothing is left beside it.
TEST_F(Program, WritesFilesWithTheLongestNames) {
    for (const std::size_t length : {std::size_t{240}, std::size_t{255}}) {
        for (const bool exists : {false, true}) {
            SCOPED_TRACE(std::to_string(length) +
                         (exists ? " characters, replaced" : " characters, new"));
            const fs::path file = outFolder() / std::string(length, 'n');
            if (exists) {
                std::ofstream(file, std::ios::binary) << "old";
            }
            const ProgramRun result = run({file.string(), "3"});
            EXPECT_EQ(result.exitStatus, 0);
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(listed(testing::readBytes(file)), listed(tableBytes(3)));
            EXPECT_EQ(outFolderEntries(), std::vector<std::string>{file.filename().string()});
            fs::remove(file);
        }
    }
}

// A build script must learn that no table was written: status 1 and one line naming the place.
struct Failure {
    std::string label;
    std::vector<std::string> args;
    std::string stdoutPath;
    // Text that standard error must contain: the quoted path for a file, or the words for standard
    // output.
    std::string mentioned;
};

TEST_F(Program, ReportsOutputThatCannotBeWritten) {
    const std::string missing = (outFolder() / "missing" / "fade.bin").string();
    const std::string folder = outFolder().string();
    // A name that would set the terminal's title and ring its bell is shown escaped.
    const std::string hostile = folder + "/missing\x1b]0;owned\x07\n/fade.bin";
    const Failure failures[] = {
        {"file in a missing folder", {missing, "3"}, "", "'" + missing + "'"},
        {"a name with control bytes",
         {hostile},
         "",
         "'" + folder + "/missing\\x1b]0;owned\\x07\\x0a/fade.bin'"},
        {"a folder as output file", {folder}, "", "'" + folder + "'"},
        {"full device as output file", {"/dev/full"}, "", "'/dev/full'"},
        {"full device as standard output", {}, "/dev/full", "standard output"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.label);
        const ProgramRun result = run(f.args, f.stdoutPath);
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(f.mentioned), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.err.back(), '\n');
    }
    EXPECT_FALSE(fs::exists(outFolder() / "missing"));
    EXPECT_TRUE(outFolderEntries().empty());
}

// --help and --version answer on standard output and write no file; anything else that looks like
// an option before the first operand is refused in one line and a pointer to --help.
TEST_F(Program, AnswersItsOptionsWithoutWritingATable) {
    struct Case {
        std::vector<std::string> args;
        int exitStatus;
        std::string out;
        std::string errStart; // standard error is this, then the --help pointer
    };
    const std::string version = "fadetable (Vellumite) " VELLUMITE_VERSION "\n";
    const Case cases[] = {
        {{"--help"}, 0, UsageText, ""},
        {{"-h"}, 0, UsageText, ""},
        {{"--version"}, 0, version, ""},
        {{"--version", "fade.bin", "3"}, 0, version, ""},
        {{"--help", "--bogus"}, 0, UsageText, ""},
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
        const ProgramRun result = runInOutFolder(c.args);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.errStart + (c.exitStatus == 2 ? "Try 'fadetable --help'.\n" : ""));
        EXPECT_TRUE(outFolderEntries().empty());
    }
}

// After "--" or the first operand every argument is an operand, even one that looks like an option.
TEST_F(Program, TakesOperandsThatLookLikeOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string written; // the file that must hold the table, alone in the folder
        int base;
    };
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
        const ProgramRun result = runInOutFolder(c.args);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(outFolderEntries(), std::vector<std::string>{c.written});
        EXPECT_EQ(listed(testing::readBytes(outFolder() / c.written)), listed(tableBytes(c.base)));
        fs::remove(outFolder() / c.written);
    }
}

TEST_F(Program, ReportsHelpThatCannotBeWritten) {
    const ProgramRun result = run({"--help"}, "/dev/full");
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, "fadetable: cannot write to standard output\n");
}

} // namespace
} // namespace fadetable
