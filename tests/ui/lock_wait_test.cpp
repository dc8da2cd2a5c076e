// A save that finds another of this user's programs writing in the same folder: the window keeps
// handling events while it waits, and after a moment a box shows the wait with Cancel, which
// gives the save up with nothing written.
#include "../files/file_test_support.h"
#include "../files/scoped_environment.h"
#include "common/folder_locks.h"
#include "common/writer_steps.h"
#include "main_window.h"
#include "named_widget.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <unistd.h>

using namespace vellumite;
using namespace vellumite::ui;
using namespace std::chrono_literals;
using vellumite::ui::testing::named;
using vellumite::ui::testing::ScriptedDialogs;

namespace {

class LockWait : public vellumite::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::filesystem::create_directory(at("run"));
        std::filesystem::permissions(at("run"), std::filesystem::perms::owner_all);
        environment_.set("XDG_RUNTIME_DIR", at("run"));
        environment_.set("XDG_STATE_HOME", at("state"));
        file_writer::setLockWait(20s);
        folder_ = ::open(at("").c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(folder_, 0);
        other_.emplace(); // another save of ours at work in the folder
        ASSERT_EQ(other_->lock({folder_}, 0ms).busy, 0u);
        window = std::make_unique<MainWindow>(QStringList{});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        other_.reset();
        file_writer::setLockWait(5s);
        ::close(folder_);
        TempFolderTest::TearDown();
    }

    // Saves as ship.spr while a timer of the window's own event loop ticks; the ticks seen.
    int saveWhileTicking(const std::function<void()>& onTick) {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            onTick();
        });
        timer.start(10);
        dialogs.saveAnswers = {QString::fromStdString(at("ship.spr"))};
        named<QAction>(*window, "SaveAll1")->trigger();
        return ticks;
    }

    QProgressDialog* waitBox() const {
        auto* box = window->findChild<QProgressDialog*>("LockWaitBox");
        return box && box->isVisible() ? box : nullptr;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    std::optional<file_writer::detail::FolderLocks> other_;

private:
    vellumite::testing::ScopedEnvironment environment_;
    int folder_ = -1;
};

TEST_F(LockWait, CancelInTheBoxGivesTheSaveUp) {
    const auto started = std::chrono::steady_clock::now();
    const int ticks = saveWhileTicking([&] {
        if (QProgressDialog* box = waitBox())
            box->findChild<QPushButton*>()->click();
    });

    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "Cancel did not end the wait";
    EXPECT_GE(ticks, 5) << "the window's events waited with the save";
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_TRUE(dialogs.shownBoxes[0].text.contains(
        "Cancelled while another program was writing in the same folder; nothing was written"))
        << dialogs.shownBoxes[0].text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(at("ship.spr")));
    EXPECT_EQ(waitBox(), nullptr) << "the box outlived the wait";
}

// An open waits the same way: the read takes the lock shared.
TEST_F(LockWait, CancelInTheBoxGivesTheOpenUp) {
    vellumite::testing::writeBytes(at("ship.spr"), vellumite::testing::pattern(BankSize, 3));
    const QString title = window->windowTitle();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QProgressDialog* box = waitBox())
            box->findChild<QPushButton*>()->click();
    });
    timer.start(10);
    dialogs.openAnswers = {QString::fromStdString(at("ship.spr"))};

    named<QAction>(*window, "Open1")->trigger();

    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].text, "ship.spr: Cancelled while another program was writing "
                                          "in the same folder; nothing was read");
    EXPECT_EQ(window->windowTitle(), title);
}

// The other program ends while the window waits (here: within the window's own event loop).
TEST_F(LockWait, TheSaveGoesOnOnceTheOtherProgramIsDone) {
    int ticksSeen = 0;
    saveWhileTicking([&] {
        if (++ticksSeen == 5)
            other_.reset();
    });

    EXPECT_TRUE(dialogs.shownBoxes.empty()) << dialogs.shownBoxes.front().text.toStdString();
    EXPECT_EQ(vellumite::testing::readBytes(at("ship.spr")).size(), std::size_t(BankSize));
    EXPECT_EQ(waitBox(), nullptr);
}

} // namespace
