// A painted pixel with the VIC-II view open beside the same with it closed, in the same run, for
// several blocks: a move over the editor picture that paints a pixel and the next that erases it,
// so every move changes a bit, each followed by the paint it left pending. Each checks that every
// move repainted the editor picture and, when the view is open, changed the view's picture, which
// is painted once per display frame (and never when it is closed). The same for an animator tick,
// which moves the view's whole block on.
#include "animator_dialog.h"
#include "main_window.h"
#include "platform/up_down.h"
#include "ui_bench_support.h"
#include "vic_view/vic_view.h"
#include "vic_view/vic_view_player.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using namespace vellumite;
using vellumite::bench::editBankQuietly;
using vellumite::bench::fillMixedBank;
using vellumite::bench::named;
using vellumite::bench::PaintCounter;
using vellumite::bench::paintPending;
using vellumite::bench::showAndWait;
using vellumite::ui::AnimatorDialog;
using vellumite::ui::MainWindow;
using vellumite::ui::PictureBox;
using vellumite::ui::VicView;

QWidget* canvasOf(const VicView& view) {
    return named<QWidget>(view, "canvas");
}

constexpr int PaintedRow = 5, PaintedColumn = 11;

// What the event loop does between two inputs: the posted paints, then whatever timer is due (the
// view's next frame among them). The same for the view open and closed.
// Keeps count other cores busy, from construction to destruction.
class BusyCores {
public:
    explicit BusyCores(int count) {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                unsigned long spins = 0;
                while (!stop_.load(std::memory_order_relaxed))
                    benchmark::DoNotOptimize(++spins);
            });
    }
    ~BusyCores() {
        stop_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

void runLoopOnce() {
    paintPending();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The open view follows every iteration: its picture changed each time, and the canvas was
// painted (at most once per display frame, so at least once, never more than once a change).
void expectViewFollowed(benchmark::State& state, const VicView& view, long changesBefore,
                        const PaintCounter& paints, long paintsBefore) {
    // The last frame is painted when it is due, after the timed loop.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 40)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    const long changes = view.pictureChanges() - changesBefore;
    const long painted = paints.count() - paintsBefore;
    if (changes != static_cast<long>(state.iterations()))
        state.SkipWithError("an iteration did not change the view's picture");
    else if (painted < 1 || painted > changes)
        state.SkipWithError("the view was not painted once per frame");
    state.counters["view_paints_per_iteration"] =
        static_cast<double>(painted) / static_cast<double>(state.iterations());
}

// A shown main window with a full bank and the view opened on a block. Arguments: sprites
// across, sprites down, and whether everything else is at its largest (overlay, both expansions,
// zoom 4, PAL pixels) or at the defaults. The view is closed again when open is false.
struct WindowWithView {
    WindowWithView(const benchmark::State& state, bool open) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        editBankQuietly(window, [](SpriteBank& bank) {
            fillMixedBank(bank);
            // With overlay sprite 1 lies over sprite 0: where it has a pixel the painted one
            // would not show, and rightly would not be redrawn.
            PaintPixel(bank.SpriteRecordAt(1), PaintedRow, PaintedColumn, PenTransparent, true,
                       true);
        });
        named<QTabWidget>(window, "PageControl1")
            ->setCurrentWidget(named<QWidget>(window, "TabSheet1"));
        showAndWait(window);
        window.redraws().changed(Change::ShownSprite, {});

        named<QAction>(window, "vicViewItem")->trigger();
        view = window.vicView();
        named<QSpinBox>(*view, "acrossBox")->setValue(static_cast<int>(state.range(0)));
        named<QSpinBox>(*view, "downBox")->setValue(static_cast<int>(state.range(1)));
        if (state.range(2)) {
            named<QCheckBox>(*view, "overlayBox")->setChecked(true);
            named<QCheckBox>(*view, "expandXBox")->setChecked(true);
            named<QCheckBox>(*view, "expandYBox")->setChecked(true);
            named<QSpinBox>(*view, "zoomBox")->setValue(4);
            named<QCheckBox>(*view, "palAspectBox")->setChecked(true);
        }
        showAndWait(*view);
        if (!open)
            view->close();
        QApplication::processEvents();
    }

    QTemporaryDir settingsFolder; // the view's settings stay out of the user's own
    MainWindow window{QStringList{}};
    VicView* view = nullptr;
};

void paintedPixel(benchmark::State& state, bool open) {
    WindowWithView shown(state, open);
    MainWindow& window = shown.window;
    VicView* view = shown.view;

    PaintCounter editorPaints(named<PictureBox>(window, "Image1"));
    PaintCounter viewPaints(canvasOf(*view));
    vellumite::ui::PictureBox* picture = named<PictureBox>(window, "Image1");
    // Sprite 0 is hi-res: one bit.
    const QPointF cell(8 * PaintedColumn + 4, 8 * PaintedRow + 4);
    QMouseEvent press(QEvent::MouseButtonPress, cell, picture->mapToGlobal(cell), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &press); // paints the pixel: the first move erases it
    QMouseEvent moves[2] = {
        {QEvent::MouseMove, cell, picture->mapToGlobal(cell), Qt::NoButton, Qt::RightButton,
         Qt::NoModifier},
        {QEvent::MouseMove, cell, picture->mapToGlobal(cell), Qt::NoButton, Qt::LeftButton,
         Qt::NoModifier},
    };
    paintPending();
    const long editorBefore = editorPaints.count();
    const long viewBefore = viewPaints.count();
    const long changesBefore = view->pictureChanges();
    int next = 0;
    for (auto _ : state) {
        QApplication::sendEvent(picture, &moves[next]);
        runLoopOnce();
        next ^= 1;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, cell, picture->mapToGlobal(cell),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &release);

    editorPaints.expectOnePerIteration(state, editorBefore, "a move did not repaint the editor");
    if (open)
        expectViewFollowed(state, *view, changesBefore, viewPaints, viewBefore);
    else if (viewPaints.count() != viewBefore || view->pictureChanges() != changesBefore)
        state.SkipWithError("the closed view painted");
}

// A painted pixel drawn in the view itself (a 2 x 2 block at zoom 4, a 4 x 4 one at zoom 8) beside
// the same pixel painted
// in the main editor with the same view open: the same redraws, reached from the other window.
// Moves paint and erase the pixel in turn, so each changes a bit; both pictures must be
// repainted on every move.
void paintedPixelWhere(benchmark::State& state, bool inView) {
    WindowWithView shown(state, true);
    MainWindow& window = shown.window;
    VicView* view = shown.view;
    named<QSpinBox>(*view, "zoomBox")->setValue(static_cast<int>(state.range(3)));
    QApplication::processEvents();
    PaintCounter editorPaints(named<PictureBox>(window, "Image1"));
    PaintCounter viewPaints(canvasOf(*view));
    QWidget* target = inView ? static_cast<QWidget*>(canvasOf(*view))
                             : static_cast<QWidget*>(named<PictureBox>(window, "Image1"));
    const int zoom = view->settings().zoom;
    const QPointF cell =
        inView ? QPointF(zoom * PaintedColumn + zoom / 2, zoom * PaintedRow + zoom / 2)
               : QPointF(8 * PaintedColumn + 4, 8 * PaintedRow + 4);
    QMouseEvent press(QEvent::MouseButtonPress, cell, target->mapToGlobal(cell), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press); // paints the pixel: the first move erases it
    QMouseEvent moves[2] = {
        {QEvent::MouseMove, cell, target->mapToGlobal(cell), Qt::NoButton, Qt::RightButton,
         Qt::NoModifier},
        {QEvent::MouseMove, cell, target->mapToGlobal(cell), Qt::NoButton, Qt::LeftButton,
         Qt::NoModifier},
    };
    paintPending();
    const long editorBefore = editorPaints.count();
    const long viewBefore = viewPaints.count();
    const long changesBefore = view->pictureChanges();
    int next = 0;
    for (auto _ : state) {
        QApplication::sendEvent(target, &moves[next]);
        runLoopOnce();
        next ^= 1;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, cell, target->mapToGlobal(cell), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    editorPaints.expectOnePerIteration(state, editorBefore, "a move did not repaint the editor");
    expectViewFollowed(state, *view, changesBefore, viewPaints, viewBefore);
}

void BM_PaintedPixelInEditorZoom4(benchmark::State& state) {
    paintedPixelWhere(state, false);
}
void BM_PaintedPixelInView(benchmark::State& state) {
    paintedPixelWhere(state, true);
}

// One animator tick (the next sprite of 0..255 made current and the editor refreshed) with the
// view open beside the same with it closed: every tick moves the view's whole block on.
void animatorTick(benchmark::State& state, bool open) {
    WindowWithView shown(state, open);
    AnimatorDialog animator(shown.window, &shown.window);
    named<ui::UpDown>(animator, "UpDown1")->setPosition(0);
    named<ui::UpDown>(animator, "UpDown2")->setPosition(255);
    animator.playPressed();
    named<QTimer>(animator, "Timer1")->stop(); // ticks come from the loop below, not the clock
    PaintCounter editorPaints(named<PictureBox>(shown.window, "Image1"));
    PaintCounter viewPaints(canvasOf(*shown.view));
    paintPending();
    const long editorBefore = editorPaints.count();
    const long viewBefore = viewPaints.count();
    const long changesBefore = shown.view->pictureChanges();
    for (auto _ : state) {
        animator.timerTicked();
        runLoopOnce();
    }
    editorPaints.expectOnePerIteration(state, editorBefore, "a tick did not repaint the editor");
    if (open)
        expectViewFollowed(state, *shown.view, changesBefore, viewPaints, viewBefore);
    else if (viewPaints.count() != viewBefore || shown.view->pictureChanges() != changesBefore)
        state.SkipWithError("the closed view painted");
}

void BM_PaintedPixelViewClosed(benchmark::State& state) {
    paintedPixel(state, false);
}
void BM_PaintedPixelViewOpen(benchmark::State& state) {
    paintedPixel(state, true);
}

void blocks(benchmark::internal::Benchmark* b) {
    b->ArgNames({"across", "down", "largest"});
    for (const auto& [across, down, largest] :
         {std::array{1, 1, 0}, std::array{2, 2, 0}, std::array{4, 4, 0}, std::array{4, 4, 1}})
        b->Args({across, down, largest});
    b->Unit(benchmark::kMicrosecond);
}
void BM_AnimatorTickViewClosed(benchmark::State& state) {
    animatorTick(state, false);
}
void BM_AnimatorTickViewOpen(benchmark::State& state) {
    animatorTick(state, true);
}

BENCHMARK(BM_PaintedPixelViewClosed)->Apply(blocks);
BENCHMARK(BM_PaintedPixelViewOpen)->Apply(blocks);
BENCHMARK(BM_PaintedPixelInEditorZoom4)
    ->ArgNames({"across", "down", "largest", "zoom"})
    ->Args({2, 2, 0, 4})
    ->Args({4, 4, 0, 8})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintedPixelInView)
    ->ArgNames({"across", "down", "largest", "zoom"})
    ->Args({2, 2, 0, 4})
    ->Args({4, 4, 0, 8})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorTickViewClosed)->Apply(blocks);
BENCHMARK(BM_AnimatorTickViewOpen)->Apply(blocks);

// The view playing a 4 x 4 character of 16 frames (16 sprites each, from sprite 0): frames 0 to
// 240.
void startPlaying(VicView& view, const char* rate) {
    named<QSpinBox>(view, "firstFrameBox")->setValue(0);
    named<QSpinBox>(view, "lastFrameBox")->setValue(240);
    auto* rates = named<QComboBox>(view, "frameRateBox");
    rates->setCurrentIndex(rates->findText(rate));
    named<QToolButton>(view, "playButton")->click();
}

// One frame step of the playing character: the main window moves to the frame's first sprite
// and refreshes, and the view draws the whole next block (painted once per display frame). The
// ticks come from this loop, not the clock.
void BM_FrameStepPlaying(benchmark::State& state) {
    WindowWithView shown(state, true);
    VicView* view = shown.view;
    startPlaying(*view, "50 Hz");
    named<QTimer>(*view, "playTimer")->stop();
    auto* player = named<vellumite::ui::VicViewPlayer>(*view, "player");
    PaintCounter editorPaints(named<PictureBox>(shown.window, "Image1"));
    PaintCounter viewPaints(canvasOf(*view));
    paintPending();
    const long editorBefore = editorPaints.count();
    const long viewBefore = viewPaints.count();
    const long changesBefore = view->pictureChanges();
    for (auto _ : state) {
        player->tick();
        runLoopOnce();
    }
    editorPaints.expectOnePerIteration(state, editorBefore, "a step did not repaint the editor");
    expectViewFollowed(state, *view, changesBefore, viewPaints, viewBefore);
}
BENCHMARK(BM_FrameStepPlaying)
    ->ArgNames({"across", "down", "largest"})
    ->Args({4, 4, 0})
    ->Unit(benchmark::kMicrosecond);

// The floor: the same 4 x 4 block drawn once, into a fresh picture at the view's zoom, and
// painted on a plain widget; frame after frame, so each is new.
void BM_FrameStepFloor(benchmark::State& state) {
    SpriteBank bank;
    fillMixedBank(bank);
    BlockSettings settings;
    settings.across = 4;
    settings.down = 4;
    const PenColours pens;
    QImage shown = vellumite::ui::drawVicView(bank, 0, pens, settings);
    struct Plain : QWidget {
        const QImage* image = nullptr;
        void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, *image); }
    } plain;
    plain.image = &shown;
    plain.setFixedSize(shown.size());
    showAndWait(plain);
    PaintCounter paints(&plain);
    const long before = paints.count();
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % 16;
        shown = vellumite::ui::drawVicView(bank, 16 * frame, pens, settings);
        plain.repaint();
    }
    paints.expectOnePerIteration(state, before, "a frame of the floor was not painted");
}
BENCHMARK(BM_FrameStepFloor)->Unit(benchmark::kMicrosecond);

// Plays the character at 50 Hz for about three seconds through the event loop, on the view's
// own clock, with state.range(0) other cores kept busy: how far the intervals between frames
// stray from 20 ms (median, 99th percentile, largest, in ms).
void BM_ViewPlay50Hz(benchmark::State& state) {
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    MainWindow window{QStringList{}};
    editBankQuietly(window, fillMixedBank);
    showAndWait(window);
    named<QAction>(window, "vicViewItem")->trigger();
    VicView* view = window.vicView();
    named<QSpinBox>(*view, "acrossBox")->setValue(4);
    named<QSpinBox>(*view, "downBox")->setValue(4);
    showAndWait(*view);
    PaintCounter paints(canvasOf(*view));
    QElapsedTimer clock;
    std::vector<double> stamps;
    QObject::connect(named<QTimer>(*view, "playTimer"), &QTimer::timeout, view,
                     [&] { stamps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6); });
    const long before = paints.count();
    for (auto _ : state) {
        const BusyCores busy(static_cast<int>(state.range(0)));
        stamps.clear();
        clock.start();
        startPlaying(*view, "50 Hz");
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        named<QToolButton>(*view, "stopButton")->click();
    }
    std::vector<double> deviations;
    for (std::size_t i = 1; i < stamps.size(); ++i)
        deviations.push_back(std::abs(stamps[i] - stamps[i - 1] - 20.0));
    if (deviations.empty()) {
        state.SkipWithError("the view's clock never ticked twice");
        return;
    }
    if (paints.count() - before < static_cast<long>(stamps.size()) / 2)
        state.SkipWithError("the frames were not painted");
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
BENCHMARK(BM_ViewPlay50Hz)
    ->ArgName("busy_cores")
    ->Arg(0)
    ->Arg(3)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
