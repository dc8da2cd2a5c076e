// "View Text Data...": the current sprite's bytes as a line of decimal text, in a file of our own
// runtime folder, handed to the desktop's viewer. The file goes when the window closes.
#pragma once

#include "model/editor_model.h"

#include <QString>

#include <memory>

class QWidget;

namespace vellumite {
class TextExportFolder;
}

namespace vellumite::ui {

class TextDataView {
public:
    // Boxes open over window.
    TextDataView(const vellumite::EditorModel& model, QWidget& window);
    ~TextDataView();

    void show();
    // Where the text goes.
    const QString& textExportPath() const { return textExportPath_; }
    void removeExportFile();

private:
    const vellumite::EditorModel& model_;
    QWidget& window_;
    std::unique_ptr<vellumite::TextExportFolder> folder_;
    QString textExportPath_;
};

} // namespace vellumite::ui
