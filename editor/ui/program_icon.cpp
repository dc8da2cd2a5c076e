/*
 * Reads each named file whole, decodes it to RGBA and adds it to one icon as a pixmap; if no file
 * succeeds, the icon comes back null.
 */
#include "program_icon.h"

#include "files/png_image.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

#include <span>

namespace vellumite::ui {

namespace {

// Upper bound handed to the decoder: 262144 pixels.
constexpr std::size_t MostIconPixels = 512 * 512;

} // namespace

QIcon iconFromPngFiles(const QStringList& files) {
    QIcon icon;
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        RgbaPicture picture;
        const std::span<const std::uint8_t> png(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                static_cast<std::size_t>(bytes.size()));
        if (!decodePng(png, MostIconPixels, picture))
            continue;
        // The decoded bytes are red, green, blue, alpha, not premultiplied: Qt's RGBA8888.
        const QImage image(picture.pixels.data(), picture.width, picture.height, picture.width * 4,
                           QImage::Format_RGBA8888);
        // The QImage only borrows picture.pixels, which die with this pass of the loop, so the
        // pixmap is made from a deep copy.
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

} // namespace vellumite::ui
