#include "desktop_clipboard.h"

#include "files/sprite_interchange.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>

namespace vellumite::ui {

namespace {

constexpr int PictureScale = 8;

QByteArray bytesOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

std::span<const std::uint8_t> spanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// A picture of one sprite: 24 x 21, or 8x that.
bool spriteSized(QSize size) {
    return size == QSize(vellumite::SpriteColumns, vellumite::SpriteRows) ||
           size == QSize(vellumite::SpriteColumns, vellumite::SpriteRows) * PictureScale;
}

// A picture from elsewhere is matched against the colours the editor shows.
std::optional<vellumite::SpriteRecord> spriteInPng(const QByteArray& png,
                                                   const vellumite::SharedColours& colours,
                                                   vellumite::PaletteId palette) {
    vellumite::ReadOptions options;
    options.colours = colours;
    options.palette = palette;
    vellumite::SpriteSet set;
    if (!vellumite::decodeSprites(spanOf(png), vellumite::SpriteFormat::Png, options, set) ||
        set.records.size() != 1)
        return std::nullopt;
    return set.records.front();
}

} // namespace

DesktopClipboard::DesktopClipboard(vellumite::EditorModel& model, QObject* parent)
    : QObject(parent), model_(model) {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { clipboardChanged(); });
    clipboardChanged();
}

void DesktopClipboard::cut() {
    model_.CutSprite();
    // The sprite as it was before the cut: the one the sprite clipboard holds now.
    publish();
}

void DesktopClipboard::copy() {
    model_.CopySprite();
    publish();
}

void DesktopClipboard::paste() {
    if (const auto record = offered())
        model_.pasteRecord(*record);
    else
        model_.PasteSprite();
}

bool DesktopClipboard::canPaste() const {
    return model_.clipboardFull() || model_.desktopOffersSprite();
}

void DesktopClipboard::publish() {
    vellumite::SpriteSet set;
    set.records.push_back(model_.spriteClipboard());
    set.colours = vellumite::sharedColoursOf(model_.penColours());
    set.coloursFromFile = true;

    auto* data = new QMimeData;
    const vellumite::SpriteRecord& record = model_.spriteClipboard();
    data->setData(SpriteType, QByteArray(reinterpret_cast<const char*>(record.data()),
                                         static_cast<qsizetype>(record.size())));
    vellumite::WriteOptions picture;
    picture.columns = 1;
    picture.scale = PictureScale;
    picture.palette = model_.palette();
    if (std::vector<std::uint8_t> png;
        vellumite::encodeSprites(set, vellumite::SpriteFormat::Png, picture, png)) {
        data->setData("image/png", bytesOf(png));
        data->setImageData(QImage::fromData(bytesOf(png), "PNG"));
    }
    vellumite::WriteOptions source;
    source.firstIndex = model_.currentSprite();
    if (std::vector<std::uint8_t> text;
        vellumite::encodeSprites(set, vellumite::SpriteFormat::Acme, source, text))
        data->setText(QString::fromUtf8(bytesOf(text)));
    lastPut_ =
        QByteArray::number(QCoreApplication::applicationPid()) + ":" + QByteArray::number(++puts_);
    data->setData(PutByType, lastPut_);
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<vellumite::SpriteRecord>
DesktopClipboard::spriteIn(const QMimeData* data, const vellumite::SharedColours& colours,
                           vellumite::PaletteId palette) {
    if (!data)
        return std::nullopt;
    if (data->hasFormat(SpriteType)) {
        const QByteArray bytes = data->data(SpriteType);
        if (bytes.size() != vellumite::RecordSize)
            return std::nullopt;
        vellumite::SpriteRecord record{};
        std::copy(bytes.begin(), bytes.end(), record.begin());
        return record;
    }
    if (data->hasFormat("image/png")) {
        const QByteArray png = data->data("image/png");
        const QImage image = QImage::fromData(png, "PNG");
        if (!spriteSized(image.size()))
            return std::nullopt;
        // Our own picture carries its exact bytes in its chunks; another's is read from its
        // pixels, in the editor's shared colours.
        return spriteInPng(png, colours, palette);
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!spriteSized(image.size()))
            return std::nullopt;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return std::nullopt;
        return spriteInPng(png, colours, palette);
    }
    return std::nullopt;
}

std::optional<vellumite::SpriteRecord> DesktopClipboard::offered() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || (!lastPut_.isEmpty() && data->data(PutByType) == lastPut_))
        return std::nullopt;
    return spriteIn(data, vellumite::sharedColoursOf(model_.penColours()), model_.palette());
}

void DesktopClipboard::clipboardChanged() {
    model_.setDesktopOffersSprite(offered().has_value());
}

} // namespace vellumite::ui
