// The colour number every screen pixel of a VIC-II block shows: each place's sprite, the next one
// laid over it when the block overlays pairs, the background where no sprite has a pixel or where
// the block runs past sprite 255.
#pragma once

#include "model/shown_colours.h"
#include "model/sprite_record.h"
#include "model/vic_block_layout.h"

#include <cstdint>
#include <vector>

namespace vellumite {

// One place: the lower sprite, then the upper one over it, on the background.
void shownAtPlace(const SpriteBank& bank, PlacedSprites sprites, SharedColours shared,
                  ShownSprite& shown);

// The whole block at one pixel a screen pixel (before the zoom and the PAL aspect), row by row.
struct BlockShownColours {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};
// Reuses the storage of block, so a caller that keeps it draws without allocating.
void blockShownColours(const SpriteBank& bank, int startSprite, SharedColours shared,
                       const VicBlockSettings& settings, BlockShownColours& block);

} // namespace vellumite
