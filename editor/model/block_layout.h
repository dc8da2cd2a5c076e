// How a block of sprites lies on a C64 screen and in an enlarged picture of it: a block of places,
// across then down from a start sprite, each place one sprite or a pair (the next sprite over it),
// with X and Y expansion, a multicolour pixel two screen pixels wide, and each screen pixel
// enlarged into a picture by a whole zoom with square or PAL-shaped pixels. Which sprites sit at
// each place, where each screen column begins in the picture, which picture pixels show a sprite
// pixel, and the way back from a picture position to the sprite pixel under it. Every function is
// plain arithmetic on the settings, so the VIC-II view's picture, its drawing and the colours the
// model decides for it agree by construction.
#pragma once

#include "model/sprite_record.h"

#include <optional>

namespace vellumite {

struct BlockSettings {
    static constexpr int MaxBlock = 4; // sprites across and down
    static constexpr int MaxZoom = 32; // the largest that Fit takes and the box offers

    int across = 1;         // sprites side by side
    int down = 1;           // rows of sprites
    bool overlay = false;   // each place shows sprite k with sprite k + 1 drawn over it
    bool expandX = false;   // the VIC-II's double width
    bool expandY = false;   // the VIC-II's double height
    int zoom = 2;           // screen pixels enlarged this many times
    bool palAspect = false; // pixels 0.94 times as wide as tall instead of square

    friend bool operator==(const BlockSettings&, const BlockSettings&) = default;
};

// --- places and their sprites ---
int blockPlaces(const BlockSettings& settings);

// The sprites drawn at one place of the block, row by row from the start sprite; -1 for none
// (past the end of the bank, or no overlay). The block never wraps round to sprite 0.
struct PlacedSprites {
    int below = -1;
    int above = -1;
    friend bool operator==(const PlacedSprites&, const PlacedSprites&) = default;
};
PlacedSprites spritesAtPlace(const BlockSettings& settings, int startSprite, int place);

// Sprites one block spans (two a place with overlay), counted from its start sprite.
int blockSpriteCount(const BlockSettings& settings);

// --- screen pixels (before the zoom) ---
int blockScreenWidth(const BlockSettings& settings);
int blockScreenHeight(const BlockSettings& settings);

// --- picture pixels ---
// Where screen column s (0 = left edge of the block) begins in the picture. With PAL pixels a
// column is repeated 0.94 x zoom times on average: the picture keeps the rows of the zoom and
// repeats each column zoom or zoom - 1 times at even intervals. At zoom 1 a column cannot be
// narrower than one picture column without losing sprite pixels, so the pixels stay square.
int blockColumnStart(const BlockSettings& settings, int screenColumn);
// The screen column picture column x shows: the inverse of blockColumnStart.
int blockScreenColumnAt(const BlockSettings& settings, int pictureColumn);
int blockPictureWidth(const BlockSettings& settings);
int blockPictureHeight(const BlockSettings& settings);
// Picture rows of one sprite line.
int blockLineHeight(const BlockSettings& settings);

// A pixel of the block as one large sprite: x a hi-res column 0 .. 24 x across - 1, y a line
// 0 .. 21 x down - 1. Expansion and zoom are not in it, so lines and fills work on sprite pixels.
struct BlockPixel {
    int x = 0;
    int y = 0;
    friend bool operator==(const BlockPixel&, const BlockPixel&) = default;
};
int blockPixelWidth(const BlockSettings& settings);
int blockPixelHeight(const BlockSettings& settings);
bool insideBlock(const BlockSettings& settings, BlockPixel pixel);

// The block pixel shown at a picture position; none outside the picture. The inverse of the
// layout: every picture column of a screen column, every row of an expanded line, maps back to
// the one sprite pixel it shows.
std::optional<BlockPixel> blockPixelAt(const BlockSettings& settings, int pictureX, int pictureY);

// The sprite pixel a block pixel lies on: the place, its sprites, and the row and the hi-res
// column (0-23) within them. Which of the place's sprites takes a write is the drawing's choice.
struct PixelTarget {
    int place = 0;
    PlacedSprites sprites;
    int row = 0;
    int column = 0;
    friend bool operator==(const PixelTarget&, const PixelTarget&) = default;
};
PixelTarget targetOf(const BlockSettings& settings, int startSprite, BlockPixel pixel);

// A sprite pixel by its place: row 0-20 and hi-res column 0-23 (in multicolour mode both columns
// of a pair). place is -1 outside the block. What the picture's drawing asks of a position, with
// no start sprite: spritesAtPlace names the sprites there.
struct PlacePixel {
    int place = -1;
    int row = 0;
    int column = 0;
    bool inside() const { return place >= 0; }
    friend constexpr bool operator==(PlacePixel, PlacePixel) = default;
};
PlacePixel placePixelAtScreen(const BlockSettings& settings, int screenX, int screenY);
PlacePixel placePixelAt(const BlockSettings& settings, int pictureX, int pictureY);

// Picture pixels from (left, top), right and bottom edges exclusive.
struct PictureArea {
    int left = 0, top = 0, width = 0, height = 0;
    bool contains(int x, int y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    friend constexpr bool operator==(PictureArea, PictureArea) = default;
};
// The picture pixels that show one sprite pixel, and one whole sprite line of a place.
PictureArea blockPixelArea(const BlockSettings& settings, int place, int row, int column);
PictureArea blockLineArea(const BlockSettings& settings, int place, int row);

} // namespace vellumite
