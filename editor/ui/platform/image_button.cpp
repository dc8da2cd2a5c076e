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
    repaint();
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, face_);
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button());
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button());
}

// The second press of a quick double click is still a press.
void ImageButton::mouseDoubleClickEvent(QMouseEvent* event) {
    emit pressed(event->button());
}

} // namespace vellumite::ui
