// Operations on the whole bank: Remove Blanks, the range buffer, attributes to all, and records
// brought in from outside (an imported sheet or program file, a whole bank).
#include "model/editor_model.h"

#include <algorithm>

namespace vellumite {

// Tests just the first PixelByteCount bytes of the record, so a sprite whose attribute is set but
// which has no pixels still counts as blank.
bool EditorModel::isBlankSprite(int index) const {
    const ConstRecordView record = bank_.SpriteRecordAt(index);
    return std::all_of(record.begin(), record.begin() + PixelByteCount,
                       [](std::uint8_t b) { return b == 0; });
}

// The range is clipped to the bank before counting: first -2 with count 5 looks at sprites 0, 1
// and 2.
int EditorModel::nonBlankCount(int first, int count) const {
    int found = 0;
    for (int i = std::max(first, 0); i < std::min(first + count, SpriteCount); ++i)
        found += isBlankSprite(i) ? 0 : 1;
    return found;
}

// Scans from the end and stops at the first sprite with pixels; -1 means the whole bank is blank.
int EditorModel::lastNonBlankSprite() const {
    for (int i = SpriteCount - 1; i >= 0; --i)
        if (!isBlankSprite(i))
            return i;
    return -1;
}

// Closes the gaps in place and keeps the order: with sprites 0 and 2 blank, sprite 1 moves to 0
// and sprite 3 to 1. As kept never exceeds i, a record is read before anything is written over it.
void EditorModel::removeBlanks() {
    int kept = 0;
    for (int i = 0; i < SpriteCount; ++i) {
        if (isBlankSprite(i))
            continue;
        if (kept != i) {
            const ConstRecordView from = bank_.SpriteRecordAt(i);
            std::copy(from.begin(), from.end(), bank_.SpriteRecordAt(kept).begin());
        }
        ++kept;
    }
    // The records from kept on are blanks or leftovers of moved sprites, so they are cleared
    // whole, attributes too.
    std::fill(bank_.bytes.begin() + static_cast<std::ptrdiff_t>(kept) * RecordSize,
              bank_.bytes.end(), 0);
    report(Change::Records | Change::Attributes, ChangedSprites().set());
}

void EditorModel::copyRange(int from, int to, bool cut) {
    rangeMode_ = cut ? 1 : 0;
    from = std::clamp(from, 0, SpriteCount - 1);
    to = std::clamp(to, 0, SpriteCount - 1);
    // The span is the number of sprites less one: 3 to 5 gives 2. It is negative when from lies
    // after to, and then pasteRange copies nothing.
    rangeSpan_ = to - from;
    for (int i = from; i <= to; ++i) {
        const ConstRecordView source = bank_.SpriteRecordAt(i);
        std::copy(source.begin(), source.end(), rangeBuffer_.SpriteRecordAt(i - from).begin());
    }
    // Clearing must wait until the buffer holds the records. A plain copy leaves the bank as it
    // was and reports nothing.
    if (cut && from <= to) {
        std::fill(bank_.bytes.begin() + static_cast<std::ptrdiff_t>(from) * RecordSize,
                  bank_.bytes.begin() + static_cast<std::ptrdiff_t>(to + 1) * RecordSize, 0);
        report(Change::Records | Change::Attributes, spritesFrom(from, to - from + 1));
    }
    setEnabled(ModelCommand::PasteRange, true);
}

// Stops at the end of the bank, dropping what does not fit. The buffer is left as it is, so the
// same range can be pasted again.
void EditorModel::pasteRange() {
    for (int k = 0; k <= rangeSpan_ && currentSprite_ + k < SpriteCount; ++k) {
        const ConstRecordView source = rangeBuffer_.SpriteRecordAt(k);
        std::copy(source.begin(), source.end(), bank_.SpriteRecordAt(currentSprite_ + k).begin());
    }
    if (rangeSpan_ >= 0)
        report(Change::Records | Change::Attributes, spritesFrom(currentSprite_, rangeSpan_ + 1));
}

void EditorModel::copyAttributesToAll() {
    const std::uint8_t attribute = currentAttribute();
    for (int i = 0; i < SpriteCount; ++i)
        bank_.attributeOf(i) = attribute;
    report(Change::Attributes, ChangedSprites().set());
}

// Writes from the current sprite on and drops the records that find no room: five records at the
// last but one sprite place two.
void EditorModel::placeRecords(std::span<const SpriteRecord> records,
                               const std::optional<SharedColours>& colours) {
    const std::size_t room = static_cast<std::size_t>(SpriteCount - currentSprite_);
    const std::size_t count = std::min(records.size(), room);
    for (std::size_t k = 0; k < count; ++k)
        std::copy(records[k].begin(), records[k].end(),
                  bank_.SpriteRecordAt(currentSprite_ + static_cast<int>(k)).begin());
    Changes changes = Change::Records | Change::Attributes;
    if (colours) {
        vellumite::setSharedColours(penColours_, *colours);
        changes |= Change::SharedColours;
    }
    // With no records placed the set of sprites is empty, but the report still carries a change of
    // the shared colours.
    report(changes,
           count > 0 ? spritesFrom(currentSprite_, static_cast<int>(count)) : ChangedSprites());
}

void EditorModel::replaceBank(const SpriteBank& bank) {
    bank_ = bank;
    report(Change::Records | Change::Attributes, ChangedSprites().set());
}

} // namespace vellumite
