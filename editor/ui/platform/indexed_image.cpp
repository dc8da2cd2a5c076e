/*
 * Works on 8-bit indexed images by reading and writing their rows directly, one byte a pixel. Both
 * stretches first work out which source column each target column samples, then walk only the part
 * of the target that lies inside the destination. The functions that write 32-bit pixels look each
 * index up in the source's colour table. Text is drawn into a greyscale image first and then
 * turned into two indices.
 */
#include "indexed_image.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>

namespace vellumite::ui {

QImage makeIndexedImage(QSize size, const QVector<QRgb>& colours) {
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable(colours);
    // A new QImage has undefined contents, so the pixels are set to index 0.
    image.fill(0);
    return image;
}

void fillIndexed(QImage& image, int index) {
    image.fill(static_cast<uint>(index));
}

namespace {

// For each target column, the source column it samples.
template <std::size_t N>
int sourceColumns(const QImage& source, QRect target, std::array<int, N>& columns) {
    // The table has N entries, and the returned width keeps the caller's loop within them: with
    // 1024 entries, a wider target is drawn in its first 1024 columns.
    const int width = std::min<int>(target.width(), static_cast<int>(N));
    // Whole-number division picks the source column: from 24 to 48 columns, targets 0 and 1 sample
    // column 0, and target 47 samples column 23.
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] = x * source.width() / target.width();
    return width;
}

QRect clipped(QRect target, const QImage& destination) {
    return target.intersected(QRect(QPoint(0, 0), destination.size()));
}

} // namespace

void stretchIndexed(const QImage& source, QImage& destination, QRect target) {
    // An empty target would lead to a division by zero in the sampling below.
    if (target.isEmpty())
        return;
    std::array<int, 1024> columns{};
    const int width = sourceColumns(source, target, columns);
    // Clipping limits what is written but not the scale, as rows and columns are still counted
    // from the target's own corner. With a 20-row source and a 40-row target starting at -10,
    // destination row 0 samples source row 10 * 20 / 40 = 5.
    const QRect visible = clipped(target, destination);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const uchar* in =
            source.constScanLine((y - target.top()) * source.height() / target.height());
        uchar* out = destination.scanLine(y);
        for (int x = visible.left(); x <= visible.right() && x - target.left() < width; ++x)
            out[x] = in[columns[static_cast<std::size_t>(x - target.left())]];
    }
}

void stretchToRgb(const QImage& source, QImage& destination, QRect target) {
    if (target.isEmpty())
        return;
    std::array<int, 1024> columns{};
    const int width = sourceColumns(source, target, columns);
    // Each index in the source needs an entry here, since the lookup below has no check of its own
    // in a release build.
    const QVector<QRgb> colours = source.colorTable();
    const QRect visible = clipped(target, destination);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const uchar* in =
            source.constScanLine((y - target.top()) * source.height() / target.height());
        auto* out = reinterpret_cast<QRgb*>(destination.scanLine(y));
        for (int x = visible.left(); x <= visible.right() && x - target.left() < width; ++x)
            out[x] = colours[in[columns[static_cast<std::size_t>(x - target.left())]]];
    }
}

void copyToRgb(const QImage& source, QImage& destination) {
    const QVector<QRgb> colours = source.colorTable();
    // If the sizes differ, the part common to both is copied from the top left corner and the rest
    // of the destination stays as it was.
    const int width = std::min(source.width(), destination.width());
    const int height = std::min(source.height(), destination.height());
    for (int y = 0; y < height; ++y) {
        const uchar* in = source.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(destination.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = colours[in[x]];
    }
}

void horizontalLine(QImage& indexed, int y, int x0, int x1, int index) {
    if (y < 0 || y >= indexed.height())
        return;
    // Clipped to the image's columns: x0 = -3 and x1 = 4 fill columns 0 to 4. A range that ends up
    // reversed draws nothing; without the test, its negative length would turn into a huge byte
    // count.
    x0 = std::max(x0, 0);
    x1 = std::min(x1, indexed.width() - 1);
    if (x0 <= x1)
        std::memset(indexed.scanLine(y) + x0, index, static_cast<std::size_t>(x1 - x0 + 1));
}

void verticalLine(QImage& indexed, int x, int y0, int y1, int index) {
    if (x < 0 || x >= indexed.width())
        return;
    // Clipping may leave y0 beyond y1; the loop then does not run.
    y0 = std::max(y0, 0);
    y1 = std::min(y1, indexed.height() - 1);
    // One pointer for the whole line: scanLine() checks for sharing on every call.
    uchar* pixel = indexed.bits() + static_cast<qsizetype>(y0) * indexed.bytesPerLine() + x;
    for (int y = y0; y <= y1; ++y, pixel += indexed.bytesPerLine())
        *pixel = static_cast<uchar>(index);
}

void stampText(QImage& indexed, const QString& text, const QFont& font, int textIndex,
               int boxIndex) {
    const QFontMetrics metrics(font);
    // The box never exceeds the image, so the copying loops below need no bounds checks.
    const QSize box(std::min(metrics.horizontalAdvance(text), indexed.width()),
                    std::min(metrics.height(), indexed.height()));
    if (box.isEmpty())
        return;
    QImage glyphs(box, QImage::Format_Grayscale8);
    glyphs.fill(255);
    {
        // The inner block ends the painter before the glyph pixels are read.
        QPainter painter(&glyphs);
        QFont sharp = font;
        // Without smoothing the glyphs have hard edges, so the split at 128 below leaves no ragged
        // grey rim.
        sharp.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(sharp);
        painter.setPen(Qt::black);
        // drawText() takes the baseline, so the ascent puts the top of the text at row 0.
        painter.drawText(QPoint(0, metrics.ascent()), text);
    }
    for (int y = 0; y < box.height(); ++y) {
        const uchar* in = glyphs.constScanLine(y);
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < box.width(); ++x)
            out[x] = static_cast<uchar>(in[x] < 128 ? textIndex : boxIndex);
    }
}

} // namespace vellumite::ui
