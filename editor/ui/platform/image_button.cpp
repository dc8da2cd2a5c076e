#include "image_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace vellumite::ui {

ImageButton::ImageButton(QWidget* parent, const QString& name, QSize size) : QWidget(parent) {
    setObjectName(name);
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageButton::setFace(const QPixmap& face) {
    face_ = face;
    update();
}

// Qt drops mouse events to a disabled widget; the release of a press that disabled its own button
// (the last undo) must still come through so that the released face is drawn again.
bool ImageButton::event(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && !isEnabled() && pressHeld_) {
        mouseReleaseEvent(static_cast<QMouseEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, face_);
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    pressHeld_ = true;
    emit pressed(event->button());
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    pressHeld_ = false;
    emit released(event->button());
}

// The second press of a quick double click is still a press.
void ImageButton::mouseDoubleClickEvent(QMouseEvent* event) {
    pressHeld_ = true;
    emit pressed(event->button());
}

} // namespace vellumite::ui
