// The animator: one tick (a step, the main window's editor refresh and the paint it leaves) beside
// a floor, the least any program must do to show the next sprite enlarged (decode 504 pixels,
// enlarge them 8 times, repaint a 192 x 168 picture); and how evenly the timer delivers its ticks
// at 50 Hz, idle and with three other cores kept busy.
#include "animator_dialog.h"
#include "main_window.h"
#include "platform/up_down.h"
#include "ui_bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace vellumite;
using vellumite::bench::BusyCores;
using vellumite::bench::editBankQuietly;
using vellumite::bench::named;
using vellumite::bench::PaintCounter;
using vellumite::bench::paintPending;
using vellumite::bench::PlainPicture;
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
    ui::MainWindow window{QStringList{}};
    editBankQuietly(window, fillBank);
    showAndWait(window);
    ui::AnimatorDialog animator(window, &window);
    named<ui::UpDown>(animator, "UpDown1")->setPosition(0);
    named<ui::UpDown>(animator, "UpDown2")->setPosition(255);
    animator.playPressed();
    named<QTimer>(animator, "Timer1")->stop(); // ticks come from the loop below, not the clock
    paintPending();
    PaintCounter paints(named<ui::PictureBox>(window, "Image1"));
    const long before = paints.count();
    for (auto _ : state) {
        animator.timerTicked();
        paintPending();
    }
    paints.expectOnePerIteration(state, before, "a tick was not painted");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnimatorTick)->Unit(benchmark::kMicrosecond);

void BM_AnimatorTickFloor(benchmark::State& state) {
    SpriteBank bank;
    fillBank(bank);
    PlainPicture picture;
    picture.image = QImage(192, 168, QImage::Format_RGB32);
    picture.setFixedSize(192, 168);
    showAndWait(picture);
    PaintCounter paints(&picture);
    const long before = paints.count();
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
    paints.expectOnePerIteration(state, before, "a tick of the floor was not painted");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnimatorTickFloor)->Unit(benchmark::kMicrosecond);

// Plays 0..255 at 50 Hz for about three seconds through the event loop, with state.range(0) other
// cores kept busy, and reports how far the intervals between ticks stray from the 20 ms asked
// for: the median, the 99th percentile and the largest deviation, in milliseconds.
void BM_AnimatorIntervals50Hz(benchmark::State& state) {
    ui::MainWindow window{QStringList{}};
    editBankQuietly(window, fillBank);
    showAndWait(window);
    ui::AnimatorDialog animator(window, &window);
    named<QRadioButton>(animator, "RadioButton1")->setChecked(true);
    named<ui::UpDown>(animator, "UpDown1")->setPosition(0);
    named<ui::UpDown>(animator, "UpDown2")->setPosition(255);
    PaintCounter paints(named<ui::PictureBox>(window, "Image1"));

    QElapsedTimer clock;
    std::vector<double> stamps; // ms, taken as each tick's step and refresh have run
    QObject::connect(named<QTimer>(animator, "Timer1"), &QTimer::timeout, &animator,
                     [&] { stamps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6); });
    const long before = paints.count();
    for (auto _ : state) {
        const BusyCores busy(static_cast<int>(state.range(0)));
        stamps.clear();
        clock.start();
        animator.playPressed();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        animator.stopPressed();
    }

    std::vector<double> deviations;
    for (std::size_t i = 1; i < stamps.size(); ++i)
        deviations.push_back(std::abs(stamps[i] - stamps[i - 1] - 20.0));
    if (deviations.empty()) {
        state.SkipWithError("the timer never ticked twice");
        return;
    }
    // Each tick is painted before the next one (a few may share a paint when one runs late).
    if (paints.count() - before < static_cast<long>(stamps.size()) * 9 / 10)
        state.SkipWithError("the ticks were not painted");
    std::sort(deviations.begin(), deviations.end());
    const auto at = [&](double fraction) {
        return deviations[std::min(
            deviations.size() - 1,
            static_cast<std::size_t>(fraction * static_cast<double>(deviations.size())))];
    };
    state.counters["ticks"] = static_cast<double>(stamps.size());
    state.counters["paints"] = static_cast<double>(paints.count() - before);
    state.counters["deviation_p50_ms"] = at(0.5);
    state.counters["deviation_p99_ms"] = at(0.99);
    state.counters["deviation_max_ms"] = deviations.back();
}
BENCHMARK(BM_AnimatorIntervals50Hz)
    ->ArgName("busy_cores")
    ->Arg(0)
    ->Arg(3)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
