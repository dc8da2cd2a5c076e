// A writer that finds another of this user's writers at work in the same folder waits for it, up
// to a bounded time or until the wait handler gives up, and then fails with a reason, leaving
// everything as it was. Another user can neither take nor hold that lock, whatever the folder.
#include "common/file_writer.h"
#include "common/folder_locks.h"
#include "common/writer_steps.h"
#include "file_test_support.h"
#include "files/sprite_file.h"
#include "scoped_environment.h"
#include "unprivileged_user.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vellumite {
namespace {

using testing::Bytes;
using testing::readBytes;
using testing::writeBytes;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

class WriterLock : public testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The lock files go to the test's own runtime folder.
        fs::create_directory(at("run"));
        fs::permissions(at("run"), fs::perms::owner_all);
        environment_.set("XDG_RUNTIME_DIR", at("run"));
        environment_.set("XDG_STATE_HOME", at("state"));
        writeBytes(at("ship.spr"), old);
        writeBytes(at("ship.spr.inf"), {1, 2, 3});
        folder_ = ::open(at("").c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(folder_, 0);
    }
    void TearDown() override {
        file_writer::setLockWait(5s);
        file_writer::setWaitHandler({});
        ::close(folder_);
        TempFolderTest::TearDown();
    }

    // As another writer of this user holds it.
    void holdFolder() {
        other_.emplace();
        ASSERT_EQ(other_->lock({folder_}, 0ms).busy, 0u);
    }
    void releaseFolder() { other_.reset(); }

    FileResult save(const std::string& name = "ship.spr") const {
        return writeSpriteAndSideFile(at(name), testing::bankOf(2), 1024, {4, 5, 6});
    }

    const Bytes old = testing::pattern(2048, 1);
    int folder_ = -1;
    std::optional<file_writer::detail::FolderLocks> other_;
    testing::ScopedEnvironment environment_;
};

TEST_F(WriterLock, GivesUpAfterTheWaitWhileAnotherWriterHoldsTheFolder) {
    file_writer::setLockWait(50ms);
    holdFolder();
    const auto before = contents();

    const FileResult result = save();

    EXPECT_FALSE(result);
    EXPECT_EQ(result.error,
              "Another program is writing in the same folder; nothing was written (waited 50 ms)");
    EXPECT_EQ(contents(), before);
    releaseFolder();
    EXPECT_TRUE(save()) << "the lock was left held";
}

TEST_F(WriterLock, WaitsForAWriterThatFinishesInTime) {
    file_writer::setLockWait(10s);
    holdFolder();
    std::thread other([this] {
        std::this_thread::sleep_for(30ms);
        releaseFolder();
    });

    const FileResult result = save();
    other.join();

    EXPECT_TRUE(result) << result.error;
    EXPECT_EQ(readBytes(at("ship.spr.inf")), (Bytes{4, 5, 6}));
}

// The window's way to wait: the handler is asked all along and may give up at once.
TEST_F(WriterLock, TheWaitHandlerIsAskedWhileWaitingAndMayCancel) {
    file_writer::setLockWait(10s);
    holdFolder();
    const auto before = contents();
    int asked = 0, over = 0;
    const auto started = std::chrono::steady_clock::now();
    file_writer::setWaitHandler([&](bool isOver) {
        isOver ? ++over : ++asked;
        return asked < 5;
    });

    const FileResult result = save();

    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(result.error, "Cancelled while another program was writing in the same folder; "
                            "nothing was written");
    EXPECT_EQ(contents(), before);
}

// The lock file goes with its last holder: the runtime folder does not fill up with one per
// folder ever written.
TEST_F(WriterLock, LeavesNoLockFileBehind) {
    ASSERT_TRUE(save());
    EXPECT_TRUE(fs::is_empty(at("run/vellumite/locks")));
}

// Another user who may open the folder (the sticky /tmp, a home of mode 0755, a setgid group
// folder) holds a lock on it, as `flock /tmp sleep 600` does; on a read-only mount the write
// fails for that reason, not for the lock.
TEST_F(WriterLock, AnotherUsersLockOnTheFolderStopsNothing) {
    testing::Unprivileged user;
    if (!user.available())
        GTEST_SKIP() << "needs root to become nobody";
    ASSERT_EQ(::chmod(at("").c_str(), 0755), 0);
    file_writer::setLockWait(50ms);
    const struct {
        const char* what;
        mode_t mode;
        bool readOnly;
    } rows[] = {
        {"sticky, everybody's", 01777, false},
        {"a home of mode 0755", 0755, false},
        {"a setgid group folder", 02775, false},
        {"a read-only mount", 01777, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string folder = at("shared");
        fs::create_directory(folder);
        if (row.readOnly &&
            ::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k,mode=1777") != 0) {
            fs::remove(folder);
            std::printf("skipped %s: %s\n", row.what, std::strerror(errno));
            continue;
        }
        if (!row.readOnly) {
            ASSERT_EQ(::chmod(folder.c_str(), row.mode), 0);
        }
        const std::string held = user.runWhile(
            [&] {
                const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
                if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
                    return std::string("could not lock: ") + std::strerror(errno);
                // Nor can it reach the lock of this user's writers.
                const int ours = ::open(at("run").c_str(), O_RDONLY | O_DIRECTORY);
                return ours < 0 ? std::string("held") : std::string("reached our locks");
            },
            [&] {
                const FileResult result = save("shared/ship.spr");
                if (row.readOnly) {
                    EXPECT_FALSE(result);
                    EXPECT_EQ(result.error, std::strerror(EROFS));
                } else {
                    EXPECT_TRUE(result) << result.error;
                    EXPECT_EQ(readBytes(at("shared/ship.spr.inf")), (Bytes{4, 5, 6}));
                }
            });
        EXPECT_EQ(held, "held");
        if (row.readOnly) {
            EXPECT_EQ(::umount2(folder.c_str(), MNT_DETACH), 0) << std::strerror(errno);
        }
        fs::remove_all(folder);
    }
}

} // namespace
} // namespace vellumite
