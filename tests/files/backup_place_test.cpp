// Where a write in place keeps the old contents: the user's XDG state folder, the same whatever
// $TMPDIR says (a later run with another $TMPDIR must find it), and /var/tmp only for a user whose
// home cannot take it.
#include "common/file_writer.h"
#include "file_test_support.h"
#include "files/sprite_file.h"
#include "scoped_environment.h"
#include "unprivileged_user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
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

// A user whose home is unset (the password database's then) or cannot take the folder.
TEST_F(BackupPlace, FallsBackToVarTmpWithoutAUsableHome) {
    testing::Unprivileged user;
    if (!user.available())
        GTEST_SKIP() << "needs root to become nobody";
    ASSERT_EQ(::chmod(at("").c_str(), 0755), 0);
    fs::create_directory(at("readonly-home")); // root's, 0755: nobody may not write it
    const std::string fallback = "/var/tmp/vellumite-saves-" + std::to_string(user.uid);
    for (const auto& home : {std::optional<std::string>(std::nullopt),
                             std::optional<std::string>(at("readonly-home"))}) {
        SCOPED_TRACE(home ? "HOME read-only" : "HOME unset");
        const std::string found = user.run([&] {
            Environment environment;
            environment.set("XDG_STATE_HOME", std::nullopt);
            environment.set("HOME", home);
            return file_writer::backupFolder();
        });
        // Unless the password database gives nobody a home of its own.
        if (!home && fs::exists(fs::path(::getpwnam("nobody")->pw_dir)))
            continue;
        EXPECT_EQ(found, fallback);
    }
}

} // namespace
} // namespace vellumite
