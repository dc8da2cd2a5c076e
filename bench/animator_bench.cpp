// The animator: one tick (a step and the main window's editor refresh) beside a floor, the least
// any program must do to show the next sprite enlarged (decode 504 pixels, enlarge them 8 times,
// repaint a 192 x 168 picture); and how evenly the timer delivers its ticks at 50 Hz.
#include "Animform.h"
#include "Spritemain.h"
#include "ui_bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

using namespace vellumite;
using vellumite::bench::showAndWait;

// Every record a different picture, so each tick decodes real content.
void fillBank(SpriteBank& bank) {
    for (int i = 0; i < SpriteCount; ++i)
        for (int b = 0; b < PixelByteCount; ++b)
            bank.SpriteRecordAt(i)[static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(i * 31 + b * 7 + 1);
}

// A tick as the timer delivers it: the next sprite of 0..255 becomes current and the editor is
// refreshed, which moves the sprite scroll bar (and at 128 the Upper 128 box) with it.
void BM_AnimatorTick(benchmark::State& state) {
    TForm1 window{QStringList{}};
    fillBank(window.model.bank);
    showAndWait(window);
    TForm2 animator(&window);
    animator.UpDown1->setPosition(0);
    animator.UpDown2->setPosition(255);
    animator.Btn_PlayMouseDown();
    animator.Timer1->stop(); // ticks come from the loop below, not the clock
    for (auto _ : state)
        animator.Timer1Timer();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnimatorTick)->Unit(benchmark::kMicrosecond);

// Shows a 192 x 168 RGB picture and nothing else.
class PlainPicture : public QWidget {
public:
    QImage image{192, 168, QImage::Format_RGB32};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
};

void BM_AnimatorTickFloor(benchmark::State& state) {
    SpriteBank bank;
    fillBank(bank);
    PlainPicture picture;
    picture.setFixedSize(192, 168);
    showAndWait(picture);
    const QRgb colours[4] = {qRgb(64, 49, 141), qRgb(255, 255, 255), qRgb(112, 116, 111),
                             qRgb(0, 0, 0)};
    int sprite = 0;
    for (auto _ : state) {
        const ConstRecordView record = bank.SpriteRecordAt(sprite);
        for (int r = 0; r < SpriteRows; ++r) {
            QRgb row[SpriteColumns];
            for (int p = 0; p < MulticolourPairs; ++p)
                row[2 * p] = row[2 * p + 1] = colours[ReadMulticolourPixel(record, r, p)];
            for (int y = r * 8; y < r * 8 + 8; ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.image.scanLine(y));
                for (int x = 0; x < 192; ++x)
                    line[x] = row[x / 8];
            }
        }
        picture.repaint();
        sprite = (sprite + 1) % SpriteCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnimatorTickFloor)->Unit(benchmark::kMicrosecond);

// Plays 0..255 at 50 Hz for about three seconds through the event loop and reports the spread of
// the intervals between ticks, in milliseconds (the period asked for is 20).
void BM_AnimatorIntervals50Hz(benchmark::State& state) {
    TForm1 window{QStringList{}};
    fillBank(window.model.bank);
    showAndWait(window);
    TForm2 animator(&window);
    animator.RadioButton1->setChecked(true);
    animator.UpDown1->setPosition(0);
    animator.UpDown2->setPosition(255);

    QElapsedTimer clock;
    std::vector<double> stamps; // ms, taken as each tick's step and refresh have run
    QObject::connect(animator.Timer1, &QTimer::timeout, &animator,
                     [&] { stamps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6); });
    for (auto _ : state) {
        stamps.clear();
        clock.start();
        animator.Btn_PlayMouseDown();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        animator.Btn_StopMouseDown();
    }

    std::vector<double> intervals;
    for (std::size_t i = 1; i < stamps.size(); ++i)
        intervals.push_back(stamps[i] - stamps[i - 1]);
    if (intervals.empty()) {
        state.SkipWithError("the timer never ticked twice");
        return;
    }
    std::sort(intervals.begin(), intervals.end());
    const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) /
                        static_cast<double>(intervals.size());
    double squares = 0;
    for (double interval : intervals)
        squares += (interval - mean) * (interval - mean);
    state.counters["ticks"] = static_cast<double>(stamps.size());
    state.counters["interval_min_ms"] = intervals.front();
    state.counters["interval_median_ms"] = intervals[intervals.size() / 2];
    state.counters["interval_max_ms"] = intervals.back();
    state.counters["interval_stddev_ms"] =
        std::sqrt(squares / static_cast<double>(intervals.size()));
}
BENCHMARK(BM_AnimatorIntervals50Hz)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
