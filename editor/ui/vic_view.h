// The "VIC-II View" tool window: a block of sprites from the current sprite on, as a C64 screen
// shows them, kept in step with every change to the bank and the colours while the main window
// goes on working. The block is also drawn in: the mouse paints with the editor's pen (or, over an
// overlay pair, with the view's own pens) through the tools of its strip, and the view keeps its
// own undo and redo. Its settings and its place are kept between runs.
#pragma once

#include "model/editor_model.h"
#include "pictures/vic_view_picture.h"

#include <QScrollArea>
#include <QStaticText>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace vellumite::ui {

// Shows the view's picture 1:1 and repaints only the part asked for; hands the mouse on.
class VicViewCanvas : public QWidget {
    Q_OBJECT
public:
    VicViewCanvas(QWidget* parent, const QImage& image);

signals:
    void pressed(QPoint at, Qt::MouseButtons buttons);
    void moved(QPoint at, Qt::MouseButtons buttons);
    void released(QPoint at, Qt::MouseButtons buttons); // the buttons still held
    void left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const QImage& image_;
};

// The scrolled place of the canvas; as large as the canvas it holds, where the screen allows.
class VicViewCanvasArea : public QScrollArea {
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override;
};

// The view's one line of text under the picture: a note, or the read-out of the pixel under the
// pointer. It has a size that never changes, so a new text repaints only the line, never the
// window's layout; the read-out is drawn from laid-out pieces (its words and the numbers 0-255)
// kept once made, so a move lays out no text. A new read-out is painted at most once per display
// frame: the pointer moves far more often than a screen can show text change.
class VicViewStatusLine : public QWidget {
    Q_OBJECT
public:
    explicit VicViewStatusLine(QWidget* parent);
    QString text() const;
    void setText(const QString& text);
    void clear() { setText({}); }
    void showReadOut(int sprite, int column, int row, int colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QStaticText& number(int n);
    void changed();

    QString note_;
    std::optional<std::array<int, 4>> readOut_; // sprite, column, row, colour
    QTimer frame_;
    std::array<QStaticText, 4> words_;
    std::array<std::optional<QStaticText>, 256> numbers_;
};

enum class VicViewTool { Freehand, Line, Rectangle, FilledRectangle, Fill };

class VicView : public QWidget {
    Q_OBJECT
public:
    VicView(vellumite::EditorModel& model, QWidget* parent);

    QSpinBox* acrossBox = nullptr; // sprites side by side, 1-4
    QSpinBox* downBox = nullptr;   // rows of sprites, 1-4
    QCheckBox* overlayBox = nullptr;
    QCheckBox* expandXBox = nullptr;
    QCheckBox* expandYBox = nullptr;
    QSpinBox* zoomBox = nullptr; // "Fit" (0), then 1-8
    QCheckBox* palAspectBox = nullptr;
    QCheckBox* onionSkinBox = nullptr;
    VicViewCanvas* canvas = nullptr;
    VicViewCanvasArea* canvasArea = nullptr;
    VicViewStatusLine* statusLine = nullptr;

    const VicViewSettings& settings() const { return settings_; }
    bool onionSkin() const { return onionSkin_; }
    bool fitZoom() const { return fitZoom_; }
    const QImage& picture() const { return picture_.image(); }
    // How many redraws changed the picture (a painted frame may show several).
    long pictureChanges() const { return pictureChanges_; }
    VicViewTool tool() const { return tool_; }
    vellumite::Block block() const { return {settings_, model_.currentSprite()}; }

    // Brings the picture in step with the bank, the current sprite and the shared colours and
    // paints the part that changed. Costs nothing while the window is closed; opening it brings
    // it in step.
    void redraw();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class ViewKey { None, Undo, Redo, Tool };
    ViewKey viewKey(const QKeyEvent& event) const;
    void buildWindow();
    QLayout* buildToolStrip();
    QLayout* buildMoveStrip();
    QLayout* buildOverlayPens();
    void showSettings();
    void settingsChanged();
    void applyZoom();
    void keepOnScreen();
    void syncBlockControls();
    void showMovesOffered(vellumite::BlockMoves offered);
    void showOverlayPenColours();
    void paintFrame();

    // The mouse on the canvas (vic_view_drawing.cpp).
    void canvasPressed(QPoint at, Qt::MouseButtons buttons);
    void canvasMoved(QPoint at, Qt::MouseButtons buttons);
    void canvasReleased(QPoint at, Qt::MouseButtons buttons);
    void chooseTool(VicViewTool tool);
    void moveBlockPressed(vellumite::BlockMove move);
    void undoPressed();
    void redoPressed();
    vellumite::BlockPen penFor(bool erase) const;
    void showPointer(vellumite::BlockPixel pixel);
    void showPreview();
    void writeShape();

    vellumite::EditorModel& model_;
    VicViewSettings settings_;
    int chosenZoom_ = 2; // the zoom chosen while "Fit" is not
    bool fitZoom_ = false;
    bool onionSkin_ = false;
    VicViewPicture picture_;
    // The canvas is painted at most once per display frame: a change with no frame painted
    // lately is painted at once, later ones gather until the frame is due. Under X each paint of
    // a window waits for a round trip, which would come on top of the main window's own on
    // every painted pixel.
    QTimer frame_;
    QRect unpainted_;
    long pictureChanges_ = 0;
    BlockMoves offered_ = BlockMoves::Offered;
    bool controlsSynced_ = false;

    VicViewTool tool_ = VicViewTool::Freehand;
    QButtonGroup* tools_ = nullptr;
    std::array<int, 5> toolKeys_{}; // the one-key shortcut of each tool, in tool order
    std::array<QToolButton*, 6> moveButtons_{};
    QWidget* overlayPens_ = nullptr;
    QButtonGroup* overlayPenGroup_ = nullptr;
    std::array<QToolButton*, 5> overlayPenButtons_{};
    std::array<int, 5> overlayPenColours_{-1, -1, -1, -1, -1};

    // The stroke or shape under way: the buttons it started with, where it started and where
    // the pointer last was; a shape shows on a copy of the bank until the release writes it.
    bool drawing_ = false;
    bool erasing_ = false;
    bool painting_ = false;
    vellumite::BlockPixel anchor_;
    vellumite::BlockPixel last_;
    std::optional<vellumite::SpriteBank> preview_;
};

} // namespace vellumite::ui
