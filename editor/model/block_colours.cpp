/*
 * Reads and changes the attributes of a block's sprites as one value. A block and a layer are
 * first turned into a list of sprite numbers; one template then looks for a value common to the
 * list, another applies a change to it and collects the sprites it altered. The last two functions
 * translate between the view's overlay pens and the editor's pen codes.
 */
#include "model/block_colours.h"

namespace vellumite {

// A negative number from spritesAtPlace means that the place has no such sprite; it is left out,
// so callers can index the bank with what they get.
std::vector<int> blockLayerSprites(const Block& block, BlockLayer layer) {
    std::vector<int> sprites;
    for (int place = 0; place < blockPlaces(block.settings); ++place) {
        const PlacedSprites placed = spritesAtPlace(block.settings, block.start, place);
        const int sprite = layer == BlockLayer::Own ? placed.below : placed.above;
        if (sprite >= 0)
            sprites.push_back(sprite);
    }
    return sprites;
}

namespace {

// Compares what `of` extracts, not whole attribute bytes, so sprites of one colour but different
// modes still agree on the colour. Colours 2, 2, 5 end at the third sprite with no value; an empty
// list never sets one.
template <typename Value, typename Of>
std::optional<Value> agreed(const SpriteBank& bank, const std::vector<int>& sprites, Of of) {
    std::optional<Value> value;
    for (const int sprite : sprites) {
        const Value own = of(bank.attributeOf(sprite));
        if (value && *value != own)
            return std::nullopt;
        value = own;
    }
    return value;
}

template <typename Change>
ChangedSprites changeAttributes(SpriteBank& bank, const std::vector<int>& sprites, Change change) {
    ChangedSprites changed;
    for (const int sprite : sprites) {
        std::uint8_t& attribute = bank.attributeOf(sprite);
        const std::uint8_t now = change(attribute);
        // Sprites that already have the wanted value stay out of the result, so giving the same
        // colour twice returns an empty set the second time.
        if (now == attribute)
            continue;
        attribute = now;
        changed.set(static_cast<std::size_t>(sprite));
    }
    return changed;
}

} // namespace

std::optional<std::uint8_t> blockSpriteColour(const SpriteBank& bank, const Block& block,
                                              BlockLayer layer) {
    return agreed<std::uint8_t>(bank, blockLayerSprites(block, layer),
                                [](std::uint8_t attribute) { return SpriteColourOf(attribute); });
}

std::optional<bool> blockMulticolour(const SpriteBank& bank, const Block& block) {
    return agreed<bool>(bank, blockLayerSprites(block, BlockLayer::Own),
                        [](std::uint8_t attribute) { return IsMulticolour(attribute); });
}

// The colour is cut to its low four bits, so 0x12 is stored as 2.
ChangedSprites colourBlock(SpriteBank& bank, const Block& block, BlockLayer layer,
                           std::uint8_t colour) {
    return changeAttributes(bank, blockLayerSprites(block, layer), [colour](std::uint8_t a) {
        return SetSpriteColourBits(a, static_cast<std::uint8_t>(colour & 0x0F));
    });
}

// Leaves the upper sprites alone, so hi-res ones stay hi-res, as isOverlayPair needs to see a
// pair.
ChangedSprites setBlockMulticolour(SpriteBank& bank, const Block& block, bool multicolour) {
    return changeAttributes(bank, blockLayerSprites(block, BlockLayer::Own),
                            [multicolour](std::uint8_t a) {
                                return multicolour ? WithMulticolour(a) : WithoutMulticolour(a);
                            });
}

// Lower and Upper share one pen code; overlayPen keeps them apart for places that are overlay
// pairs.
BlockPen blockPenOf(OverlayPen chosen) {
    BlockPen pen;
    pen.overlayPen = chosen;
    switch (chosen) {
    case OverlayPen::Background:
        pen.pen = PenTransparent;
        break;
    case OverlayPen::Multicolour1:
        pen.pen = PenMulticolour1;
        break;
    case OverlayPen::Multicolour2:
        pen.pen = PenMulticolour2;
        break;
    case OverlayPen::Lower:
    case OverlayPen::Upper:
        pen.pen = PenSpriteColour;
        break;
    }
    return pen;
}

// Looks at the low two bits alone. The sprite colour falls to the default and becomes Lower, so
// Upper does not survive a round trip through the pen code.
OverlayPen overlayPenOf(std::uint8_t editorPen) {
    switch (editorPen & 3) {
    case PenTransparent:
        return OverlayPen::Background;
    case PenMulticolour1:
        return OverlayPen::Multicolour1;
    case PenMulticolour2:
        return OverlayPen::Multicolour2;
    default:
        return OverlayPen::Lower;
    }
}

} // namespace vellumite
