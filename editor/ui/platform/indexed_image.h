// Helpers for 8-bit indexed images, which QPainter cannot draw into: fills, nearest-neighbour
// stretches, 1-pixel lines and text stamped in two colour indices.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QVector>

namespace vellumite::ui {

QImage makeIndexedImage(QSize size, const QVector<QRgb>& colours);

void fillIndexed(QImage& image, int index);

// Nearest-neighbour stretch of all of source into target of destination (both indexed).
void stretchIndexed(const QImage& source, QImage& destination, QRect target);

// Nearest-neighbour stretch of an indexed source into a 32-bit destination, colours looked up in
// the source's colour table.
void stretchToRgb(const QImage& source, QImage& destination, QRect target);

// Copies an indexed image 1:1 into a 32-bit destination of the same size.
void copyToRgb(const QImage& source, QImage& destination);

void horizontalLine(QImage& indexed, int y, int x0, int x1, int index); // x0..x1 inclusive
void verticalLine(QImage& indexed, int x, int y0, int y1, int index);   // y0..y1 inclusive

// Writes text with its top-left corner at (0, 0): glyph pixels get textIndex, the box behind the
// text boxIndex; clipped by the image's edges.
void stampText(QImage& indexed, const QString& text, const QFont& font, int textIndex,
               int boxIndex);

} // namespace vellumite::ui
