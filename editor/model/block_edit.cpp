/*
 * Paints, fills, reads and moves the pixels of a block of sprites as if it were one picture. The
 * drawing functions send their pixels through paintInto, which finds the sprite and its local
 * position and applies the overlay rule where a pair needs it; paintInSprite then writes to the
 * bank and notes the sprite in the set that is returned. Filling first works on a picture of the
 * shown colours, made by layering the sprites. Moving bypasses the overlay rule and shifts or
 * flips the layers one at a time.
 */
#include "model/block_edit.h"

#include <algorithm>
#include <cstdlib>

namespace vellumite {

namespace {

bool spriteIsMulticolour(const SpriteBank& bank, int sprite) {
    return IsMulticolour(bank.attributeOf(sprite));
}

// A negative sprite stands for a place without one and is passed over, so callers need not check.
// The set only ever gains sprites, which lets one set collect a whole stroke.
bool paintInSprite(SpriteBank& bank, int sprite, int row, int column, std::uint8_t pen, bool erase,
                   ChangedSprites& changed) {
    if (sprite < 0)
        return false;
    const bool done = PaintPixel(bank.SpriteRecordAt(sprite), row, column, pen, erase,
                                 spriteIsMulticolour(bank, sprite));
    if (done)
        changed.set(static_cast<std::size_t>(sprite));
    return done;
}

// The overlay pair's rule: the upper colour sets the hi-res pixel; a lower colour sets the pair
// beneath and clears the hi-res pixels over it, so that it shows; the background clears both.
void paintOverlayPair(SpriteBank& bank, PlacedSprites sprites, int row, int column,
                      const BlockPen& pen, ChangedSprites& changed) {
    // Erasing is the same as choosing the background, whatever pen is selected.
    const OverlayPen chosen = pen.erase ? OverlayPen::Background : pen.overlayPen;
    // The upper colour covers what is beneath, so the lower sprite keeps its pixels.
    if (chosen == OverlayPen::Upper) {
        paintInSprite(bank, sprites.above, row, column, PenSpriteColour, false, changed);
        return;
    }
    // One multicolour pixel lies under two hi-res columns, the even one and its right neighbour.
    // Column 7 gives 6, so columns 6 and 7 of the upper sprite are both cleared; clearing one
    // would leave half the lower pixel hidden.
    const int pairColumn = column & ~1;
    paintInSprite(bank, sprites.above, row, pairColumn, PenTransparent, true, changed);
    paintInSprite(bank, sprites.above, row, pairColumn + 1, PenTransparent, true, changed);
    // For the background none of the cases below applies: the code stays transparent and the lower
    // sprite is erased as well.
    std::uint8_t code = PenTransparent;
    if (chosen == OverlayPen::Multicolour1)
        code = PenMulticolour1;
    else if (chosen == OverlayPen::Multicolour2)
        code = PenMulticolour2;
    else if (chosen == OverlayPen::Lower)
        code = PenSpriteColour;
    paintInSprite(bank, sprites.below, row, column, code, code == PenTransparent, changed);
}

// Pixels outside the block are dropped here, so lines and rectangles may run over its edge without
// clipping of their own.
void paintInto(SpriteBank& bank, const Block& block, BlockPixel pixel, const BlockPen& pen,
               ChangedSprites& changed) {
    if (!insideBlock(block.settings, pixel))
        return;
    const PixelTarget target = targetOf(block.settings, block.start, pixel);
    // Decided for the place under this pixel, not for the block: one stroke can cross overlay
    // pairs and ordinary places, using overlayPen in the first and pen in the second.
    if (isOverlayPair(bank, block, target.sprites)) {
        paintOverlayPair(bank, target.sprites, target.row, target.column, pen, changed);
        return;
    }
    // Anywhere else the sprite on top takes the pixel, as the plain block's only sprite does.
    const int sprite = target.sprites.above >= 0 ? target.sprites.above : target.sprites.below;
    paintInSprite(bank, sprite, target.row, target.column, pen.pen, pen.erase, changed);
}

// The sprite of a layer at a place: 0 the lower (or only) one, 1 the upper one.
int layerSprite(PlacedSprites sprites, int layer) {
    return layer == 0 ? sprites.below : sprites.above;
}

} // namespace

// Both sprite numbers are checked before their attributes are read, as a missing sprite has a
// negative number. Two sprites of the same mode are no pair in this sense, even with overlay on.
bool isOverlayPair(const SpriteBank& bank, const Block& block, PlacedSprites sprites) {
    return block.settings.overlay && sprites.below >= 0 && sprites.above >= 0 &&
           spriteIsMulticolour(bank, sprites.below) && !spriteIsMulticolour(bank, sprites.above);
}

ChangedSprites paintBlockPixel(SpriteBank& bank, const Block& block, BlockPixel pixel,
                               const BlockPen& pen) {
    ChangedSprites changed;
    paintInto(bank, block, pixel, pen, changed);
    return changed;
}

ChangedSprites paintBlockLine(SpriteBank& bank, const Block& block, BlockPixel from, BlockPixel to,
                              const BlockPen& pen) {
    ChangedSprites changed;
    // Bresenham: every step moves one pixel along the longer axis, so the line has no gaps.
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1, stepY = from.y < to.y ? 1 : -1;
    // dy is held negative, so the error starts as the difference of the two lengths. From (0,0) to
    // (3,1) it starts at 2, and the line takes (0,0), (1,0), (2,1) and (3,1).
    int error = dx + dy;
    BlockPixel at = from;
    for (;;) {
        paintInto(bank, block, at, pen, changed);
        // The test comes after painting, so the end pixel is included and a line whose ends
        // coincide still paints one pixel.
        if (at == to)
            break;
        // Taken once, before either correction: both tests must judge the same error, and when
        // both hold the step is diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.y += stepY;
        }
    }
    return changed;
}

ChangedSprites paintBlockRectangle(SpriteBank& bank, const Block& block, BlockPixel corner,
                                   BlockPixel opposite, const BlockPen& pen, bool filled) {
    ChangedSprites changed;
    // The corners may come in any order, as from a drag up or to the left; both edges belong to
    // the rectangle.
    const int left = std::min(corner.x, opposite.x), right = std::max(corner.x, opposite.x);
    const int top = std::min(corner.y, opposite.y), bottom = std::max(corner.y, opposite.y);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (filled || y == top || y == bottom || x == left || x == right)
                paintInto(bank, block, {x, y}, pen, changed);
    return changed;
}

// Gives one colour per hi-res pixel, row by row, for the whole block. Places without a lower
// sprite keep NoShownColour, which tells them from places that show the background.
std::vector<std::uint8_t> shownBlockColours(const SpriteBank& bank, const Block& block,
                                            SharedColours colours) {
    const int width = blockPixelWidth(block.settings);
    std::vector<std::uint8_t> shown(
        static_cast<std::size_t>(width * blockPixelHeight(block.settings)), NoShownColour);
    DisplayCodes codes;
    for (int place = 0; place < block.settings.across * block.settings.down; ++place) {
        const PlacedSprites sprites = spritesAtPlace(block.settings, block.start, place);
        if (sprites.below < 0)
            continue;
        // Places run row by row: with four across, place 5 is the second in the second row, so its
        // corner is at column 24, row 21.
        const int left = (place % block.settings.across) * SpriteColumns;
        const int top = (place / block.settings.across) * SpriteRows;
        // The lower sprite goes first and the upper one is laid over it; the other order would
        // hide the upper sprite.
        for (int layer = 0; layer < 2; ++layer) {
            const int sprite = layerSprite(sprites, layer);
            if (sprite < 0)
                continue;
            DecodeDisplayCodes(bank.SpriteRecordAt(sprite), codes);
            // Indexed by display code, so the sprite's own colour must stay third, between the two
            // multicolours.
            const std::uint8_t colourOf[4] = {colours.background, colours.multicolour1,
                                              SpriteColourOf(bank.attributeOf(sprite)),
                                              colours.multicolour2};
            for (int row = 0; row < SpriteRows; ++row)
                for (int column = 0; column < SpriteColumns; ++column) {
                    const std::uint8_t code =
                        codes[static_cast<std::size_t>(row * SpriteColumns + column)];
                    // A transparent pixel of the upper layer leaves the colour beneath. In the
                    // lower layer it is written as the background, so a place with a sprite has no
                    // gaps.
                    if (layer == 1 && code == PenTransparent)
                        continue;
                    shown[static_cast<std::size_t>((top + row) * width + left + column)] =
                        colourOf[code];
                }
        }
    }
    return shown;
}

// Finds the sprite that supplies the colour at one pixel, going from the top down and stopping at
// the first that shows. Outside the block, or where there is no sprite, the default ShownPixel
// comes back.
ShownPixel shownPixelAt(const SpriteBank& bank, const Block& block, SharedColours colours,
                        BlockPixel pixel) {
    ShownPixel shown;
    if (!insideBlock(block.settings, pixel))
        return shown;
    const PixelTarget target = targetOf(block.settings, block.start, pixel);
    for (const int sprite : {target.sprites.above, target.sprites.below}) {
        if (sprite < 0)
            continue;
        const bool multicolour = spriteIsMulticolour(bank, sprite);
        const ConstRecordView record = bank.SpriteRecordAt(sprite);
        int code = multicolour ? ReadMulticolourPixel(record, target.row, target.column / 2)
                               : ReadHiresPixel(record, target.row, target.column);
        // A set hi-res pixel must become the sprite colour's code, or the table below would give
        // it a multicolour.
        if (!multicolour && code)
            code = PenSpriteColour;
        // Passes on only if there is a sprite beneath. A transparent pixel with nothing below is
        // reported as the background of the sprite it belongs to.
        if (code == PenTransparent && sprite == target.sprites.above && target.sprites.below >= 0)
            continue; // the sprite beneath shows through
        const std::uint8_t colourOf[4] = {colours.background, colours.multicolour1,
                                          SpriteColourOf(bank.attributeOf(sprite)),
                                          colours.multicolour2};
        shown.sprite = sprite;
        shown.colour = colourOf[code];
        shown.row = target.row;
        // Counted in the sprite's own pixels: block column 13 of the first sprite is pixel 6 in
        // multicolour and 13 in hi-res.
        shown.column = multicolour ? target.column / 2 : target.column;
        break;
    }
    return shown;
}

// Fills the pixels joined to the seed, left, right, up or down, that show the same colour. As
// shown colours are compared, not pen codes, the fill crosses from sprite to sprite, and two pens
// of equal colour count as one area.
ChangedSprites fillBlock(SpriteBank& bank, const Block& block, BlockPixel seed, const BlockPen& pen,
                         SharedColours colours) {
    ChangedSprites changed;
    if (!insideBlock(block.settings, seed))
        return changed;
    const int width = blockPixelWidth(block.settings);
    const int height = blockPixelHeight(block.settings);
    std::vector<std::uint8_t> shown = shownBlockColours(bank, block, colours);
    const auto at = [width](BlockPixel p) { return static_cast<std::size_t>(p.y * width + p.x); };
    const std::uint8_t target = shown[at(seed)];
    // A seed on a place without a sprite has nothing to fill. It must also stop here because
    // NoShownColour serves below as the mark of a visited pixel.
    if (target == NoShownColour)
        return changed;
    // The region is found on the picture as it was, then painted: a pair painted early cannot
    // change which pixels the fill reaches.
    std::vector<BlockPixel> region, pending{seed};
    // Pixels are marked when they are put on the list, not when taken off, so none gets there
    // twice and the loop must end.
    shown[at(seed)] = NoShownColour;
    while (!pending.empty()) {
        const BlockPixel p = pending.back();
        pending.pop_back();
        region.push_back(p);
        const BlockPixel next[4] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
        for (const BlockPixel n : next) {
            // The limits are tested before the index is formed: x = -1 would otherwise land on the
            // last pixel of the row above.
            if (n.x < 0 || n.y < 0 || n.x >= width || n.y >= height || shown[at(n)] != target)
                continue;
            shown[at(n)] = NoShownColour;
            pending.push_back(n);
        }
    }
    for (const BlockPixel p : region)
        paintInto(bank, block, p, pen, changed);
    return changed;
}

// A fill starts at `to`, the latest position of the pointer, and ignores `from` and `filled`; a
// line ignores `filled` too.
ChangedSprites drawBlockShape(SpriteBank& bank, const Block& block, BlockShape shape, bool filled,
                              BlockPixel from, BlockPixel to, const BlockPen& pen,
                              SharedColours colours) {
    switch (shape) {
    case BlockShape::Line:
        return paintBlockLine(bank, block, from, to, pen);
    case BlockShape::Rectangle:
        return paintBlockRectangle(bank, block, from, to, pen, filled);
    case BlockShape::Fill:
        return fillBlock(bank, block, to, pen, colours);
    }
    return {};
}

// Moves need all the block's sprites inside the bank and in one mode, since moveBlock carries
// pixels from sprite to sprite with a single pixel width. The bank's end is checked first, so that
// the attributes read afterwards exist.
BlockMoves blockMovesOffered(const SpriteBank& bank, const Block& block) {
    const int first = block.start;
    const int count = blockSpriteCount(block.settings);
    if (first + count > SpriteCount)
        return BlockMoves::PastBank;
    const bool multicolour = spriteIsMulticolour(bank, first);
    for (int sprite = first; sprite < first + count; ++sprite)
        if (spriteIsMulticolour(bank, sprite) != multicolour)
            return BlockMoves::MixedModes;
    return BlockMoves::Offered;
}

// Returns an empty set, with the bank unchanged, when blockMovesOffered refuses the block.
ChangedSprites moveBlock(SpriteBank& bank, const Block& block, BlockMove move) {
    ChangedSprites changed;
    if (blockMovesOffered(bank, block) != BlockMoves::Offered)
        return changed;
    const BlockSettings& settings = block.settings;
    const bool multicolour = spriteIsMulticolour(bank, block.start);
    // Positions below count whole pixels, so a multicolour pixel moves as one: two sprites across
    // are 48 pixels in hi-res but 24 in multicolour.
    const int unit = multicolour ? 2 : 1; // columns a pixel covers
    const int width = blockPixelWidth(settings) / unit;
    const int height = blockPixelHeight(settings);
    std::vector<std::uint8_t> before(static_cast<std::size_t>(width * height));
    // Turns a pixel of the block into its sprite. With two across in multicolour, x 13 and y 25
    // lie at column 26, so in the second column and second row: place 3.
    const auto spriteAt = [&](int x, int y, int layer) {
        const int place = (y / SpriteRows) * settings.across + (x * unit) / SpriteColumns;
        return layerSprite(spritesAtPlace(settings, block.start, place), layer);
    };
    // The layers move separately, so upper pixels never mix with lower ones; `before` is filled
    // anew for each.
    for (int layer = 0; layer < (settings.overlay ? 2 : 1); ++layer) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const ConstRecordView record = bank.SpriteRecordAt(spriteAt(x, y, layer));
                const int row = y % SpriteRows, column = (x * unit) % SpriteColumns;
                before[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(
                    multicolour ? ReadMulticolourPixel(record, row, column / 2)
                                : ReadHiresPixel(record, row, column));
            }
        // Writing starts once the whole layer has been read; otherwise a shift would pick up
        // pixels it had already replaced.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Worked out backwards, from each target to its source, so every pixel is given a
                // value. Shifts wrap round: on ShiftUp the bottom row takes row 0.
                int fromX = x, fromY = y;
                switch (move) {
                case BlockMove::ShiftUp:
                    fromY = (y + 1) % height;
                    break;
                case BlockMove::ShiftDown:
                    // The height is added so that the remainder is not negative: in a block 42
                    // high, row 0 takes (0 + 42 - 1) % 42 = 41.
                    fromY = (y + height - 1) % height;
                    break;
                case BlockMove::ShiftLeft:
                    fromX = (x + 1) % width;
                    break;
                case BlockMove::ShiftRight:
                    fromX = (x + width - 1) % width;
                    break;
                case BlockMove::FlipLeftRight:
                    // Mirrors across the whole block, not within a sprite: with 48 pixels across,
                    // x 0 takes 47, from the sprite at the far side.
                    fromX = width - 1 - x;
                    break;
                case BlockMove::FlipTopBottom:
                    fromY = height - 1 - y;
                    break;
                }
                const std::uint8_t value = before[static_cast<std::size_t>(fromY * width + fromX)];
                // Multicolour values are pen codes already; a set hi-res pixel has to be turned
                // into the sprite colour's pen.
                std::uint8_t pen = value;
                if (!multicolour && value)
                    pen = PenSpriteColour;
                paintInSprite(bank, spriteAt(x, y, layer), y % SpriteRows,
                              (x * unit) % SpriteColumns, pen, false, changed);
            }
    }
    return changed;
}

} // namespace vellumite
