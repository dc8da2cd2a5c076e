// The copy of unsaved work kept for a crash: written while the document is modified, removed by a
// save and on closing, one for each editor running; offered back at the next start when a run
// left it, and never applied when it is damaged, another user's or for a file changed since.
#include "../files/file_test_support.h"
#include "../files/scoped_environment.h"
#include "crash_recovery.h"
#include "files/recovery_store.h"
#include "main_window.h"
#include "named_widget.h"
#include "scripted_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <pwd.h>
#include <unistd.h>

using namespace vellumite;
using namespace vellumite::ui;
using vellumite::testing::Bytes;
using vellumite::ui::testing::named;
using vellumite::ui::testing::ScriptedDialogs;

namespace {

// Answers the first message box that comes up modally.
struct ModalAnswererForRecovery {
    // A zero-interval timer fires on each turn of the event loop, including the nested loop a
    // modal box runs, so this can answer a box while the code that opened it is still blocked. The
    // lambda holds this, so the object must stay where it was built, and it has to exist before
    // the call that opens the box.
    explicit ModalAnswererForRecovery(std::function<void(QMessageBox*)> act) {
        QObject::connect(&timer, &QTimer::timeout, [this, act] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Stopped before act runs: act may turn the event loop itself, and the same box
                // would then be answered twice.
                timer.stop();
                answered = true;
                act(box);
            }
        });
        timer.start(0);
    }
    QTimer timer;
    bool answered = false;
};

class CrashRecoveryTest : public vellumite::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Set before a window or store exists, so that copies land in this test's temporary folder
        // and not among the user's own.
        environment.set("XDG_STATE_HOME", at("state"));
        vellumite::testing::writeBytes(at("ship.spr"), vellumite::testing::pattern(640, 3));
    }

    std::string recoveryFolder() const { return at("state/vellumite/recovery"); }

    // Paths of the .copy files alone, so anything else kept beside them doesn't count. Empty when
    // the folder was never made; the order is whatever the directory gives.
    std::vector<std::string> copies() const {
        std::vector<std::string> found;
        if (std::filesystem::exists(recoveryFolder()))
            for (const auto& entry : std::filesystem::directory_iterator(recoveryFolder()))
                if (entry.path().extension() == ".copy")
                    found.push_back(entry.path().string());
        return found;
    }

    // Expected answers must be queued in dialogs before this is called, because a left copy is
    // offered during the start.
    std::unique_ptr<MainWindow> startWindow(const QStringList& arguments) {
        auto window = std::make_unique<MainWindow>(arguments);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->keepRecoveryCopies();
        return window;
    }

    // A copy as a run that was killed leaves it: its lock free.
    void leaveCopy(const RecoveryCopy& copy) {
        // The store is local: its end on return is what frees the lock, while the written file
        // stays for the next start to find.
        RecoveryStore store;
        ASSERT_TRUE(store.open());
        ASSERT_TRUE(store.write(encodeRecoveryCopy(copy)));
    }

    // Stands for unsaved work on ship.spr. The file's identity is read at the time of the call, so
    // ship.spr must exist and already have the content the copy is meant to belong to.
    RecoveryCopy copyOfShip() const {
        RecoveryCopy copy;
        copy.documentPath = at("ship.spr");
        copy.documentName = "ship.spr";
        copy.file = *identityOf(at("ship.spr"));
        // Local time, as the question shows it: 14:02 here is the "from 14:02" the tests look for.
        copy.editedAt = QDateTime(QDate(2027, 1, 2), QTime(14, 2)).toSecsSinceEpoch();
        copy.colours = {2, 3, 4};
        copy.bank.bytes.fill(0x5A);
        return copy;
    }

    vellumite::testing::ScopedEnvironment environment;
    ScriptedDialogs dialogs;
};

TEST_F(CrashRecoveryTest, ACopyIsKeptWhileModifiedAndGoesWithASaveAndOnClosing) {
    auto window = startWindow({QString::fromStdString(at("ship.spr"))});
    EXPECT_TRUE(copies().empty());
    SpriteBank edited = window->model().bank();
    // Flipping all bits guarantees a byte different from the loaded one, whatever the file holds
    // there.
    edited.bytes[70] ^= 0xFF;
    window->model().replaceBank(edited);
    // Brings the copy on disk up to date now, so the test needn't wait for the editor to do it in
    // its own time.
    window->recovery()->flush();
    ASSERT_EQ(copies().size(), 1u);
    const auto copy = decodeRecoveryCopy(vellumite::testing::readBytes(copies()[0]));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bank.bytes, edited.bytes);
    EXPECT_EQ(copy->documentName, "ship.spr");
    EXPECT_EQ(copy->documentPath, at("ship.spr"));
    EXPECT_EQ(copy->file, *identityOf(at("ship.spr")));

    named<QAction>(*window, "saveItem")->trigger();
    ASSERT_FALSE(window->model().modified());
    window->recovery()->flush();
    EXPECT_TRUE(copies().empty());

    // A second edit after the save makes a copy exist again, so that its absence after closing
    // proves that closing removed it.
    edited.bytes[71] ^= 0xFF;
    window->model().replaceBank(edited);
    window->recovery()->flush();
    EXPECT_EQ(copies().size(), 1u);
    dialogs.answers = {Answer::Discard}; // "Quit without saving"
    window->close();
    EXPECT_TRUE(copies().empty());
    // The one box is the question on closing; neither the start nor the save asked anything.
    EXPECT_TRUE(dialogs.shownBoxes.size() == 1u);
}

TEST_F(CrashRecoveryTest, TwoEditorsKeepCopiesOfTheirOwn) {
    auto first = startWindow({});
    auto second = startWindow({});
    for (MainWindow* window : {first.get(), second.get()}) {
        SpriteBank bank = window->model().bank();
        bank.bytes[window == first.get() ? 1 : 2] = 0x77;
        window->model().replaceBank(bank);
        window->recovery()->flush();
    }
    ASSERT_EQ(copies().size(), 2u);
    // A set, since the copies come in no fixed order. Two copies of the same window's work would
    // collapse to one mark, and a copy with neither byte set gives 0; both fail the comparison.
    std::set<std::uint8_t> marks;
    for (const std::string& path : copies()) {
        const auto copy = decodeRecoveryCopy(vellumite::testing::readBytes(path));
        ASSERT_TRUE(copy);
        marks.insert(copy->bank.bytes[1] == 0x77 ? 1 : copy->bank.bytes[2] == 0x77 ? 2 : 0);
    }
    EXPECT_EQ(marks, (std::set<std::uint8_t>{1, 2}));
    // Neither offers the other's copy: it is still in use.
    auto third = startWindow({});
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

TEST_F(CrashRecoveryTest, ALeftCopyIsOfferedAndRestoredOrDiscarded) {
    for (const Answer answer : {Answer::Restore, Answer::Discard}) {
        SCOPED_TRACE(answer == Answer::Restore ? "Restore" : "Discard");
        // The previous pass may have left a copy of its own, which would upset the counts of one
        // below.
        std::filesystem::remove_all(recoveryFolder());
        const RecoveryCopy left = copyOfShip();
        leaveCopy(left);
        dialogs.shownBoxes.clear();
        dialogs.answers = {answer};
        auto window = startWindow({});

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text,
                  "Restore the unsaved changes to ship.spr from 14:02?");
        EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::RestoreDiscard);
        window->recovery()->flush();
        if (answer == Answer::Restore) {
            EXPECT_EQ(window->model().bank().bytes, left.bank.bytes);
            EXPECT_EQ(sharedColoursOf(window->model().penColours()), left.colours);
            EXPECT_EQ(window->model().documentPath(), at("ship.spr"));
            EXPECT_TRUE(window->model().modified());
            EXPECT_EQ(window->windowTitle(), "Vellumite - ship.spr*");
            // The run's own copy took over: one copy, holding the restored work.
            ASSERT_EQ(copies().size(), 1u);
            EXPECT_EQ(decodeRecoveryCopy(vellumite::testing::readBytes(copies()[0]))->bank.bytes,
                      left.bank.bytes);
        } else {
            EXPECT_FALSE(window->model().modified());
            EXPECT_TRUE(copies().empty());
        }
        // The file itself is untouched either way.
        EXPECT_EQ(vellumite::testing::readBytes(at("ship.spr")),
                  vellumite::testing::pattern(640, 3));
    }
}

// The real box: its text as plain text, Restore the default (Enter restores), and Discard.
TEST_F(CrashRecoveryTest, TheRealBoxRestoresOnEnter) {
    leaveCopy(copyOfShip());
    // Without the scripted dialogs the real message box comes up and blocks startWindow, so the
    // answerer is set up first.
    setDialogs(nullptr);
    QString text;
    QStringList buttons;
    bool restoreIsDefault = false;
    ModalAnswererForRecovery answerer([&](QMessageBox* box) {
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        restoreIsDefault = box->defaultButton() && box->defaultButton()->text() == "Restore";
        QTest::keyClick(box, Qt::Key_Return);
    });
    auto window = startWindow({});
    EXPECT_TRUE(answerer.answered);
    EXPECT_EQ(text, "Restore the unsaved changes to ship.spr from 14:02?");
    // Sorted so that the order in which the box lists its buttons doesn't matter.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Discard", "Restore"}));
    EXPECT_TRUE(restoreIsDefault);
    EXPECT_EQ(window->model().bank().bytes, copyOfShip().bank.bytes);
    setDialogs(&dialogs);
}

TEST_F(CrashRecoveryTest, ACopyThatIsDamagedAnotherUsersOrForAChangedFileIsNeverApplied) {
    // Null when the system has no such user. The ownership row uses the pointer, and the check at
    // the top of the loop skips that row in this case.
    const passwd* nobody = ::getpwnam("nobody");
    const struct {
        const char* what;
        std::function<void(const std::string& copyPath)> spoil;
        bool needsRoot;
    } rows[] = {
        {"a byte of the bank changed",
         [](const std::string& path) {
             Bytes bytes = vellumite::testing::readBytes(path);
             // One flipped bit in the middle leaves the length as it was, so only a check of the
             // content can notice it.
             bytes[bytes.size() / 2] ^= 0x10;
             vellumite::testing::writeBytes(path, bytes);
         },
         false},
        {"cut short", [](const std::string& path) { std::filesystem::resize_file(path, 100); },
         false},
        {"another user's",
         [nobody](const std::string& path) {
             ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
         },
         true},
        {"its file changed since",
         [this](const std::string&) {
             // The copy itself stays intact here; only ship.spr changes, from 640 to 704 bytes and
             // to another pattern, so it no longer matches the identity stored in the copy.
             vellumite::testing::writeBytes(at("ship.spr"), vellumite::testing::pattern(704, 9));
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Giving a file to another user takes root, so an ordinary run passes over this row.
        if (row.needsRoot && (::geteuid() != 0 || !nobody))
            continue;
        std::filesystem::remove_all(recoveryFolder());
        // Written before leaveCopy, which records the identity of the file as it is then.
        // Otherwise a file changed by an earlier row could decide the result of a later one.
        vellumite::testing::writeBytes(at("ship.spr"), vellumite::testing::pattern(640, 3));
        leaveCopy(copyOfShip());
        ASSERT_EQ(copies().size(), 1u);
        // Spoiled after the store has let go of the copy and before the window starts, as if it
        // had happened between two runs.
        row.spoil(copies()[0]);
        dialogs.shownBoxes.clear();
        ::testing::internal::CaptureStderr();
        auto window = startWindow({});
        const std::string note = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(dialogs.shownBoxes.empty());
        EXPECT_FALSE(window->model().modified());
        EXPECT_NE(note.find("cellforge: recovery copy not used: "), std::string::npos) << note;
        // The window is unmodified and so has no copy of its own: the one counted is the refused
        // copy, which isn't deleted.
        EXPECT_EQ(copies().size(), 1u) << "left where it is";
    }
}

} // namespace
