// What the window benchmarks share: showing a widget and waiting until it is on screen.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace vellumite::bench {

inline void showAndWait(QWidget& widget) {
    widget.show();
    QElapsedTimer waited;
    waited.start();
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace vellumite::bench
