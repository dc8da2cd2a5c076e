#include "file_commands.h"

#include "common/file_writer.h"
#include "files/sprite_file.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

bool FileCommands::discardConfirmed() {
    if (!model_.modified())
        return true;
    return showMessage(
               &window_,
               QString("Discard the unsaved changes to %1?").arg(fromNative(model_.documentName())),
               "Vellumite", ButtonSet::DiscardCancel) == Answer::Discard;
}

void FileCommands::open() {
    if (const auto path = dialogs().chooseFileToOpen(&window_))
        replaceWithFile(QFile::encodeName(*path), true);
}

void FileCommands::openDropped(const QByteArray& path) {
    replaceWithFile(path, true);
}

void FileCommands::loadSpriteFile(const QByteArray& path) {
    replaceWithFile(path, false);
}

// The file is read first: one that is refused is reported without asking about the work it
// would have replaced.
void FileCommands::replaceWithFile(const QByteArray& path, bool askFirst) {
    const std::string native = path.toStdString();
    // Read over a copy: a file that is refused leaves the bank as it was.
    vellumite::SpriteBank bank = model_.bank();
    int records = 0;
    vellumite::FileResult read = vellumite::FileResult::success();
    vellumite::SharedColours shared = vellumite::sharedColoursOf(model_.penColours());
    std::optional<vellumite::SharedColours> colours;
    {
        // Both files as one save left them: no save of ours commits a pair between the reads.
        file_writer::ReadLock pair;
        if (const std::string busy = pair.take(native); !busy.empty())
            read = vellumite::FileResult::failure(busy);
        else if (read = vellumite::readSpriteFile(native, bank, &records);
                 read && vellumite::readColourSideFile(native, shared))
            colours = shared;
    }
    if (!read) {
        // A wrong length keeps its short word; any other failure names the file and the reason.
        const QString text =
            read.error == vellumite::InvalidFileSize
                ? QString(vellumite::InvalidFileSize)
                : QString("%1: %2").arg(fromNative(vellumite::documentNameOf(native)),
                                        fromNative(read.error));
        if (read.error.starts_with(file_writer::InterruptedSaveText))
            offerRestore(path, text, askFirst);
        else
            showMessage(&window_, text, "File Error", ButtonSet::OkCancel);
        return;
    }
    if (askFirst && !discardConfirmed())
        return;
    const vellumite::EditorModel::Transaction open(model_);
    model_.openedBank(bank, colours, vellumite::documentNameOf(native));
    model_.openedDocument(native, records);
}

// A file a killed save left half-written, refused: its old contents can come back from the
// backup, and the file is read again.
void FileCommands::offerRestore(const QByteArray& path, const QString& refused, bool askFirst) {
    if (showMessage(&window_, refused + "\n\nRestore the old contents?", "File Error",
                    ButtonSet::YesNo) != Answer::Yes)
        return;
    const std::string native = path.toStdString();
    if (const file_writer::Restored restored = file_writer::restoreOldContents(native);
        !restored.ok) {
        showMessage(
            &window_,
            QString("Could not restore %1:\n%2")
                .arg(fromNative(vellumite::documentNameOf(native)), fromNative(restored.reason)),
            "File Error", ButtonSet::Ok);
        return;
    }
    replaceWithFile(path, askFirst);
}

QString FileCommands::saveFolder() const {
    if (!model_.documentPath().empty())
        return QFileInfo(fromNative(model_.documentPath())).absolutePath();
    if (!lastSaveFolder_.isEmpty())
        return lastSaveFolder_;
    return QDir::homePath();
}

bool FileCommands::write(const std::string& native, std::size_t byteCount) {
    const vellumite::SharedColours shared = vellumite::sharedColoursOf(model_.penColours());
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
            showMessage(&window_, QString("Could not save %1:\n%2").arg(fromNative(native), reason),
                        "Save Error", ButtonSet::Ok);
        return false;
    }
    lastSaveFolder_ = QFileInfo(fromNative(native)).absolutePath();
    model_.savedDocument(native, vellumite::documentNameOf(native),
                         static_cast<int>(byteCount / vellumite::RecordSize));
    return true;
}

bool FileCommands::saveSpriteFile(std::size_t byteCount) {
    const auto chosen =
        dialogs().chooseFileToSave(&window_, fromNative(model_.documentName()), saveFolder());
    if (!chosen)
        return false;
    return write(nativePath(*chosen), byteCount);
}

bool FileCommands::save() {
    if (model_.documentPath().empty())
        return saveSpriteFile(vellumite::BankSize);
    return write(model_.documentPath(), static_cast<std::size_t>(vellumite::RecordSize) *
                                            static_cast<std::size_t>(model_.recordsToSave()));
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
    // A file on another host is not ours to open: file://etc/passwd names the host "etc".
    const QUrl url = data->urls().front();
    const QString host = url.host();
    if (!host.isEmpty() && host != "localhost")
        return {};
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

} // namespace vellumite::ui
