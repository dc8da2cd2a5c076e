// One gesture of a drawing tool on the VIC-II view's block: the press, the moves and the release.
// Each input event is one model transaction, so it is one report however many writes it makes;
// the whole gesture is one operation of the view's history. A dragged shape shows on a copy of
// the bank until the release writes it.
#pragma once

#include "model/editor_model.h"
#include "vic_view/drawing_tools.h"

#include <optional>

namespace vellumite::ui {

class VicViewStroke {
public:
    explicit VicViewStroke(vellumite::EditorModel& model) : model_(model) {}

    bool underWay() const { return tool_ != nullptr; }
    // As in the editor: the left button paints and the right one erases, left first, so with
    // both held the pixel ends erased. Shapes and fills take the erasing button when it is held.
    void press(const DrawingTool& tool, const vellumite::Block& block, vellumite::BlockPixel at,
               bool paint, bool erase, const vellumite::BlockPen& pen);
    // The pointer on a pixel with these buttons held; true when the preview changed.
    bool move(vellumite::BlockPixel at, bool paint, bool erase);
    // The last button let go (at: the pixel there, if any). True when a preview went without a
    // write to report it.
    bool release(std::optional<vellumite::BlockPixel> at);
    // The bank with the dragged shape drawn, while one is under way.
    const vellumite::SpriteBank* preview() const { return preview_ ? &*preview_ : nullptr; }

private:
    vellumite::BlockPen penFor(bool erase) const;
    void showPreview();

    vellumite::EditorModel& model_;
    const DrawingTool* tool_ = nullptr;
    vellumite::Block block_;
    vellumite::BlockPen pen_;
    bool erasing_ = false;
    vellumite::BlockPixel anchor_;
    vellumite::BlockPixel last_;
    std::optional<vellumite::SpriteBank> preview_;
};

} // namespace vellumite::ui
