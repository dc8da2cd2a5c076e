// The bank the format benchmarks read and write: every byte of every record set by a pattern that
// no two neighbouring records share, with the shared colours 6, 1 and 0.
#pragma once

#include "files/sprite_interchange.h"

#include <cstddef>
#include <cstdint>

namespace vellumite::bench {

inline SpriteSet patternSet(int count = SpriteCount) {
    SpriteSet sprites;
    sprites.colours = {6, 1, 0};
    sprites.records.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        for (int i = 0; i < RecordSize; ++i)
            sprites.records[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(i * 13 + k * 7);
    return sprites;
}

} // namespace vellumite::bench
