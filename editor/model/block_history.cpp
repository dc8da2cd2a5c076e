/*
 * Keeps operations on two stacks and moves one across only while the bank still holds the bytes
 * that step expects. Undo compares with the after records, writes the before records and hands the
 * operation to the redo stack; redo does the reverse. The operation leaves its stack before the
 * comparison, so a mismatch discards it for good.
 */
#include "model/block_history.h"

#include <algorithm>

namespace vellumite {

namespace {

bool holds(const SpriteBank& bank, int sprite, const SpriteRecord& record) {
    const ConstRecordView now = bank.SpriteRecordAt(sprite);
    return std::equal(now.begin(), now.end(), record.begin());
}

void put(SpriteBank& bank, int sprite, const SpriteRecord& record) {
    std::copy(record.begin(), record.end(), bank.SpriteRecordAt(sprite).begin());
}

} // namespace

bool holdsAfter(const SpriteBank& bank, const BlockOperation& operation) {
    return std::all_of(operation.begin(), operation.end(), [&](const SpriteEdit& edit) {
        return holds(bank, edit.sprite, edit.after);
    });
}

bool holdsBefore(const SpriteBank& bank, const BlockOperation& operation) {
    return std::all_of(operation.begin(), operation.end(), [&](const SpriteEdit& edit) {
        return holds(bank, edit.sprite, edit.before);
    });
}

void BlockHistory::record(BlockOperation operation) {
    if (operation.empty())
        return;
    // Trimming follows the push: the 129th operation pushes out the first, and 128 remain.
    undo_.push_back(std::move(operation));
    if (static_cast<int>(undo_.size()) > Depth)
        undo_.pop_front();
    redo_.clear();
}

HistoryStep BlockHistory::undo(SpriteBank& bank) {
    if (undo_.empty())
        return HistoryStep::Nothing;
    BlockOperation operation = std::move(undo_.back());
    undo_.pop_back();
    // The whole operation is compared before the first record is written, so a step is never half
    // applied.
    if (!holdsAfter(bank, operation))
        return HistoryStep::Dropped;
    for (const SpriteEdit& edit : operation)
        put(bank, edit.sprite, edit.before);
    redo_.push_back(std::move(operation));
    return HistoryStep::Done;
}

HistoryStep BlockHistory::redo(SpriteBank& bank) {
    if (redo_.empty())
        return HistoryStep::Nothing;
    BlockOperation operation = std::move(redo_.back());
    redo_.pop_back();
    if (!holdsBefore(bank, operation))
        return HistoryStep::Dropped;
    for (const SpriteEdit& edit : operation)
        put(bank, edit.sprite, edit.after);
    // Not through record, which would clear the operations still waiting to be redone.
    undo_.push_back(std::move(operation));
    return HistoryStep::Done;
}

void BlockHistory::clear() {
    undo_.clear();
    redo_.clear();
}

} // namespace vellumite
