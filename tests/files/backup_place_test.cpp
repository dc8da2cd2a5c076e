// Where a write in place keeps the old contents: the user's XDG state folder, the same whatever
// $TMPDIR says (a later run with another $TMPDIR must find it), and the runtime folder only for a
// user whose home cannot take it.
#include "common/file_writer.h"
#include "file_test_support.h"
#include "files/file_result.h"
#include "files/sprite_file.h"
#include "scoped_environment.h"
#include "unprivileged_user.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumite {
namespace {

using testing::Bytes;
using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

using Environment = testing::ScopedEnvironment;

class BackupPlace : public testing::TempFolderTest {};

TEST_F(BackupPlace, IsTheStateFolderWhateverTmpdirSays) {
    const std::string state = at("state"), home = at("home");
    fs::create_directory(home);
    const struct {
        const char* what;
        std::optional<std::string> stateHome, home, tmp;
        std::string expected;
    } rows[] = {
        {"XDG_STATE_HOME given", state, home, at("tmp"), state + "/vellumite/saves"},
        {"no XDG_STATE_HOME: the one in the home", std::nullopt, home, at("tmp"),
         home + "/.local/state/vellumite/saves"},
        {"a relative XDG_STATE_HOME is ignored", "relative", home, std::nullopt,
         home + "/.local/state/vellumite/saves"},
        {"TMPDIR names a missing folder", state, home, at("missing"), state + "/vellumite/saves"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Environment environment;
        environment.set("XDG_STATE_HOME", row.stateHome);
        environment.set("HOME", row.home);
        environment.set("TMPDIR", row.tmp);
        EXPECT_EQ(file_writer::backupFolder(), row.expected);
        struct stat info {};
        ASSERT_EQ(::stat(row.expected.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u);
    }
}

// A file with a second name is written in place, so it needs its backup: a TMPDIR that names no
// folder must not stop it.
TEST_F(BackupPlace, AWriteInPlaceWorksWithAMissingTmpdir) {
    Environment environment;
    environment.set("XDG_STATE_HOME", at("state"));
    environment.set("TMPDIR", at("missing"));
    writeBytes(at("ship.spr"), testing::pattern(1024, 1));
    fs::create_hard_link(at("ship.spr"), at("other.spr"));
    const SpriteBank bank = testing::bankOf(2);

    const FileResult written = writeSpriteFile(at("ship.spr"), bank, 2048);

    ASSERT_TRUE(written) << written.error;
    EXPECT_EQ(readBytes(at("other.spr")), Bytes(bank.bytes.begin(), bank.bytes.begin() + 2048));
    EXPECT_TRUE(fs::is_empty(at("state/vellumite/saves")));
}

// A user whose home is unset (the password database's then) or cannot take the folder: the
// session's runtime folder, made by the system for this user alone. Never a name in a shared
// folder that another user could make first: a /var/tmp/vellumite-saves-<uid> another user made
// stops nothing.
TEST_F(BackupPlace, FallsBackToTheRuntimeFolderWithoutAUsableHome) {
    testing::Unprivileged user;
    if (!user.available())
        GTEST_SKIP() << "needs root to become nobody";
    if (fs::exists(fs::path(::getpwnam("nobody")->pw_dir)))
        GTEST_SKIP() << "nobody has a home of its own here";
    ASSERT_EQ(::chmod(at("").c_str(), 0755), 0);
    fs::create_directory(at("readonly-home")); // root's, 0755: nobody may not write it
    fs::create_directory(at("run"));
    ASSERT_EQ(::chown(at("run").c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chmod(at("run").c_str(), 0700), 0);
    fs::create_directory(at("work"));
    ASSERT_EQ(::chown(at("work").c_str(), user.uid, user.gid), 0);
    // The squat, by a third user.
    testing::Unprivileged squatter = user;
    squatter.uid = user.uid - 1;
    const std::string squatted = "/var/tmp/vellumite-saves-" + std::to_string(user.uid);
    fs::remove_all(squatted);
    EXPECT_EQ(squatter.run([&] {
        return ::mkdir(squatted.c_str(), 0777) == 0 ? "made" : std::strerror(errno);
    }),
              "made");
    const struct {
        const char* what;
        std::optional<std::string> home, runtime;
        std::string expected;
    } rows[] = {
        {"HOME unset", std::nullopt, at("run"), at("run") + "/vellumite/saves"},
        {"HOME read-only", at("readonly-home"), at("run"), at("run") + "/vellumite/saves"},
        {"no runtime folder either", std::nullopt, std::nullopt, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string found = user.run([&] {
            Environment environment;
            environment.set("XDG_STATE_HOME", std::nullopt);
            environment.set("HOME", row.home);
            environment.set("XDG_RUNTIME_DIR", row.runtime);
            const std::string folder = file_writer::backupFolder();
            // A write in place needs the backup: it goes through, or fails saying why.
            writeBytes(at("work/ship.spr"), testing::pattern(1024, 1));
            ::link(at("work/ship.spr").c_str(), at("work/other.spr").c_str());
            const FileResult written = writeSpriteFile(at("work/ship.spr"), testing::bankOf(2), 64);
            ::unlink(at("work/other.spr").c_str());
            if (folder.empty())
                return written ? std::string("written without a backup") : written.error;
            return written ? folder : written.error;
        });
        if (row.expected.empty())
            EXPECT_TRUE(found.starts_with("No private folder for a copy of the old contents"))
                << found;
        else
            EXPECT_EQ(found, row.expected);
    }
    fs::remove_all(squatted);
}

} // namespace
} // namespace vellumite
