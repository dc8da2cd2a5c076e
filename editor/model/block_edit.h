// Drawing on a block of sprites as on one large picture: pixels, lines, rectangles, a flood fill
// of the colour as shown, and moves of the whole block. Each sprite takes a pixel in its own mode
// (a multicolour pixel is a pair); sprites past 255 are never written. Plain functions on a bank,
// so a preview can run them on a copy; they return the sprites they changed.
#pragma once

#include "model/block_layout.h"
#include "model/sprite_record.h"

#include "model/changes.h"
#include "model/shown_colours.h"

#include <cstdint>
#include <vector>

namespace vellumite {

// A block: its layout and the sprite it starts at.
struct Block {
    BlockSettings settings;
    int start = 0;
};

// With overlay, a multicolour sprite under a hi-res one shows five colours; the pen chosen among
// them decides which of the two sprites a pixel goes into.
enum class OverlayPen { Background, Multicolour1, Multicolour2, Lower, Upper };

struct BlockPen {
    std::uint8_t pen = PenSpriteColour; // the main editor's pen, for every place but the pairs
    bool erase = false;
    OverlayPen overlayPen = OverlayPen::Upper;
};

// An overlay place of a multicolour sprite under a hi-res one.
bool isOverlayPair(const SpriteBank& bank, const Block& block, PlacedSprites sprites);

ChangedSprites paintBlockPixel(SpriteBank& bank, const Block& block, BlockPixel pixel,
                               const BlockPen& pen);
// Every pixel of the straight line from one end to the other, both ends included.
ChangedSprites paintBlockLine(SpriteBank& bank, const Block& block, BlockPixel from, BlockPixel to,
                              const BlockPen& pen);
// The outline (or the whole) of the rectangle with these opposite corners.
ChangedSprites paintBlockRectangle(SpriteBank& bank, const Block& block, BlockPixel corner,
                                   BlockPixel opposite, const BlockPen& pen, bool filled);

// What a drawing tool writes from the block pixel where its gesture began to the one where it is
// now: a line; a rectangle, outlined or filled; a flood fill from the pixel it is at now.
enum class BlockShape { Line, Rectangle, Fill };
ChangedSprites drawBlockShape(SpriteBank& bank, const Block& block, BlockShape shape, bool filled,
                              BlockPixel from, BlockPixel to, const BlockPen& pen,
                              SharedColours colours);

// The colour number each block pixel shows, row by row; NoShownColour where no sprite lies.
constexpr std::uint8_t NoShownColour = 0xFF;
std::vector<std::uint8_t> shownBlockColours(const SpriteBank& bank, const Block& block,
                                            SharedColours colours);
// What one block pixel shows: the sprite it shows (the upper one of a pair where its pixel is
// set), the colour, and the pixel's place in that sprite as the editor counts it (a multicolour
// sprite's column is its pair). No sprite: -1 and NoShownColour.
struct ShownPixel {
    int sprite = -1;
    std::uint8_t colour = NoShownColour;
    int row = 0;
    int column = 0;
};
ShownPixel shownPixelAt(const SpriteBank& bank, const Block& block, SharedColours colours,
                        BlockPixel pixel);
// Paints the pixels that show the seed's colour and reach it through such pixels (up, down, left,
// right), across sprite boundaries, within the block.
ChangedSprites fillBlock(SpriteBank& bank, const Block& block, BlockPixel seed, const BlockPen& pen,
                         SharedColours colours);

enum class BlockMove { ShiftUp, ShiftDown, ShiftLeft, ShiftRight, FlipLeftRight, FlipTopBottom };
// Moves need every sprite of the block, all in one mode: a pixel is one column or a pair.
enum class BlockMoves { Offered, MixedModes, PastBank };
BlockMoves blockMovesOffered(const SpriteBank& bank, const Block& block);
// Shifts wrap around the block as the single-sprite nudges wrap around a sprite; flips swap the
// sprites' places and mirror each. Nothing happens unless the moves are offered.
ChangedSprites moveBlock(SpriteBank& bank, const Block& block, BlockMove move);

} // namespace vellumite
