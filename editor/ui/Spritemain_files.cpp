// The File menu's open and save commands and the document name.
#include "Spritemain.h"

#include "platform/dialogs.h"
#include "sprite_file.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTabWidget>
#include <QUrl>

#include <optional>

using namespace vellumite;
using namespace vellumite::ui;

namespace {

// The way from a dialog's text to the bytes the file functions take; fromNative goes back, for
// display.
std::string nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// For the title and boxes only: bytes that are no valid text show as replacement characters.
QString fromNative(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

} // namespace

void TForm1::wireFileCommands() {
    connect(File1, &QMenu::aboutToShow, this, [this] { File1Click(); });
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(SaveAll1, &QAction::triggered, this, [this] { SaveAll1Click(); });
    connect(First161k1, &QAction::triggered, this, [this] { First161k1Click(); });
    connect(First322k1, &QAction::triggered, this, [this] { First322k1Click(); });
    connect(First644k1, &QAction::triggered, this, [this] { First644k1Click(); });
    connect(First1281, &QAction::triggered, this, [this] { First1281Click(); });
    connect(Specify1, &QAction::triggered, this, [this] { Specify1Click(); });
}

void TForm1::setDocumentName(const QString& name) {
    documentName = name;
    setWindowTitle("Vellumite - " + name);
}

// Runs each time the menu is about to open, so the label follows the selection. Numbers start at
// 0: with sprite 4 current it reads 5, the count of records Specify1Click then saves.
void TForm1::File1Click() {
    Specify1->setText(QString("Up to Current (%1)...").arg(model.currentSprite + 1));
}

void TForm1::Open1Click() {
    if (const auto path = dialogs().chooseFileToOpen(this))
        loadSpriteFile(QFile::encodeName(*path));
}

void TForm1::loadSpriteFile(const QByteArray& path) {
    const std::string native = path.toStdString();
    // Reads straight into the model's bank; on failure the name, the controls and the page stay as
    // they are.
    if (!readSpriteFile(native, model.bank)) {
        showMessage(this, "Invalid file size", "File Error", ButtonSet::OkCancel);
        return;
    }
    // One batch: the browser, then the editor, each drawn once however many widgets move.
    const RedrawOwner::Batch batch(redraws);
    // Inside the batch this is only a request, so the drawing comes after the scroll bars below
    // have moved.
    RefreshBrowser();
    SharedColours shared = sharedColoursOf(model.penColours);
    // Stays empty unless the side-file was read, which lets openedBank tell colours from the file
    // apart from the present ones in shared.
    std::optional<SharedColours> read;
    if (readColourSideFile(native, shared))
        read = shared;
    model.openedBank(read);
    // Through the setters, so a handler runs only where its value changes. With the box cleared,
    // upperHalf is 0, and a ScrollBar1 that moves selects 0 * 128 + 0, sprite 0.
    UpperSet->setChecked(false);
    ScrollBar1->setValue(0);
    ScrollBar2->setValue(0);
    ScrollBar3->setValue(0);
    setDocumentName(fromNative(documentNameOf(native)));
    // Switching pages may request the browser again; the batch folds that into the one drawing.
    PageControl1->setCurrentWidget(TabSheet2);
}

bool TForm1::saveSpriteFile(std::size_t byteCount) {
    const SharedColours shared = sharedColoursOf(model.penColours);
    const auto chosen = dialogs().chooseFileToSave(this, documentName);
    if (!chosen)
        return false;
    const std::string native = nativePath(*chosen);
    // The name changes only once both files are safely written; a failure of either is shown and
    // leaves both files that were there as they were.
    if (const FileResult written = writeSpriteAndSideFile(native, model.bank, byteCount, shared);
        !written) {
        const QString reason = fromNative(written.error);
        // The result carries the path that failed; comparing it with the side-file's path picks
        // which message to show.
        if (written.path == colourSideFilePath(native))
            showMessage(this,
                        QString("Could not save the colours to %1:\n%2")
                            .arg(fromNative(colourSideFilePath(native)), reason),
                        "Save Error", ButtonSet::Ok);
        else
            showMessage(this, QString("Could not save %1:\n%2").arg(*chosen, reason), "Save Error",
                        ButtonSet::Ok);
        return false;
    }
    setDocumentName(fromNative(documentNameOf(native)));
    return true;
}

void TForm1::SaveAll1Click() {
    // The whole bank: 256 sprites of 64 bytes. The fixed sizes below follow the same sum, so 1024
    // bytes hold the first 16.
    saveSpriteFile(16384);
}
void TForm1::First161k1Click() {
    saveSpriteFile(1024);
}
void TForm1::First322k1Click() {
    saveSpriteFile(2048);
}
void TForm1::First644k1Click() {
    saveSpriteFile(4096);
}
void TForm1::First1281Click() {
    saveSpriteFile(8192);
}
void TForm1::Specify1Click() {
    // Up to and including the current sprite, so sprite 0 still saves one record.
    saveSpriteFile(static_cast<std::size_t>(RecordSize) * (model.currentSprite + 1));
}

// Returns an empty array for anything but exactly one local file, which both drag handlers take as
// a refusal.
QByteArray TForm1::droppedSpriteFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile())
        return {};
    // The path's bytes from its percent-encoding: toLocalFile() would decode them as UTF-8 and
    // turn a name that is not into another name.
    const QUrl url = data->urls().front();
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing, and an escape such as %E9
    // becomes the single byte E9.
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    const QString host = url.host();
    // A file on another machine keeps its host: host "server" with path "/share/a.spr" gives
    // "//server/share/a.spr".
    return host.isEmpty() || host == "localhost" ? path : "//" + host.toUtf8() + path;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers the drop only if the drag was accepted on entering.
    if (!droppedSpriteFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QByteArray path = droppedSpriteFile(event->mimeData());
    if (path.isEmpty())
        return;
    // Accepted before loading, so the drop counts as taken even if the file then turns out
    // unreadable and a message box opens.
    event->acceptProposedAction();
    loadSpriteFile(path);
}
