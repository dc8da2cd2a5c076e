// Saving onto a file system that is really full: a small tmpfs mounted for the test (root only;
// skipped where mounting is not permitted). The save must say why it failed, keep the document
// name and leave the files that were there whole, with no temporary file left behind.
#include "../files/file_test_support.h"
#include "main_window.h"
#include "named_widget.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace vellumite;
using namespace vellumite::ui;
using vellumite::testing::Bytes;
using vellumite::ui::testing::named;
using vellumite::ui::testing::ScriptedDialogs;

namespace {

class FullDiskSave : public vellumite::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        disk_ = at("disk");
        ASSERT_EQ(::mkdir(disk_.c_str(), 0700), 0);
        if (::mount("tmpfs", disk_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted_ = true;
        window = std::make_unique<MainWindow>(QStringList{});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override {
        window.reset();
        if (mounted_) {
            EXPECT_EQ(::umount2(disk_.c_str(), MNT_DETACH), 0) << std::strerror(errno);
        }
        TempFolderTest::TearDown();
    }

    std::string onDisk(const std::string& name) const { return disk_ + "/" + name; }

    // Takes every free block of the disk but `room` bytes, so that the next file written gets no
    // more than that.
    void fillDisk(off_t room) const {
        const int fd = ::open(onDisk("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'x');
        for (;;) {
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n <= 0) {
                ASSERT_EQ(errno, ENOSPC);
                break;
            }
        }
        const off_t size = ::lseek(fd, 0, SEEK_END);
        ASSERT_GE(size, room);
        ASSERT_EQ(::ftruncate(fd, size - room), 0);
        ASSERT_EQ(::close(fd), 0);
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;

private:
    std::string disk_;
    bool mounted_ = false;
};

TEST_F(FullDiskSave, FailsWithAReasonAndLeavesTheFilesWhole) {
    const struct {
        const char* what;
        const char* chosen;
        off_t room;         // free bytes left on the disk
        const char* failed; // the file the box names
    } rows[] = {
        {"replacing the file that was opened", "ship.spr", 0, "ship.spr"},
        {"a new file beside it", "new.spr", 0, "new.spr"},
        // The sprite file fits, its side-file does not: neither new file may be left.
        {"a new pair with room for the sprite file only", "new.spr", BankSize, "new.spr.inf"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (const char* name : {"ship.spr", "ship.spr.inf", "new.spr", "new.spr.inf", "filler"})
            ::unlink(onDisk(name).c_str());
        const Bytes oldSprites = vellumite::testing::pattern(BankSize, 8);
        vellumite::testing::writeBytes(onDisk("ship.spr"), oldSprites);
        vellumite::testing::writeBytes(onDisk("ship.spr.inf"), {9, 10, 11});
        dialogs.openAnswers = {QString::fromStdString(onDisk("ship.spr"))};
        named<QAction>(*window, "Open1")->trigger();
        ASSERT_EQ(window->windowTitle(), "Vellumite - ship.spr");
        // Something worth saving, other than what is on the disk.
        window->model().replaceBank(vellumite::testing::bankOf(9));
        fillDisk(row.room);
        const auto before = contents();

        dialogs.shownBoxes.clear();
        dialogs.saveAnswers = {QString::fromStdString(onDisk(row.chosen))};
        named<QAction>(*window, "SaveAll1")->trigger();

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        const MessageBoxRequest& box = dialogs.shownBoxes[0];
        EXPECT_TRUE(box.text.contains(QString::fromStdString(onDisk(row.failed))))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(std::strerror(ENOSPC))) << box.text.toStdString();
        EXPECT_EQ(window->windowTitle(), "Vellumite - ship.spr*");
        EXPECT_EQ(window->model().documentName(), "ship.spr");
        // Same names, same bytes: the old files are whole and nothing half-written is left.
        EXPECT_EQ(contents(), before);
        EXPECT_EQ(vellumite::testing::readBytes(onDisk("ship.spr")), oldSprites);
        EXPECT_EQ(vellumite::testing::readBytes(onDisk("ship.spr.inf")), (Bytes{9, 10, 11}));
    }
}

} // namespace
