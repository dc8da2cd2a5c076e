// A rectangle of block pixels lifted out of a block and put down again: copy, clear, paste, move
// and flip, across the seams of the block's sprites. Each layer of the block (the upper sprites
// of an overlay too) keeps its own pen codes, so a paste puts every pixel back in the layer it came
// from. Where any sprite of the block is multicolour the rectangle lies on whole pairs (its left
// edge and width even, moves by whole pairs), so no pair is ever cut in two.
#pragma once

#include "model/block_edit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vellumite {

struct BlockRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(BlockPixel p) const {
        return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
    }
    friend bool operator==(const BlockRect&, const BlockRect&) = default;
};

// Hi-res columns a selection's pixel covers: 2 where any sprite of the block is multicolour.
int selectionUnit(const SpriteBank& bank, const Block& block);

// The rectangle with these opposite corners (both inside it), widened to whole pairs where the
// unit is 2 and cut to the block; empty when nothing of it lies in the block.
BlockRect selectionBetween(const SpriteBank& bank, const Block& block, BlockPixel corner,
                           BlockPixel opposite);

// Pen codes (sprite_record.h) of a rectangle, row by row, one table a layer: the lower (or only)
// sprites first, then the upper ones of an overlay. A hi-res pixel that is set is
// PenSpriteColour.
struct BlockClip {
    int width = 0;
    int height = 0;
    int unit = 1;
    std::vector<std::vector<std::uint8_t>> layers;
    friend bool operator==(const BlockClip&, const BlockClip&) = default;
};

BlockClip copyBlockArea(const SpriteBank& bank, const Block& block, BlockRect area);
// Every pixel of the rectangle to the background, in every layer.
ChangedSprites clearBlockArea(SpriteBank& bank, const Block& block, BlockRect area);
// The clip with its top-left at a block pixel (moved left onto a pair where the block's unit is
// 2), replacing what lies under it; what falls outside the block is left out.
ChangedSprites pasteBlockClip(SpriteBank& bank, const Block& block, const BlockClip& clip,
                              BlockPixel at);

// Lifts the rectangle and puts it down (dx, dy) block pixels away (dx rounded down to whole pairs
// where the unit is 2); what leaves the block is lost. Returns where the selection is now: the
// moved rectangle cut to the block.
struct MovedArea {
    ChangedSprites changed;
    BlockRect area;
};
MovedArea moveBlockArea(SpriteBank& bank, const Block& block, BlockRect area, int dx, int dy);

// Mirrors the rectangle in place, a pair as one pixel where the unit is 2.
ChangedSprites flipBlockArea(SpriteBank& bank, const Block& block, BlockRect area, bool leftRight);
BlockClip flippedClip(const BlockClip& clip, bool leftRight);

// The colour number each pixel of the rectangle shows, row by row (a multicolour pixel is two
// columns, as on the screen); the background where no sprite lies.
std::vector<std::uint8_t> shownAreaColours(const SpriteBank& bank, const Block& block,
                                           SharedColours colours, BlockRect area);

} // namespace vellumite
