// A stroke with crash recovery on beside the same stroke with it off, in the same run: a press
// and release over the editor picture that paints (then, on the next pass, erases) one cell,
// the event loop turned after it so the recovery copy's timer fires on its own schedule and the
// copy is written by its thread meanwhile. The figure to keep: on / off at most 1.05.
#include "bench_folder.h"
#include "crash_recovery.h"
#include "files/recovery_copy.h"
#include "main_window.h"
#include "ui_bench_support.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace vellumite;

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
using vellumite::bench::named;
using vellumite::bench::PaintCounter;
using vellumite::bench::paintPending;
using vellumite::ui::MainWindow;
using vellumite::ui::PictureBox;

void BM_Stroke(benchmark::State& state) {
    const bool recovery = state.range(0) != 0;
    vellumite::bench::BenchFolder folder;
    ::setenv("XDG_STATE_HOME", folder.at("state").c_str(), 1);
    MainWindow window{QStringList{}};
    vellumite::bench::showAndWait(window);
    if (recovery)
        window.keepRecoveryCopies();
    window.model().showSprite(0);
    auto* picture = named<PictureBox>(window, "Image1");
    paintPending();

    PaintCounter paints(picture);
    const long before = paints.count();
    constexpr int Cells = SpriteRows * MulticolourPairs;
    long step = 0;
    for (auto _ : state) {
        const int cell = static_cast<int>(step % Cells);
        const Qt::MouseButton button = (step / Cells) % 2 == 0 ? Qt::LeftButton : Qt::RightButton;
        const QPointF at(16 * (cell % MulticolourPairs) + 7, 8 * (cell / MulticolourPairs) + 3);
        QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(picture, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &release);
        paintPending();
        QCoreApplication::processEvents();
        ++step;
    }
    paints.expectOnePerIteration(state, before, "a stroke was not painted");
    const long walked = step % Cells;
    const long expected = (step / Cells) % 2 == 0 ? walked : Cells - walked;
    long set = 0;
    const ConstRecordView sprite = window.model().bank().SpriteRecordAt(0);
    for (int n = 0; n < Cells; ++n)
        set += ReadMulticolourPixel(sprite, n / MulticolourPairs, n % MulticolourPairs) != 0;
    if (set != expected)
        state.SkipWithError("the strokes did not change one cell each");
    if (recovery) {
        // The copy on disk holds the last stroke: the recovery work was done, not skipped.
        window.recovery()->flush();
        bool copied = false;
        for (const auto& entry : std::filesystem::directory_iterator(window.recovery()->folder()))
            if (entry.path().extension() == ".copy")
                copied = decodeRecoveryCopy(readAll(entry.path().string()))->bank.bytes ==
                         window.model().bank().bytes;
        if (!copied)
            state.SkipWithError("no recovery copy of the last stroke");
    }
    ::unsetenv("XDG_STATE_HOME");
}
BENCHMARK(BM_Stroke)->ArgName("recovery")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
