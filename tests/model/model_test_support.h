// Small helpers shared by the model tests: recognisable, asymmetric record contents.
#pragma once

#include "sprite_record.h"

#include <algorithm>
#include <cstdint>

namespace vellumite::testing {

// A picture with no symmetry of any kind, different for every seed; the attribute is left alone.
inline void fillPicture(RecordView record, unsigned seed) {
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (int i = 0; i < PixelByteCount; ++i) {
        state = state * 1664525u + 1013904223u;
        record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(state >> 24);
    }
    record[0] = static_cast<std::uint8_t>(record[0] | 0x80); // never blank
}

// Every record different, attribute bytes included: record i gets picture seed i and attribute i.
inline void fillBank(SpriteBank& bank) {
    for (int i = 0; i < SpriteCount; ++i) {
        fillPicture(bank.SpriteRecordAt(i), static_cast<unsigned>(i));
        bank.attributeOf(i) = static_cast<std::uint8_t>(i);
    }
}

inline SpriteRecord copyOf(ConstRecordView record) {
    SpriteRecord out{};
    std::copy(record.begin(), record.end(), out.begin());
    return out;
}

inline bool sameRecord(ConstRecordView a, ConstRecordView b) {
    return std::equal(a.begin(), a.end(), b.begin());
}

inline bool allZero(ConstRecordView record) {
    return std::all_of(record.begin(), record.end(), [](std::uint8_t b) { return b == 0; });
}

} // namespace vellumite::testing
