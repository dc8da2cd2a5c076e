/*
 * Writes the current record to a text file in the runtime folder and opens it on the desktop; the
 * folder object supplies the path, and a failed write ends in a message box instead.
 */
#include "text_data_view.h"

#include "files/text_export.h"
#include "files/text_export_folder.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QStandardPaths>

namespace vellumite::ui {

// The path is read from folder_, which is declared, and so built, before it.
TextDataView::TextDataView(const vellumite::EditorModel& model, QWidget& window)
    : model_(model), window_(window),
      folder_(std::make_unique<vellumite::TextExportFolder>(
          QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
              .toStdString())),
      textExportPath_(QFile::decodeName(folder_->exportPath().c_str())) {}

// Defined here, where TextExportFolder is complete, because the unique_ptr has to delete it.
TextDataView::~TextDataView() = default;

void TextDataView::show() {
    // The temp folder may be missing under a fresh runtime folder; without it nothing is written.
    if (!folder_->ready() ||
        !vellumite::writeSpriteText(folder_->exportPath(), model_.currentRecord())) {
        showMessage(&window_, "Failed to create temp file", QString(), ButtonSet::Ok);
        return;
    }
    openWithDesktop(textExportPath_, &window_);
}

void TextDataView::removeExportFile() {
    folder_->removeExportFile();
}

} // namespace vellumite::ui
