// The colour number every screen pixel of a VIC-II block shows: each place's sprite, the next one
// laid over it when the block overlays pairs, the background where no sprite has a pixel or where
// the block runs past sprite 255; with the onion skin, the block before it faintly beneath.
#pragma once

#include "model/block_layout.h"
#include "model/shown_colours.h"
#include "model/sprite_record.h"

#include <cstdint>
#include <vector>

namespace vellumite {

// One place: the lower sprite, then the upper one over it, on the background.
void shownAtPlace(const SpriteBank& bank, PlacedSprites sprites, SharedColours shared,
                  ShownSprite& shown);

// The onion skin: colour numbers from FaintColours on are the earlier frame's, FaintColours + n
// its colour n shown faintly, so a picture can tell them from the frame's own.
constexpr std::uint8_t FaintColours = ColourCount;
// The block the onion skin shows: the one that starts one block earlier; none (-1) before the
// first.
int onionSkinStart(const BlockSettings& settings, int startSprite);
// One place over the same place of the onion skin's block (onion, none for no onion skin): the
// earlier frame as it showed, faint where it differs from the background, then the frame's own
// pixels over it.
void shownAtPlace(const SpriteBank& bank, PlacedSprites sprites, PlacedSprites onion,
                  SharedColours shared, ShownSprite& shown);

// The block the onion skin's next frame shows: the one a block later; none (-1) where it would
// run past sprite 255.
int onionSkinNextStart(const BlockSettings& settings, int startSprite);

// The onion skin over the frame's own pixels: where the frame shows a sprite pixel and a frame
// beside it (the one before, else the one after) shows a sprite pixel of another colour there,
// tint holds that colour, to be shown faintly over the frame's; NoOnion elsewhere. Over the
// background the earlier frames show faint in shown itself (FaintColours + n): the one before,
// else the one after. None (-1) for a frame not shown.
constexpr std::uint8_t NoOnion = 0xFF;
void shownWithOnion(const SpriteBank& bank, PlacedSprites sprites, PlacedSprites before,
                    PlacedSprites after, SharedColours shared, ShownSprite& shown,
                    ShownSprite& tint);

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
                       const BlockSettings& settings, BlockShownColours& block);

} // namespace vellumite
