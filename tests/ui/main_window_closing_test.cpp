// The command line, every way of quitting and the About box, with the real Qt boxes answered
// on screen where it matters.
#include "about_box.h"
#include "main_window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace vellumite;
using namespace vellumite::ui;
using namespace vellumite::ui::testing;
using vellumite::testing::Bytes;
using vellumite::testing::readBytes;
using vellumite::testing::writeBytes;

namespace {

// --- the command line ---

TEST_F(MainWindowTest, CommandLineOpensExactlyOneArgument) {
    // The accepted file has 192 bytes, 3 * 64, while bad.spr has 100, which is no multiple of 64
    // and is refused for its size. The other good file is only ever passed together with good.spr.
    writeBytes(at("good.spr"), vellumite::testing::pattern(192, 13));
    writeBytes(at("other.spr"), vellumite::testing::pattern(64, 14));
    writeBytes(at("bad.spr"), Bytes(100, 1));
    // One argument is opened or refused with a box; none, two or three leave the window as if
    // started empty, and without a box. The last row repeats good.spr three times, so it is the
    // number of arguments that keeps it from loading, not a fault in a file.
    const struct {
        const char* what;
        QStringList arguments;
        bool loaded;
        const char* refusal; // the box's text; null for none
    } rows[] = {
        {"none", {}, false, nullptr},
        {"one good file", {path("good.spr")}, true, nullptr},
        {"one bad file", {path("bad.spr")}, false, "Invalid file size"},
        {"one missing file",
         {path("missing.spr")},
         false,
         "missing.spr: No such file or directory"},
        {"two good files", {path("good.spr"), path("other.spr")}, false, nullptr},
        {"three arguments", {path("good.spr"), path("good.spr"), path("good.spr")}, false, nullptr},
    };
    const Bytes good = readBytes(at("good.spr"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared before the window starts, because a refusal is shown during start-up; clearing
        // afterwards would lose the box this row checks.
        dialogs.shownBoxes.clear();
        MainWindow& window = start(row.arguments);

        // This has to stop the test on a mismatch, as the checks below index the first box.
        ASSERT_EQ(dialogs.shownBoxes.size(), row.refusal ? 1u : 0u);
        if (row.refusal) {
            EXPECT_EQ(dialogs.shownBoxes[0].text, row.refusal);
            EXPECT_EQ(dialogs.shownBoxes[0].title, "File Error");
        }
        // The comparison covers just the 192 bytes of good.spr against the start of the bank,
        // since the bank is larger than the file. In the rows that load nothing it must come out
        // false, so the pattern has to differ from a blank bank.
        EXPECT_EQ(std::equal(good.begin(), good.end(), window.model().bank().bytes.begin()),
                  row.loaded);
        if (!row.loaded) {
            // A refused file must leave nothing half loaded: each sprite is still blank and has
            // the default attribute.
            for (int i = 0; i < SpriteCount; ++i) {
                EXPECT_TRUE(window.model().isBlankSprite(i)) << i;
                EXPECT_EQ(window.model().bank().attributeOf(i), DefaultAttribute) << i;
            }
        }
        // A loaded file brings up the second page, while an empty start or a refusal stays on the
        // first.
        EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
                  row.loaded ? named<QWidget>(window, "TabSheet2")
                             : named<QWidget>(window, "TabSheet1"));
        EXPECT_EQ(window.windowTitle(),
                  row.loaded ? "Vellumite - good.spr" : "Vellumite - Untitled.spr");
        // Start-up finishes the same way whatever was loaded.
        EXPECT_FALSE(named<QAction>(window, "Paste1")->isEnabled());
        EXPECT_FALSE(named<QAction>(window, "PasteRange1")->isEnabled());
    }
}

// With 63 bytes the file is one short of 64. The test takes the scripted dialogs away, so the
// refusal comes up as a real QMessageBox while the window is still starting.
TEST_F(MainWindowTest, BadFileOnTheCommandLineShowsTheRealBoxDuringStartUp) {
    writeBytes(at("bad.spr"), Bytes(63, 1));
    setDialogs(nullptr);
    SeenBox box;
    // The answerer must exist before start() is called: the box is modal, so start() does not
    // return until something has pressed a button. What the checks need is copied out in the
    // callback, while the box is still open.
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        // An ASSERT in a lambda leaves only the lambda, not the test, which is why the test
        // asserts again on answered() after start() returns.
        ASSERT_NE(message, nullptr);
        box = seen(message);
        QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
    });
    MainWindow& window = start({path("bad.spr")});
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(box.text, "Invalid file size");
    EXPECT_EQ(box.title, "File Error");
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(window.model().isBlankSprite(0));
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
    // Dismissing the refusal does not end the program; the window comes up with an untitled, blank
    // bank.
    EXPECT_TRUE(window.isVisible());
}

// A name that reads as markup is shown as it is, in plain text, and the reason stays readable.
TEST_F(MainWindowTest, ANameOfMarkupShowsAsPlainTextInTheBox) {
    // The tags are opening ones only, because the slash of a closing tag would be taken as a
    // folder separator in the path. No such file is written, so the open fails with the system's
    // reason after the name.
    const std::string name = "<h1><font color=red>Bank corrupt!<br>.spr";
    setDialogs(nullptr);
    SeenBox box;
    // Starts as AutoText, the format that would let Qt render the tags, so the last check passes
    // only if the callback really read PlainText from the box. The text alone would not show this,
    // as text() returns the same string in either format.
    Qt::TextFormat format = Qt::AutoText;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(message, nullptr);
        box = seen(message);
        format = message->textFormat();
        QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
    });
    start({path(name)});
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(box.text, QString::fromStdString(name) + ": No such file or directory");
    EXPECT_EQ(format, Qt::PlainText);
}

// --- quitting ---

TEST_F(MainWindowTest, EveryWayOfClosingAsksReallyQuit) {
    // Both ways of closing are paired with both answers, and the window must react to the answer
    // alone, not to the way it was asked.
    const struct {
        const char* how;
        bool useExit;
        Answer answer;
        bool closes;
    } rows[] = {
        {"close box, Cancel", false, Answer::Cancel, false},
        {"close box, OK", false, Answer::Ok, true},
        {"Exit, Cancel", true, Answer::Cancel, false},
        {"Exit, OK", true, Answer::Ok, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        // Each row starts a window of its own, since an OK in the row before has closed that one.
        MainWindow& window = start();
        dialogs.shownBoxes.clear();
        dialogs.answers = {row.answer};

        if (row.useExit)
            named<QAction>(window, "Exit1")->trigger();
        else
            window.close();

        // Exactly one box: Exit must not ask once for itself and again for the close it causes.
        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text, "Really Quit?");
        EXPECT_EQ(dialogs.shownBoxes[0].title, "Vellumite");
        EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::OkCancel);
        EXPECT_TRUE(dialogs.shownBoxes[0].centredOnScreen);
        EXPECT_EQ(window.isVisible(), !row.closes);
    }
}

// With unsaved changes the box names the file and offers Save, Quit without saving and Cancel;
// only a save that worked, or quitting without one, closes the window.
TEST_F(MainWindowTest, ClosingWithUnsavedChangesOffersToSaveThem) {
    const Bytes saved = vellumite::testing::pattern(64 * 3, 21);
    // A window may close only after Discard or a save that reached the disk. The two failed saves,
    // one with its dialog cancelled and one into a folder that does not exist, must both keep it
    // open.
    const struct {
        const char* how;
        bool named; // the document has a file (else Untitled.spr)
        Answer answer;
        std::optional<QString> saveAs; // the save dialog's answer for Untitled.spr
        bool closes;
        bool fileWritten;
    } rows[] = {
        {"Cancel", true, Answer::Cancel, std::nullopt, false, false},
        {"Quit without saving", true, Answer::Discard, std::nullopt, true, false},
        {"Save", true, Answer::Save, std::nullopt, true, true},
        {"Save, Untitled, dialog cancelled", false, Answer::Save, std::nullopt, false, false},
        {"Save, Untitled, saved as", false, Answer::Save, QString("as.spr"), true, true},
        {"Save, into a missing folder", false, Answer::Save, QString("missing/as.spr"), false,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        // Files from earlier rows would spoil the checks: the Save row overwrites ship.spr, and a
        // later row has to find the original bytes again.
        emptyFolder();
        writeBytes(at("ship.spr"), saved);
        MainWindow& window = row.named ? start({path("ship.spr")}) : start();
        // Replacing the bank is what makes the document modified; without that the shorter
        // question with OK and Cancel would be asked.
        window.model().replaceBank(vellumite::testing::bankOf(15));
        ASSERT_TRUE(window.model().modified());
        // A copy, so that the bank from before the close can be compared with the file and with
        // the window afterwards.
        const SpriteBank bankBefore = window.model().bank();
        dialogs.shownBoxes.clear();
        dialogs.answers = {row.answer};
        // Three cases: a row with a name answers the save dialog with the full path, an untitled
        // row without one answers it as cancelled, and a row with a file of its own queues no
        // answer.
        dialogs.saveAnswers.clear();
        if (row.saveAs)
            dialogs.saveAnswers = {QString::fromStdString(at(row.saveAs->toStdString()))};
        else if (!row.named)
            dialogs.saveAnswers = {std::nullopt};

        window.close();

        // At least one, not exactly one, so that a box reporting a failed save may follow the
        // question. The question itself must be the first.
        ASSERT_GE(dialogs.shownBoxes.size(), 1u);
        // The untitled rows expect Untitled.spr even where the save goes to as.spr, because the
        // question comes before the save dialog.
        const QString name = row.named ? "ship.spr" : "Untitled.spr";
        EXPECT_EQ(dialogs.shownBoxes[0].text, "Really Quit?\n\n" + name + " has unsaved changes.");
        EXPECT_EQ(dialogs.shownBoxes[0].title, "Vellumite");
        EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::SaveQuitCancel);
        EXPECT_TRUE(dialogs.shownBoxes[0].centredOnScreen);
        EXPECT_EQ(window.isVisible(), !row.closes);
        const std::string written = row.saveAs ? at(row.saveAs->toStdString()) : at("ship.spr");
        if (row.fileWritten) {
            const Bytes onDisk = readBytes(written);
            // Needed before the comparison below, which runs over the bytes on disk: an empty file
            // would match any bank.
            ASSERT_GE(onDisk.size(), 64u);
            EXPECT_TRUE(std::equal(onDisk.begin(), onDisk.end(), bankBefore.bytes.begin()));
        } else if (row.named) {
            EXPECT_EQ(readBytes(at("ship.spr")), saved);
        }
        // A window that stays open must still hold the edited bank. No such row wrote a file, so
        // the title is expected to keep its star.
        if (!row.closes) {
            EXPECT_TRUE(window.model().bank().bytes == bankBefore.bytes);
            EXPECT_EQ(window.windowTitle(), "Vellumite - " + name + (row.fileWritten ? "" : "*"));
        }
    }
}

TEST_F(MainWindowTest, RealQuitBoxIsCentredAndItsButtonsWork) {
    MainWindow& window = start();
    setDialogs(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Cancel has to come first, as both rounds share one window and OK closes it.
    for (const auto button : {QMessageBox::Cancel, QMessageBox::Ok}) {
        SCOPED_TRACE(button == QMessageBox::Ok ? "OK" : "Cancel");
        SeenBox box;
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* message = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(message, nullptr);
            box = seen(message);
            QTest::mouseClick(message->button(button), Qt::LeftButton);
        });
        named<QAction>(window, "Exit1")->trigger();
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(box.text, "Really Quit?");
        EXPECT_EQ(box.title, "Vellumite");
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        // The sum of the horizontal and vertical distance may be 2 pixels, which leaves room for
        // the rounding of whole-pixel centres: 1 off both ways passes, 2 and 1 does not.
        EXPECT_LE((box.frame.center() - screen.center()).manhattanLength(), 2)
            << "box at " << box.frame.x() << "," << box.frame.y() << " " << box.frame.width() << "x"
            << box.frame.height();
        EXPECT_EQ(window.isVisible(), button == QMessageBox::Cancel);
    }
}

// The real box with unsaved changes: its three buttons, Cancel the default (Enter keeps the
// window), and "Quit without saving" closing it.
TEST_F(MainWindowTest, RealQuitBoxWithUnsavedChangesDefaultsToCancel) {
    MainWindow& window = start();
    window.model().replaceBank(vellumite::testing::bankOf(15));
    setDialogs(nullptr);
    // Both keys must leave the window open and the changes unsaved, so the same window serves each
    // row; the one that closes it comes last.
    const struct {
        const char* what;
        std::function<void(QMessageBox*)> answer;
        bool closes;
    } rows[] = {
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"Quit without saving",
         [](QMessageBox* box) {
             QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        SeenBox box;
        QString discardText;
        QAbstractButton* defaultButton = nullptr;
        QAbstractButton* cancelButton = nullptr;
        Qt::TextFormat format = Qt::AutoText;
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* message = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(message, nullptr);
            box = seen(message);
            discardText = message->button(QMessageBox::Discard)->text();
            defaultButton = message->defaultButton();
            cancelButton = message->button(QMessageBox::Cancel);
            format = message->textFormat();
            // The answer comes after everything has been read, since it closes the box.
            row.answer(message);
        });
        named<QAction>(window, "Exit1")->trigger();
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(box.text, "Really Quit?\n\nUntitled.spr has unsaved changes.");
        EXPECT_EQ(box.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        EXPECT_EQ(discardText, "Quit without saving");
        // Only the addresses are compared here; the box has been closed by now, so neither button
        // may be used through these pointers.
        EXPECT_EQ(defaultButton, cancelButton);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(window.isVisible(), !row.closes);
    }
}

// --- the About box ---

TEST_F(MainWindowTest, AboutBoxOpensFreshBesideTheWindowAndOkClosesIt) {
    MainWindow& window = start();
    // Two positions show that the box follows the window: with the frame at 164,53 it opens at
    // 314,153, and with the frame at 300,120 at 450,220.
    for (const QPoint windowAt : {QPoint(164, 53), QPoint(300, 120)}) {
        SCOPED_TRACE(windowAt.x());
        window.move(windowAt);
        QString title, product;
        bool bold = false;
        QSize size;
        // Within this loop the name hides the fixture's at(), which builds paths.
        QPoint at;
        int boxesDuring = 0;
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<AboutBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            size = box->size();
            at = box->frameGeometry().topLeft();
            product = named<QLabel>(*box, "ProductName")->text();
            bold = named<QLabel>(*box, "ProductName")->font().bold();
            // Counted while the box is open: a box left over from the first round would make this
            // 2 in the second.
            boxesDuring = static_cast<int>(window.findChildren<AboutBox*>().size());
            EXPECT_EQ(named<QPushButton>(*box, "OKButton")->text(), "OK");
            QTest::mouseClick(named<QPushButton>(*box, "OKButton"), Qt::LeftButton);
        });
        named<QAction>(window, "About1")->trigger();
        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(title, "About...");
        EXPECT_EQ(size, QSize(267, 200));
        EXPECT_EQ(at, window.frameGeometry().topLeft() + QPoint(150, 100));
        EXPECT_EQ(product, "Vellumite 1.5");
        EXPECT_TRUE(bold);
        EXPECT_EQ(boxesDuring, 1);
        // The box must be gone, not merely hidden, by the time the action returns.
        EXPECT_TRUE(window.findChildren<AboutBox*>().isEmpty());
    }
}

} // namespace
