// A writer that finds another one at work in the same folder waits for it, up to a bounded time,
// and then gives up with a reason, leaving everything as it was. The other writer is stood in for
// by the lock it would hold.
#include "common/writer_steps.h"
#include "file_test_support.h"
#include "files/sprite_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace vellumite {
namespace {

using testing::Bytes;
using testing::readBytes;
using testing::writeBytes;
using namespace std::chrono_literals;

class WriterLock : public testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        writeBytes(at("ship.spr"), old);
        writeBytes(at("ship.spr.inf"), {1, 2, 3});
        folder_ = ::open(at("").c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(folder_, 0);
    }
    void TearDown() override {
        file_writer::setLockWait(5s);
        ::close(folder_);
        TempFolderTest::TearDown();
    }

    // As another writer holds it: a lock of another open of the folder.
    void holdFolder() const { ASSERT_EQ(::flock(folder_, LOCK_EX | LOCK_NB), 0); }
    void releaseFolder() const { ASSERT_EQ(::flock(folder_, LOCK_UN), 0); }

    FileResult save() const {
        return writeSpriteAndSideFile(at("ship.spr"), testing::bankOf(2), 1024, {4, 5, 6});
    }

    const Bytes old = testing::pattern(2048, 1);
    int folder_ = -1;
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

} // namespace
} // namespace vellumite
