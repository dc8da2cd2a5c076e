#include "animator_faces.h"

#include <QPainter>
#include <QPolygon>

namespace vellumite::ui {

namespace {

constexpr int Side = 23;
const QColor Silver(192, 192, 192);
const QColor Rim(48, 48, 56);
const QColor LightFace(212, 212, 212);
const QColor DarkFace(140, 140, 148);
const QColor Highlight(255, 255, 255);
const QColor Shadow(96, 96, 104);

enum class Symbol { Square, Triangle };

// A square face inside a two-pixel dark rim; raised faces are lit from the top left, sunken
// ones are shaded there instead.
QPixmap face(Symbol symbol, bool pressed) {
    QPixmap picture(Side, Side);
    picture.fill(Silver);
    QPainter p(&picture);
    p.fillRect(0, 0, Side, Side, Rim);
    const QRect inner(2, 2, Side - 4, Side - 4);
    p.fillRect(inner, pressed ? DarkFace : LightFace);
    const QColor topLeft = pressed ? Shadow : Highlight;
    const QColor bottomRight = pressed ? DarkFace.lighter(115) : Shadow;
    p.setPen(topLeft);
    p.drawLine(inner.topLeft(), inner.topRight());
    p.drawLine(inner.topLeft(), inner.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(inner.bottomLeft(), inner.bottomRight());
    p.drawLine(inner.topRight(), inner.bottomRight());

    // The symbol sits one pixel lower and to the right when pressed, as if pushed in.
    const int shift = pressed ? 1 : 0;
    const QColor ink = pressed ? LightFace : Highlight;
    p.setPen(Shadow); // a thin outline keeps the pale symbol readable on the grey face
    p.setBrush(ink);
    if (symbol == Symbol::Square) {
        p.drawRect(QRect(7 + shift, 7 + shift, 8, 8));
    } else {
        QPolygon triangle;
        triangle << QPoint(8 + shift, 6 + shift) << QPoint(16 + shift, 11 + shift)
                 << QPoint(8 + shift, 16 + shift);
        p.drawPolygon(triangle);
    }
    return picture;
}

} // namespace

ImageList animatorButtonFaces() {
    return ImageList(QSize(Side, Side), Silver,
                     {face(Symbol::Square, false), face(Symbol::Triangle, false),
                      face(Symbol::Square, true), face(Symbol::Triangle, true)});
}

} // namespace vellumite::ui
