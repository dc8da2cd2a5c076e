// sprconv --restore FILE: the console's way to give a file that a killed save of ours left
// half-written its old contents back; and file names in sprconv's messages, escaped so that a
// name never sends the terminal a control sequence.
#include "../files/file_test_support.h"
#include "../files/scoped_environment.h"
#include "common/backup_record.h"
#include "run_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace vellumite::testing {
namespace {

namespace fs = std::filesystem;

class SprconvRestore : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        environment_.set("XDG_STATE_HOME", at("state"));
        environment_.set("XDG_RUNTIME_DIR", std::nullopt);
        fs::create_directories(at("state/vellumite/saves"));
        fs::permissions(at("state/vellumite/saves"), fs::perms::owner_all);
    }

    ToolRun sprconv(const std::vector<std::string>& arguments) {
        return runTool(SPRCONV_PROGRAM, arguments, at(""));
    }

    // What a write in place killed midway leaves: the file with new bytes over the start of the
    // old ones, and its backup from a writer that is gone.
    void tear(const std::string& path) const {
        Bytes torn = old;
        std::copy_n(newer.begin(), 1024, torn.begin());
        writeBytes(path, torn);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        const std::string header =
            file_writer::detail::backupHeader(path, info.st_dev, info.st_ino, old, newer);
        Bytes backup(header.begin(), header.end());
        backup.insert(backup.end(), old.begin(), old.end());
        backup.insert(backup.end(), newer.begin(), newer.end());
        writeBytes(at("state/vellumite/saves/.vellumite-99999999-killed"), backup);
    }

    bool backupLeft() const { return !fs::is_empty(at("state/vellumite/saves")); }

    const Bytes old = pattern(4096, 1);
    const Bytes newer = pattern(4096, 2);

private:
    ScopedEnvironment environment_;
};

TEST_F(SprconvRestore, GivesATornFileItsOldContentsBack) {
    const struct {
        const char* what;
        std::string name;
        std::string shown;
    } rows[] = {
        {"a plain name", "ship.spr", "ship.spr"},
        {"a name with control bytes", "ship\x1b[2J\x07.spr", "ship\\x1b[2J\\x07.spr"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = at(row.name);
        tear(path);

        const ToolRun run = sprconv({"--restore", path});

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, at(row.shown) + ": the old contents are back\n");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(readBytes(path), old);
        EXPECT_FALSE(backupLeft());
    }
}

TEST_F(SprconvRestore, SaysWhyWhenThereIsNothingToRestore) {
    writeBytes(at("whole.spr"), old);
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } rows[] = {
        {"no backup of it",
         {"--restore", at("whole.spr")},
         1,
         "sprconv: " + at("whole.spr") + ": No interrupted save of this file to undo\n"},
        {"a missing file",
         {"--restore=" + at("missing.spr")},
         1,
         "sprconv: " + at("missing.spr") + ": No such file or directory\n"},
        {"more than the file",
         {"--restore", at("whole.spr"), "out.prg"},
         2,
         "sprconv: --restore FILE takes nothing else\nTry 'sprconv --help'.\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const ToolRun run = sprconv(row.arguments);
        EXPECT_EQ(run.status, row.status);
        EXPECT_EQ(run.err, row.err);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(readBytes(at("whole.spr")), old);
}

// A conversion's messages name the input or output file the same way.
TEST_F(SprconvRestore, FileNamesInMessagesAreEscaped) {
    const std::string input = at("in\x1b]0;owned\x07.spr");
    const ToolRun run = sprconv({input, at("out.prg")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "sprconv: " + at("in\\x1b]0;owned\\x07.spr") + ": No such file or directory\n");
}

TEST_F(SprconvRestore, TheUsageNamesTheOption) {
    const ToolRun run = sprconv({"--help"});
    EXPECT_NE(run.out.find("sprconv --restore FILE\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--restore FILE "), std::string::npos) << run.out;
}

} // namespace
} // namespace vellumite::testing
