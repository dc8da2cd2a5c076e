// A file name that is not valid UTF-8, given on the command line or dropped on the window, reaches
// the file system as exactly the bytes given: the file of that name loads (with its side-file),
// never the file whose name is the text re-encoded. The title shows a replacement character.
#include "../files/file_test_support.h"
#include "main_window.h"
#include "scripted_dialogs.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace vellumite;
using vellumite::testing::Bytes;
using vellumite::ui::MainWindow;
using vellumite::ui::testing::ScriptedDialogs;

namespace {

class FileNameBytes : public vellumite::testing::TempFolderTest {
protected:
    ScriptedDialogs dialogs;
};

TEST_F(FileNameBytes, ANameThatIsNotUtf8OpensTheFileOfExactlyThoseBytes) {
    const std::string name = "bad\xFF.spr";
    const std::string reencoded = "bad\xEF\xBF\xBD.spr"; // U+FFFD in UTF-8
    const Bytes wanted = vellumite::testing::pattern(1024, 1);
    vellumite::testing::writeBytes(at(name), wanted);
    vellumite::testing::writeBytes(at(name + ".inf"), {3, 4, 5});
    vellumite::testing::writeBytes(at(reencoded), vellumite::testing::pattern(2048, 2));
    vellumite::testing::writeBytes(at(reencoded + ".inf"), {7, 8, 9});
    const QByteArray path = QByteArray::fromStdString(at(name));

    const struct {
        const char* how;
        std::function<std::unique_ptr<MainWindow>()> open;
    } ways[] = {
        {"on the command line", [&] { return std::make_unique<MainWindow>(QByteArrayList{path}); }},
        {"dropped on the window",
         [&] {
             auto window = std::make_unique<MainWindow>(QStringList{});
             window->show();
             EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
             QMimeData data;
             // As a file manager sends it: the name's bytes percent-encoded.
             data.setUrls({QUrl::fromEncoded("file://" + path.toPercentEncoding("/"))});
             QDragEnterEvent enter(QPoint(150, 150), Qt::CopyAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(window.get(), &enter);
             EXPECT_TRUE(enter.isAccepted());
             QDropEvent drop(QPointF(150, 150), Qt::CopyAction, &data, Qt::LeftButton,
                             Qt::NoModifier);
             QApplication::sendEvent(window.get(), &drop);
             return window;
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        dialogs.shownBoxes.clear();
        const std::unique_ptr<MainWindow> window = way.open();

        EXPECT_TRUE(dialogs.shownBoxes.empty());
        EXPECT_TRUE(std::equal(wanted.begin(), wanted.end(), window->model().bank().bytes.begin()));
        EXPECT_EQ(sharedColoursOf(window->model().penColours()), (SharedColours{3, 4, 5}));
        EXPECT_EQ(window->windowTitle(), QString("Vellumite - bad") + QChar(0xFFFD) + ".spr");
    }
}

// Control bytes in a name never reach the title: each shows as a replacement character.
TEST_F(FileNameBytes, ControlBytesInANameNeverReachTheTitle) {
    const struct {
        const char* what;
        std::string name;
        QString title;
    } rows[] = {
        {"an escape sequence", "ship\x1b]0;owned\x07.spr",
         QString("Vellumite - ship") + QChar(0xFFFD) + "]0;owned" + QChar(0xFFFD) + ".spr"},
        {"a line break and a tab", "a\nb\tc.spr",
         QString("Vellumite - a") + QChar(0xFFFD) + "b" + QChar(0xFFFD) + "c.spr"},
        {"DEL and a C1 control", "d\x7f\xc2\x9b.spr",
         QString("Vellumite - d") + QChar(0xFFFD) + QChar(0xFFFD) + ".spr"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        vellumite::testing::writeBytes(at(row.name), vellumite::testing::pattern(64, 1));
        const MainWindow window(QByteArrayList{QByteArray::fromStdString(at(row.name))});
        EXPECT_TRUE(dialogs.shownBoxes.empty());
        EXPECT_EQ(window.windowTitle(), row.title);
    }
}

} // namespace
