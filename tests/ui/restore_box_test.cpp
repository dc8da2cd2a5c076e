// Opening a file that a killed save of ours left half-written, where the read cannot put it right
// by itself (the backup names the file by a name it no longer has): the box says why and offers
// the old contents; Yes restores them and opens the file, No leaves the file and the bank alone.
#include "../files/file_test_support.h"
#include "../files/scoped_environment.h"
#include "common/backup_record.h"
#include "main_window.h"
#include "named_widget.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace vellumite;
using namespace vellumite::ui;
using vellumite::testing::Bytes;
using vellumite::testing::readBytes;
using vellumite::testing::writeBytes;
using vellumite::ui::testing::named;
using vellumite::ui::testing::ScriptedDialogs;
namespace fs = std::filesystem;

namespace {

class RestoreBox : public vellumite::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        environment_.set("XDG_STATE_HOME", at("state"));
        fs::create_directories(at("state/vellumite/saves"));
        fs::permissions(at("state/vellumite/saves"), fs::perms::owner_all);
        window = std::make_unique<MainWindow>(QStringList{});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window.reset();
        TempFolderTest::TearDown();
    }

    // ship.spr torn by a save in place that was killed while the file had another name.
    void tear() const {
        Bytes torn = old;
        std::copy_n(newer.begin(), 1024, torn.begin());
        writeBytes(at("ship.spr"), torn);
        struct stat info {};
        ASSERT_EQ(::stat(at("ship.spr").c_str(), &info), 0);
        const std::string header = file_writer::detail::backupHeader(
            at("renamed-since.spr"), info.st_dev, info.st_ino, old, newer);
        Bytes backup(header.begin(), header.end());
        backup.insert(backup.end(), old.begin(), old.end());
        backup.insert(backup.end(), newer.begin(), newer.end());
        writeBytes(at("state/vellumite/saves/.vellumite-99999999-killed"), backup);
    }

    const Bytes old = vellumite::testing::pattern(BankSize, 1);
    const Bytes newer = vellumite::testing::pattern(BankSize, 2);
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;

private:
    vellumite::testing::ScopedEnvironment environment_;
};

TEST_F(RestoreBox, OffersTheOldContentsOfAHalfWrittenFile) {
    const struct {
        const char* what;
        Answer answer;
        bool opened;
    } rows[] = {{"No", Answer::No, false}, {"Yes", Answer::Yes, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        tear();
        const Bytes torn = readBytes(at("ship.spr"));
        const QString title = window->windowTitle();
        dialogs.shownBoxes.clear();
        dialogs.answers = {row.answer};
        dialogs.openAnswers = {QString::fromStdString(at("ship.spr"))};

        named<QAction>(*window, "Open1")->trigger();

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        const MessageBoxRequest& box = dialogs.shownBoxes[0];
        EXPECT_EQ(box.buttons, ButtonSet::YesNo);
        EXPECT_TRUE(box.text.startsWith("ship.spr: An interrupted save left this file "
                                        "half-written; its old contents are in "))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith("\n\nRestore the old contents?")) << box.text.toStdString();
        EXPECT_EQ(readBytes(at("ship.spr")), row.opened ? old : torn);
        EXPECT_EQ(window->windowTitle(), row.opened ? "Vellumite - ship.spr" : title);
        const auto& bank = window->model().bank().bytes;
        EXPECT_EQ(std::equal(old.begin(), old.end(), bank.begin()), row.opened);
        EXPECT_EQ(fs::is_empty(at("state/vellumite/saves")), row.opened);
        fs::remove_all(at("state/vellumite/saves/.vellumite-99999999-killed"));
    }
}

} // namespace
