#include "file_commands.h"

#include "files/sprite_file.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <optional>

namespace vellumite::ui {

namespace {

std::string nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// For the title and boxes only: bytes that are no valid text show as replacement characters.
QString fromNative(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

} // namespace

FileCommands::FileCommands(vellumite::EditorModel& model, QWidget& window)
    : model_(model), window_(window) {}

void FileCommands::open() {
    if (const auto path = dialogs().chooseFileToOpen(&window_))
        loadSpriteFile(QFile::encodeName(*path));
}

void FileCommands::loadSpriteFile(const QByteArray& path) {
    const std::string native = path.toStdString();
    // Read over a copy: a file that is refused leaves the bank as it was.
    vellumite::SpriteBank bank = model_.bank();
    if (!vellumite::readSpriteFile(native, bank)) {
        showMessage(&window_, "Invalid file size", "File Error", ButtonSet::OkCancel);
        return;
    }
    vellumite::SharedColours shared = vellumite::sharedColoursOf(model_.penColours());
    std::optional<vellumite::SharedColours> read;
    if (vellumite::readColourSideFile(native, shared))
        read = shared;
    model_.openedBank(bank, read, vellumite::documentNameOf(native));
}

bool FileCommands::saveSpriteFile(std::size_t byteCount) {
    const vellumite::SharedColours shared = vellumite::sharedColoursOf(model_.penColours());
    const auto chosen = dialogs().chooseFileToSave(&window_, fromNative(model_.documentName()));
    if (!chosen)
        return false;
    const std::string native = nativePath(*chosen);
    // The name changes only once both files are safely written; a failure of either is shown and
    // leaves both files that were there as they were.
    if (const vellumite::FileResult written =
            vellumite::writeSpriteAndSideFile(native, model_.bank(), byteCount, shared);
        !written) {
        const QString reason = fromNative(written.error);
        const std::string sideFile = vellumite::colourSideFilePath(native);
        if (written.path == sideFile)
            showMessage(
                &window_,
                QString("Could not save the colours to %1:\n%2").arg(fromNative(sideFile), reason),
                "Save Error", ButtonSet::Ok);
        else
            showMessage(&window_, QString("Could not save %1:\n%2").arg(*chosen, reason),
                        "Save Error", ButtonSet::Ok);
        return false;
    }
    model_.setDocumentName(vellumite::documentNameOf(native));
    return true;
}

void FileCommands::saveUpToCurrent() {
    saveSpriteFile(static_cast<std::size_t>(vellumite::RecordSize) *
                   static_cast<std::size_t>(model_.currentSprite() + 1));
}

QByteArray FileCommands::droppedSpriteFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile())
        return {};
    // The path's bytes from its percent-encoding: toLocalFile() would decode them as UTF-8 and
    // turn a name that is not into another name.
    const QUrl url = data->urls().front();
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    const QString host = url.host();
    return host.isEmpty() || host == "localhost" ? path : "//" + host.toUtf8() + path;
}

} // namespace vellumite::ui
