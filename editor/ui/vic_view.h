// The "VIC-II View" tool window: a block of sprites from the current sprite on, as a C64 screen
// shows them, kept in step with every change to the bank and the colours while the main window
// goes on working. Its settings and its place are kept between runs.
#pragma once

#include "model/editor_model.h"
#include "pictures/vic_view_picture.h"

#include <QWidget>

class QCheckBox;
class QSpinBox;

namespace vellumite::ui {

// Shows the view's picture 1:1 and repaints only the part asked for.
class VicViewCanvas : public QWidget {
    Q_OBJECT
public:
    VicViewCanvas(QWidget* parent, const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& image_;
};

class VicView : public QWidget {
    Q_OBJECT
public:
    VicView(const vellumite::EditorModel& model, QWidget* parent);

    QSpinBox* acrossBox = nullptr; // sprites side by side, 1-4
    QSpinBox* downBox = nullptr;   // rows of sprites, 1-4
    QCheckBox* overlayBox = nullptr;
    QCheckBox* expandXBox = nullptr;
    QCheckBox* expandYBox = nullptr;
    QSpinBox* zoomBox = nullptr; // 1-4
    QCheckBox* palAspectBox = nullptr;
    VicViewCanvas* canvas = nullptr;

    const VicViewSettings& settings() const { return settings_; }
    const QImage& picture() const { return picture_.image(); }

    // Brings the picture in step with the bank, the current sprite and the shared colours and
    // paints the part that changed. Costs nothing while the window is closed; opening it brings
    // it in step.
    void redraw();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void showSettings();
    void settingsChanged();

    const vellumite::EditorModel& model_;
    VicViewSettings settings_;
    VicViewPicture picture_;
};

} // namespace vellumite::ui
