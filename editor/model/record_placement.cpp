// Records brought into the bank from outside (an imported sheet or program file), and the blank
// sprites around them.
#include "editor_model.h"

#include <algorithm>

namespace vellumite {

void EditorModel::placeRecords(std::span<const SpriteRecord> records,
                               const std::optional<SharedColours>& colours) {
    const std::size_t room = static_cast<std::size_t>(SpriteCount - currentSprite);
    // With sprite 250 current there is room for 6 records, so of 10 the last 4 are dropped.
    const std::size_t count = std::min(records.size(), room);
    for (std::size_t k = 0; k < count; ++k)
        std::copy(records[k].begin(), records[k].end(),
                  bank.SpriteRecordAt(currentSprite + static_cast<int>(k)).begin());
    Changes changes = Change::CurrentSprite | Change::Bank;
    if (colours) {
        setSharedColours(penColours, *colours);
        changes |= Change::Colours;
    }
    report(changes);
}

int EditorModel::nonBlankCount(int first, int count) const {
    int found = 0;
    // Both ends are clipped to the bank: first 250 with count 10 looks at 250-255, first -3 with
    // count 5 at 0 and 1.
    for (int i = std::max(first, 0); i < std::min(first + count, SpriteCount); ++i)
        found += isBlankSprite(i) ? 0 : 1;
    return found;
}

// Searches down from 255, so the first hit is the highest one and ends the loop.
int EditorModel::lastNonBlankSprite() const {
    for (int i = SpriteCount - 1; i >= 0; --i)
        if (!isBlankSprite(i))
            return i;
    return -1;
}

} // namespace vellumite
