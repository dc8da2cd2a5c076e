// A bounded history of whole-record snapshots of the current sprite. When full, a push drops the
// oldest snapshot, so the newest edits always stay undoable.
#pragma once

#include "model/sprite_record.h"

namespace vellumite {

class UndoStack {
public:
    static constexpr int Capacity = 127;

    void push(ConstRecordView record);
    // Removes the newest snapshot into out; false (and out untouched) when empty.
    bool pop(RecordView out);
    void clear() { count_ = 0; }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    // Left unfilled: a slot is only read after a push has written it, and the 8 KB of zeros
    // would be written at start-up for nothing.
    std::array<SpriteRecord, Capacity> slots_;
    int oldest_ = 0; // slot of the oldest snapshot
    int count_ = 0;
};

} // namespace vellumite
