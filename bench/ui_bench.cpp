// The main window's redraws on a shown window: a full editor refresh, the redraw of the current
// sprite, one pixel painted by a mouse move, a browser refresh and New from the Browser page,
// beside a floor measured in the same run: the least any Qt program must do to show the same
// enlarged picture at once. Every iteration changes what is shown and ends with the paint it
// caused; each benchmark checks that its picture was painted once per iteration.
#include "main_window.h"
#include "platform/dialogs.h"
#include "ui_bench_support.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>

namespace {

using namespace vellumite;
using vellumite::bench::editBankQuietly;
using vellumite::bench::fillMixedBank;
using vellumite::bench::named;
using vellumite::bench::PaintCounter;
using vellumite::bench::paintPending;
using vellumite::bench::showAndWait;
using vellumite::ui::MainWindow;
using vellumite::ui::PictureBox;

// A shown main window on the given page with a full bank.
struct ShownWindow {
    explicit ShownWindow(bool browser) {
        editBankQuietly(window, fillMixedBank);
        named<QTabWidget>(window, "PageControl1")
            ->setCurrentWidget(browser ? named<QWidget>(window, "TabSheet2")
                                       : named<QWidget>(window, "TabSheet1"));
        showAndWait(window);
        window.redraws().changed(Change::ShownSprite, {});
        window.redraws().changed(Change::Records, ChangedSprites().set());
        paintPending();
    }
    // Flips one pixel byte of a sprite, so that the next redraw has something new to show.
    void touch(int sprite, int step) {
        editBankQuietly(window, [&](SpriteBank& bank) {
            bank.SpriteRecordAt(sprite)[static_cast<std::size_t>(step % PixelByteCount)] ^= 0x81;
        });
    }
    MainWindow window{QStringList{}};
};

void BM_RefreshEditor(benchmark::State& state) {
    ShownWindow shown(false);
    PaintCounter paints(named<PictureBox>(shown.window, "Image1"));
    const long before = paints.count();
    int step = 0;
    for (auto _ : state) {
        shown.touch(shown.window.model().currentSprite(), step++);
        shown.window.redraws().changed(Change::ShownSprite, {});
        paintPending();
    }
    paints.expectOnePerIteration(state, before, "Image1 was not painted on every refresh");
}
BENCHMARK(BM_RefreshEditor)->Unit(benchmark::kMicrosecond);

void BM_RedrawCurrentSprite(benchmark::State& state) {
    ShownWindow shown(false);
    PaintCounter paints(named<PictureBox>(shown.window, "Image1"));
    const long before = paints.count();
    int step = 0;
    for (auto _ : state) {
        shown.touch(shown.window.model().currentSprite(), step++);
        shown.window.redraws().changed(Change::Records,
                                       spritesFrom(shown.window.model().currentSprite(), 1));
        paintPending();
    }
    paints.expectOnePerIteration(state, before, "Image1 was not painted on every redraw");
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
    PaintCounter paints(&label);
    const long before = paints.count();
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
    paints.expectOnePerIteration(state, before, "the label was not painted on every redraw");
}
BENCHMARK(BM_RedrawFloor)->Unit(benchmark::kMicrosecond);

// One painted pixel as the user makes it: a move with a button held over the editor picture and
// the paint it leaves. The moves walk every cell of a blank hi-res sprite, painting on the first
// pass and erasing on the next, so every move changes a bit.
void BM_PaintedPixel(benchmark::State& state) {
    ShownWindow shown(false);
    MainWindow& window = shown.window;
    window.model().showSprite(0);
    editBankQuietly(window, [](SpriteBank& bank) {
        const RecordView record = bank.SpriteRecordAt(0);
        std::fill(record.begin(), record.begin() + PixelByteCount, 0);
        record[AttributeOffset] = 12; // hi-res: one bit per cell
    });
    window.redraws().changed(Change::ShownSprite, {});
    paintPending();
    vellumite::ui::PictureBox* picture = named<PictureBox>(window, "Image1");
    const QPointF start(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, start, picture->mapToGlobal(start),
                      Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press); // the stroke's snapshot, painting nothing
    paintPending();

    PaintCounter paints(picture);
    const long before = paints.count();
    constexpr int Cells = SpriteRows * SpriteColumns;
    long step = 0;
    for (auto _ : state) {
        const int cell = static_cast<int>(step % Cells);
        const bool erase = (step / Cells) % 2 == 1;
        const QPointF at(8 * (cell % SpriteColumns) + 3, 8 * (cell / SpriteColumns) + 3);
        QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton,
                         erase ? Qt::RightButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &move);
        paintPending();
        ++step;
    }
    paints.expectOnePerIteration(state, before, "a move was not painted");
    // A painting pass leaves as many bits set as it has walked cells, an erasing pass as many
    // as it has still to walk; anything else is a move that changed nothing.
    const long walked = step % Cells;
    const long expected = (step / Cells) % 2 == 0 ? walked : Cells - walked;
    long set = 0;
    for (int b = 0; b < PixelByteCount; ++b)
        set += std::popcount(window.model().bank().SpriteRecordAt(0)[static_cast<std::size_t>(b)]);
    if (set != expected)
        state.SkipWithError("the moves did not change one bit each");
    QMouseEvent release(QEvent::MouseButtonRelease, start, picture->mapToGlobal(start),
                        Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &release);
}
BENCHMARK(BM_PaintedPixel)->Unit(benchmark::kMicrosecond);

void BM_RefreshBrowser(benchmark::State& state) {
    ShownWindow shown(true);
    PaintCounter paints(named<PictureBox>(shown.window, "Image2"));
    const long before = paints.count();
    int step = 0;
    for (auto _ : state) {
        shown.touch(17 + step % 3, step); // a visible cell
        ++step;
        shown.window.redraws().changed(Change::Records, ChangedSprites().set());
        paintPending();
    }
    paints.expectOnePerIteration(state, before, "Image2 was not painted on every refresh");
}
BENCHMARK(BM_RefreshBrowser)->Unit(benchmark::kMicrosecond);

// Answers every box Yes, as the user confirming New.
class AnswerYes : public vellumite::ui::UserDialogs {
public:
    vellumite::ui::Answer messageBox(QWidget*, const vellumite::ui::MessageBoxRequest&) override {
        ++asked;
        return vellumite::ui::Answer::Yes;
    }
    std::optional<QString> chooseFileToOpen(QWidget*) override { return std::nullopt; }
    std::optional<QString> chooseFileToSave(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    long asked = 0;
};

// New, answered Yes, chosen while the Browser page shows: the bank emptied, the window turned to
// the Editor page and everything it shows drawn and painted. Between iterations (untimed) the
// bank is filled again and the Browser page turned back to.
void BM_NewFromBrowser(benchmark::State& state) {
    AnswerYes answers;
    vellumite::ui::setDialogs(&answers);
    {
        ShownWindow shown(true);
        MainWindow& window = shown.window;
        PaintCounter paints(named<PictureBox>(window, "Image1"));
        long painted = 0;
        for (auto _ : state) {
            state.PauseTiming();
            editBankQuietly(window, fillMixedBank);
            named<QTabWidget>(window, "PageControl1")
                ->setCurrentWidget(named<QWidget>(window, "TabSheet2"));
            window.redraws().changed(Change::Records, ChangedSprites().set());
            QApplication::processEvents();
            const long before = paints.count();
            state.ResumeTiming();
            named<QAction>(window, "New1")->trigger();
            paintPending();
            state.PauseTiming();
            painted += paints.count() - before;
            if (named<QTabWidget>(window, "PageControl1")->currentWidget() !=
                    named<QWidget>(window, "TabSheet1") ||
                !window.model().isBlankSprite(1))
                state.SkipWithError("New did not empty the bank and turn to the Editor page");
            state.ResumeTiming();
        }
        if (answers.asked != static_cast<long>(state.iterations()) ||
            painted != static_cast<long>(state.iterations()))
            state.SkipWithError("New was not asked and painted once per iteration");
    }
    vellumite::ui::setDialogs(nullptr);
}
BENCHMARK(BM_NewFromBrowser)->Unit(benchmark::kMicrosecond);

} // namespace
