// The document as a user meets it: the star in the title while work is unsaved, the question
// before Open or a drop replaces it, where the save dialog starts, the plain Save, and undo and
// redo through the keys and the buttons.
#include "main_window_fixture.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

namespace vellumite::ui::testing {
namespace {

using vellumite::testing::Bytes;
using vellumite::testing::readBytes;
using vellumite::testing::writeBytes;

// Drives a real main window through clicks, keys, menu actions and drops, then checks the title,
// the bank's bytes and the dialogs that came up. Each test starts its window with startActive and
// sends input through the small helpers here. Answers for Open, Save and the message boxes are put
// into the shared dialogs object before the action that asks for them, because the action runs to
// its end before the call returns. bankBytes hands out copies, so a state kept early in a test can
// be compared after later edits.
class Document : public MainWindowTest {
protected:
    // The arguments go to the window as a command line would, so a path here is a file loaded at
    // the start. The wait is an EXPECT because the fatal ASSERT form needs a function returning
    // void.
    MainWindow& startActive(const QStringList& arguments = {}) {
        MainWindow& window = start(arguments);
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }

    // A click on the editor picture: one stroke of one pixel with the current pen.
    static void paintAt(MainWindow& window, int row, int column) {
        // An editor cell is 8 pixels square and the 3 lands inside it: row 10, column 12 becomes
        // the point (99, 83).
        QTest::mouseClick(named<PictureBox>(window, "Image1"), Qt::LeftButton, {},
                          QPoint(8 * column + 3, 8 * row + 3));
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // The key is sent to the window itself, whichever child has the focus.
    static void key(MainWindow& window, Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&window, k, modifiers);
    }

    // Copies the first count bytes, the whole bank by default. count must not exceed BankSize,
    // since the end iterator is computed without a check.
    static Bytes bankBytes(const MainWindow& window, std::size_t count = BankSize) {
        return Bytes(window.model().bank().bytes.begin(),
                     window.model().bank().bytes.begin() + static_cast<std::ptrdiff_t>(count));
    }

    // Sends the drag first and the drop only when the window accepted it. A refused drag leaves
    // just this helper, so the calling test runs on with the failure recorded. The events point at
    // data on the stack, which is sound because sendEvent handles them before it returns.
    void drop(MainWindow& window, const std::string& name) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path(name))});
        QDragEnterEvent enter(QPoint(150, 150), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(150, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
};

// The rule: the title carries the star while the bank or the shared colours differ from what the
// last New, load or complete save left. Undoing back to those bytes takes the star away again.
TEST_F(Document, TheTitleMarksUnsavedWorkUntilTheBytesMatchTheSavedOnes) {
    MainWindow& window = startActive();
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
    paintAt(window, 2, 2);
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr*");
    key(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
    key(window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr*");

    // Saving moves the point of comparison to the painted bytes. From here on the painted state is
    // the one without the star, and undoing to the blank sprite brings the star back.
    dialogs.saveAnswers = {path("ship.spr")};
    named<QAction>(window, "SaveAll1")->trigger();
    EXPECT_EQ(window.windowTitle(), "Vellumite - ship.spr");
    // Undo after the save goes back to bytes that were never saved.
    key(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), "Vellumite - ship.spr*");
    key(window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), "Vellumite - ship.spr");

    // A partial save counts as complete only when it holds every sprite with pixels.
    showSprite(window, 20);
    // Sprite 20 lies outside the first 16 sprites (0 to 15) but inside the first 32 (0 to 31). The
    // first save below therefore leaves drawn pixels out and the second holds them all.
    paintAt(window, 0, 0);
    dialogs.saveAnswers = {path("first16.spr"), path("first32.spr")};
    named<QAction>(window, "First161k1")->trigger();
    // The title takes the new file's name even though the star stays: the name and the unsaved
    // mark are decided separately.
    EXPECT_EQ(window.windowTitle(), "Vellumite - first16.spr*");
    named<QAction>(window, "First322k1")->trigger();
    EXPECT_EQ(window.windowTitle(), "Vellumite - first32.spr");

    // A shared colour is part of the document too.
    click(named<QRadioButton>(window, "RadioButton1"));
    // The point (12, 12) is in the strip's second column and second row, so it picks colour 8 + 1
    // = 9. With the transparent pen selected this changes the background, which was 6 at the
    // start.
    QTest::mouseClick(named<PictureBox>(window, "Image4"), Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_EQ(window.windowTitle(), "Vellumite - first32.spr*");
}

// The two files differ in length and pattern, 10 records of 64 bytes against 16, so the bank's
// bytes tell which one was loaded.
TEST_F(Document, OpenOverUnsavedWorkAsksAndCancelKeepsEveryByte) {
    writeBytes(at("ship.spr"), vellumite::testing::pattern(640, 3));
    writeBytes(at("other.spr"), vellumite::testing::pattern(1024, 5));
    MainWindow& window = startActive({path("ship.spr")});
    named<QTabWidget>(window, "PageControl1")
        ->setCurrentWidget(named<QWidget>(window, "TabSheet1"));

    // Unmodified: it loads at once.
    dialogs.openAnswers = {path("other.spr")};
    named<QAction>(window, "Open1")->trigger();
    EXPECT_TRUE(dialogs.shownBoxes.empty());
    EXPECT_EQ(window.windowTitle(), "Vellumite - other.spr");

    // Opening a file turns the window to the other page, so the editor page has to be brought back
    // before a click can paint on its picture.
    named<QTabWidget>(window, "PageControl1")
        ->setCurrentWidget(named<QWidget>(window, "TabSheet1"));
    paintAt(window, 10, 12);
    const Bytes painted = bankBytes(window);
    // Both ways in share the same painted state. The second pass depends on the first Cancel
    // having left everything alone, since nothing is painted again in between.
    for (const bool byDrop : {false, true}) {
        SCOPED_TRACE(byDrop ? "drop" : "Open...");
        dialogs.shownBoxes.clear();
        dialogs.answers = {Answer::Cancel};
        if (byDrop) {
            drop(window, "ship.spr");
        } else {
            dialogs.openAnswers = {path("ship.spr")};
            named<QAction>(window, "Open1")->trigger();
        }
        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        // The question names the document about to be lost, not the file about to come in.
        EXPECT_EQ(dialogs.shownBoxes[0].text, "Discard the unsaved changes to other.spr?");
        EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::DiscardCancel);
        EXPECT_EQ(bankBytes(window), painted);
        EXPECT_EQ(window.windowTitle(), "Vellumite - other.spr*");
        // The one stroke is still on the stack: a cancelled load must not empty the history
        // either.
        EXPECT_EQ(window.model().undoStack().count(), 1);
    }

    // Discard loads it.
    dialogs.answers = {Answer::Discard};
    drop(window, "ship.spr");
    // Only the 640 loaded bytes are compared, because a shorter file replaces just the start of
    // the bank.
    EXPECT_EQ(bankBytes(window, 640), vellumite::testing::pattern(640, 3));
    EXPECT_EQ(window.windowTitle(), "Vellumite - ship.spr");
}

TEST_F(Document, EscapeInTheRealQuestionKeepsTheWork) {
    writeBytes(at("ship.spr"), vellumite::testing::pattern(640, 3));
    MainWindow& window = startActive();
    paintAt(window, 1, 1);
    const Bytes painted = bankBytes(window);
    // Takes the scripted dialogs away so that the drop raises the real message box. They are put
    // back right after the drop, before any check can leave the test early.
    setDialogs(nullptr);
    SeenBox box;
    // The answerer has to exist before the drop, because the modal box holds up the drop call
    // until somebody closes it. The callback copies the box's contents first and presses Escape
    // last, as the box is finished after that.
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(message, nullptr);
        box = seen(message);
        QTest::keyClick(message, Qt::Key_Escape);
    });
    drop(window, "ship.spr");
    setDialogs(&dialogs);
    // Checked before the box's contents: had no question appeared, box would still be empty and
    // the comparisons below would say little.
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(box.text, "Discard the unsaved changes to Untitled.spr?");
    EXPECT_EQ(box.buttons, QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_EQ(bankBytes(window), painted);
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr*");
}

TEST_F(Document, TheSaveDialogStartsWhereTheDocumentIs) {
    namespace fs = std::filesystem;
    // Two separate folders make it possible to tell whether the dialog starts where the file was
    // loaded or where it was last saved.
    fs::create_directory(at("loaded"));
    fs::create_directory(at("saved"));
    writeBytes(at("loaded/ship.spr"), vellumite::testing::pattern(128, 3));
    MainWindow& window = startActive();

    // Nothing loaded or saved yet: home, never the folder the program started in.
    named<QAction>(window, "SaveAll1")->trigger();
    EXPECT_EQ(dialogs.proposedSaveFolders.back(), QDir::homePath());
    EXPECT_EQ(dialogs.proposedSaveNames.back(), "Untitled.spr");

    dialogs.openAnswers = {path("loaded/ship.spr")};
    named<QAction>(window, "Open1")->trigger();
    named<QAction>(window, "First161k1")->trigger();
    EXPECT_EQ(dialogs.proposedSaveFolders.back(), path("loaded"));
    EXPECT_EQ(dialogs.proposedSaveNames.back(), "ship.spr");

    // One answer for two saves: the first writes walk.spr, the second is there to record what the
    // dialog proposes afterwards, which back() then reads.
    dialogs.saveAnswers = {path("saved/walk.spr")};
    named<QAction>(window, "SaveAll1")->trigger();
    named<QAction>(window, "SaveAll1")->trigger();
    EXPECT_EQ(dialogs.proposedSaveFolders.back(), path("saved"));
    EXPECT_EQ(dialogs.proposedSaveNames.back(), "walk.spr");

    // After New there is no file: the folder of the last save.
    dialogs.answers = {Answer::Yes};
    named<QAction>(window, "New1")->trigger();
    named<QAction>(window, "SaveAll1")->trigger();
    EXPECT_EQ(dialogs.proposedSaveFolders.back(), path("saved"));
    // The name returns to the default while the folder stays, so the two must be kept apart.
    EXPECT_EQ(dialogs.proposedSaveNames.back(), "Untitled.spr");
}

// Open at sprite 0 leaves the sprite where it was, but the history belongs to the old bank.
TEST_F(Document, UndoAfterOpenAtSpriteZeroLeavesTheFileAlone) {
    const Bytes file = vellumite::testing::pattern(640, 7);
    writeBytes(at("ship.spr"), file);
    MainWindow& window = startActive();
    paintAt(window, 4, 4);
    // The load also ends at sprite 0, so there is no change of sprite here that could empty the
    // history. The load has to do it itself.
    ASSERT_EQ(window.model().currentSprite(), 0);
    dialogs.openAnswers = {path("ship.spr")};
    named<QAction>(window, "Open1")->trigger();
    // A snapshot left over from the old bank would put the old sprite's 64 bytes over the first
    // record of the file just loaded.
    key(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bankBytes(window, file.size()), file);
    EXPECT_EQ(window.windowTitle(), "Vellumite - ship.spr");
    EXPECT_FALSE(named<ImageButton>(window, "Btn_Undo")->isEnabled());
}

TEST_F(Document, RedoRestoresWhatUndoTookBackUntilANewEditOrAnotherSprite) {
    MainWindow& window = startActive();
    ImageButton* redoButton = named<ImageButton>(window, "Btn_Redo");
    EXPECT_FALSE(redoButton->isEnabled());
    // Three states are kept, blank, one stroke and two strokes, so every undo and redo below can
    // be matched to the exact step it should reach.
    const Bytes blank = bankBytes(window);
    paintAt(window, 0, 0);
    const Bytes one = bankBytes(window);
    paintAt(window, 5, 10);
    const Bytes two = bankBytes(window);

    key(window, Qt::Key_Z, Qt::ControlModifier);
    key(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bankBytes(window), blank);
    EXPECT_TRUE(redoButton->isEnabled());
    key(window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(bankBytes(window), one);
    // Ctrl+Shift+Z is a second shortcut for redo, so this goes from one stroke to two and not back
    // to blank.
    key(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(bankBytes(window), two);
    EXPECT_FALSE(redoButton->isEnabled());
    key(window, Qt::Key_Y, Qt::ControlModifier); // nothing left to redo
    EXPECT_EQ(bankBytes(window), two);
    // And undo again, all the way.
    key(window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bankBytes(window), one);

    // The button and the menu item redo too.
    click(redoButton);
    EXPECT_EQ(bankBytes(window), two);
    key(window, Qt::Key_Z, Qt::ControlModifier);
    named<QAction>(window, "redoItem")->trigger();
    EXPECT_EQ(bankBytes(window), two);

    // Each entry is one way to make the undone work unreachable. The lambdas hold the window by
    // reference and run inside the loop below, while it is alive.
    const struct {
        const char* what;
        std::function<void()> change;
    } emptiers[] = {
        {"a new stroke", [&] { paintAt(window, 20, 23); }},
        {"a transform", [&] { key(window, Qt::Key_U, Qt::ControlModifier); }},
        {"another sprite", [&] { showSprite(window, 1); }},
    };
    for (const auto& emptier : emptiers) {
        SCOPED_TRACE(emptier.what);
        // Each pass paints and undoes a stroke of its own, so there is something to redo before
        // the entry runs. Without that the disabled button below would prove nothing.
        showSprite(window, 0);
        paintAt(window, 7, 7);
        key(window, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(redoButton->isEnabled());
        emptier.change();
        EXPECT_FALSE(redoButton->isEnabled());
        // Taken after the change, since a new stroke or a transform alters the bank itself. What
        // must not alter it is the Ctrl+Y that follows.
        const Bytes before = bankBytes(window);
        key(window, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(bankBytes(window), before);
    }
}

TEST_F(Document, PlainSaveWritesTheDocumentsFileWithItsRecordCount) {
    MainWindow& window = startActive();
    // No file yet: Save All's dialog and its 16k.
    dialogs.saveAnswers = {path("all.spr")};
    named<QAction>(window, "saveItem")->trigger();
    ASSERT_EQ(dialogs.proposedSaveNames, QStringList{"Untitled.spr"});
    EXPECT_EQ(readBytes(at("all.spr")).size(), std::size_t{BankSize});

    writeBytes(at("two.spr"), vellumite::testing::pattern(128, 9));
    dialogs.openAnswers = {path("two.spr")};
    named<QAction>(window, "Open1")->trigger();
    named<QTabWidget>(window, "PageControl1")
        ->setCurrentWidget(named<QWidget>(window, "TabSheet1"));
    // The rows build on each other and must keep their order. Sprite 1 fits the two loaded
    // records, 2 x 64 = 128 bytes. Sprite 5 stretches the file to (5 + 1) x 64 = 384. Painting
    // sprite 0 afterwards does not shrink it again.
    const struct {
        const char* what;
        int sprite;
        std::size_t written;
    } rows[] = {
        {"within the file's two records", 1, 128},
        {"past them: up to the last drawn", 5, 384},
        {"the count saved last stays", 0, 384},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        showSprite(window, row.sprite);
        paintAt(window, 3, 3);
        named<QAction>(window, "saveItem")->trigger();
        // The single entry is the dialog of the first save above, so no pass of this loop has
        // asked for a name.
        EXPECT_EQ(dialogs.proposedSaveNames.size(), 1u); // no dialog
        EXPECT_EQ(readBytes(at("two.spr")), bankBytes(window, row.written));
        // The shared colours go into a file beside the sprites: background 6, then 1 and 0 for the
        // two multi-colours. These are the start-up values, as two.spr came without such a file.
        EXPECT_EQ(readBytes(at("two.spr.inf")), (Bytes{6, 1, 0}));
        EXPECT_EQ(window.windowTitle(), "Vellumite - two.spr");
    }
}

} // namespace
} // namespace vellumite::ui::testing
