// The Editor page's input and drawing: painting strokes, the colour strip, pens, mode, half, grid
// and sprite choice go to the model; the owner's calls bring the widgets and pictures in step.
#include "editor_page.h"

#include "platform/colour_panel.h"
#include "platform/picture_box.h"
#include "platform/status_panel.h"
#include "sprite_number_label.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace vellumite::ui {

namespace {

constexpr int EditorWidth = 192;
constexpr int EditorHeight = 168;
constexpr int CellSize = 8;

bool insideEditorPicture(int x, int y) {
    return x >= 0 && x < EditorWidth && y >= 0 && y < EditorHeight;
}

} // namespace

EditorPage::EditorPage(vellumite::EditorModel& model, RedrawOwner& redraws, StatusPanel& status)
    : model_(model), redraws_(redraws), status_(status), spriteImage_(pictures::makeSpriteImage()) {
    buildPage();
    redrawColourStrip();
    wireInput();
}

void EditorPage::wireInput() {
    connect(editorPicture_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::MouseButtons held, int x, int y) {
                editorPressed(held, x, y);
            });
    connect(editorPicture_, &PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons held, int x, int y) { editorMoved(held, x, y); });
    connect(editorPicture_, &PictureBox::mouseReleased, this, [this] { editorReleased(); });
    connect(colourStrip_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton, Qt::MouseButtons, int x, int y) { colourStripPressed(x, y); });

    // The owner sets these with their signals blocked, so each runs for the user's changes only.
    connect(gridCheck_, &QCheckBox::toggled, this, [this](bool on) { model_.setGridShown(on); });
    connect(multicolourCheck_, &QCheckBox::toggled, this,
            [this](bool on) { model_.setMulticolour(on); });
    connect(upperHalfCheck_, &QCheckBox::toggled, this,
            [this](bool on) { model_.setUpperHalf(on); });
    connect(spriteScrollBar_, &QScrollBar::valueChanged, this,
            [this](int position) { model_.showSpriteInHalf(position); });

    for (std::uint8_t pen = 0; pen < pens_.size(); ++pen) {
        const auto choose = [this, pen] { model_.choosePen(pen); };
        connect(pens_[pen].button, &QRadioButton::clicked, this, choose);
        connect(pens_[pen].swatch, &ColourPanel::clicked, this, choose);
    }
}

// --- painting strokes ---

void EditorPage::editorPressed(Qt::MouseButtons held, int x, int y) {
    // The stroke's snapshot comes first, whichever button and wherever it is.
    model_.beginStroke();
    if (insideEditorPicture(x, y))
        paintUnderPointer(held, x / CellSize, y / CellSize);
}

void EditorPage::editorMoved(Qt::MouseButtons held, int x, int y) {
    if (!insideEditorPicture(x, y))
        return;
    const int column = x / CellSize;
    const int row = y / CellSize;
    status_.setSimpleText(
        QString::asprintf("%d,%d", model_.multicolourShown() ? column / 2 : column, row));
    paintUnderPointer(held, column, row);
}

// Paints with the left button, then erases with the right, so with both held the pixel ends
// erased. Each write that changes a bit reports it, and the current sprite is redrawn once for
// the event; a write that changes nothing (the pointer still in the same cell) draws nothing.
void EditorPage::paintUnderPointer(Qt::MouseButtons held, int column, int row) {
    const RedrawOwner::Batch batch(redraws_);
    if (held & Qt::LeftButton)
        model_.paintCurrent(row, column, false);
    if (held & Qt::RightButton)
        model_.paintCurrent(row, column, true);
}

void EditorPage::editorReleased() {
    model_.endStroke();
}

void EditorPage::colourStripPressed(int x, int y) {
    if (x < 0 || x >= 16 || y < 0 || y >= 64)
        return;
    model_.pickColour(static_cast<std::uint8_t>(y / 8 + 8 * (x / 8)));
}

// --- in step with the model ---

void EditorPage::syncEditorControls() {
    pens_[PenSpriteColour].swatch->setColour(
        pictures::displayColour(model_.penColours()[PenSpriteColour]));
    const QSignalBlocker multicolour(multicolourCheck_), upper(upperHalfCheck_),
        sprite(spriteScrollBar_), grid(gridCheck_);
    multicolourCheck_->setChecked(model_.multicolourShown());
    upperHalfCheck_->setChecked(model_.upperHalf());
    spriteScrollBar_->setValue(model_.currentSprite() & 127);
    gridCheck_->setChecked(model_.gridShown());
}

void EditorPage::syncPens() {
    QRadioButton* chosen = pens_[model_.currentPen()].button;
    if (!chosen->isChecked()) {
        const QSignalBlocker blocker(chosen);
        chosen->setChecked(true);
    }
    const bool multicolour = model_.multicolourShown();
    if (multicolour == multicolourPensShown_)
        return;
    multicolourPensShown_ = multicolour;
    for (const PenCode pen : {PenMulticolour1, PenMulticolour2}) {
        pens_[pen].button->setVisible(multicolour);
        pens_[pen].swatch->setVisible(multicolour);
    }
    window()->update(); // the whole window, painted with the rest of the event's changes
}

void EditorPage::redrawColourStrip() {
    pictures::drawColourStrip(colourStrip_->canvas());
    colourStrip_->canvasChanged();
}

void EditorPage::recolourPanels() {
    for (std::uint8_t pen = 0; pen < pens_.size(); ++pen)
        pens_[pen].swatch->setColour(pictures::displayColour(model_.penColours()[pen]));
}

// --- drawing ---

void EditorPage::redrawCurrentSprite() {
    RenderSprite();
    DrawPreview();
    DrawEditorImage();
}

void EditorPage::RenderSprite() {
    pictures::renderSpriteImage(model_.currentRecord(), model_.penColours(), spriteImage_);
}

void EditorPage::DrawPreview() {
    pictures::drawPreviewPicture(spriteImage_, model_.penColours()[PenTransparent],
                                 previewPicture_->canvas());
    previewPicture_->canvasChanged();
    // The number only changes with the sprite; the label paints itself when its text changes,
    // from the picture it keeps for each number.
    const QString number = spriteNumberText(model_.currentSprite());
    if (spriteNumberLabel_->text() != number)
        spriteNumberLabel_->showText(number);
}

void EditorPage::DrawEditorImage() {
    const int cellWidth = model_.multicolourShown() ? 16 : 8;
    pictures::drawEditorPicture(spriteImage_, model_.gridShown(), cellWidth,
                                editorPicture_->canvas());
    editorPicture_->canvasChanged();
}

} // namespace vellumite::ui
