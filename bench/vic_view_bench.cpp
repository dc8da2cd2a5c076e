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
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace vellumite;
using vellumite::bench::BusyCores;
using vellumite::bench::editBankQuietly;
using vellumite::bench::fillMixedBank;
using vellumite::bench::named;
using vellumite::bench::PaintCounter;
using vellumite::bench::paintPending;
using vellumite::bench::PlainPicture;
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
void runLoopOnce() {
    paintPending();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The event loop left to run for ms milliseconds.
void runLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// As long as a frame lasts at 50 Hz, idle in the event loop (and so untimed): a frame step then
// finds the view free to paint at once, as when playing.
void idleOneFrame(benchmark::State& state) {
    state.PauseTiming();
    runLoopFor(20);
    state.ResumeTiming();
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

// A painted pixel drawn in the view itself beside the same pixel painted in the main editor with
// the same view open: the same redraws, reached from the other window. Arguments: the block's
// sprites across and down, largest (see WindowWithView), the view's zoom and each_shown. Moves
// paint and erase the pixel in turn, so each changes a bit; both pictures must be repainted on
// every move. The view paints at most once a display frame, so moves in quick succession share
// its paints; with each_shown every move comes a frame after the last and is painted in both.
void paintedPixelWhere(benchmark::State& state, bool inView) {
    WindowWithView shown(state, true);
    MainWindow& window = shown.window;
    VicView* view = shown.view;
    named<QSpinBox>(*view, "zoomBox")->setValue(static_cast<int>(state.range(3)));
    runLoopFor(100); // the window resized and painted for the zoom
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
    const bool eachShown = state.range(4) != 0;
    for (auto _ : state) {
        if (eachShown)
            idleOneFrame(state);
        QApplication::sendEvent(target, &moves[next]);
        runLoopOnce();
        next ^= 1;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, cell, target->mapToGlobal(cell), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    editorPaints.expectOnePerIteration(state, editorBefore, "a move did not repaint the editor");
    expectViewFollowed(state, *view, changesBefore, viewPaints, viewBefore);
    if (eachShown && viewPaints.count() - viewBefore != static_cast<long>(state.iterations()))
        state.SkipWithError("a move was not painted in the view");
}

void BM_PaintedPixelInEditor(benchmark::State& state) {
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

// --- playing a character: frames are consecutive blocks ---

constexpr int PlayedZoom = 4;

// A 4 x 4 block at PlayedZoom in the view, its frames from sprite 0 to 255 (sixteen, every one a
// different picture) at 50 Hz.
struct PlayingView : WindowWithView {
    explicit PlayingView(const benchmark::State& state) : WindowWithView(state, true) {
        named<QSpinBox>(*view, "zoomBox")->setValue(PlayedZoom);
        named<QSpinBox>(*view, "firstFrameBox")->setValue(0);
        named<QSpinBox>(*view, "lastFrameBox")->setValue(255);
        named<QComboBox>(*view, "frameRateBox")->setCurrentIndex(0);
        runLoopFor(100); // the window resized and painted for the new zoom
    }
    void play() { named<QToolButton>(*view, "playButton")->click(); }
};

// One frame step of the playing animation, as its clock delivers it (the next frame's first
// sprite made current, the main window following it, the view redrawn) and the paints it leaves.
// Each step must change the view's picture and paint it, and repaint the editor; at the end the
// view shows the frame reached, as drawn afresh.
void BM_PlayFrameStep(benchmark::State& state) {
    PlayingView shown(state);
    VicView* view = shown.view;
    shown.play();
    named<QTimer>(*view, "playTimer")->stop(); // steps come from the loop below, not the clock
    auto* player = named<ui::VicViewPlayer>(*view, "player");
    PaintCounter editorPaints(named<PictureBox>(shown.window, "Image1"));
    PaintCounter viewPaints(canvasOf(*view));
    runLoopFor(100); // what Play left
    const long editorBefore = editorPaints.count();
    const long viewBefore = viewPaints.count();
    const long changesBefore = view->pictureChanges();
    const int startBefore = shown.window.model().currentSprite();
    for (auto _ : state) {
        idleOneFrame(state);
        player->tick();
        runLoopOnce();
    }
    const auto steps = static_cast<long>(state.iterations());
    editorPaints.expectOnePerIteration(state, editorBefore, "a step did not repaint the editor");
    const EditorModel& model = shown.window.model();
    const int stride = blockSpriteCount(view->settings());
    if (view->pictureChanges() - changesBefore != steps)
        state.SkipWithError("a step did not change the view's picture");
    else if (viewPaints.count() - viewBefore != steps)
        state.SkipWithError("a step did not paint the view");
    else if (model.currentSprite() != (startBefore + stride * steps) % SpriteCount)
        state.SkipWithError("the steps did not go a frame each");
    else if (view->picture() != ui::drawVicView(model.bank(), model.currentSprite(),
                                                model.penColours(), view->settings()))
        state.SkipWithError("the view does not show the frame reached");
    state.counters["view_paints_per_iteration"] =
        static_cast<double>(viewPaints.count() - viewBefore) / static_cast<double>(steps);
}

// The floor of a frame step: the next frame's block drawn once by plain loops (each of its 16
// sprites decoded in its own mode and enlarged PlayedZoom times at its place of a picture the
// size of the view's) and repainted at once, after the same idle frame.
void BM_PlayFrameStepFloor(benchmark::State& state) {
    SpriteBank bank;
    fillMixedBank(bank);
    constexpr int Across = 4, Down = 4;
    constexpr int PlaceWidth = SpriteColumns * PlayedZoom, PlaceHeight = SpriteRows * PlayedZoom;
    PlainPicture picture;
    picture.image = QImage(Across * PlaceWidth, Down * PlaceHeight, QImage::Format_RGB32);
    picture.setFixedSize(picture.image.size());
    showAndWait(picture);
    QRgb palette[ColourCount];
    for (int c = 0; c < ColourCount; ++c)
        palette[c] = qRgb(C64Palette[c].red, C64Palette[c].green, C64Palette[c].blue);
    const SharedColours shared;
    PaintCounter paints(&picture);
    const long before = paints.count();
    int frame = 0;
    for (auto _ : state) {
        idleOneFrame(state);
        for (int place = 0; place < Across * Down; ++place) {
            const int sprite = frame * Across * Down + place;
            const ConstRecordView record = bank.SpriteRecordAt(sprite);
            const std::uint8_t attribute = bank.attributeOf(sprite);
            const int colours[4] = {shared.background, shared.multicolour1,
                                    SpriteColourOf(attribute), shared.multicolour2};
            const int left = (place % Across) * PlaceWidth, top = (place / Across) * PlaceHeight;
            for (int r = 0; r < SpriteRows; ++r) {
                QRgb row[PlaceWidth]; // enlarged once, then copied to the zoom's lines
                for (int x = 0; x < SpriteColumns; ++x)
                    std::fill_n(row + x * PlayedZoom, PlayedZoom,
                                palette[IsMulticolour(attribute)
                                            ? colours[ReadMulticolourPixel(record, r, x / 2)]
                                            : colours[2 * ReadHiresPixel(record, r, x)]]);
                for (int y = top + r * PlayedZoom; y < top + (r + 1) * PlayedZoom; ++y)
                    std::memcpy(reinterpret_cast<QRgb*>(picture.image.scanLine(y)) + left, row,
                                sizeof row);
            }
        }
        picture.repaint();
        frame = (frame + 1) % (SpriteCount / (Across * Down));
    }
    paints.expectOnePerIteration(state, before, "a step of the floor was not painted");
}

// Stamps the view's canvas paints: the moment each began (ms on clock) and how many pictures the
// view had drawn by then.
class PaintStamps : public QObject {
public:
    PaintStamps(const VicView& view, const QElapsedTimer& clock) : view_(view), clock_(clock) {
        canvasOf(view)->installEventFilter(this);
    }
    std::vector<double> at;
    std::vector<long> picture;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            at.push_back(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
            picture.push_back(view_.pictureChanges());
        }
        return false;
    }

private:
    const VicView& view_;
    const QElapsedTimer& clock_;
};

// Milliseconds: some 500 intervals, so that the 99th percentile is not the largest.
constexpr int PlayedFor = 10000;

// Plays the 4 x 4 animation at 50 Hz for ten seconds through the event loop on the
// view's own clock, with busy_cores other cores kept busy, and reports how far the intervals
// between the frames shown (the view's canvas painted) stray from 20 ms: the median, the 99th
// percentile and the largest, in milliseconds. Every tick must show its frame: a paint each,
// each of a picture drawn since the last, and the play gone a frame a tick.
void BM_PlayIntervals50Hz(benchmark::State& state) {
    PlayingView shown(state);
    VicView* view = shown.view;
    QElapsedTimer clock;
    PaintStamps stamps(*view, clock);
    long ticks = 0;
    int startSprite = 0;
    QObject::connect(named<QTimer>(*view, "playTimer"), &QTimer::timeout, view, [&] { ++ticks; });
    for (auto _ : state) {
        const BusyCores busy(static_cast<int>(state.range(3)));
        stamps.at.clear();
        stamps.picture.clear();
        ticks = 0;
        startSprite = shown.window.model().currentSprite();
        clock.start();
        shown.play();
        QEventLoop loop;
        QTimer::singleShot(PlayedFor, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        named<QToolButton>(*view, "stopButton")->click();
    }

    const int stride = blockSpriteCount(view->settings());
    const int reached =
        (startSprite + static_cast<int>(ticks % SpriteCount) * stride) % SpriteCount;
    if (stamps.at.size() < 2 || static_cast<long>(stamps.at.size()) != ticks ||
        shown.window.model().currentSprite() != reached) {
        state.SkipWithError("the frames were not shown, one paint a tick, a frame on each");
        return;
    }
    std::vector<double> deviations;
    for (std::size_t i = 1; i < stamps.at.size(); ++i) {
        if (stamps.picture[i] != stamps.picture[i - 1] + 1) {
            state.SkipWithError("a paint did not show the next picture");
            return;
        }
        deviations.push_back(std::abs(stamps.at[i] - stamps.at[i - 1] - 20.0));
    }
    std::sort(deviations.begin(), deviations.end());
    const auto at = [&](double fraction) {
        return deviations[std::min(
            deviations.size() - 1,
            static_cast<std::size_t>(fraction * static_cast<double>(deviations.size())))];
    };
    state.counters["frames"] = static_cast<double>(stamps.at.size());
    state.counters["deviation_p50_ms"] = at(0.5);
    state.counters["deviation_p99_ms"] = at(0.99);
    state.counters["deviation_max_ms"] = deviations.back();
}

BENCHMARK(BM_PaintedPixelViewClosed)->Apply(blocks);
BENCHMARK(BM_PaintedPixelViewOpen)->Apply(blocks);
void paintedPixelPlaces(benchmark::internal::Benchmark* b) {
    b->ArgNames({"across", "down", "largest", "zoom", "each_shown"});
    b->Args({2, 2, 0, 4, 0});
    b->Args({4, 4, 0, 8, 0});
    b->Unit(benchmark::kMicrosecond);
}
// Each move idles a frame first: 250 of them take five seconds.
void paintedPixelsShown(benchmark::internal::Benchmark* b) {
    b->ArgNames({"across", "down", "largest", "zoom", "each_shown"});
    b->Args({4, 4, 0, 8, 1});
    b->Iterations(250);
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PaintedPixelInEditor)->Apply(paintedPixelPlaces);
BENCHMARK(BM_PaintedPixelInView)->Apply(paintedPixelPlaces);
BENCHMARK(BM_PaintedPixelInEditor)->Apply(paintedPixelsShown);
BENCHMARK(BM_PaintedPixelInView)->Apply(paintedPixelsShown);
BENCHMARK(BM_AnimatorTickViewClosed)->Apply(blocks);
BENCHMARK(BM_AnimatorTickViewOpen)->Apply(blocks);
// Each step idles a frame first: 250 of them take five seconds.
BENCHMARK(BM_PlayFrameStep)
    ->ArgNames({"across", "down", "largest"})
    ->Args({4, 4, 0})
    ->Iterations(250)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameStepFloor)->Iterations(250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayIntervals50Hz)
    ->ArgNames({"across", "down", "largest", "busy_cores"})
    ->Args({4, 4, 0, 0})
    ->Args({4, 4, 0, 3})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
