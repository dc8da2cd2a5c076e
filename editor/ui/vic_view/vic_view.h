// The "VIC-II View" tool window: a block of sprites from the current sprite on, as a C64 screen
// shows them, kept in step with every change to the bank and the colours while the main window
// goes on working. The block is also drawn in: the mouse paints with the editor's pen (or, over an
// overlay pair, with the view's own pens) through the tools of its strip, and the view keeps its
// own undo and redo. Its settings and its place are kept between runs.
//
// Its pieces: the controls (vic_view_controls.h), the canvas and its scrolled place
// (vic_view_canvas.h), the status line (vic_view_status_line.h), the stroke of a tool
// (vic_view_stroke.h) and the tools' rows (drawing_tools.h). The window composes them, keeps the
// settings, fits the zoom and the screen, takes its keys and redraws from the model's reports.
#pragma once

#include "model/editor_model.h"
#include "pictures/vic_view_picture.h"
#include "vic_view/vic_view_controls.h"
#include "vic_view/vic_view_player.h"
#include "vic_view/vic_view_stroke.h"
#include "vic_view/view_keys.h"

#include <QMargins>
#include <QTimer>
#include <QWidget>

namespace vellumite::ui {

class VicViewCanvas;
class VicViewCanvasArea;
class VicViewStatusLine;

class VicView : public QWidget {
    Q_OBJECT
public:
    VicView(vellumite::EditorModel& model, QWidget* parent);

    // The block's layout as shown, the zoom that Fit chose included.
    const vellumite::BlockSettings& settings() const { return settings_; }
    bool onionSkin() const { return setup_.onionSkin; }
    const QImage& picture() const { return picture_.image(); }
    // How many redraws changed the picture (a painted frame may show several).
    long pictureChanges() const { return pictureChanges_; }
    vellumite::Block block() const { return {settings_, model_.currentSprite()}; }

    // One command's report: the picture is brought in step with what it changed, the places
    // of the sprites it names only, unless the sprite shown, the shared colours or the palette
    // changed. Costs
    // nothing while the window is closed; opening it brings it in step.
    void changed(vellumite::Changes changes, const vellumite::ChangedSprites& sprites);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isViewKey(const QKeyEvent& event) const;
    void buildWindow();
    void showSetup();
    // A larger picture asks for a larger window, unless growWindow is false.
    void setupChanged(bool growWindow = true);
    void applyZoom();
    QMargins frameMargins() const;
    void keepOnScreen();
    // Brings the picture in step (only the places of sprites, when given) and paints what
    // changed.
    // start: the block's first sprite when it is not yet the current one.
    void redraw(const vellumite::ChangedSprites* sprites = nullptr, int start = -1);
    void syncBlockControls();
    void paintFrame();

    // The mouse on the canvas, the strips and the view's keys.
    void canvasPressed(QPoint at, Qt::MouseButtons buttons);
    void canvasMoved(QPoint at, Qt::MouseButtons buttons);
    void canvasReleased(QPoint at, Qt::MouseButtons buttons);
    // Ctrl+wheel: the zoom one step a notch, the pixel under the pointer staying there.
    void zoomWheeled(QPoint at, int steps);
    void chooseTool(std::size_t tool);
    void moveBlockPressed(vellumite::BlockMove move);
    void colourPicked(int colour);
    void multicolourChosen(bool multicolour);
    void playPressed();
    // Page Up/Down a frame back or on, Home/End the first or the last frame.
    void frameKeyPressed(ViewAction action);
    void undoPressed();
    void redoPressed();
    void showPointer(vellumite::BlockPixel pixel);
    // The selection: drawn with the Select tool, moved by a drag inside it or the arrow keys.
    void selectionPressed(vellumite::BlockPixel pixel);
    void selectionMoved(vellumite::BlockPixel pixel);
    void selectionReleased();
    void selectionKeyPressed(ViewAction action);
    void setSelection(vellumite::BlockRect area);
    void publishSelection();
    QRect selectionPicture() const;

    vellumite::EditorModel& model_;
    VicViewSetup setup_;                // what the boxes say
    vellumite::BlockSettings settings_; // as shown: the zoom Fit chose
    VicViewPicture picture_;
    VicViewControls* controls_ = nullptr;
    VicViewCanvas* canvas_ = nullptr;
    VicViewCanvasArea* canvasArea_ = nullptr;
    VicViewStatusLine* statusLine_ = nullptr;
    VicViewStroke stroke_;
    VicViewPlayer* player_ = nullptr;
    // The canvas is painted at most once per display frame: a change with no frame painted
    // lately is painted at once, later ones gather until the frame is due. Under X each paint of
    // a window waits for a round trip, which would come on top of the main window's own on
    // every painted pixel.
    QTimer frame_;
    QRect unpainted_;
    long pictureChanges_ = 0;
    QMargins framedBy_;              // the frame keepOnScreen last counted
    std::uint8_t editorPen_ = 0;     // the editor's pen as last seen
    vellumite::BlockRect selection_; // empty: none
    enum class Selecting { No, Drawing, Moving } selecting_ = Selecting::No;
    vellumite::BlockPixel selectFrom_; // the drawing's corner, or where the move has come to
};

} // namespace vellumite::ui
