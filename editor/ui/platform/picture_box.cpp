#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace vellumite::ui {

PictureBox::PictureBox(QWidget* parent, const QString& name, QSize size)
    : QWidget(parent), canvas_(size, QImage::Format_RGB32) {
    setObjectName(name);
    setFixedSize(size);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.fill(Qt::black);
}

namespace {

// The whole number a screen's scale is, or 0 when it is not one.
int wholeScale(qreal ratio) {
    const int whole = qRound(ratio);
    return whole >= 2 && qFuzzyCompare(ratio, static_cast<qreal>(whole)) ? whole : 0;
}

} // namespace

void PictureBox::canvasChanged() {
    const int factor = wholeScale(devicePixelRatioF());
    if (!factor) {
        shown_.forget();
        update();
        return;
    }
    // Only the rows that changed are enlarged and painted again.
    const EnlargedPicture::Rows changed = shown_.follow(canvas_, factor);
    if (changed.count == 0)
        update();
    else
        update(QRect(0, changed.first, width(), changed.count));
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The canvas is opaque, so it is copied rather than blended.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (const int factor = wholeScale(devicePixelRatioF())) {
        // Moved to a screen of another scale since the last change.
        if (!shown_.isInStepWith(canvas_, factor))
            shown_.follow(canvas_, factor);
        // Drawn in device pixels: with the screen's scale undone the engine sees a plain copy.
        painter.scale(1.0 / factor, 1.0 / factor);
        painter.drawImage(0, 0, shown_.image());
        return;
    }
    // At 1:1 a copy; on a screen of another scale each canvas pixel stays a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), canvas_);
}

namespace {
int xOf(const QMouseEvent* e) {
    return static_cast<int>(e->position().x());
}
int yOf(const QMouseEvent* e) {
    return static_cast<int>(e->position().y());
}
} // namespace

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        clickPending_ = true;
    emit mousePressed(event->button(), event->buttons(), xOf(event), yOf(event));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->buttons(), xOf(event), yOf(event));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->button(), event->buttons(), xOf(event), yOf(event));
    if (event->button() == Qt::LeftButton && clickPending_) {
        clickPending_ = false;
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->buttons(), xOf(event), yOf(event));
    if (event->button() == Qt::LeftButton) {
        clickPending_ = false; // the release that follows is not another click
        emit doubleClicked();
    }
}

} // namespace vellumite::ui
