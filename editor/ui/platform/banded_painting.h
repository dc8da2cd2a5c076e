// Painting that keeps the raster engine on the calling thread. The engine hands a fill of more than
// about 96 spans (rows, or edges of rows, within the clip) to a pool of worker threads, started on
// first use; the style's frames and gradients over a whole page or bar are such fills, and so is a
// picture shown through a clip of many rectangles. Drawn as bands of a few rows, and shown one
// rectangle of the painted region at a time, the same pixels come out and the program starts no
// thread.
#pragma once

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstring>

namespace vellumite::ui {

// A picture of `size` (logical pixels) at `ratio`, premultiplied, transparent where draw(painter)
// leaves it so. Each band is drawn into an image of its own, with the painter moved up to it and
// clipped to it (the engine counts spans before it cuts them to the image), so that every pixel is
// drawn once, exactly as in one pass, whatever clipping the drawing does itself. At a scale of 1
// the style draws its lines with cosmetic pens, which never reach the pool, and fills one span a
// row, so there a band may have `rowsAtScaleOne` rows (95 at most; the caller knows what its
// drawing fills). At other scales its lines are outlines filled with two or more spans a row, and a
// band has 16 device rows or fewer.
template <typename Draw>
QImage paintedInBands(QSize size, qreal ratio, int rowsAtScaleOne, Draw&& draw) {
    const QSize device = size * ratio;
    QImage picture(device, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(ratio);
    // Above a scale of 2 the style's scroll bar comes out differently in bands, so there the
    // picture is drawn in one pass, worker threads and all.
    const int bandHeight = ratio == 1  ? rowsAtScaleOne
                           : ratio > 2 ? size.height()
                                       : std::max(1, static_cast<int>(16 / ratio));
    for (int top = 0; top < size.height(); top += bandHeight) {
        const int deviceTop = static_cast<int>(top * ratio);
        const int rows =
            std::min(static_cast<int>(bandHeight * ratio), device.height() - deviceTop);
        if (rows <= 0)
            break;
        // A band of every row of the picture is the picture itself.
        QImage separate;
        QImage* band = &picture;
        if (rows < device.height()) {
            separate = QImage(device.width(), rows, QImage::Format_ARGB32_Premultiplied);
            separate.setDevicePixelRatio(ratio);
            separate.fill(Qt::transparent);
            band = &separate;
        }
        {
            QPainter painter(band);
            painter.translate(0, -top);
            painter.setClipRect(QRect(0, top, size.width(), bandHeight));
            draw(painter);
        }
        if (band != &picture)
            for (int y = 0; y < rows; ++y)
                std::memcpy(picture.scanLine(deviceTop + y), band->constScanLine(y),
                            static_cast<std::size_t>(band->bytesPerLine()));
    }
    return picture;
}

// Shows picture at the top-left corner of what the painter paints on, within the event's region.
inline void showPicture(QPainter& painter, const QPaintEvent& event, const QPixmap& picture) {
    for (const QRect& part : event.region()) {
        painter.setClipRect(part);
        painter.drawPixmap(0, 0, picture);
    }
}

} // namespace vellumite::ui
