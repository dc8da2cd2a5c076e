/*
 * Draws two plain coloured widgets: a framed swatch that repaints when its colour changes and
 * reports left clicks, and a bar that lets the mouse through.
 */
#include "colour_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace vellumite::ui {

ColourPanel::ColourPanel(QWidget* parent, const QString& name, QRect geometry) : QFrame(parent) {
    setObjectName(name);
    setGeometry(geometry);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void ColourPanel::setColour(QColor colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void ColourPanel::paintEvent(QPaintEvent* event) {
    {
        // The block ends this painter before QFrame opens its own, since a widget takes one
        // painter at a time.
        QPainter painter(this);
        painter.fillRect(contentsRect(), colour_);
    }
    QFrame::paintEvent(event);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the panel cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

ShapeBar::ShapeBar(QWidget* parent, const QString& name, QRect geometry, QColor colour)
    : QWidget(parent), colour_(colour) {
    setObjectName(name);
    setGeometry(geometry);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
}

} // namespace vellumite::ui
