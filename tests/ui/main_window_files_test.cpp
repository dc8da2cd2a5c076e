// Saving and loading from the main window: every save command, a cancelled or failed save, and
// what a load shows and refuses.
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

#include <csignal>
#include <sys/resource.h>

using namespace vellumite;
using namespace vellumite::ui;
using namespace vellumite::ui::testing;
using vellumite::testing::Bytes;
using vellumite::testing::readBytes;
using vellumite::testing::writeBytes;

namespace {

// --- saving ---

TEST_F(MainWindowTest, EverySaveCommandWritesTheStartOfTheBankAndTheColours) {
    MainWindow& window = start();
    // The bank and the colours are set once, before the loop, so the rows differ only in command,
    // file name and current sprite.
    window.model().replaceBank(vellumite::testing::bankOf(1));
    setColours(window, {3, 7, 9});

    // Sizes are whole records of 64 bytes: First161k1 writes 16 * 64 = 1024 and SaveAll1 writes
    // 256 * 64 = 16384. Specify1 counts the current sprite in, so sprite 37 gives 38 records, 2432
    // bytes. The First322k1 row stands at sprite 200 to show that a fixed-size command does not
    // depend on the current sprite.
    const struct {
        const char* file;
        const char* command;
        int currentSprite;
        std::size_t size;
    } rows[] = {
        {"all.spr", "SaveAll1", 0, 16384},        {"first16.spr", "First161k1", 0, 1024},
        {"first32.spr", "First322k1", 200, 2048}, {"first64.spr", "First644k1", 0, 4096},
        {"first128.spr", "First1281", 0, 8192},   {"upto37.spr", "Specify1", 37, 64 * 38},
        {"upto0.spr", "Specify1", 0, 64},         {"upto255.spr", "Specify1", 255, 16384},
    };
    // The name the save dialog should propose: the starting name at first, then the file the row
    // before was saved as.
    QString previousName = "Untitled.spr";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        showSprite(window, row.currentSprite);
        named<QTabWidget>(window, "PageControl1")
            ->setCurrentWidget(named<QWidget>(window, "TabSheet1"));
        // Gives the undo history an entry that a save could wrongly drop. It comes after
        // showSprite because moving to another sprite empties the history.
        window.model().PushUndo();
        const SpriteBank bankBefore = window.model().bank();
        const int undoBefore = window.model().undoStack().count();
        // The fixture's dialogs live through the whole test and collect names, so the list is
        // emptied to compare this row's save alone.
        dialogs.proposedSaveNames.clear();
        dialogs.saveAnswers = {path(row.file)};

        named<QAction>(window, row.command)->trigger();

        EXPECT_TRUE(dialogs.shownBoxes.empty());
        // Comparing with a list of one also shows that the save dialog was opened exactly once.
        EXPECT_EQ(dialogs.proposedSaveNames, QStringList{previousName});
        const Bytes written = readBytes(at(row.file));
        // Has to stop the test on a mismatch: the comparison below walks the bank for as many
        // bytes as the file has, and a longer file would run past the bank's end.
        ASSERT_EQ(written.size(), row.size);
        EXPECT_TRUE(
            std::equal(written.begin(), written.end(), window.model().bank().bytes.begin()));
        // The side-file's name is the full file name with .inf added, such as all.spr.inf. It
        // holds one byte per colour: background, multi-colour 1, multi-colour 2.
        EXPECT_EQ(readBytes(at(std::string(row.file) + ".inf")), (Bytes{3, 7, 9}));
        // An exact match, so it also fails on a trailing asterisk, the mark of unsaved work.
        EXPECT_EQ(window.windowTitle(), QString("Vellumite - ") + row.file);
        EXPECT_EQ(window.model().documentName(), row.file);
        // Saving touches nothing of the model or the page.
        EXPECT_TRUE(window.model().bank().bytes == bankBefore.bytes);
        EXPECT_EQ(window.model().currentSprite(), row.currentSprite);
        EXPECT_EQ(window.model().undoStack().count(), undoBefore);
        EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
                  named<QWidget>(window, "TabSheet1"));
        previousName = row.file;
    }
}

TEST_F(MainWindowTest, CancelledSaveWritesNothingAndKeepsTheName) {
    MainWindow& window = start();
    // An empty optional stands for a save dialog that the user cancels.
    dialogs.saveAnswers = {std::nullopt};
    named<QAction>(window, "SaveAll1")->trigger();
    EXPECT_EQ(dialogs.proposedSaveNames, QStringList{"Untitled.spr"});
    // Nothing at all may be in the folder, which rules out a stray side-file as well as the bank
    // file.
    EXPECT_TRUE(listing().empty());
    EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr");
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

// Lowers the largest file this process may write, so that a write fails the way a full disk
// would even for root.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so an object of this class should live only as long
    // as the write that is meant to fail.
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write call fails instead with the error "File too large".
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Starts from the old values so that only the soft limit drops. The hard limit stays as it
        // was, which lets the destructor raise the soft one again without special rights.
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the constructor in reverse: the limit goes back first, so at no point is the low
    // limit in force with the signal's old handler.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // The limit and the handler found at construction, kept for the destructor to put back.
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(MainWindowTest, FailedSaveSaysWhyAndLosesNothing) {
    namespace fs = std::filesystem;
    // Each row blocks the save at another point: on the way to the file, at the file itself,
    // halfway through its bytes, and at the side-file.
    const struct {
        const char* what;
        const char* chosen; // the path given to the save dialog
        // Sets up the obstacle. It runs after the folder is emptied and before its contents are
        // recorded, so the obstacle counts as part of what must survive.
        std::function<void()> prepare;
        const char* namedInBox; // the file the box names
        const char* reason;
        // Puts the lowered limit around the save only, not around the writes in prepare.
        bool limitFileSize;
    } rows[] = {
        {"a folder on the way is a file", "afile/x.spr",
         [&] {
             writeBytes(at("afile"), {1, 2, 3});
         },
         "afile/x.spr", "Not a directory", false},
        {"a folder where the file goes", "folder.spr",
         [&] {
             fs::create_directory(at("folder.spr"));
             // With something inside, a save that swapped the folder for a file would lose data
             // too.
             writeBytes(at("folder.spr/inside"), {4, 5});
         },
         "folder.spr", "Is a directory", false},
        {"the disk takes only part of the file", "ship.spr",
         [&] {
             // An older, smaller file and its side-file already stand there. A save that cut the
             // old file short before running out of room would destroy them.
             writeBytes(at("ship.spr"), vellumite::testing::pattern(64, 9));
             writeBytes(at("ship.spr.inf"), {0, 1, 2});
         },
         "ship.spr", "File too large", true},
        {"a folder where the side-file goes", "walk.spr",
         [&] {
             // Here the bank file itself meets no obstacle, so this row shows whether the two
             // files are written as a pair or not at all.
             fs::create_directory(at("walk.spr.inf"));
             writeBytes(at("walk.spr.inf/inside"), {6});
         },
         "walk.spr.inf", "Is a directory", false},
    };
    MainWindow& window = start();
    // Replacing the bank makes it unsaved work, which is why the title below carries an asterisk.
    window.model().replaceBank(vellumite::testing::bankOf(2));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        row.prepare();
        // Taken after prepare and compared after the save, so that leftovers, such as a
        // half-written file, show up as well as losses.
        const auto before = contents();
        dialogs.shownBoxes.clear();
        dialogs.saveAnswers = {path(row.chosen)};
        {
            // The pointer makes the limit optional, and the inner block ends it before the
            // expectations run, so that they work under the normal limit.
            std::unique_ptr<FileSizeLimit> limit;
            if (row.limitFileSize)
                limit = std::make_unique<FileSizeLimit>(1000);
            // SaveAll1 writes 16384 bytes, well over the limit of 1000, so in the limited row the
            // write breaks off partway.
            named<QAction>(window, "SaveAll1")->trigger();
        }

        // Stops the test when there is no box, since the next line takes a reference to the first
        // one.
        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        const MessageBoxRequest& box = dialogs.shownBoxes[0];
        // The box gives the full path. In the last row that is the side-file's path, not that of
        // the file the user chose.
        EXPECT_TRUE(box.text.contains(path(row.namedInBox))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(row.reason)) << box.text.toStdString();
        EXPECT_EQ(box.buttons, ButtonSet::Ok);
        // The old name and the asterisk both stay: a failed save neither renames the document nor
        // marks it as saved. As the rows share one window, this also holds from one failure to the
        // next.
        EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr*");
        EXPECT_EQ(dialogs.proposedSaveNames.back(), "Untitled.spr");
        // Also when only the side-file fails: neither new file is written.
        EXPECT_EQ(contents(), before);
    }
}

// --- loading ---

TEST_F(MainWindowTest, SavedFileLoadsBackWithItsColours) {
    MainWindow& window = start();
    // Kept as the reference for both loads below, because both files are saved from this bank.
    const SpriteBank saved = vellumite::testing::bankOf(4);
    window.model().replaceBank(saved);
    setColours(window, {3, 7, 9});
    // One answer for each of the two saves, used in order.
    dialogs.saveAnswers = {path("ship.spr"), path("first16.spr")};
    named<QAction>(window, "SaveAll1")->trigger();
    named<QAction>(window, "First161k1")->trigger();

    // Bank, colours and name are all changed after the saves, so whatever matches the saved state
    // later must have come from the file.
    window.model().replaceBank(vellumite::testing::bankOf(5));
    setColours(window, {0, 1, 2});
    window.model().setDocumentName("other.spr");
    dialogs.openAnswers = {path("ship.spr")};
    named<QAction>(window, "Open1")->trigger();
    // The bank laid in since the save is unsaved work: the one box asks about it.
    EXPECT_EQ(dialogs.shownTexts(), QStringList{"Discard the unsaved changes to other.spr?"});
    EXPECT_TRUE(window.model().bank().bytes == saved.bytes);
    EXPECT_EQ(sharedColoursOf(window.model().penColours()), (SharedColours{3, 7, 9}));
    // The panels show palette entries for the three colours in the side-file. Panel2 is left out
    // because the side-file holds nothing for it.
    EXPECT_EQ(named<ColourPanel>(window, "Panel1")->colour(), paletteColour(3));
    EXPECT_EQ(named<ColourPanel>(window, "Panel3")->colour(), paletteColour(7));
    EXPECT_EQ(named<ColourPanel>(window, "Panel4")->colour(), paletteColour(9));
    EXPECT_EQ(window.windowTitle(), "Vellumite - ship.spr");
    EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
              named<QWidget>(window, "TabSheet2"));

    // A 1k file overlays records 0-15 and leaves the rest of the bank as it was.
    const SpriteBank other = vellumite::testing::bankOf(6);
    window.model().replaceBank(other);
    dialogs.openAnswers = {path("first16.spr")};
    named<QAction>(window, "Open1")->trigger();
    // 16 records of 64 bytes are 1024 bytes, so the bank should change over from the loaded bytes
    // to the old ones exactly there.
    EXPECT_TRUE(std::equal(saved.bytes.begin(), saved.bytes.begin() + 1024,
                           window.model().bank().bytes.begin()));
    EXPECT_TRUE(std::equal(other.bytes.begin() + 1024, other.bytes.end(),
                           window.model().bank().bytes.begin() + 1024));
    EXPECT_EQ(window.windowTitle(), "Vellumite - first16.spr");
    // The two saves proposed one name each and the list was not cleared since, so neither load
    // opened a save dialog.
    EXPECT_EQ(dialogs.proposedSaveNames.size(), 2u);
}

TEST_F(MainWindowTest, SideFileIsReadOnlyWhenItHoldsThreeColours) {
    const struct {
        const char* what;
        // Without a value no side-file is written for the row.
        std::optional<Bytes> sideFile;
        // The values 3, 7, 9 are those set just before the load, so expecting them means the
        // side-file was ignored. It is used whole or not at all: with 0, 16, 2 the valid 0 and 2
        // are not taken over either.
        SharedColours expected;
    } rows[] = {
        {"three colours", Bytes{0, 1, 2}, {0, 1, 2}},
        {"two bytes", Bytes{0, 1}, {3, 7, 9}},
        {"four bytes", Bytes{0, 1, 2, 4}, {3, 7, 9}},
        {"a byte outside the palette", Bytes{0, 16, 2}, {3, 7, 9}},
        {"no side-file", std::nullopt, {3, 7, 9}},
    };
    MainWindow& window = start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        // Two whole records, a size the load accepts, so that only the side-file decides the
        // outcome.
        writeBytes(at("s.spr"), vellumite::testing::pattern(128, 3));
        if (row.sideFile)
            writeBytes(at("s.spr.inf"), *row.sideFile);
        // Set again for each row, because the first row's load leaves 0, 1, 2 behind.
        setColours(window, {3, 7, 9});
        dialogs.openAnswers = {path("s.spr")};
        dialogs.shownBoxes.clear();
        // Colours that differ from those last loaded are unsaved work, asked about first.
        const bool unsaved = window.windowTitle().endsWith('*');
        named<QAction>(window, "Open1")->trigger();
        EXPECT_EQ(dialogs.shownTexts().size(), unsaved ? 1 : 0);
        // The load counts as complete even when the side-file is ignored: the file's name is shown
        // and there is no asterisk.
        EXPECT_EQ(window.windowTitle(), "Vellumite - s.spr");
        EXPECT_EQ(sharedColoursOf(window.model().penColours()), row.expected);
        EXPECT_EQ(named<ColourPanel>(window, "Panel1")->colour(),
                  paletteColour(row.expected.background));
        EXPECT_EQ(named<ColourPanel>(window, "Panel3")->colour(),
                  paletteColour(row.expected.multicolour1));
        EXPECT_EQ(named<ColourPanel>(window, "Panel4")->colour(),
                  paletteColour(row.expected.multicolour2));
    }
}

TEST_F(MainWindowTest, BadFileIsRefusedAndChangesNothing) {
    namespace fs = std::filesystem;
    // 16385 is one byte more than the 256 records the bank holds, 100 is no multiple of 64, and 63
    // is one byte short of a record.
    const struct {
        const char* what;
        const char* file;
        std::function<void()> make;
        // The button pressed in the error box. Both Ok and Cancel occur among the rows, and the
        // same state is expected after either.
        Answer answer;
        // The whole text of the box, compared exactly. It has the bare file name, while the box of
        // a failed save has the full path.
        const char* says;
    } rows[] = {
        {"16385 bytes", "big.spr", [&] { writeBytes(at("big.spr"), Bytes(16385, 1)); }, Answer::Ok,
         "Invalid file size"},
        {"100 bytes", "odd.spr", [&] { writeBytes(at("odd.spr"), Bytes(100, 1)); }, Answer::Cancel,
         "Invalid file size"},
        {"63 bytes", "short.spr", [&] { writeBytes(at("short.spr"), Bytes(63, 1)); }, Answer::Ok,
         "Invalid file size"},
        // Not a matter of size: the box names the file and the reason.
        {"missing", "missing.spr", [] {}, Answer::Ok, "missing.spr: No such file or directory"},
        {"a folder", "folder.spr", [&] { fs::create_directory(at("folder.spr")); }, Answer::Cancel,
         "folder.spr: Is a directory"},
    };
    MainWindow& window = start();
    window.model().replaceBank(vellumite::testing::bankOf(7));
    // Any sprite but 0 would do: a good load goes to sprite 0, so staying at 5 shows that the
    // refused one moved nothing.
    showSprite(window, 5);
    setColours(window, {3, 7, 9});
    // Pushed once for all the rows, so this single entry has to survive every refusal.
    window.model().PushUndo();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        emptyFolder();
        row.make();
        // A good side-file beside it must not be read either.
        writeBytes(at(std::string(row.file) + ".inf"), {0, 1, 2});
        const SpriteBank bankBefore = window.model().bank();
        dialogs.shownBoxes.clear();
        dialogs.answers = {row.answer};
        dialogs.openAnswers = {path(row.file)};

        named<QAction>(window, "Open1")->trigger();

        // There is unsaved work here, yet the only box is the file error. The file is therefore
        // checked before the user is asked to discard anything.
        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text, row.says);
        EXPECT_EQ(dialogs.shownBoxes[0].title, "File Error");
        EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::OkCancel);
        EXPECT_TRUE(window.model().bank().bytes == bankBefore.bytes);
        EXPECT_EQ(window.model().currentSprite(), 5);
        EXPECT_EQ(named<QScrollBar>(window, "ScrollBar1")->value(), 5);
        EXPECT_EQ(window.model().undoStack().count(), 1);
        // These are the colours set before the loop, not the 0, 1, 2 of the side-file next to the
        // refused file.
        EXPECT_EQ(sharedColoursOf(window.model().penColours()), (SharedColours{3, 7, 9}));
        EXPECT_EQ(window.windowTitle(), "Vellumite - Untitled.spr*");
        EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
                  named<QWidget>(window, "TabSheet1"));
    }
}

TEST_F(MainWindowTest, FullSizeEmptyAndOneRecordFilesAreAccepted) {
    // The two ends of the accepted range, 0 and 16384 bytes, and the smallest file that holds a
    // record.
    const struct {
        const char* file;
        std::size_t size;
    } rows[] = {{"full.spr", 16384}, {"empty.spr", 0}, {"one.spr", 64}};
    MainWindow& window = start();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const SpriteBank bankBefore = vellumite::testing::bankOf(8);
        window.model().replaceBank(bankBefore);
        // Sprite 9 and the first page are set for each row, because every load moves to sprite 0
        // and turns to the second page.
        showSprite(window, 9);
        named<QTabWidget>(window, "PageControl1")
            ->setCurrentWidget(named<QWidget>(window, "TabSheet1"));
        const Bytes file = vellumite::testing::pattern(row.size, 11);
        writeBytes(at(row.file), file);
        dialogs.openAnswers = {path(row.file)};

        dialogs.shownBoxes.clear();
        // A bank that differs from the one last loaded is unsaved work, asked about first.
        const bool unsaved = window.windowTitle().endsWith('*');
        named<QAction>(window, "Open1")->trigger();

        EXPECT_EQ(dialogs.shownTexts().size(), unsaved ? 1 : 0);
        // For the empty file this compares nothing, and the next check covers the whole bank. For
        // the full file it is the other way round.
        EXPECT_TRUE(std::equal(file.begin(), file.end(), window.model().bank().bytes.begin()));
        EXPECT_TRUE(std::equal(bankBefore.bytes.begin() + static_cast<std::ptrdiff_t>(row.size),
                               bankBefore.bytes.end(),
                               window.model().bank().bytes.begin() +
                                   static_cast<std::ptrdiff_t>(row.size)));
        EXPECT_EQ(window.model().currentSprite(), 0);
        EXPECT_EQ(window.windowTitle(), QString("Vellumite - ") + row.file);
        EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
                  named<QWidget>(window, "TabSheet2"));
    }
}

TEST_F(MainWindowTest, LoadingShowsSpriteZeroFromTheTopOfTheBrowser) {
    MainWindow& window = start();
    buildBrowserPage(window);
    // Ten records of 64 bytes.
    writeBytes(at("walk.spr"), vellumite::testing::pattern(640, 12));
    // Sprite 200 lies in the upper 128, so the half, its check box and ScrollBar1 all have
    // something to go back from.
    showSprite(window, 200);
    named<QScrollBar>(window, "ScrollBar2")->setValue(3);
    named<QScrollBar>(window, "ScrollBar3")->setValue(4);
    // A click on the editor picture leaves one undo step. The count is asserted next, so that the
    // 0 expected after the load means something.
    QTest::mouseClick(named<PictureBox>(window, "Image1"), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(window.model().undoStack().count(), 1);

    dialogs.openAnswers = {path("walk.spr")};
    named<QAction>(window, "Open1")->trigger();
    EXPECT_EQ(window.model().currentSprite(), 0);
    EXPECT_EQ(window.model().upperHalf(), 0);
    EXPECT_FALSE(named<QCheckBox>(window, "UpperSet")->isChecked());
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar1")->value(), 0);
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar2")->value(), 0);
    EXPECT_EQ(named<QScrollBar>(window, "ScrollBar3")->value(), 0);
    EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
              named<QWidget>(window, "TabSheet2"));
    // Moving to another sprite emptied the undo history.
    EXPECT_EQ(window.model().undoStack().count(), 0);
    EXPECT_EQ(named<KeptLabel>(window, "Label1")->text(), "000 ");

    // Already at sprite 0 with the bars at the top: nothing moves, but the history is of the
    // bank that was there, so it goes too.
    named<QTabWidget>(window, "PageControl1")
        ->setCurrentWidget(named<QWidget>(window, "TabSheet1"));
    // Makes a new undo step, since the first load left the history empty and a second 0 would
    // prove nothing.
    QTest::mouseClick(named<PictureBox>(window, "Image1"), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(window.model().undoStack().count(), 1);
    dialogs.openAnswers = {path("walk.spr")};
    named<QAction>(window, "Open1")->trigger();
    EXPECT_EQ(window.model().undoStack().count(), 0);
    EXPECT_EQ(named<QTabWidget>(window, "PageControl1")->currentWidget(),
              named<QWidget>(window, "TabSheet2"));
}

} // namespace
