// The button faces as code draws them: a bevel and a picture in ink on silver. The build draws
// them once with this code and keeps the pixels (printed_pictures), so the window copies them
// rather than drawing, and needs no font for the U and R.
#include "button_face_drawing.h"

#include "platform/fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace vellumite::ui {

namespace {

constexpr int Side = ButtonFaceSide;
const QColor Silver(192, 192, 192);
const QColor Ink(32, 32, 48);

void drawBevel(QPainter& p, bool pressed) {
    const QColor light = pressed ? QColor(128, 128, 128) : Qt::white;
    const QColor dark = pressed ? Qt::white : QColor(96, 96, 96);
    p.fillRect(0, 0, Side, Side, pressed ? QColor(168, 168, 168) : Silver);
    p.setPen(light);
    p.drawLine(0, 0, Side - 1, 0);
    p.drawLine(0, 0, 0, Side - 1);
    p.setPen(dark);
    p.drawLine(0, Side - 1, Side - 1, Side - 1);
    p.drawLine(Side - 1, 0, Side - 1, Side - 1);
}

void arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
    const QPointF n(-d.y(), d.x());
    QPolygonF head;
    head << to << to - d * 4 + n * 3 << to - d * 4 - n * 3;
    p.drawPolygon(head);
}

using Picture = std::function<void(QPainter&)>;

const Picture pictures[13] = {
    [](QPainter& p) { // cut: a cross
        p.setPen(QPen(Ink, 2.5));
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
    },
    [](QPainter& p) { // copy: two squares
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 5, 9, 9));
        p.drawRect(QRectF(10, 10, 9, 9));
    },
    [](QPainter& p) { // paste: a board with a sheet on it
        p.setPen(QPen(Ink, 1.5));
        p.setBrush(QColor(176, 128, 64));
        p.drawRect(QRectF(5, 5, 12, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 9, 9, 11));
        p.fillRect(QRectF(8, 4, 6, 3), Ink);
    },
    [](QPainter& p) {
        arrow(p, {12, 19}, {12, 5});
    },
    [](QPainter& p) {
        arrow(p, {12, 5}, {12, 19});
    },
    [](QPainter& p) {
        arrow(p, {19, 12}, {5, 12});
    },
    [](QPainter& p) {
        arrow(p, {5, 12}, {19, 12});
    },
    [](QPainter& p) { // flip top to bottom: an up-and-down arrow
        arrow(p, {12, 12}, {12, 4});
        arrow(p, {12, 12}, {12, 20});
    },
    [](QPainter& p) { // flip left to right: a left-and-right arrow
        arrow(p, {12, 12}, {4, 12});
        arrow(p, {12, 12}, {20, 12});
    },
    [](QPainter& p) { // symmetry top to bottom: the top half copied down over a line
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.fillRect(QRectF(8, 5, 8, 5), Ink);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(8, 14, 8, 5));
    },
    [](QPainter& p) { // symmetry left to right: the left half copied over a line
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.fillRect(QRectF(5, 8, 5, 8), Ink);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(14, 8, 5, 8));
    },
    [](QPainter& p) { // undo: the letter U
        QFont font = boldWindowFont();
        font.setPixelSize(16);
        p.setFont(font);
        p.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, "U");
    },
    [](QPainter& p) { // redo: the letter R
        QFont font = boldWindowFont();
        font.setPixelSize(16);
        p.setFont(font);
        p.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, "R");
    },
};

} // namespace

QImage drawButtonFace(int picture, bool pressed) {
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Silver);
    QPainter p(&image);
    drawBevel(p, pressed);
    p.setRenderHint(QPainter::Antialiasing);
    if (pressed)
        p.translate(1, 1);
    p.setPen(QPen(Ink, 2));
    p.setBrush(Ink);
    pictures[picture](p);
    p.end();
    return image;
}

QImage drawEditorButtonFace(int index) {
    if (index >= 24)
        return drawButtonFace(12, index == 25);
    return drawButtonFace(index % 12, index >= 12);
}

} // namespace vellumite::ui
