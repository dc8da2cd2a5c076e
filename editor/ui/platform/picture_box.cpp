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

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // On a scaled screen each canvas pixel stays a sharp block. The canvas is opaque, so it is
    // copied rather than blended.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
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
