/*
 * Treats a rectangle of block pixels as something to pick up and put down across sprite
 * boundaries: it is read into a clip of pen codes, and the codes are written back through each
 * target sprite's own mode. Columns are hi-res columns throughout, and selectionUnit says whether
 * edges must fall on pairs. Every pixel finds its sprites through targetOf, and an overlay block
 * is handled as two separate layers, lower then upper. Moves and flips are built from copying,
 * clearing and pasting. The editing functions compare the bank with a snapshot taken beforehand to
 * report what changed.
 */
#include "model/block_selection.h"

#include <algorithm>
#include <array>

namespace vellumite {

namespace {

int layersOf(const Block& block) {
    return block.settings.overlay ? 2 : 1;
}

int layerSprite(PlacedSprites sprites, int layer) {
    return layer == 0 ? sprites.below : sprites.above;
}

// A place without a sprite reads as transparent, so callers need no check for the end of the bank.
// A hi-res sprite yields just two codes, the sprite colour or transparent.
int readCode(const SpriteBank& bank, int sprite, int row, int column) {
    if (sprite < 0)
        return PenTransparent;
    const ConstRecordView record = bank.SpriteRecordAt(sprite);
    // Both hi-res columns of a pair give the same code: columns 6 and 7 both read pair 3.
    if (IsMulticolour(bank.attributeOf(sprite)))
        return ReadMulticolourPixel(record, row, column / 2);
    return ReadHiresPixel(record, row, column) ? int{PenSpriteColour} : int{PenTransparent};
}

// Counterpart of readCode: the transparent code becomes an erase, and a write to a missing sprite
// is dropped. The column is passed on without halving, unlike in the multicolour read.
void writeCode(SpriteBank& bank, int sprite, int row, int column, std::uint8_t code) {
    if (sprite < 0)
        return;
    PaintPixel(bank.SpriteRecordAt(sprite), row, column, code, code == PenTransparent,
               IsMulticolour(bank.attributeOf(sprite)));
}

// Lifting and putting down writes pixels that may end as they were: the report names only the
// sprites whose bytes differ in the end.
class BlockSnapshot {
public:
    // Only sprites inside the bank are kept: a block of 16 starting at sprite 250 records 6. The
    // array holds the largest block, 4 x 4 places with two sprites each.
    BlockSnapshot(const SpriteBank& bank, const Block& block)
        : first_(block.start),
          count_(std::clamp(SpriteCount - block.start, 0, blockSpriteCount(block.settings))) {
        for (int k = 0; k < count_; ++k) {
            const ConstRecordView record = bank.SpriteRecordAt(first_ + k);
            std::copy(record.begin(), record.end(), records_[static_cast<std::size_t>(k)].begin());
        }
    }
    ChangedSprites changedIn(const SpriteBank& bank) const {
        ChangedSprites changed;
        for (int k = 0; k < count_; ++k) {
            const ConstRecordView now = bank.SpriteRecordAt(first_ + k);
            if (!std::equal(now.begin(), now.end(), records_[static_cast<std::size_t>(k)].begin()))
                changed.set(static_cast<std::size_t>(first_ + k));
        }
        return changed;
    }

private:
    int first_;
    int count_;
    std::array<SpriteRecord, 2 * BlockSettings::MaxBlock * BlockSettings::MaxBlock> records_{};
};

// Rounds down to a multiple of unit for negative x too, where plain division would round towards
// zero: with unit 2, 5 becomes 4 and -3 becomes -4.
int floorToUnit(int x, int unit) {
    return x >= 0 ? x - x % unit : -((-x + unit - 1) / unit) * unit;
}

BlockRect cutToBlock(const BlockSettings& settings, BlockRect area) {
    const int left = std::max(area.left, 0), top = std::max(area.top, 0);
    const int right = std::min(area.left + area.width, blockPixelWidth(settings));
    const int bottom = std::min(area.top + area.height, blockPixelHeight(settings));
    // An area wholly outside would give a negative size, so it becomes the empty rectangle.
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

} // namespace

// One multicolour sprite anywhere in the block, in either layer, makes the unit 2 for the whole
// block, so a selection edge never splits a pair. Sprites past the end of the bank are not asked.
int selectionUnit(const SpriteBank& bank, const Block& block) {
    const int last = std::min(SpriteCount, block.start + blockSpriteCount(block.settings));
    for (int sprite = std::max(block.start, 0); sprite < last; ++sprite)
        if (IsMulticolour(bank.attributeOf(sprite)))
            return 2;
    return 1;
}

// Both corners are included and may come in any order. With unit 2, columns 5 and 10 give left 4
// and right 12, so the width is 8.
BlockRect selectionBetween(const SpriteBank& bank, const Block& block, BlockPixel corner,
                           BlockPixel opposite) {
    const int unit = selectionUnit(bank, block);
    const int left = floorToUnit(std::min(corner.x, opposite.x), unit);
    const int right = floorToUnit(std::max(corner.x, opposite.x), unit) + unit;
    const int top = std::min(corner.y, opposite.y), bottom = std::max(corner.y, opposite.y) + 1;
    return cutToBlock(block.settings, {left, top, right - left, bottom - top});
}

BlockClip copyBlockArea(const SpriteBank& bank, const Block& block, BlockRect area) {
    BlockClip clip;
    clip.width = std::max(area.width, 0);
    clip.height = std::max(area.height, 0);
    clip.unit = selectionUnit(bank, block);
    clip.layers.assign(static_cast<std::size_t>(layersOf(block)),
                       std::vector<std::uint8_t>(static_cast<std::size_t>(clip.width * clip.height),
                                                 PenTransparent));
    for (int y = 0; y < clip.height; ++y)
        for (int x = 0; x < clip.width; ++x) {
            const BlockPixel pixel{area.left + x, area.top + y};
            // The clip keeps the size asked for; positions outside the block stay transparent.
            if (!insideBlock(block.settings, pixel))
                continue;
            const PixelTarget target = targetOf(block.settings, block.start, pixel);
            for (int layer = 0; layer < layersOf(block); ++layer)
                clip.layers[static_cast<std::size_t>(layer)]
                           [static_cast<std::size_t>(y * clip.width + x)] =
                    static_cast<std::uint8_t>(readCode(bank, layerSprite(target.sprites, layer),
                                                       target.row, target.column));
        }
    return clip;
}

ChangedSprites clearBlockArea(SpriteBank& bank, const Block& block, BlockRect area) {
    const BlockSnapshot before(bank, block);
    const BlockRect cut = cutToBlock(block.settings, area);
    for (int y = cut.top; y < cut.top + cut.height; ++y)
        for (int x = cut.left; x < cut.left + cut.width; ++x) {
            const PixelTarget target = targetOf(block.settings, block.start, {x, y});
            for (int layer = 0; layer < layersOf(block); ++layer)
                writeCode(bank, layerSprite(target.sprites, layer), target.row, target.column,
                          PenTransparent);
        }
    return before.changedIn(bank);
}

// Transparent codes are written as well, so the clip replaces what lies under it instead of mixing
// with it. Parts that fall outside the block are skipped, and the left edge is rounded down to the
// unit.
ChangedSprites pasteBlockClip(SpriteBank& bank, const Block& block, const BlockClip& clip,
                              BlockPixel at) {
    const BlockSnapshot before(bank, block);
    const int left = floorToUnit(at.x, selectionUnit(bank, block));
    const int layers = std::min(layersOf(block), static_cast<int>(clip.layers.size()));
    for (int y = 0; y < clip.height; ++y)
        for (int x = 0; x < clip.width; ++x) {
            const BlockPixel pixel{left + x, at.y + y};
            if (!insideBlock(block.settings, pixel))
                continue;
            const PixelTarget target = targetOf(block.settings, block.start, pixel);
            for (int layer = 0; layer < layersOf(block); ++layer) {
                // A clip of one layer pasted into an overlay leaves the upper sprites clear.
                const std::uint8_t code =
                    layer < layers ? clip.layers[static_cast<std::size_t>(layer)]
                                                [static_cast<std::size_t>(y * clip.width + x)]
                                   : std::uint8_t{PenTransparent};
                writeCode(bank, layerSprite(target.sprites, layer), target.row, target.column,
                          code);
            }
        }
    return before.changedIn(bank);
}

// The area should start on a unit boundary, as selectionBetween leaves it, because the paste
// rounds its left edge down. With unit 2, a dx of 1 becomes 2 and -1 becomes -2.
MovedArea moveBlockArea(SpriteBank& bank, const Block& block, BlockRect area, int dx, int dy) {
    const int unit = selectionUnit(bank, block);
    // Away from zero, so that one step of the arrow keys is one whole pixel of the mode.
    dx = dx >= 0 ? (dx + unit - 1) / unit * unit : -((-dx + unit - 1) / unit * unit);
    area = cutToBlock(block.settings, area);
    MovedArea moved{{}, area};
    if (area.empty() || (dx == 0 && dy == 0))
        return moved;
    // Taken before the clear, so a sprite that is emptied and then refilled with the same pixels
    // is not reported. The reports of the two inner calls are ignored for that reason.
    const BlockSnapshot before(bank, block);
    // Copying must come before clearing, and clearing before pasting, since the old and new places
    // may overlap.
    const BlockClip clip = copyBlockArea(bank, block, area);
    clearBlockArea(bank, block, area);
    pasteBlockClip(bank, block, clip, {area.left + dx, area.top + dy});
    moved.changed = before.changedIn(bank);
    // Pixels pushed over the block's edge are not kept: the returned area covers just the part
    // still inside, and a later move copies from that.
    moved.area =
        cutToBlock(block.settings, {area.left + dx, area.top + dy, area.width, area.height});
    return moved;
}

BlockClip flippedClip(const BlockClip& clip, bool leftRight) {
    BlockClip flipped = clip;
    // A width that is not a whole number of units is mirrored column by column.
    const int unit = clip.width % clip.unit == 0 ? clip.unit : 1;
    for (std::size_t layer = 0; layer < clip.layers.size(); ++layer)
        for (int y = 0; y < clip.height; ++y)
            for (int x = 0; x < clip.width; ++x) {
                int fromX = x, fromY = y;
                // Units swap places but keep their inner order: with width 8 and unit 2, columns 0
                // and 1 take from 6 and 7.
                if (leftRight)
                    fromX = (clip.width / unit - 1 - x / unit) * unit + x % unit;
                else
                    fromY = clip.height - 1 - y;
                flipped.layers[layer][static_cast<std::size_t>(y * clip.width + x)] =
                    clip.layers[layer][static_cast<std::size_t>(fromY * clip.width + fromX)];
            }
    return flipped;
}

ChangedSprites flipBlockArea(SpriteBank& bank, const Block& block, BlockRect area, bool leftRight) {
    area = cutToBlock(block.settings, area);
    if (area.empty())
        return {};
    // No clear is needed, because the flipped clip covers exactly the area it came from.
    return pasteBlockClip(bank, block, flippedClip(copyBlockArea(bank, block, area), leftRight),
                          {area.left, area.top});
}

std::vector<std::uint8_t> shownAreaColours(const SpriteBank& bank, const Block& block,
                                           SharedColours colours, BlockRect area) {
    area = cutToBlock(block.settings, area);
    const std::vector<std::uint8_t> shown = shownBlockColours(bank, block, colours);
    const int width = blockPixelWidth(block.settings);
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(area.width * area.height));
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            // The colours cover the whole block, so the row step is the block's width, not the
            // area's.
            const std::uint8_t colour = shown[static_cast<std::size_t>(y * width + x)];
            // Where no sprite lies the background is given, so the caller never meets the
            // NoShownColour marker.
            out.push_back(colour == NoShownColour ? colours.background : colour);
        }
    return out;
}

} // namespace vellumite
