// Saving as a user who is not root, where rename would change what the user has: a read-only or
// sticky folder, another user's writable file, a file with hard links. The file is then written
// in place (same inode, owner and mode, every name of it new) and nothing else is left behind; a
// file the user may not write stays refused and unchanged.
#include "file_test_support.h"
#include "files/sprite_file.h"
#include "unprivileged_user.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumite {
namespace {

using testing::Bytes;
using testing::pattern;
using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

class UnprivilegedSave : public testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        if (!user.available())
            GTEST_SKIP() << "needs root to become nobody";
        ASSERT_EQ(::chmod(at("").c_str(), 0755), 0);
        // The user's own state folder, where backups of writes in place go.
        ASSERT_EQ(::mkdir(at("tmp").c_str(), 0700), 0);
        ASSERT_EQ(::chown(at("tmp").c_str(), user.uid, user.gid), 0);
    }

    void own(const std::string& path, bool byUser, mode_t mode) const {
        ASSERT_EQ(::chown(path.c_str(), byUser ? user.uid : 0, byUser ? user.gid : 0), 0) << path;
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }

    struct stat statOf(const std::string& path) const {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info;
    }

    // The save as nobody: "ok" or the reason it failed.
    std::string saveAsUser(const std::function<FileResult()>& save) const {
        const std::string tmp = at("tmp");
        return user.run([&] {
            ::setenv("XDG_STATE_HOME", tmp.c_str(), 1);
            const FileResult result = save();
            return result ? std::string("ok") : result.error;
        });
    }

    testing::Unprivileged user;
};

struct PermissionCase {
    const char* name;
    mode_t folderMode;
    bool folderOwnedByUser;
    bool fileExists;
    mode_t fileMode;
    bool fileOwnedByUser;
    bool hardLink;       // a second name "other.spr" for the same file
    bool inPlace;        // the same inode afterwards
    const char* outcome; // "ok" or the reason
};

TEST_F(UnprivilegedSave, WritesInPlaceWhereARenameWouldChangeTheFileAndRefusesWhatItMayNotWrite) {
    const std::string denied = std::strerror(EACCES);
    const PermissionCase cases[] = {
        {"a writable file in a read-only folder", 0555, false, true, 0644, true, false, true, "ok"},
        {"another user's writable file", 0755, true, true, 0666, false, false, true, "ok"},
        {"another user's writable file in a sticky folder", 01777, false, true, 0666, false, false,
         true, "ok"},
        {"a file with another hard link", 0755, true, true, 0644, true, true, true, "ok"},
        // The plain case: renamed over, a new inode with the old one's mode.
        {"own file in a sticky folder", 01777, false, true, 0640, true, false, false, "ok"},
        {"own file in own folder", 0755, true, true, 0604, true, false, false, "ok"},
        {"a read-only file", 0755, true, true, 0444, true, false, true, denied.c_str()},
        {"another user's read-only file in a sticky folder", 01777, false, true, 0644, false, false,
         true, denied.c_str()},
        {"a new file in a read-only folder", 0555, false, false, 0, false, false, false,
         denied.c_str()},
    };
    const Bytes oldBytes = pattern(BankSize, 1);
    const SpriteBank bank = testing::bankOf(2);
    const Bytes newBytes(bank.bytes.begin(), bank.bytes.begin() + 4096);
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = at("f");
        const std::string file = folder + "/ship.spr";
        fs::remove_all(folder);
        ASSERT_TRUE(fs::create_directory(folder));
        if (c.fileExists) {
            writeBytes(file, oldBytes);
            own(file, c.fileOwnedByUser, c.fileMode);
            if (c.hardLink)
                fs::create_hard_link(file, folder + "/other.spr");
        }
        own(folder, c.folderOwnedByUser, c.folderMode);
        const struct stat before = c.fileExists ? statOf(file) : (struct stat){};

        EXPECT_EQ(saveAsUser([&] { return writeSpriteFile(file, bank, newBytes.size()); }),
                  c.outcome);

        const bool saved = std::string(c.outcome) == "ok";
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        std::set<std::string> expected;
        if (c.fileExists)
            expected.insert("ship.spr");
        if (c.hardLink)
            expected.insert("other.spr");
        EXPECT_EQ(names, expected) << "a file was created or removed";
        for (const std::string& name : expected)
            EXPECT_EQ(readBytes(folder + "/" + name), saved ? newBytes : oldBytes) << name;
        if (c.fileExists) {
            const struct stat after = statOf(file);
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
        }
        EXPECT_TRUE(!fs::exists(at("tmp/vellumite/saves")) ||
                    fs::is_empty(at("tmp/vellumite/saves")))
            << "a backup was left";
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    }
}

// The pair in a read-only folder: the sprite file may be written in place, but the side-file
// cannot be made, so neither changes.
TEST_F(UnprivilegedSave, APairIsRefusedWholeWhenTheSideFileCannotBeMade) {
    const std::string folder = at("f");
    ASSERT_TRUE(fs::create_directory(folder));
    const Bytes oldBytes = pattern(1024, 3);
    writeBytes(folder + "/ship.spr", oldBytes);
    own(folder + "/ship.spr", true, 0644);
    own(folder, false, 0555);

    EXPECT_EQ(saveAsUser([&] {
                  return writeSpriteAndSideFile(folder + "/ship.spr", testing::bankOf(4), 2048,
                                                SharedColours{1, 2, 3});
              }),
              std::strerror(EACCES));

    EXPECT_EQ(readBytes(folder + "/ship.spr"), oldBytes);
    EXPECT_FALSE(fs::exists(folder + "/ship.spr.inf"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_empty(at("tmp/vellumite/saves"))) << "the unused backup was left";
}

} // namespace
} // namespace vellumite
