/*
 * Keeps snapshots in a ring: push writes just past the newest, pop copies that one back, and a
 * full ring first gives up its oldest slot by moving oldest_ on.
 */
#include "model/undo_stack.h"

#include <algorithm>

namespace vellumite {

void UndoStack::push(ConstRecordView record) {
    if (count_ == Capacity) {
        oldest_ = (oldest_ + 1) % Capacity;
        --count_;
    }
    auto& slot = slots_[static_cast<std::size_t>((oldest_ + count_) % Capacity)];
    std::copy(record.begin(), record.end(), slot.begin());
    ++count_;
}

bool UndoStack::pop(RecordView out) {
    if (count_ == 0)
        return false;
    --count_;
    const auto& slot = slots_[static_cast<std::size_t>((oldest_ + count_) % Capacity)];
    std::copy(slot.begin(), slot.end(), out.begin());
    return true;
}

} // namespace vellumite
