// Files dropped from a file manager onto the main window: one sprite file opens exactly as
// "Open..." would open it; anything else is refused at the drag and opens nothing.
#include "../files/file_test_support.h"
#include "main_window.h"
#include "named_widget.h"
#include "scripted_dialogs.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace vellumite;
using namespace vellumite::ui;
using vellumite::testing::Bytes;
using vellumite::ui::testing::named;
using vellumite::ui::testing::ScriptedDialogs;

namespace {

// Fixture for the drop tests: a temporary folder for the dropped files, scripted dialogs and a
// shown main window started without a file. A test builds the mime data, passes it to dragEnters
// and then to drops, and reads the outcome from the window's model, title and current page and
// from the boxes in dialogs.
class DropOnWindow : public vellumite::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        window = std::make_unique<MainWindow>(QStringList{});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QUrl fileUrl(const std::string& name) const {
        return QUrl::fromLocalFile(QString::fromStdString(at(name)));
    }

    // The drag entering the window, as the window system delivers it; true when it was taken.
    bool dragEnters(const QMimeData& data) {
        QDragEnterEvent enter(QPoint(150, 150), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // The event goes out unaccepted, so a true result means that something handling it
        // accepted it.
        enter.ignore();
        // sendEvent returns after the event has been handled, so the event and the caller's mime
        // data can live on the stack.
        QApplication::sendEvent(window.get(), &enter);
        return enter.isAccepted();
    }

    // The drop itself, also for a drag the window refused: the drop must then do nothing too.
    void drops(const QMimeData& data) {
        QDropEvent drop(QPointF(150, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
    }

    // Declared before window, so it exists when the window is built and is destroyed after it.
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

TEST_F(DropOnWindow, OneSpriteFileOpensAsOpenWould) {
    const Bytes sprites = vellumite::testing::pattern(1024, 3);
    vellumite::testing::writeBytes(at("ship.spr"), sprites);
    // The three bytes beside the sprite file come back below as the shared colours {0, 1, 2}.
    vellumite::testing::writeBytes(at("ship.spr.inf"), {0, 1, 2});
    const SpriteBank before = window->model().bank();
    // Moves away from sprite 0, so that the later check for sprite 0 proves that opening the file
    // went back to it.
    named<QScrollBar>(*window, "ScrollBar1")->setValue(9);
    ASSERT_EQ(window->model().currentSprite(), 9);

    QMimeData data;
    data.setUrls({fileUrl("ship.spr")});
    ASSERT_TRUE(dragEnters(data));
    drops(data);

    EXPECT_TRUE(dialogs.shownBoxes.empty());
    EXPECT_TRUE(std::equal(sprites.begin(), sprites.end(), window->model().bank().bytes.begin()));
    // The file covers the first 1024 bytes of the bank; what lies behind them must stay as it was
    // before the drop.
    EXPECT_TRUE(std::equal(before.bytes.begin() + 1024, before.bytes.end(),
                           window->model().bank().bytes.begin() + 1024));
    EXPECT_EQ(window->model().currentSprite(), 0);
    EXPECT_EQ(sharedColoursOf(window->model().penColours()), (SharedColours{0, 1, 2}));
    EXPECT_EQ(window->windowTitle(), "Vellumite - ship.spr");
    // Opening brings TabSheet2 to the front; after a refused or failed drop the other tests expect
    // TabSheet1.
    EXPECT_EQ(named<QTabWidget>(*window, "PageControl1")->currentWidget(),
              named<QWidget>(*window, "TabSheet2"));
}

TEST_F(DropOnWindow, AFileOfLocalhostOpens) {
    const Bytes sprites = vellumite::testing::pattern(128, 8);
    vellumite::testing::writeBytes(at("ship.spr"), sprites);
    QMimeData data;
    // The URL is put together as text because fromLocalFile would leave the host empty, and the
    // host is what this test is about.
    data.setUrls({QUrl("file://localhost" + QString::fromStdString(at("ship.spr")))});
    ASSERT_TRUE(dragEnters(data));
    drops(data);
    EXPECT_TRUE(dialogs.shownBoxes.empty());
    EXPECT_TRUE(std::equal(sprites.begin(), sprites.end(), window->model().bank().bytes.begin()));
    EXPECT_EQ(window->windowTitle(), "Vellumite - ship.spr");
}

TEST_F(DropOnWindow, AFileOfTheWrongSizeIsReportedAndChangesNothing) {
    vellumite::testing::writeBytes(at("bad.spr"), vellumite::testing::pattern(100, 4));
    const SpriteBank before = window->model().bank();

    QMimeData data;
    data.setUrls({fileUrl("bad.spr")});
    // The size is only looked at when the file is opened, as for "Open...".
    ASSERT_TRUE(dragEnters(data));
    drops(data);

    // Must hold before shownBoxes[0] is read; on an empty list the test ends here.
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_EQ(dialogs.shownBoxes[0].text, "Invalid file size");
    EXPECT_EQ(dialogs.shownBoxes[0].title, "File Error");
    EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::OkCancel);
    EXPECT_TRUE(window->model().bank().bytes == before.bytes);
    EXPECT_EQ(window->windowTitle(), "Vellumite - Untitled.spr");
    EXPECT_EQ(named<QTabWidget>(*window, "PageControl1")->currentWidget(),
              named<QWidget>(*window, "TabSheet1"));
}

// The files exist, so a refusal cannot come from a missing file: the row for the other host names
// a real a.spr that would open if the host were ignored.
TEST_F(DropOnWindow, AnythingButOneLocalFileIsRefused) {
    vellumite::testing::writeBytes(at("a.spr"), vellumite::testing::pattern(64, 5));
    vellumite::testing::writeBytes(at("b.spr"), vellumite::testing::pattern(128, 6));
    const struct {
        const char* what;
        QList<QUrl> urls;
        QString text; // dropped text instead of URLs when urls is empty
    } rows[] = {
        {"two sprite files", {fileUrl("a.spr"), fileUrl("b.spr")}, {}},
        {"a file on the web", {QUrl("https://example.org/a.spr")}, {}},
        // Read as the host "etc" and the path /passwd; "//etc/passwd" would open /etc/passwd.
        {"a file of the host etc", {QUrl("file://etc/passwd")}, {}},
        {"a file of another host",
         {QUrl("file://otherhost" + QString::fromStdString(at("a.spr")))},
         {}},
        {"text naming a file", {}, QString::fromStdString(at("a.spr"))},
    };
    // Taken once for all rows, so a change made by one row also fails the rows after it.
    const SpriteBank before = window->model().bank();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QMimeData data;
        if (row.urls.isEmpty())
            data.setText(row.text);
        else
            data.setUrls(row.urls);
        EXPECT_FALSE(dragEnters(data));
        drops(data);

        EXPECT_TRUE(dialogs.shownBoxes.empty());
        EXPECT_TRUE(window->model().bank().bytes == before.bytes);
        EXPECT_EQ(window->windowTitle(), "Vellumite - Untitled.spr");
        EXPECT_EQ(named<QTabWidget>(*window, "PageControl1")->currentWidget(),
                  named<QWidget>(*window, "TabSheet1"));
    }
}

} // namespace
