// The File menu's open and save commands: the open dialog, a sprite file dropped on the window or
// named on the command line, the five partial saves and Save All, each written with its colour
// side-file through the safe writer.
#pragma once

#include "model/editor_model.h"

#include <QByteArray>

#include <cstddef>

class QMimeData;
class QWidget;

namespace vellumite::ui {

class FileCommands {
public:
    // Boxes and dialogs open over window.
    FileCommands(vellumite::EditorModel& model, QWidget& window);

    void open();
    // path: the file name's bytes as the file system takes them.
    void loadSpriteFile(const QByteArray& path);
    // Runs the save dialog and writes byteCount bytes of the bank and the side-file; false when
    // cancelled or failed.
    bool saveSpriteFile(std::size_t byteCount);
    void saveUpToCurrent();

    // The one sprite file a drop brings, as bytes; empty for anything else (several files, not a
    // local file).
    static QByteArray droppedSpriteFile(const QMimeData* data);

private:
    vellumite::EditorModel& model_;
    QWidget& window_;
};

} // namespace vellumite::ui
