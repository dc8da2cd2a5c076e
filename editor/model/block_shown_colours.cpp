/*
 * Turns sprite records into colour numbers, place by place, with no state kept between calls. The
 * plain shownAtPlace is the base: it lays a background or lower sprite, then the upper one over
 * it. The onion functions call it for the neighbouring frames too and mix the results, while
 * blockShownColours runs it for each place and copies the picture, stretched, into one row-major
 * buffer.
 */
#include "model/block_shown_colours.h"

namespace vellumite {

void shownAtPlace(const SpriteBank& bank, PlacedSprites sprites, SharedColours shared,
                  ShownSprite& shown) {
    // The caller may reuse one buffer for many places, so a place without a lower sprite is filled
    // with background; otherwise the previous place's picture would stay.
    if (sprites.below >= 0)
        decodeShownColours(bank.SpriteRecordAt(sprites.below), shared, shown);
    else
        for (ShownLine& line : shown)
            line.fill(shared.background);
    if (sprites.above >= 0)
        overlayShownColours(bank.SpriteRecordAt(sprites.above), shared, shown);
}

int onionSkinStart(const BlockSettings& settings, int startSprite) {
    // With 4 sprites a block, start 6 gives 2, and start 3 gives -1.
    const int start = startSprite - blockSpriteCount(settings);
    return start >= 0 ? start : -1;
}

void shownAtPlace(const SpriteBank& bank, PlacedSprites sprites, PlacedSprites onion,
                  SharedColours shared, ShownSprite& shown) {
    if (onion.below < 0) {
        shownAtPlace(bank, sprites, shared, shown);
        return;
    }
    shownAtPlace(bank, onion, shared, shown);
    // The shift comes before the frame's own pixels go on, so it marks the earlier frame alone.
    for (ShownLine& line : shown)
        for (std::uint8_t& colour : line)
            if (colour != shared.background)
                colour = static_cast<std::uint8_t>(colour + FaintColours);
    // Overlaid rather than decoded afresh, so the faint pixels stay wherever this sprite is
    // transparent.
    if (sprites.below >= 0)
        overlayShownColours(bank.SpriteRecordAt(sprites.below), shared, shown);
    if (sprites.above >= 0)
        overlayShownColours(bank.SpriteRecordAt(sprites.above), shared, shown);
}

int onionSkinNextStart(const BlockSettings& settings, int startSprite) {
    const int start = startSprite + blockSpriteCount(settings);
    // The whole next block must fit: with 4 sprites a block, start 248 gives 252, but 249 gives
    // -1.
    return start + blockSpriteCount(settings) <= SpriteCount ? start : -1;
}

void shownWithOnion(const SpriteBank& bank, PlacedSprites sprites, PlacedSprites before,
                    PlacedSprites after, SharedColours shared, ShownSprite& shown,
                    ShownSprite& tint) {
    shownAtPlace(bank, sprites, shared, shown);
    // Filled before the early return below, so tint is valid even with no frame beside this one.
    for (ShownLine& line : tint)
        line.fill(NoOnion);
    ShownSprite beside[2];
    const PlacedSprites frames[2] = {before, after};
    bool any = false;
    for (int k = 0; k < 2; ++k) {
        if (frames[k].below < 0) {
            for (ShownLine& line : beside[k])
                line.fill(shared.background);
            continue;
        }
        shownAtPlace(bank, frames[k], shared, beside[k]);
        any = true;
    }
    if (!any)
        return;
    for (std::size_t row = 0; row < shown.size(); ++row)
        for (std::size_t column = 0; column < shown[row].size(); ++column) {
            std::uint8_t& own = shown[row][column];
            // The frame before comes first. If own is 2, before 2 and after 7, before is skipped
            // as equal and tint becomes 7.
            for (const ShownSprite& frame : beside) {
                const std::uint8_t colour = frame[row][column];
                if (colour == shared.background || colour == own)
                    continue;
                if (own == shared.background)
                    own = static_cast<std::uint8_t>(FaintColours + colour);
                else
                    tint[row][column] = colour;
                // Without this stop the second frame would be compared with a colour just made
                // faint, and could set tint over the background.
                break;
            }
        }
}

void blockShownColours(const SpriteBank& bank, int startSprite, SharedColours shared,
                       const BlockSettings& settings, BlockShownColours& block) {
    block.width = blockScreenWidth(settings);
    block.height = blockScreenHeight(settings);
    block.pixels.resize(static_cast<std::size_t>(block.width) *
                        static_cast<std::size_t>(block.height));
    const int expandX = settings.expandX ? 2 : 1;
    const int expandY = settings.expandY ? 2 : 1;
    ShownSprite shown;
    for (int place = 0; place < blockPlaces(settings); ++place) {
        shownAtPlace(bank, spritesAtPlace(settings, startSprite, place), shared, shown);
        // In a block 2 across, place 3 lands in column 1 of row 1.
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
