/*
 * Wraps the stored pictures in an icon engine that puts off making pixmaps. programIcon() hands
 * out an engine holding nothing; the first override that needs a picture goes through icon(),
 * which calls keptIcon() once and keeps the result for later requests.
 */
#include "program_icon.h"

#include "printed/printed_pictures.h"

#include <QIconEngine>
#include <QImage>
#include <QPixmap>

#include <optional>

namespace vellumite::ui {

namespace {

QIcon keptIcon() {
    QIcon icon;
    for (const printed::IconPicture& picture : printed::programIcon) {
        // The image borrows the program's own array instead of copying it. Rows have no padding:
        // 256 bytes each for the picture of side 64.
        const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.side,
                           picture.side, picture.side * 4, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

class KeptIconEngine : public QIconEngine {
public:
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
    // This question makes the pictures as well; key() and clone() do not.
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("vellumite-kept"); }
    // A clone taken before first use copies an empty icon_ and makes its own pictures later.
    QIconEngine* clone() const override { return new KeptIconEngine(*this); }

private:
    const QIcon& icon() {
        if (!icon_)
            icon_ = keptIcon();
        return *icon_;
    }

    std::optional<QIcon> icon_;
};

} // namespace

QIcon programIcon() {
    return QIcon(new KeptIconEngine);
}

} // namespace vellumite::ui
