#include "vic_view/vic_view_canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vellumite::ui {

VicViewCanvas::VicViewCanvas(QWidget* parent, const QImage& image)
    : QWidget(parent), image_(image) {
    setObjectName("canvas");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);         // the status line follows the pointer
    setFocusPolicy(Qt::ClickFocus); // a click gives the view the keys
    setCursor(Qt::CrossCursor);
}

void VicViewCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), image_, event->rect());
}

void VicViewCanvas::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position().toPoint(), event->buttons());
}

void VicViewCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint(), event->buttons());
}

void VicViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->position().toPoint(), event->buttons());
}

void VicViewCanvas::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit left();
}

QSize VicViewCanvasArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    return widget() ? widget()->size() + QSize(frame, frame) : QScrollArea::sizeHint();
}

} // namespace vellumite::ui
