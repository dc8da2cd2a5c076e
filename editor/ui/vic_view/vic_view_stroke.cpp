/*
 * A gesture runs as press(), any number of move() and one release(), with the model's block edit
 * open from beginBlockEdit to endBlockEdit. Stroke tools write at each step; drag tools only
 * redraw preview_ and write once at release. Press and Select tools close the edit within press().
 * The tool is kept by pointer, so it must outlive the gesture.
 */
#include "vic_view/vic_view_stroke.h"

namespace vellumite::ui {

using vellumite::BlockPen;
using vellumite::BlockPixel;
using vellumite::EditorModel;

BlockPen VicViewStroke::penFor(bool erase) const {
    BlockPen pen = pen_;
    pen.erase = erase;
    return pen;
}

void VicViewStroke::press(const DrawingTool& tool, const vellumite::Block& block, BlockPixel at,
                          bool paint, bool erase, const BlockPen& pen) {
    // A second button pressed during a gesture is ignored, so the first tool, block and pen stay
    // in force.
    if (underWay() || (!paint && !erase))
        return;
    const EditorModel::Transaction action(model_);
    tool_ = &tool;
    block_ = block;
    pen_ = pen;
    erasing_ = erase;
    anchor_ = last_ = at;
    model_.beginBlockEdit(block);
    switch (tool.gesture) {
    case Gesture::Stroke:
        if (paint)
            model_.drawInBlock(tool.shape, tool.filled, at, at, penFor(false));
        if (erase)
            model_.drawInBlock(tool.shape, tool.filled, at, at, penFor(true));
        return;
    case Gesture::Press:
        model_.drawInBlock(tool.shape, tool.filled, at, at, penFor(erase));
        model_.endBlockEdit();
        tool_ = nullptr;
        return;
    case Gesture::Drag:
        showPreview();
        return;
    case Gesture::Select: // the view's own: a selection writes nothing while it is drawn
        model_.endBlockEdit();
        tool_ = nullptr;
        return;
    }
}

bool VicViewStroke::move(BlockPixel at, bool paint, bool erase) {
    if (!underWay())
        return false;
    const EditorModel::Transaction action(model_);
    // Compared before last_ is overwritten below; a drag that stays on its pixel needs no new
    // preview.
    const bool moved = !(at == last_);
    if (tool_->gesture == Gesture::Stroke) {
        // Drawn from the previous pixel, so a pointer that jumps from column 3 to 7 does not leave
        // just two separate ends.
        if (paint)
            model_.drawInBlock(tool_->shape, tool_->filled, last_, at, penFor(false));
        if (erase)
            model_.drawInBlock(tool_->shape, tool_->filled, last_, at, penFor(true));
    }
    last_ = at;
    if (tool_->gesture != Gesture::Drag || !moved)
        return false;
    showPreview();
    return true;
}

bool VicViewStroke::release(std::optional<BlockPixel> at) {
    if (!underWay())
        return false;
    const EditorModel::Transaction action(model_);
    // Without a position, the shape ends at the last pixel seen.
    if (at)
        last_ = *at;
    const DrawingTool& tool = *tool_;
    tool_ = nullptr;
    bool unreported = false;
    if (tool.gesture == Gesture::Drag) {
        preview_.reset();
        // True tells the caller that the preview is gone but drawInBlock returned false.
        unreported = !model_.drawInBlock(tool.shape, tool.filled, anchor_, last_, penFor(erasing_));
    }
    model_.endBlockEdit();
    return unreported;
}

// The shape as it would be written, on a copy of the bank; the model's bank is untouched.
void VicViewStroke::showPreview() {
    // Copied afresh each time, so the shape from the previous pointer position disappears.
    preview_ = model_.bank();
    vellumite::drawBlockShape(*preview_, block_, tool_->shape, tool_->filled, anchor_, last_,
                              penFor(erasing_), vellumite::sharedColoursOf(model_.penColours()));
}

} // namespace vellumite::ui
