// The colours and the mode of a VIC-II block as a whole: the value its sprites agree on (none
// where they differ: the view says "mixed"), and the one change that gives it to every sprite of
// the block. An overlay's upper sprites are a layer of their own: the block's sprite colour and
// mode go to the lower sprites (every place's only sprite without overlay) and leave them theirs.
#pragma once

#include "model/block_edit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vellumite {

enum class BlockLayer {
    Own,   // every place's sprite; with overlay, the lower sprite of each pair
    Upper, // with overlay, the upper sprite of each pair; none without
};

// The layer's sprites inside the bank, place by place.
std::vector<int> blockLayerSprites(const Block& block, BlockLayer layer);

// The value every sprite of the layer has; none where they differ or the layer has no sprite.
std::optional<std::uint8_t> blockSpriteColour(const SpriteBank& bank, const Block& block,
                                              BlockLayer layer);
std::optional<bool> blockMulticolour(const SpriteBank& bank, const Block& block);

// Gives every sprite of the layer the colour (the block's own sprites the mode); returns those
// whose attribute changed.
ChangedSprites colourBlock(SpriteBank& bank, const Block& block, BlockLayer layer,
                           std::uint8_t colour);
ChangedSprites setBlockMulticolour(SpriteBank& bank, const Block& block, bool multicolour);

// What a pen of the view's strip writes: the editor's pen code where a place is one sprite (or
// a pair of the same mode), the overlay pen where it is a multicolour sprite under a hi-res one.
BlockPen blockPenOf(OverlayPen chosen);
// The strip's pen for one of the editor's pens.
OverlayPen overlayPenOf(std::uint8_t editorPen);

} // namespace vellumite
