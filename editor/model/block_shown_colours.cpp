/*
 * Builds the block's colours one place at a time: shownAtPlace composes the place's sprites in a
 * sprite-sized buffer, and blockShownColours copies that buffer, enlarged by the expansion, into
 * the place's rectangle of the block.
 */
#include "model/block_shown_colours.h"

namespace vellumite {

void shownAtPlace(const SpriteBank& bank, PlacedSprites sprites, SharedColours shared,
                  ShownSprite& shown) {
    if (sprites.below >= 0)
        decodeShownColours(bank.SpriteRecordAt(sprites.below), shared, shown);
    else
        for (ShownLine& line : shown)
            line.fill(shared.background);
    // Must come second, since the upper sprite is laid over what the lower one or the background
    // left.
    if (sprites.above >= 0)
        overlayShownColours(bank.SpriteRecordAt(sprites.above), shared, shown);
}

void blockShownColours(const SpriteBank& bank, int startSprite, SharedColours shared,
                       const VicBlockSettings& settings, BlockShownColours& block) {
    block.width = blockScreenWidth(settings);
    block.height = blockScreenHeight(settings);
    // Old values may survive the resize, but the places tile the whole area, so each pixel is
    // rewritten below.
    block.pixels.resize(static_cast<std::size_t>(block.width) *
                        static_cast<std::size_t>(block.height));
    const int expandX = settings.expandX ? 2 : 1;
    const int expandY = settings.expandY ? 2 : 1;
    ShownSprite shown;
    for (int place = 0; place < blockPlaces(settings); ++place) {
        shownAtPlace(bank, spritesAtPlace(settings, startSprite, place), shared, shown);
        // With two across and only X expanded, place 3 starts at left 48, top 21.
        const int left = (place % settings.across) * SpriteColumns * expandX;
        const int top = (place / settings.across) * SpriteRows * expandY;
        for (int y = 0; y < SpriteRows * expandY; ++y) {
            const ShownLine& line = shown[static_cast<std::size_t>(y / expandY)];
            std::uint8_t* out =
                block.pixels.data() + static_cast<std::size_t>(top + y) * block.width + left;
            for (int x = 0; x < SpriteColumns * expandX; ++x)
                out[x] = line[static_cast<std::size_t>(x / expandX)];
        }
    }
}

} // namespace vellumite
