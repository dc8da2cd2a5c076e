#include "program_icon.h"

#include "files/png_image.h"

#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>

#include <optional>
#include <span>

namespace vellumite::ui {

namespace {

constexpr std::size_t MostIconPixels = 512 * 512;

QIcon decodedIcon(const QStringList& files) {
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
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

// The files are read when the icon is first asked for its pictures or sizes: a window system that
// shows window icons asks when the window is made, one that shows none (offscreen) never does.
class PngIconEngine : public QIconEngine {
public:
    explicit PngIconEngine(QStringList files) : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("vellumite-png"); }
    QIconEngine* clone() const override { return new PngIconEngine(*this); }

private:
    const QIcon& icon() {
        if (!icon_)
            icon_ = decodedIcon(files_);
        return *icon_;
    }

    QStringList files_;
    std::optional<QIcon> icon_;
};

} // namespace

QIcon iconFromPngFiles(const QStringList& files) {
    return QIcon(new PngIconEngine(files));
}

} // namespace vellumite::ui
