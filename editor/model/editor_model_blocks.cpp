// The VIC-II view's operations on the model: each write reports the sprites it changed, so the
// main window and the view redraw through the same path as for any other command.
#include "model/editor_model.h"

#include <algorithm>

namespace vellumite {

namespace {

// A record view looks into the bank's own bytes and would show any later write, so a state that
// must outlive a write is copied out by value.
SpriteRecord copyOf(ConstRecordView record) {
    SpriteRecord copy;
    std::copy(record.begin(), record.end(), copy.begin());
    return copy;
}

} // namespace

// Opens an edit and keeps a copy of each sprite the block covers, which endBlockEdit later
// compares with the bank. The operations that write to the block do nothing until this has run.
void EditorModel::beginBlockEdit(const Block& block) {
    blockEdit_.open = true;
    blockEdit_.block = block;
    blockEdit_.currentPushed = false;
    // Sprites past the end of the bank are cut off: a block of 4 sprites starting at 254 gives
    // clamp(2, 0, 4) = 2, so only 254 and 255 are copied.
    blockEdit_.count = std::clamp(SpriteCount - block.start, 0, blockSpriteCount(block.settings));
    for (int k = 0; k < blockEdit_.count; ++k)
        blockEdit_.before[static_cast<std::size_t>(k)] =
            copyOf(bank_.SpriteRecordAt(block.start + k));
}

void EditorModel::reportSprites(const ChangedSprites& changed, Changes changes) {
    if (changed.any())
        report(changes, changed);
}

// Runs after the bank has been written, so the caller must hand in the current sprite's bytes from
// before. Returns false, with no push and no report, when no sprite changed.
bool EditorModel::blockWritten(const ChangedSprites& changed, const SpriteRecord& currentBefore,
                               Changes changes) {
    if (changed.none())
        return false;
    if (changed.test(static_cast<std::size_t>(currentSprite_)) && !blockEdit_.currentPushed) {
        // The snapshot is of the sprite before this write: put it back for the push.
        const SpriteRecord written = copyOf(currentRecord());
        std::copy(currentBefore.begin(), currentBefore.end(), currentRecordBytes().begin());
        PushUndo();
        // The push needed the old bytes in the bank; without this copy back the edit's write would
        // be lost.
        std::copy(written.begin(), written.end(), currentRecordBytes().begin());
        // Later writes of the same edit skip the push, so a stroke of many drawInBlock calls costs
        // the current sprite one snapshot, the one from before its first change.
        blockEdit_.currentPushed = true;
    }
    reportSprites(changed, changes);
    return true;
}

bool EditorModel::drawInBlock(BlockShape shape, bool filled, BlockPixel from, BlockPixel to,
                              const BlockPen& pen) {
    if (!blockEdit_.open)
        return false;
    // Must be taken before the next statement: drawBlockShape writes to the bank while the
    // arguments of blockWritten are being evaluated.
    const SpriteRecord current = copyOf(currentRecord());
    return blockWritten(drawBlockShape(bank_, blockEdit_.block, shape, filled, from, to, pen,
                                       sharedColoursOf(penColours_)),
                        current);
}

bool EditorModel::moveWholeBlock(BlockMove move) {
    if (!blockEdit_.open)
        return false;
    const SpriteRecord current = copyOf(currentRecord());
    return blockWritten(moveBlock(bank_, blockEdit_.block, move), current);
}

bool EditorModel::colourWholeBlock(BlockLayer layer, std::uint8_t colour) {
    if (!blockEdit_.open)
        return false;
    const SpriteRecord current = copyOf(currentRecord());
    return blockWritten(colourBlock(bank_, blockEdit_.block, layer, colour), current,
                        Change::Attributes);
}

bool EditorModel::setWholeBlockMulticolour(bool multicolour) {
    if (!blockEdit_.open)
        return false;
    const SpriteRecord current = copyOf(currentRecord());
    return blockWritten(setBlockMulticolour(bank_, blockEdit_.block, multicolour), current,
                        Change::Attributes);
}

// Takes its own block and needs no open edit, as it only reads the bank. An empty area leaves the
// earlier clip in place.
void EditorModel::copyBlockSelection(const Block& block, BlockRect area) {
    if (!area.empty())
        blockClip_ = copyBlockArea(bank_, block, area);
}

bool EditorModel::cutBlockSelection(BlockRect area) {
    if (!blockEdit_.open || area.empty())
        return false;
    // The clip is filled before the clear, or it would hold the emptied pixels.
    blockClip_ = copyBlockArea(bank_, blockEdit_.block, area);
    const SpriteRecord current = copyOf(currentRecord());
    return blockWritten(clearBlockArea(bank_, blockEdit_.block, area), current);
}

bool EditorModel::pasteBlockSelection(BlockPixel at) {
    if (!blockEdit_.open || !blockClip_)
        return false;
    const SpriteRecord current = copyOf(currentRecord());
    return blockWritten(pasteBlockClip(bank_, blockEdit_.block, *blockClip_, at), current);
}

BlockRect EditorModel::moveBlockSelection(BlockRect area, int dx, int dy) {
    if (!blockEdit_.open)
        return area;
    const SpriteRecord current = copyOf(currentRecord());
    const MovedArea moved = moveBlockArea(bank_, blockEdit_.block, area, dx, dy);
    // The result is not needed: the area is returned even if no sprite changed.
    blockWritten(moved.changed, current);
    return moved.area;
}

bool EditorModel::flipBlockSelection(BlockRect area, bool leftRight) {
    if (!blockEdit_.open)
        return false;
    const SpriteRecord current = copyOf(currentRecord());
    return blockWritten(flipBlockArea(bank_, blockEdit_.block, area, leftRight), current);
}

// Turns the edit into one operation of the block history. Only sprites whose 64 bytes differ from
// their first copy go in, so one that was changed and then changed back is left out. A second call
// returns at once, as the edit is already closed.
void EditorModel::endBlockEdit() {
    if (!blockEdit_.open)
        return;
    blockEdit_.open = false;
    BlockOperation operation;
    for (int k = 0; k < blockEdit_.count; ++k) {
        const int sprite = blockEdit_.block.start + k;
        const SpriteRecord& before = blockEdit_.before[static_cast<std::size_t>(k)];
        const ConstRecordView now = bank_.SpriteRecordAt(sprite);
        if (!std::equal(now.begin(), now.end(), before.begin()))
            operation.push_back({sprite, before, copyOf(now)});
    }
    blockHistory_.record(std::move(operation));
}

// Gives the current sprite's own undo a snapshot before a block undo or redo overwrites it; if the
// operation does not hold that sprite, nothing is pushed.
void EditorModel::pushCurrentIfIn(const BlockOperation& operation) {
    for (const SpriteEdit& edit : operation)
        if (edit.sprite == currentSprite_) {
            PushUndo();
            return;
        }
}

HistoryStep EditorModel::undoBlockEdit() {
    const BlockOperation* next = blockHistory_.nextUndo();
    if (!next)
        return HistoryStep::Nothing;
    // The sprite numbers are gathered while next still names the step about to be undone.
    ChangedSprites changed;
    for (const SpriteEdit& edit : *next)
        changed.set(static_cast<std::size_t>(edit.sprite));
    // The push has to come before the undo writes, and only when holdsAfter accepts the bank, so
    // that a step it rejects adds no snapshot.
    if (holdsAfter(bank_, *next))
        pushCurrentIfIn(*next);
    const HistoryStep step = blockHistory_.undo(bank_);
    // The edits hold whole records, so pixels and attribute byte may both have changed.
    if (step == HistoryStep::Done)
        reportSprites(changed, Change::Records | Change::Attributes);
    return step;
}

HistoryStep EditorModel::redoBlockEdit() {
    const BlockOperation* next = blockHistory_.nextRedo();
    if (!next)
        return HistoryStep::Nothing;
    ChangedSprites changed;
    for (const SpriteEdit& edit : *next)
        changed.set(static_cast<std::size_t>(edit.sprite));
    // The mirror of the undo: here the bank is checked against the state before the operation.
    if (holdsBefore(bank_, *next))
        pushCurrentIfIn(*next);
    const HistoryStep step = blockHistory_.redo(bank_);
    if (step == HistoryStep::Done)
        reportSprites(changed, Change::Records | Change::Attributes);
    return step;
}

} // namespace vellumite
