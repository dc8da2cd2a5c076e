// How far a backup of a write in place is trusted: its folder only when nobody else can change
// any folder on the way, and a backup only for the very file it was made for, whatever other
// path it names; a folder deeper than PATH_MAX is recorded whole, so the file still comes back.
#include "../files/file_test_support.h"
#include "../files/scoped_environment.h"
#include "../files/unprivileged_user.h"
#include "common/file_writer.h"
#include "common/writer_steps.h"
#include "files/sprite_file.h"
#include "files/sprite_interchange.h"
#include "saver_process.h"
#include "saver_versions.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumite {
namespace {

using testing::Bytes;
using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

Bytes bytesOf(const SpriteBank& bank) {
    return Bytes(bank.bytes.begin(), bank.bytes.end());
}

class BackupTrust : public testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        fs::create_directory(at("run"));
        fs::permissions(at("run"), fs::perms::owner_all);
        environment.set("XDG_RUNTIME_DIR", at("run"));
        environment.set("XDG_STATE_HOME", at("state"));
    }

    // A write in place of sprite (1 KiB of new bytes over 16 KiB of old ones), its writer killed
    // once the new bytes are in and before the length is set: the file is torn. false when no
    // step did that.
    static bool tearInPlace(const std::string& sprite, const std::string& otherName) {
        for (int step = 1; step < 10; ++step) {
            fs::remove(sprite);
            fs::remove(otherName);
            writeBytes(sprite, oldSprites());
            fs::create_hard_link(sprite, otherName); // written in place
            const auto stopped = failure::saveAndStopAt(sprite, step, 1024, false);
            if (!WIFSIGNALED(stopped.status))
                return false;
            if (stopped.stepKind == static_cast<int>(file_writer::Step::WrittenInPlace))
                return readBytes(otherName) != oldSprites();
        }
        return false;
    }

    static Bytes oldSprites() { return bytesOf(failure::saverBank(0)); }

    testing::ScopedEnvironment environment;
};

// The state folder lies under a folder another user may write, who renames the victim's state
// away after the killed write: the next read must not take the torn file as the file.
TEST_F(BackupTrust, AnotherUserCannotHideTheBackupByRenamingAFolderOnTheWay) {
    testing::Unprivileged renamer;
    if (!renamer.available())
        GTEST_SKIP() << "needs root to become nobody";
    ASSERT_EQ(::chmod(at("").c_str(), 0755), 0);
    fs::create_directories(at("shared/state/vellumite/saves"));
    ASSERT_EQ(::chmod(at("shared").c_str(), 0777), 0);
    for (const char* folder :
         {"shared/state", "shared/state/vellumite", "shared/state/vellumite/saves"})
        ASSERT_EQ(::chmod(at(folder).c_str(), 0700), 0);
    environment.set("XDG_STATE_HOME", at("shared/state"));
    fs::create_directory(at("work"));
    ASSERT_TRUE(tearInPlace(at("work/ship.spr"), at("work/other.spr")));

    EXPECT_EQ(renamer.run([&] {
        return ::rename(at("shared/state").c_str(), at("shared/gone").c_str()) == 0
                   ? "renamed"
                   : std::strerror(errno);
    }),
              "renamed");
    SpriteBank bank;
    const FileResult read = readSpriteFile(at("work/ship.spr"), bank);

    if (read) {
        EXPECT_EQ(bytesOf(bank), oldSprites()) << "the read took the torn file";
    }
    EXPECT_EQ(readBytes(at("work/other.spr")), oldSprites()) << read.error;
}

// A well-formed backup in the saves folder that names another file of the user's, with that
// file's device and inode and a state it would take for torn: a read or a write of an unrelated
// file leaves that file alone.
TEST_F(BackupTrust, ABackupIsAppliedOnlyToTheFileItWasMadeFor) {
    const std::string notes = at("notes.txt");
    const std::string text = "the user's own notes, not ours to touch\n";
    writeBytes(notes, Bytes(text.begin(), text.end()));
    writeBytes(at("sample.spr"), testing::pattern(1024, 3));
    struct stat info {};
    ASSERT_EQ(::stat(notes.c_str(), &info), 0);
    const std::string old = "rewritten!";
    const std::string newer = text + "and more";
    const std::string crafted = "vellumite backup 1\n" + std::to_string(notes.size()) + "\n" +
                                notes + "\n" + std::to_string(info.st_dev) + " " +
                                std::to_string(info.st_ino) + " " + std::to_string(old.size()) +
                                " " + std::to_string(newer.size()) + "\n" + old + newer;
    fs::create_directories(at("state/vellumite/saves"));
    fs::permissions(at("state/vellumite/saves"), fs::perms::owner_all);
    writeBytes(at("state/vellumite/saves/.vellumite-99999999-crafts"),
               Bytes(crafted.begin(), crafted.end()));

    SpriteBank bank;
    EXPECT_TRUE(readSpriteFile(at("sample.spr"), bank));
    EXPECT_TRUE(writeSpriteFile(at("sample.spr"), testing::bankOf(4), 2048));

    EXPECT_EQ(readBytes(notes), Bytes(text.begin(), text.end()));
}

// The folder's path is longer than PATH_MAX; the write names the file relative to it. A read of
// another t.spr elsewhere meanwhile must not drop the backup, and the next read of the file gets
// its old contents back.
TEST_F(BackupTrust, AFolderDeeperThanPathMaxIsRecordedSoTheFileIsRestored) {
    const int start = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(start, 0);
    fs::create_directory(at("deep"));
    fs::create_directory(at("elsewhere"));
    ASSERT_EQ(::chdir(at("deep").c_str()), 0);
    const std::string name(200, 'd');
    int depth = 0;
    for (; depth < 25; ++depth) // 25 * 201 bytes
        ASSERT_TRUE(::mkdir(name.c_str(), 0700) == 0 && ::chdir(name.c_str()) == 0);
    const int deep = ::open(".", O_RDONLY | O_DIRECTORY);

    const bool torn = tearInPlace("t.spr", "o.spr");
    ASSERT_EQ(::chdir(at("elsewhere").c_str()), 0);
    writeBytes("t.spr", testing::pattern(2048, 5));
    std::vector<std::uint8_t> unrelated;
    const FileResult readElsewhere = readWholeFile("t.spr", unrelated);
    ASSERT_EQ(::fchdir(deep), 0);
    std::vector<std::uint8_t> bytes;
    const FileResult read = readWholeFile("t.spr", bytes);

    EXPECT_TRUE(torn);
    EXPECT_TRUE(readElsewhere) << readElsewhere.error;
    EXPECT_TRUE(read) << read.error;
    EXPECT_EQ(bytes, oldSprites());
    EXPECT_EQ(readBytes("o.spr"), oldSprites());
    // Taken down from the inside: the whole path is too long for one call.
    ::unlink("t.spr");
    ::unlink("o.spr");
    for (; depth > 0; --depth)
        ASSERT_TRUE(::chdir("..") == 0 && ::rmdir(name.c_str()) == 0);
    ::close(deep);
    EXPECT_EQ(::fchdir(start), 0);
    ::close(start);
}

// The console's and the window's way back: the old contents of a torn file, through any name
// that reaches it now, and only when it is torn as the killed write left it.
TEST_F(BackupTrust, RestoreOldContentsPutsBackOnlyATornFile) {
    const std::string sprite = at("ship.spr"), other = at("other.spr");
    const Bytes someoneElses(100, 'x');
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        std::string path;
        std::string reason; // empty: restored
        Bytes expected;
        bool backupKept;
    } rows[] = {
        {"torn, reached by another name now", [&] { fs::remove(sprite); }, other, "", oldSprites(),
         false},
        {"torn, by its own name", [] {}, sprite, "", oldSprites(), false},
        {"changed by someone else since", [&] { writeBytes(other, someoneElses); }, other,
         "No interrupted save of this file to undo", someoneElses, true},
        {"whole again", [&] { writeBytes(other, oldSprites()); }, other,
         "The file is whole: nothing to restore", oldSprites(), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(at("state"));
        ASSERT_TRUE(tearInPlace(sprite, other));
        row.meanwhile();

        const file_writer::Restored restored = file_writer::restoreOldContents(row.path);

        EXPECT_EQ(restored.ok, row.reason.empty());
        EXPECT_EQ(restored.reason, row.reason);
        EXPECT_EQ(readBytes(other), row.expected);
        EXPECT_EQ(fs::is_empty(at("state/vellumite/saves")), !row.backupKept);
    }
    const file_writer::Restored none = file_writer::restoreOldContents(at("missing.spr"));
    EXPECT_EQ(none.reason, std::strerror(ENOENT));
}

} // namespace
} // namespace vellumite
