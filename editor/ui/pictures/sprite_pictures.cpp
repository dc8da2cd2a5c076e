/*
 * Turns sprite records into pictures, using one display palette shared by all the functions. A
 * record is decoded into an indexed image with one colour number a pixel, which may get a number
 * stamped on it; the draw functions then enlarge it and look up each colour. drawSprite() goes
 * from record to picture without that image. Pictures are written through QRgb pointers, so they
 * need 32 bits a pixel. Changing the palette affects later drawing only; finished pictures keep
 * their colours until drawn again.
 */
#include "pictures/sprite_pictures.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace vellumite::ui::pictures {

namespace {

constexpr int Black = 0, White = 1; // colour numbers of the stamped number

// The display palette: the window has one thread, and every picture reads it on every pixel.
struct DisplayPalette {
    vellumite::PaletteId id = vellumite::DefaultPalette;
    std::array<QRgb, ColourCount> rgb{};
    QVector<QRgb> table;

    // The id, the array for the pixel loops and the table for indexed images must describe the
    // same palette, so they change together here.
    void show(vellumite::PaletteId palette) {
        id = palette;
        const auto& colours = vellumite::paletteOf(palette).colours;
        for (std::size_t k = 0; k < rgb.size(); ++k)
            rgb[k] = qRgb(colours[k].red, colours[k].green, colours[k].blue);
        table = QVector<QRgb>(rgb.begin(), rgb.end());
    }
};

DisplayPalette& displayPalette() {
    // Filled on first use. Without this the id would already name the default palette while the
    // colours were still zero, and showPalette() would skip the default as already shown.
    static DisplayPalette palette = [] {
        DisplayPalette shown;
        shown.show(vellumite::DefaultPalette);
        return shown;
    }();
    return palette;
}

const std::array<QRgb, ColourCount>& rgbOfColour() {
    return displayPalette().rgb;
}

// The part of target that lies inside picture.
QRect visiblePart(QRect target, const QImage& picture) {
    // A target 48 wide starting at x -4 keeps 44 columns from x 0. With no overlap the result is
    // empty, and loops from top to bottom do not run.
    return target.intersected(QRect(QPoint(0, 0), picture.size()));
}

} // namespace

void showPalette(vellumite::PaletteId palette) {
    if (palette != displayPalette().id)
        displayPalette().show(palette);
}

vellumite::PaletteId shownPalette() {
    return displayPalette().id;
}

// The mask keeps the low four bits, so any number gives a valid index: 16 reads as 0 and -1 as 15.
QRgb displayColour(int colour) {
    return rgbOfColour()[static_cast<std::size_t>(colour & 0x0F)];
}

const QVector<QRgb>& displayColourTable() {
    return displayPalette().table;
}

QImage makeSpriteImage() {
    QImage image(SpriteColumns, SpriteRows, QImage::Format_Indexed8);
    // The image keeps the table of this moment. The draw functions here read the display palette
    // instead, so an older image is still drawn in the current colours.
    image.setColorTable(displayColourTable());
    image.fill(0);
    return image;
}

// Expects an image as makeSpriteImage() makes it. Rows advance by bytesPerLine(), which may exceed
// the number of columns because of padding.
void renderSpriteImage(ConstRecordView record, const PenColours& pens, QImage& spriteImage) {
    ShownSprite shown;
    decodeShownColours(record, sharedColoursOf(pens), shown);
    uchar* line = spriteImage.bits();
    for (const ShownLine& colours : shown) {
        std::memcpy(line, colours.data(), colours.size());
        line += spriteImage.bytesPerLine();
    }
}

void NumberStamp::stamp(QImage& spriteImage, int number) {
    // The text is painted only when the number changes; otherwise the glyphs of the last call are
    // copied again.
    if (number != number_ || glyphs_.isNull()) {
        const QString text = QString::number(number);
        const QFontMetrics metrics(font_);
        const QSize box(std::min(metrics.horizontalAdvance(text), spriteImage.width()),
                        std::min(metrics.height(), spriteImage.height()));
        // Both are updated before the early return, so a number with an empty box does not leave
        // the previous digits to be stamped.
        number_ = number;
        glyphs_ = QImage();
        if (box.isEmpty())
            return;
        QImage grey(box, QImage::Format_Grayscale8);
        grey.fill(255);
        {
            // The inner block ends the painter before the pixels of grey are read.
            QPainter painter(&grey);
            QFont sharp = font_;
            sharp.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(sharp);
            painter.setPen(Qt::black);
            // The point is the baseline, so the ascent puts the top of the text at row 0.
            painter.drawText(QPoint(0, metrics.ascent()), text);
        }
        // The format serves only as one byte a pixel: the bytes are the colour numbers 0 and 1,
        // not shades. The threshold of 128 settles any grey the font engine leaves.
        glyphs_ = QImage(box, QImage::Format_Grayscale8);
        for (int y = 0; y < box.height(); ++y) {
            const uchar* in = grey.constScanLine(y);
            uchar* out = glyphs_.scanLine(y);
            for (int x = 0; x < box.width(); ++x)
                out[x] = static_cast<uchar>(in[x] < 128 ? Black : White);
        }
    }
    if (glyphs_.isNull())
        return;
    // Clipped again, since kept glyphs may have been made for another image. The copy is opaque
    // and covers the top left corner, background included.
    const int width = std::min(glyphs_.width(), spriteImage.width());
    const int height = std::min(glyphs_.height(), spriteImage.height());
    for (int y = 0; y < height; ++y)
        std::memcpy(spriteImage.scanLine(y), glyphs_.constScanLine(y),
                    static_cast<std::size_t>(width));
}

namespace {

// A whole row at a scale known when compiling: each source pixel's block is a fixed-size store.
template <int Scale> void enlargeWholeRow(const uchar* in, int pixels, QRgb* out) {
    const auto& rgb = rgbOfColour();
    for (int p = 0; p < pixels; ++p, out += Scale) {
        const QRgb colour = rgb[in[p] & 0x0F];
        for (int i = 0; i < Scale; ++i)
            out[i] = colour;
    }
}

// Source row in of an indexed sprite image, every pixel repeated scale times, into out from the
// target column `from` (relative to the enlarged row) for count pixels.
void enlargeRow(const uchar* in, int scale, int from, int count, QRgb* out) {
    // The editor's and the thumbnails' scales, whole rows.
    if (from == 0 && count % scale == 0) {
        if (scale == 8)
            return enlargeWholeRow<8>(in, count / 8, out);
        if (scale == 2)
            return enlargeWholeRow<2>(in, count / 2, out);
    }
    const auto& rgb = rgbOfColour();
    // With scale 3, from 4 and count 5, it starts at source pixel 1 with 2 pixels left to write,
    // then writes all 3 of pixel 2.
    const uchar* source = in + from / scale;
    int left = scale - from % scale; // pixels still to write of the current source pixel
    while (count > 0) {
        const QRgb colour = rgb[*source++ & 0x0F];
        const int n = std::min(left, count);
        for (int i = 0; i < n; ++i)
            out[i] = colour;
        out += n;
        count -= n;
        left = scale;
    }
}

} // namespace

// The editor's sides must be whole multiples of the sprite image's, and not smaller, because the
// scales are integer quotients used as divisors: 192 pixels over 24 columns gives 8.
void drawEditorPicture(const QImage& spriteImage, bool grid, int cellWidth, QImage& editor) {
    const int width = editor.width();
    const int height = editor.height();
    const int scaleX = width / spriteImage.width();
    const int scaleY = height / spriteImage.height();
    const qsizetype stride = editor.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    auto* out = reinterpret_cast<QRgb*>(editor.bits());
    const uchar* in = spriteImage.constBits();
    const qsizetype inStride = spriteImage.bytesPerLine();
    const QRgb* gridRow = nullptr; // the first grid row drawn, copied for the others
    for (int y = 0; y < height; ++y) {
        QRgb* line = out + y * stride;
        // With scaleY 8, rows 1 to 6 copy the row above, row 7 is the grid and row 8 is enlarged
        // afresh, so the grid row is not copied onwards. Row 0 never comes here, so there is
        // always a row above.
        if (y % scaleY != 0) {
            // Every row of a cell but its grid row repeats the cell's first row.
            if (grid && y % 8 == 7) {
                if (gridRow) {
                    std::memcpy(line, gridRow, rowBytes);
                } else {
                    std::fill(line, line + width, GridColour);
                    gridRow = line;
                }
            } else {
                std::memcpy(line, line - stride, rowBytes);
            }
            continue;
        }
        enlargeRow(in + (y / scaleY) * inStride, scaleX, 0, width, line);
        // Drawn only in a cell's first row; the copies carry the lines down. A cellWidth of 8
        // marks x 7, 15, 23; it must be positive or the loop would not advance.
        if (grid)
            for (int x = cellWidth - 1; x < width; x += cellWidth)
                line[x] = GridColour;
    }
}

void drawSpriteImage(const QImage& spriteImage, QImage& picture, QRect target) {
    if (target.isEmpty())
        return;
    const QRect visible = visiblePart(target, picture);
    if (visible.isEmpty())
        return;
    const int columns = spriteImage.width();
    const int rows = spriteImage.height();
    const qsizetype stride = picture.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    auto* bits = reinterpret_cast<QRgb*>(picture.bits());
    if (target.width() % columns == 0 && target.height() % rows == 0) {
        // Whole factors: each source row is enlarged once and copied for the rest of its block.
        const int scaleX = target.width() / columns;
        const int scaleY = target.height() / rows;
        const int from = visible.left() - target.left();
        const auto bytes = static_cast<std::size_t>(visible.width()) * sizeof(QRgb);
        for (int y = visible.top(); y <= visible.bottom(); ++y) {
            QRgb* line = bits + y * stride + visible.left();
            const int row = y - target.top();
            // The first visible row is always enlarged, as the row above it was not drawn. With
            // the target's top at -3 and scaleY 2, y 0 is row 3, in the middle of source row 1.
            if (row % scaleY != 0 && y != visible.top())
                std::memcpy(line, line - stride, bytes);
            else
                enlargeRow(spriteImage.constScanLine(row / scaleY), scaleX, from, visible.width(),
                           line);
        }
        return;
    }
    const auto& rgb = rgbOfColour();
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        // Picks the source row by proportion: 21 rows in a height of 30 map offset 10 to row 7 and
        // the last, 29, to row 20, so the index stays below rows.
        const uchar* in = spriteImage.constScanLine((y - target.top()) * rows / target.height());
        QRgb* out = bits + y * stride;
        for (int x = visible.left(); x <= visible.right(); ++x)
            out[x] = rgb[in[(x - target.left()) * columns / target.width()] & 0x0F];
    }
}

void drawPreviewPicture(const QImage& spriteImage, int background, QImage& preview) {
    preview.fill(displayColour(background));
    drawSpriteImage(spriteImage, preview, QRect(10, 10, 2 * SpriteColumns, 2 * SpriteRows));
}

// Both scales must be positive. The origin may lie outside the picture: at x -3 with scaleX 2,
// picture column 0 shows sprite column 1.
void drawSprite(ConstRecordView record, const PenColours& pens, QImage& picture, QPoint origin,
                int scaleX, int scaleY) {
    ShownSprite shown;
    decodeShownColours(record, sharedColoursOf(pens), shown);
    const auto& rgb = rgbOfColour();
    const QRect target(origin, QSize(SpriteColumns * scaleX, SpriteRows * scaleY));
    const QRect visible = visiblePart(target, picture);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const ShownLine& in = shown[static_cast<std::size_t>((y - target.top()) / scaleY)];
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x)
            out[x] = rgb[in[static_cast<std::size_t>((x - target.left()) / scaleX)] & 0x0F];
    }
}

void drawColourStrip(QImage& strip) {
    for (int k = 0; k < ColourCount; ++k) {
        const QRgb colour = displayColour(k);
        // Colours run down in columns of eight squares, 8 pixels a side: colour 10 fills x 8 to 15
        // and y 16 to 23.
        for (int y = 8 * (k % 8); y < 8 * (k % 8) + 8 && y < strip.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
            std::fill(line + 8 * (k / 8), line + std::min(8 * (k / 8) + 8, strip.width()), colour);
        }
    }
}

} // namespace vellumite::ui::pictures
