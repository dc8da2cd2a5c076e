// The main window as the tests of its start-up, widgets, files and closing meet it: started on
// demand with a command line inside a fresh temporary folder, its pictures read three ways, and
// what a real message box showed. The shared window helpers come from window_fixture.h.
#pragma once

#include "../files/file_test_support.h"
#include "window_fixture.h"

#include <QMessageBox>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vellumite::ui::testing {

inline const QRgb Blue = qRgb(30, 0, 184); // colour 6, the default background
inline const QRgb GridColour = qRgb(64, 64, 64);
inline const QRgb Grey = qRgb(123, 123, 123); // colour 12, the default sprite colour
inline const QRgb Black = qRgb(0, 0, 0);      // colour 0, the default multicolour 2

inline std::string hex(QRgb colour) {
    return QColor(colour).name().toStdString();
}

// Where picture first differs from the expected colours, or "" when it matches everywhere.
inline std::string firstDifference(const QImage& picture,
                                   const std::function<QRgb(int, int)>& expected, QSize size) {
    if (picture.size() != size)
        return "size " + std::to_string(picture.width()) + "x" + std::to_string(picture.height());
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb got = picture.pixel(x, y) & RGB_MASK;
            const QRgb want = expected(x, y) & RGB_MASK;
            if (got != want)
                return "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + hex(got) +
                       ", expected " + hex(want);
        }
    return "";
}

// The blank editor picture: background with grid lines on the last column and row of each cell.
inline std::function<QRgb(int, int)> blankEditor(int cellWidth, bool grid) {
    return [=](int x, int y) {
        if (grid && ((x + 1) % cellWidth == 0 || (y + 1) % 8 == 0))
            return GridColour;
        return Blue;
    };
}

// What a real message box showed.
struct SeenBox {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    QRect frame;
};

inline SeenBox seen(QMessageBox* box) {
    return {box->text(), box->windowTitle(), box->icon(), box->standardButtons(),
            box->frameGeometry()};
}

class MainWindowTest : public vellumite::testing::TempFolderTest {
protected:
    MainWindow& start(const QStringList& arguments = {}) {
        window_ = std::make_unique<MainWindow>(arguments);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }
    // The command line as the bytes the program was given, for names that are not text.
    MainWindow& start(const QByteArrayList& arguments) {
        window_ = std::make_unique<MainWindow>(arguments);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return *window_;
    }

    QString path(const std::string& name) const { return QString::fromStdString(at(name)); }

    static void setColours(MainWindow& window, SharedColours colours) {
        window.model().setSharedColours(colours);
    }

    // The editor picture three ways: the widget's surface, the widget as painted, and the same
    // rectangle of the painted window.
    static std::vector<std::pair<std::string, QImage>> editorPictures(MainWindow& window) {
        const QRect onWindow(named<PictureBox>(window, "Image1")->mapTo(&window, QPoint(0, 0)),
                             named<PictureBox>(window, "Image1")->size());
        return {{"canvas", named<PictureBox>(window, "Image1")->canvas()},
                {"widget", named<PictureBox>(window, "Image1")->grab().toImage()},
                {"window", window.grab(onWindow).toImage()}};
    }

    static std::vector<std::pair<std::string, QImage>> previewPictures(MainWindow& window) {
        const QRect onWindow(named<PictureBox>(window, "Image3")->mapTo(&window, QPoint(0, 0)),
                             named<PictureBox>(window, "Image3")->size());
        return {{"canvas", named<PictureBox>(window, "Image3")->canvas()},
                {"widget", named<PictureBox>(window, "Image3")->grab().toImage()},
                {"window", window.grab(onWindow).toImage()}};
    }

    static void expectEditor(MainWindow& window, const std::function<QRgb(int, int)>& expected) {
        for (const auto& [how, picture] : editorPictures(window)) {
            SCOPED_TRACE(how);
            EXPECT_EQ(firstDifference(picture, expected, QSize(192, 168)), "");
        }
    }

    static void expectPreview(MainWindow& window, const std::function<QRgb(int, int)>& expected) {
        for (const auto& [how, picture] : previewPictures(window)) {
            SCOPED_TRACE(how);
            EXPECT_EQ(firstDifference(picture, expected, QSize(68, 62)), "");
        }
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window_;
};

} // namespace vellumite::ui::testing
