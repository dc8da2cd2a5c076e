// Drawing in the VIC-II view: the mouse on the canvas, the tools, the block moves, the view's
// undo and redo and the status line. Every change goes through an operation of the model, which
// reports it like any other command; the view redraws when the redraw owner says so.
#include "vic_view.h"

#include "pictures/sprite_pictures.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace vellumite::ui {

namespace {

const char* const HistoryDropped = "its sprites were changed since, so it was dropped";

QIcon swatch(int colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor::fromRgb(pictures::displayColour(colour)));
    return QIcon(pixmap);
}

} // namespace

BlockPen VicView::penFor(bool erase) const {
    BlockPen pen;
    pen.pen = model_.currentPen();
    pen.erase = erase;
    pen.overlayPen = static_cast<OverlayPen>(overlayPenGroup_->checkedId());
    return pen;
}

void VicView::chooseTool(VicViewTool tool) {
    if (drawing_)
        return; // a shape under way keeps its tool until the release
    tool_ = tool;
    tools_->button(static_cast<int>(tool))->setChecked(true);
}

// As in the editor: a press paints with the left button and erases with the right one, left
// first, so with both held the pixel ends erased. Shapes and fills take the erasing button when
// it is held.
void VicView::canvasPressed(QPoint at, Qt::MouseButtons buttons) {
    if (drawing_)
        return;
    const std::optional<BlockPixel> pixel = blockPixelAt(settings_, at.x(), at.y());
    if (!pixel)
        return;
    painting_ = buttons.testFlag(Qt::LeftButton);
    erasing_ = buttons.testFlag(Qt::RightButton);
    if (!painting_ && !erasing_)
        return;
    drawing_ = true;
    anchor_ = last_ = *pixel;
    model_.beginBlockEdit(block());
    switch (tool_) {
    case VicViewTool::Freehand:
        if (painting_)
            model_.paintBlockLine(*pixel, *pixel, penFor(false));
        if (erasing_)
            model_.paintBlockLine(*pixel, *pixel, penFor(true));
        break;
    case VicViewTool::Fill:
        model_.fillBlockAt(*pixel, penFor(erasing_));
        model_.endBlockEdit();
        drawing_ = false;
        break;
    default:
        showPreview();
        break;
    }
}

void VicView::canvasMoved(QPoint at, Qt::MouseButtons buttons) {
    const std::optional<BlockPixel> pixel = blockPixelAt(settings_, at.x(), at.y());
    if (!pixel) {
        statusLine->clear();
        return; // outside the picture: nothing drawn, as in the editor
    }
    if (drawing_ && tool_ == VicViewTool::Freehand) {
        // The line from the last position: a fast drag leaves no gaps.
        if (buttons.testFlag(Qt::LeftButton))
            model_.paintBlockLine(last_, *pixel, penFor(false));
        if (buttons.testFlag(Qt::RightButton))
            model_.paintBlockLine(last_, *pixel, penFor(true));
    }
    const bool moved = !(last_ == *pixel);
    last_ = *pixel;
    if (drawing_ && tool_ != VicViewTool::Freehand && moved)
        showPreview();
    showPointer(*pixel);
}

void VicView::canvasReleased(QPoint at, Qt::MouseButtons buttons) {
    if (!drawing_ || buttons != Qt::NoButton)
        return;
    if (const std::optional<BlockPixel> pixel = blockPixelAt(settings_, at.x(), at.y()))
        last_ = *pixel;
    drawing_ = false;
    if (tool_ != VicViewTool::Freehand)
        writeShape();
    model_.endBlockEdit();
}

// The shape as it would be written, on a copy of the bank; the model's bank is untouched.
void VicView::showPreview() {
    preview_ = model_.bank();
    const Block shown = block();
    const BlockPen pen = penFor(erasing_);
    if (tool_ == VicViewTool::Line)
        paintBlockLine(*preview_, shown, anchor_, last_, pen);
    else
        paintBlockRectangle(*preview_, shown, anchor_, last_, pen,
                            tool_ == VicViewTool::FilledRectangle);
    redraw();
}

void VicView::writeShape() {
    preview_.reset();
    const BlockPen pen = penFor(erasing_);
    const bool written = tool_ == VicViewTool::Line
                             ? model_.paintBlockLine(anchor_, last_, pen)
                             : model_.paintBlockRectangle(anchor_, last_, pen,
                                                          tool_ == VicViewTool::FilledRectangle);
    if (!written)
        redraw(); // the preview goes even when the shape changed nothing
}

void VicView::moveBlockPressed(BlockMove move) {
    if (drawing_)
        return;
    model_.beginBlockEdit(block());
    model_.moveWholeBlock(move);
    model_.endBlockEdit();
}

void VicView::undoPressed() {
    if (drawing_)
        return;
    if (model_.undoBlockEdit() == HistoryStep::Dropped)
        statusLine->setText(QString("Undo not done: ") + HistoryDropped);
}

void VicView::redoPressed() {
    if (drawing_)
        return;
    if (model_.redoBlockEdit() == HistoryStep::Dropped)
        statusLine->setText(QString("Redo not done: ") + HistoryDropped);
}

void VicView::showPointer(BlockPixel pixel) {
    const ShownPixel shown =
        shownPixelAt(model_.bank(), block(), sharedColoursOf(model_.penColours()), pixel);
    if (shown.sprite < 0) {
        statusLine->setText("No sprite here");
        return;
    }
    statusLine->showReadOut(shown.sprite, shown.column, shown.row, shown.colour);
}

// The moves are offered where every sprite of the block is in one mode; the overlay pens show
// the colours of the first place's pair.
void VicView::syncBlockControls() {
    const BlockMoves offered = blockMovesOffered(model_.bank(), block());
    if (!controlsSynced_ || offered != offered_)
        showMovesOffered(offered);
    if (settings_.overlay)
        showOverlayPenColours();
}

void VicView::showMovesOffered(BlockMoves offered) {
    controlsSynced_ = true;
    offered_ = offered;
    const QString why = offered == BlockMoves::MixedModes
                            ? "Every sprite of the block must be in the same mode to move it"
                            : "The block runs past sprite 255";
    const char* const hints[] = {"Shift the block up",           "Shift the block down",
                                 "Shift the block left",         "Shift the block right",
                                 "Flip the block left to right", "Flip the block top to bottom"};
    for (std::size_t k = 0; k < moveButtons_.size(); ++k) {
        moveButtons_[k]->setEnabled(offered == BlockMoves::Offered);
        moveButtons_[k]->setToolTip(offered == BlockMoves::Offered ? hints[k] : why);
    }
}

void VicView::showOverlayPenColours() {
    const PlacedSprites pair = spritesAtPlace(settings_, model_.currentSprite(), 0);
    const SpriteBank& bank = model_.bank();
    const PenColours& pens = model_.penColours();
    const int colours[] = {pens.background(), pens.multicolour1(), pens.multicolour2(),
                           pair.below >= 0 ? SpriteColourOf(bank.attributeOf(pair.below)) : 0,
                           pair.above >= 0 ? SpriteColourOf(bank.attributeOf(pair.above)) : 0};
    for (std::size_t k = 0; k < overlayPenButtons_.size(); ++k)
        if (overlayPenColours_[k] != colours[k]) {
            overlayPenColours_[k] = colours[k];
            overlayPenButtons_[k]->setIcon(swatch(colours[k]));
        }
}

} // namespace vellumite::ui
