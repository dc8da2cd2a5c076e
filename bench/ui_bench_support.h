// What the window benchmarks share: showing a widget and waiting until it is on screen, letting
// the paint that an event left pending happen, counting a widget's paints so that a benchmark
// can prove each of its iterations reached the screen, a plain picture for floors and busy cores.
#pragma once

#include "main_window.h"
#include "model/sprite_record.h"
#include "platform/picture_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

namespace vellumite::bench {

// A widget, menu or action of a window by its object name; a name that is not there ends the run.
template <typename T> T* named(const QObject& root, const char* name) {
    QObject* object = root.objectName() == QLatin1String(name)
                          ? const_cast<QObject*>(&root)
                          : root.findChild<QObject*>(QString::fromLatin1(name));
    T* found = dynamic_cast<T*>(object);
    if (!found) {
        std::fprintf(stderr, "no %s in %s\n", name, qPrintable(root.objectName()));
        std::abort();
    }
    return found;
}

// Changes the window's bank as edit says without telling its views, so that a benchmark can ask
// for exactly the redraw it measures.
template <typename Edit> void editBankQuietly(ui::MainWindow& window, Edit edit) {
    SpriteBank bank = window.model().bank();
    edit(bank);
    window.model().observe(nullptr);
    window.model().replaceBank(bank);
    window.model().observe(&window.redraws());
}

inline void showAndWait(QWidget& widget) {
    widget.show();
    QElapsedTimer waited;
    waited.start();
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
}

// Delivers what the last event left posted, its paint request among it, as the event loop does
// before it waits: the paint and the flush happen here.
inline void paintPending() {
    QCoreApplication::sendPostedEvents();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    long count() const { return count_; }

    // Fails the benchmark unless the widget was painted once for every iteration.
    void expectOnePerIteration(benchmark::State& state, long before, const char* what) const {
        const long painted = count_ - before;
        if (painted != static_cast<long>(state.iterations()))
            state.SkipWithError(what);
        state.counters["paints_per_iteration"] =
            static_cast<double>(painted) / static_cast<double>(state.iterations());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    long count_ = 0;
};

// Shows its picture and nothing else: the least a floor's window does.
class PlainPicture : public QWidget {
public:
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
};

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
    BusyCores(const BusyCores&) = delete;
    BusyCores& operator=(const BusyCores&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// Every record a different picture, half of them hi-res, so each redraw decodes real content.
inline void fillMixedBank(SpriteBank& bank) {
    for (int i = 0; i < SpriteCount; ++i) {
        for (int b = 0; b < PixelByteCount; ++b)
            bank.SpriteRecordAt(i)[static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(i * 31 + b * 7 + 1);
        bank.attributeOf(i) = static_cast<std::uint8_t>((i % 2 ? MulticolourBit : 0) | (i % 16));
    }
}

} // namespace vellumite::bench
