// The Editor page: the current sprite enlarged eight times with its grid and markers, the preview
// and number, the mode, half and grid boxes, the sprite scroll bar, the colour strip and the four
// pens. Its handlers turn input into model operations; the redraw owner brings its widgets and
// pictures in step with the model.
#pragma once

#include "model/editor_model.h"
#include "pictures/sprite_pictures.h"
#include "redraw_owner.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QFrame;
class QRadioButton;
class QScrollBar;

namespace vellumite::ui {

class ColourPanel;
class SpriteNumberLabel;
class PictureBox;
class ShapeBar;
class StatusPanel;

class EditorPage : public QWidget, public EditorView {
    Q_OBJECT
public:
    EditorPage(vellumite::EditorModel& model, RedrawOwner& redraws, StatusPanel& status);

    // --- what the redraw owner asks for ---
    void syncEditorControls() override;
    void redrawCurrentSprite() override;
    void recolourPanels() override;
    void syncPens() override;
    void redrawColourStrip() override;

private:
    // The pen radio button and the swatch beside it, by pen code.
    struct PenWidgets {
        QRadioButton* button = nullptr;
        ColourPanel* swatch = nullptr;
    };

    void buildPage();
    void wireInput();

    // --- handlers ---
    void editorPressed(Qt::MouseButtons held, int x, int y);
    void editorMoved(Qt::MouseButtons held, int x, int y);
    void editorReleased();
    void paintUnderPointer(Qt::MouseButtons held, int column, int row);
    void colourStripPressed(int x, int y);

    // --- drawing ---
    void RenderSprite();
    void DrawPreview();
    void DrawEditorImage();

    vellumite::EditorModel& model_;
    RedrawOwner& redraws_;
    StatusPanel& status_;

    PictureBox* editorPicture_ = nullptr;  // Image1, the sprite enlarged
    ShapeBar* leftMarker_ = nullptr;       // Shape1: the middle row, left of the picture
    ShapeBar* topMarker_ = nullptr;        // Shape2: the middle column, above
    ShapeBar* bottomMarker_ = nullptr;     // Shape3: the middle column, below
    ShapeBar* rightMarker_ = nullptr;      // Shape4: the middle row, right
    PictureBox* previewPicture_ = nullptr; // Image3
    SpriteNumberLabel* spriteNumberLabel_ = nullptr;
    QCheckBox* gridCheck_ = nullptr;
    QCheckBox* upperHalfCheck_ = nullptr;
    QScrollBar* spriteScrollBar_ = nullptr;
    QCheckBox* multicolourCheck_ = nullptr;
    QFrame* penFrame_ = nullptr;
    PictureBox* colourStrip_ = nullptr; // Image4
    std::array<PenWidgets, 4> pens_{};  // indexed by pen code

    // 24 x 21, indexed by colour number: the current sprite before it is enlarged.
    QImage spriteImage_;
    bool multicolourPensShown_ = true;
};

} // namespace vellumite::ui
