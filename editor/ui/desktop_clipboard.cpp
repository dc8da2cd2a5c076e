#include "desktop_clipboard.h"

#include "files/png_prefix.h"
#include "files/sprite_interchange.h"
#include "platform/dialogs.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>

namespace vellumite::ui {

namespace {

// Shared by publish() and spriteSized(), so the enlarged picture written here, 192 x 168, is a
// size that is accepted back.
constexpr int PictureScale = 8;

QByteArray bytesOf(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// A view, not a copy: the array must outlive the span.
std::span<const std::uint8_t> spanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// A picture of one sprite: 24 x 21, or 8x that.
bool spriteSized(QSize size) {
    return size == QSize(vellumite::SpriteColumns, vellumite::SpriteRows) ||
           size == QSize(vellumite::SpriteColumns, vellumite::SpriteRows) * PictureScale;
}

// Our answer deadline for the owner of the clipboard, for the whole transfer.
constexpr std::chrono::milliseconds AnswerDeadline(1500);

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

DesktopClipboard::DesktopClipboard(vellumite::EditorModel& model, QWidget* window)
    : QObject(nullptr), model_(model), window_(window) {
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
    if (!othersPut_) {
        model_.PasteSprite();
        return;
    }
    if (reading_)
        return;
    reading_ = true;
    readClipboard({SpriteType, "image/png", "image"}, MaxContentBytes, AnswerDeadline, this,
                  [this](const ClipboardContent& content) {
                      reading_ = false;
                      pasteContent(content);
                  });
}

// Our own form is the record itself; a PNG is read by our reader, which stops after its rows
// (and takes our own picture's exact bytes from its chunks); a picture of this process is saved as
// one first. Anything else, or nothing, leaves the sprite clipboard to paste.
void DesktopClipboard::pasteContent(const ClipboardContent& content) {
    using Outcome = ClipboardContent::Outcome;
    if (content.outcome == Outcome::NoAnswer) {
        showMessage(window_,
                    "The program holding the clipboard did not answer; nothing was pasted.",
                    "Paste", ButtonSet::Ok);
        return;
    }
    const vellumite::SharedColours colours = vellumite::sharedColoursOf(model_.penColours());
    std::optional<vellumite::SpriteRecord> record;
    if (content.outcome == Outcome::Taken && content.type == SpriteType) {
        if (content.bytes.size() == vellumite::RecordSize) {
            record.emplace();
            std::copy(content.bytes.begin(), content.bytes.end(), record->begin());
        }
    } else if (content.outcome == Outcome::Taken && content.type == "image/png") {
        const std::vector<std::uint8_t> png = vellumite::closedPngPrefix(spanOf(content.bytes));
        const auto size = vellumite::pngSizeOf(png);
        if (size &&
            spriteSized(QSize(static_cast<int>(size->width), static_cast<int>(size->height))))
            record = spriteInPng(bytesOf(png), colours, model_.palette());
    } else if (content.outcome == Outcome::Taken && spriteSized(content.image.size())) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (content.image.save(&buffer, "PNG"))
            record = spriteInPng(png, colours, model_.palette());
    }
    if (record)
        model_.pasteRecord(*record);
    else
        model_.PasteSprite();
}

bool DesktopClipboard::canPaste() const {
    // The second half is the flag clipboardChanged() last stored, so asking does not decode a
    // picture each time.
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
    data->setData(PutByType, QByteArray::number(QCoreApplication::applicationPid()) + ":" +
                                 QByteArray::number(++puts_));
    publishing_ = true;
    QGuiApplication::clipboard()->setMimeData(data);
    publishing_ = false;
    othersPut_ = false;
    model_.setDesktopOffersSprite(false);
}

// Ownership alone: what the new owner holds is asked for only on Paste.
void DesktopClipboard::clipboardChanged() {
    if (publishing_)
        return;
    othersPut_ = othersHoldClipboard();
    model_.setDesktopOffersSprite(othersPut_);
}

} // namespace vellumite::ui
