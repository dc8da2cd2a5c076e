// The File menu's open and save commands: the open dialog, a sprite file dropped on the window or
// named on the command line, the plain Save, the five partial saves and Save All, each written
// with its colour side-file through the safe writer. Open and a drop ask before they replace
// unsaved work; the save dialogs start in the document's folder.
#pragma once

#include "lock_wait_box.h"
#include "model/editor_model.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

class QMimeData;
class QWidget;

namespace vellumite::ui {

class FileCommands {
public:
    // Boxes and dialogs open over window.
    FileCommands(vellumite::EditorModel& model, QWidget& window);

    void open();
    // A file dropped on the window: opened as "Open..." would, asking first when it would replace
    // unsaved work.
    void openDropped(const QByteArray& path);
    // The file named on the command line, loaded without asking. path: the file name's bytes as
    // the file system takes them.
    void loadSpriteFile(const QByteArray& path);
    // Runs the save dialog and writes byteCount bytes of the bank and the side-file; false when
    // cancelled or failed.
    bool saveSpriteFile(std::size_t byteCount);
    void saveUpToCurrent();
    // Writes the document's own file again, without a dialog; with no file yet, as Save All.
    bool save();

    // The one sprite file a drop brings, as bytes; empty for anything else (several files, not a
    // local file).
    static QByteArray droppedSpriteFile(const QMimeData* data);

private:
    // True when nothing unsaved would be lost, or the user agreed to lose it.
    bool discardConfirmed();
    // Reads path and lays it in; askFirst: unless that loses unsaved work the user keeps.
    void replaceWithFile(const QByteArray& path, bool askFirst);
    void offerRestore(const QByteArray& path, const QString& refused, bool askFirst);
    // Where the save dialog starts: the document's folder, else that of the last save, else home.
    QString saveFolder() const;
    bool write(const std::string& native, std::size_t byteCount);

    vellumite::EditorModel& model_;
    QWidget& window_;
    LockWaitBox lockWaitBox_{window_}; // every read and write of the window's, these and others
    QString lastSaveFolder_;           // of the last save that was written; empty before
};

} // namespace vellumite::ui
