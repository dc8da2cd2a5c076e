// Where the sprites of a block lie as the VIC-II shows them, and back: a block of places, across
// then down from a start sprite, each place one sprite or a pair (the next sprite over it), with
// X and Y expansion, a multicolour pixel two screen pixels wide, and each screen pixel enlarged
// into a picture by a whole zoom with square or PAL-shaped pixels. Every function here is a pure
// function of the settings, so a view that draws a block and an editor that maps a position in it
// back to (sprite, row, column) agree by construction.
#pragma once

#include "model/sprite_record.h"

namespace vellumite {

struct VicBlockSettings {
    static constexpr int MaxBlock = 4; // sprites across and down
    static constexpr int MaxZoom = 4;

    int across = 1;         // sprites side by side
    int down = 1;           // rows of sprites
    bool overlay = false;   // each place shows sprite k with sprite k + 1 drawn over it
    bool expandX = false;   // the VIC-II's double width
    bool expandY = false;   // the VIC-II's double height
    int zoom = 2;           // screen pixels enlarged this many times
    bool palAspect = false; // pixels 0.94 times as wide as tall instead of square

    friend bool operator==(const VicBlockSettings&, const VicBlockSettings&) = default;
};

// --- places and their sprites ---
int blockPlaces(const VicBlockSettings& settings);

// The sprites drawn at one place of the block, row by row from the start sprite; -1 for none
// (past the end of the bank, or no overlay). The block never wraps round to sprite 0.
struct PlacedSprites {
    int below = -1;
    int above = -1;
    friend constexpr bool operator==(PlacedSprites, PlacedSprites) = default;
};
PlacedSprites spritesAtPlace(const VicBlockSettings& settings, int startSprite, int place);

// --- screen pixels (before the zoom) ---
int blockScreenWidth(const VicBlockSettings& settings);
int blockScreenHeight(const VicBlockSettings& settings);

// --- picture pixels ---
// Where screen column s (0 = left edge of the block) begins in the picture. With PAL pixels a
// column is repeated 0.94 x zoom times on average: the picture keeps the rows of the zoom and
// repeats each column zoom or zoom - 1 times at even intervals. At zoom 1 a column cannot be
// narrower than one picture column without losing sprite pixels, so the pixels stay square.
int blockColumnStart(const VicBlockSettings& settings, int screenColumn);
// The screen column picture column x shows: the inverse of blockColumnStart.
int blockScreenColumnAt(const VicBlockSettings& settings, int pictureColumn);
int blockPictureWidth(const VicBlockSettings& settings);
int blockPictureHeight(const VicBlockSettings& settings);
// Picture rows of one sprite line.
int blockLineHeight(const VicBlockSettings& settings);

// A sprite pixel of the block: its place, row 0-20 and hi-res column 0-23 (in multicolour mode
// both columns of a pair). place is -1 outside the block. spritesAtPlace names the sprites there;
// which of a pair a position means is the caller's choice.
struct BlockPixel {
    int place = -1;
    int row = 0;
    int column = 0;
    bool inside() const { return place >= 0; }
    friend constexpr bool operator==(BlockPixel, BlockPixel) = default;
};
BlockPixel blockPixelAtScreen(const VicBlockSettings& settings, int screenX, int screenY);
BlockPixel blockPixelAt(const VicBlockSettings& settings, int pictureX, int pictureY);

// Picture pixels from (left, top), right and bottom edges exclusive.
struct PictureArea {
    int left = 0, top = 0, width = 0, height = 0;
    bool contains(int x, int y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    friend constexpr bool operator==(PictureArea, PictureArea) = default;
};
// The picture pixels that show one sprite pixel, and one whole sprite line of a place.
PictureArea blockPixelArea(const VicBlockSettings& settings, int place, int row, int column);
PictureArea blockLineArea(const VicBlockSettings& settings, int place, int row);

} // namespace vellumite
