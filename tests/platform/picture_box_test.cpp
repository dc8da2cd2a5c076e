// What a picture box shows on screen, in device pixels, at the scale its test runs at (ctest runs
// it at 1, 2, 3 and 1.5, each on an X server of its own): every canvas pixel a sharp block of the
// screen's scale, also after changes of single rows, of rows far apart and of the whole canvas,
// which at a whole scale are enlarged and painted row by row.
#include "platform/picture_box.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using vellumite::ui::PictureBox;

constexpr int Width = 24, Height = 21;

QRgb colourAt(int x, int y, int seed) {
    return qRgb((x * 10 + seed) & 255, (y * 12 + seed * 3) & 255, (x * y + seed * 7) & 255);
}

struct ShownBox {
    ShownBox() {
        window.resize(Width + 10, Height + 10);
        window.show();
        while (!window.windowHandle()->isExposed())
            QApplication::processEvents();
        QApplication::processEvents();
    }
    QImage onScreen() const {
        return window.windowHandle()
            ->screen()
            ->grabWindow(window.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QWidget window;
    PictureBox* box = new PictureBox(&window, "box", QSize(Width, Height));
};

// Fails unless each device pixel over the box shows the canvas pixel it lies in.
void expectShown(const ShownBox& shown, const char* after) {
    const QImage screen = shown.onScreen();
    const qreal ratio = shown.window.devicePixelRatioF();
    ASSERT_GE(screen.width(), static_cast<int>(Width * ratio)) << after;
    const QImage& canvas = shown.box->canvas();
    for (int y = 0; y < static_cast<int>(Height * ratio); ++y)
        for (int x = 0; x < static_cast<int>(Width * ratio); ++x) {
            const QRgb expected = canvas.pixel(static_cast<int>(std::floor(x / ratio)),
                                               static_cast<int>(std::floor(y / ratio)));
            ASSERT_EQ(screen.pixel(x, y) & RGB_MASK, expected & RGB_MASK)
                << after << ": device pixel " << x << ", " << y << " at scale " << ratio;
        }
}

TEST(PictureBoxOnScreen, ShowsEveryCanvasPixelAsASharpBlockThroughChanges) {
    ShownBox shown;
    struct Change {
        const char* name;
        int firstRow;
        int lastRow;
        int step; // every step-th row of the range
        int seed;
    };
    const Change changes[] = {
        {"the whole canvas", 0, Height - 1, 1, 1},
        {"one row", 7, 7, 1, 2},
        {"the first and the last row", 0, Height - 1, Height - 1, 3},
        {"every other row", 1, Height - 1, 2, 4},
        {"the whole canvas again", 0, Height - 1, 1, 5},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        for (int y = c.firstRow; y <= c.lastRow; y += c.step)
            for (int x = 0; x < Width; ++x)
                shown.box->canvas().setPixel(x, y, colourAt(x, y, c.seed));
        shown.box->canvasChanged();
        QApplication::processEvents();
        expectShown(shown, c.name);
    }
    // A paint of its own, with nothing changed, shows the same.
    shown.box->repaint();
    expectShown(shown, "a repaint");
}

} // namespace
