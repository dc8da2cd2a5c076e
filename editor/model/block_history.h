// The VIC-II view's own undo and redo: whole operations on a block (a stroke, a line, a fill, a
// move), each the records it changed as they were before and after. A step is taken only over
// the data it knows: when anything else changed one of its sprites since, it is dropped instead.
#pragma once

#include "model/sprite_record.h"

#include <deque>
#include <vector>

namespace vellumite {

struct SpriteEdit {
    int sprite = 0;
    SpriteRecord before{};
    SpriteRecord after{};
};
using BlockOperation = std::vector<SpriteEdit>;

enum class HistoryStep {
    Nothing, // no operation to take back (or bring back)
    Done,
    Dropped, // its sprites were changed since; dropped, not replayed
};

class BlockHistory {
public:
    static constexpr int Depth = 128;

    // A new operation: the oldest goes when the history is full; nothing is left to redo.
    void record(BlockOperation operation);
    // The sprites the newest operation (or the newest undone one) touched, for the caller to
    // take what it needs before the step; empty when there is none.
    const BlockOperation* nextUndo() const { return undo_.empty() ? nullptr : &undo_.back(); }
    const BlockOperation* nextRedo() const { return redo_.empty() ? nullptr : &redo_.back(); }
    HistoryStep undo(SpriteBank& bank);
    HistoryStep redo(SpriteBank& bank);
    void clear();

    int undoCount() const { return static_cast<int>(undo_.size()); }
    int redoCount() const { return static_cast<int>(redo_.size()); }

private:
    std::deque<BlockOperation> undo_;
    std::deque<BlockOperation> redo_;
};

// Whether every sprite of the operation holds what it held after (or before) it.
bool holdsAfter(const SpriteBank& bank, const BlockOperation& operation);
bool holdsBefore(const SpriteBank& bank, const BlockOperation& operation);

} // namespace vellumite
