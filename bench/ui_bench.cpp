// The main window's redraws on a shown window: a full editor refresh, the redraw of the current
// sprite, one pixel painted by a mouse move and a browser refresh, beside a floor measured in the
// same run: the least any Qt program must do to show the same enlarged picture at once.
#include "Spritemain.h"
#include "ui_bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

using namespace vellumite;
using vellumite::bench::showAndWait;

// Every record a different picture, half of them hi-res, so each redraw decodes real content.
void fillBank(SpriteBank& bank) {
    for (int i = 0; i < SpriteCount; ++i) {
        for (int b = 0; b < PixelByteCount; ++b)
            bank.SpriteRecordAt(i)[static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(i * 31 + b * 7 + 1);
        bank.attributeOf(i) = static_cast<std::uint8_t>((i % 2 ? MulticolourBit : 0) | (i % 16));
    }
}

// A shown main window on the given page with a full bank.
struct ShownWindow {
    explicit ShownWindow(bool browser) {
        fillBank(window.model.bank);
        window.PageControl1->setCurrentWidget(browser ? window.TabSheet2 : window.TabSheet1);
        showAndWait(window);
        window.RefreshEditor();
    }
    TForm1 window{QStringList{}};
};

void BM_RefreshEditor(benchmark::State& state) {
    ShownWindow shown(false);
    for (auto _ : state)
        shown.window.RefreshEditor();
}
BENCHMARK(BM_RefreshEditor)->Unit(benchmark::kMicrosecond);

void BM_RedrawCurrentSprite(benchmark::State& state) {
    ShownWindow shown(false);
    for (auto _ : state)
        shown.window.RedrawCurrentSprite();
}
BENCHMARK(BM_RedrawCurrentSprite)->Unit(benchmark::kMicrosecond);

// The floor: a 24 x 21 indexed picture enlarged 8 times by a plain loop into a 192 x 168 indexed
// picture, handed to a shown label as a pixmap and repainted at once. One source pixel changes
// each time, as a painted pixel would change it.
void BM_RedrawFloor(benchmark::State& state) {
    QVector<QRgb> colours;
    for (const Rgb& rgb : C64Palette)
        colours << qRgb(rgb.red, rgb.green, rgb.blue);
    QImage sprite(SpriteColumns, SpriteRows, QImage::Format_Indexed8);
    sprite.setColorTable(colours);
    for (int y = 0; y < SpriteRows; ++y)
        for (int x = 0; x < SpriteColumns; ++x)
            sprite.scanLine(y)[x] = static_cast<uchar>((x * 3 + y) % ColourCount);
    QImage enlarged(192, 168, QImage::Format_Indexed8);
    enlarged.setColorTable(colours);

    QLabel label;
    label.setFixedSize(192, 168);
    showAndWait(label);
    int step = 0;
    for (auto _ : state) {
        sprite.scanLine(step % SpriteRows)[step % SpriteColumns] ^= 1;
        for (int y = 0; y < 168; ++y) {
            const uchar* in = sprite.constScanLine(y / 8);
            uchar* out = enlarged.scanLine(y);
            for (int x = 0; x < 192; ++x)
                out[x] = in[x / 8];
        }
        label.setPixmap(QPixmap::fromImage(enlarged));
        label.repaint();
        ++step;
    }
}
BENCHMARK(BM_RedrawFloor)->Unit(benchmark::kMicrosecond);

// One painted pixel as the user makes it: a move with the left button held over the editor
// picture, alternating between two cells of the same stroke.
void BM_PaintedPixel(benchmark::State& state) {
    ShownWindow shown(false);
    vellumite::ui::PictureBox* picture = shown.window.Image1;
    const QPointF first(20, 20), second(60, 100);
    QMouseEvent press(QEvent::MouseButtonPress, first, picture->mapToGlobal(first), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press);
    QMouseEvent moves[2] = {
        {QEvent::MouseMove, second, picture->mapToGlobal(second), Qt::NoButton, Qt::LeftButton,
         Qt::NoModifier},
        {QEvent::MouseMove, first, picture->mapToGlobal(first), Qt::NoButton, Qt::LeftButton,
         Qt::NoModifier},
    };
    int next = 0;
    for (auto _ : state) {
        QApplication::sendEvent(picture, &moves[next]);
        next ^= 1;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, first, picture->mapToGlobal(first),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &release);
}
BENCHMARK(BM_PaintedPixel)->Unit(benchmark::kMicrosecond);

void BM_RefreshBrowser(benchmark::State& state) {
    ShownWindow shown(true);
    for (auto _ : state)
        shown.window.RefreshBrowser();
}
BENCHMARK(BM_RefreshBrowser)->Unit(benchmark::kMicrosecond);

} // namespace
