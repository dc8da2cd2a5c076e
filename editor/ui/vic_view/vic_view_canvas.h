// The VIC-II view's canvas: its picture shown 1:1, repainting only the part asked for, with the
// mouse handed on; the sprite seams marked over it; and the scrolled place that holds it.
#pragma once

#include "model/block_layout.h"

#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QWidget>

namespace vellumite::ui {

class VicViewCanvas : public QWidget {
    Q_OBJECT
public:
    VicViewCanvas(QWidget* parent, const QImage& image);
    // The pixel grid over the picture (never in it), from zoom 4 on, where a line takes at most a
    // quarter of a pixel; off: the picture alone. The sprite seams of the layout are always marked,
    // by a layer of their own over the canvas (its child "seams"), so the canvas itself paints
    // the picture and grid only.
    void showGrid(bool shown, const vellumite::BlockSettings& settings);
    // The selection's outline round these picture pixels; empty: none.
    void showSelection(QRect picture);

signals:
    void pressed(QPoint at, Qt::MouseButtons buttons);
    void moved(QPoint at, Qt::MouseButtons buttons);
    void released(QPoint at, Qt::MouseButtons buttons); // the buttons still held
    void left();
    // Ctrl and the wheel: steps up (positive) or down at a point; the plain wheel scrolls.
    void zoomWheeled(QPoint at, int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void paintGrid(QPainter& painter, QRect area);

    const QImage& image_;
    QWidget* selection_ = nullptr;
    bool grid_ = false;
    vellumite::BlockSettings settings_;
    int wheelDelta_ = 0;
    QWidget* seams_ = nullptr;
};

// As large as the canvas it holds, where the screen allows.
class VicViewCanvasArea : public QScrollArea {
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override;
};

} // namespace vellumite::ui
