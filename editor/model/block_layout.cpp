/*
 * Converts between places, sprite pixels, screen pixels and picture pixels in whole-number
 * arithmetic. Going out, a sprite pixel is scaled by the expansion to a screen column, which
 * blockColumnStart turns into a picture column; coming back, blockScreenColumnAt undoes that and a
 * division removes the expansion. Rows need only the zoom, because the PAL shape alters columns
 * alone. Both zoom and across serve as divisors, so they must be at least 1.
 */
#include "model/block_layout.h"

#include <algorithm>

namespace vellumite {

namespace {

// 0.94 as a fraction: PAL pixels are 47/50 as wide as tall.
constexpr int PalWidth = 47;
constexpr int PalHeight = 50;

int expandedX(const BlockSettings& settings) {
    return settings.expandX ? 2 : 1;
}

int expandedY(const BlockSettings& settings) {
    return settings.expandY ? 2 : 1;
}

int placeScreenWidth(const BlockSettings& settings) {
    return SpriteColumns * expandedX(settings);
}

int placeScreenHeight(const BlockSettings& settings) {
    return SpriteRows * expandedY(settings);
}

// Picture columns per PalHeight screen columns.
int palPictureWidth(const BlockSettings& settings) {
    // Zoom 2 gives 94 picture columns for 50 screen columns; zoom 1 would give 47, so the maximum
    // raises it to 50, one for one.
    return std::max(PalWidth * settings.zoom, PalHeight);
}

} // namespace

int blockPlaces(const BlockSettings& settings) {
    return settings.across * settings.down;
}

PlacedSprites spritesAtPlace(const BlockSettings& settings, int startSprite, int place) {
    // Only the upper end is tested, so the start sprite must not be negative.
    const auto inBank = [](int sprite) { return sprite < SpriteCount ? sprite : -1; };
    if (!settings.overlay)
        return {inBank(startSprite + place), -1};
    // Pairs advance by two: from sprite 10, place 3 holds 16 and 17. From sprite 255, place 0 has
    // a lower sprite but no upper one.
    const int below = startSprite + 2 * place;
    return {inBank(below), inBank(below + 1)};
}

int blockSpriteCount(const BlockSettings& settings) {
    return blockPlaces(settings) * (settings.overlay ? 2 : 1);
}

int blockScreenWidth(const BlockSettings& settings) {
    return settings.across * placeScreenWidth(settings);
}

int blockScreenHeight(const BlockSettings& settings) {
    return settings.down * placeScreenHeight(settings);
}

int blockColumnStart(const BlockSettings& settings, int screenColumn) {
    if (!settings.palAspect)
        return screenColumn * settings.zoom;
    // Half the divisor is added to round to the nearest column. At zoom 2 the starts run 0, 2, 4,
    // 6, 8, 9, so screen column 4 is one picture column wide and those before it two.
    return (screenColumn * palPictureWidth(settings) + PalHeight / 2) / PalHeight;
}

// At zoom 2 with PAL pixels, picture column 8 gives 424 / 94 = 4 and column 9 gives 474 / 94 = 5,
// matching the starts above.
int blockScreenColumnAt(const BlockSettings& settings, int pictureColumn) {
    if (!settings.palAspect)
        return pictureColumn / settings.zoom;
    // The last s whose start (s w + 25) / 50 is at most x: s w + 25 < 50 (x + 1).
    return (PalHeight * pictureColumn + PalHeight / 2 - 1) / palPictureWidth(settings);
}

int blockPictureWidth(const BlockSettings& settings) {
    // The start of the column just past the last one is the width, rounding included: one
    // unexpanded sprite at zoom 2 with PAL pixels is 45 wide, not 48.
    return blockColumnStart(settings, blockScreenWidth(settings));
}

int blockPictureHeight(const BlockSettings& settings) {
    return blockScreenHeight(settings) * settings.zoom;
}

int blockLineHeight(const BlockSettings& settings) {
    return settings.zoom * expandedY(settings);
}

int blockPixelWidth(const BlockSettings& settings) {
    return settings.across * SpriteColumns;
}

int blockPixelHeight(const BlockSettings& settings) {
    return settings.down * SpriteRows;
}

bool insideBlock(const BlockSettings& settings, BlockPixel pixel) {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < blockPixelWidth(settings) &&
           pixel.y < blockPixelHeight(settings);
}

std::optional<BlockPixel> blockPixelAt(const BlockSettings& settings, int pictureX, int pictureY) {
    // Tested before dividing, because division truncates toward zero and could turn a position
    // just left of or above the picture into column or row 0.
    if (pictureX < 0 || pictureY < 0 || pictureX >= blockPictureWidth(settings) ||
        pictureY >= blockPictureHeight(settings))
        return std::nullopt;
    const int screenColumn = blockScreenColumnAt(settings, pictureX);
    const int screenRow = pictureY / settings.zoom;
    return BlockPixel{screenColumn / expandedX(settings), screenRow / expandedY(settings)};
}

PixelTarget targetOf(const BlockSettings& settings, int startSprite, BlockPixel pixel) {
    PixelTarget target;
    // The pixel must lie inside the block; nothing is checked here. With two sprites across, pixel
    // (30, 25) is in place 1 * 2 + 1 = 3, at row 4, column 6.
    target.place = (pixel.y / SpriteRows) * settings.across + pixel.x / SpriteColumns;
    target.sprites = spritesAtPlace(settings, startSprite, target.place);
    target.row = pixel.y % SpriteRows;
    target.column = pixel.x % SpriteColumns;
    return target;
}

PlacePixel placePixelAtScreen(const BlockSettings& settings, int screenX, int screenY) {
    if (screenX < 0 || screenY < 0 || screenX >= blockScreenWidth(settings) ||
        screenY >= blockScreenHeight(settings))
        return {};
    const int width = placeScreenWidth(settings);
    const int height = placeScreenHeight(settings);
    return {(screenY / height) * settings.across + screenX / width,
            (screenY % height) / expandedY(settings), (screenX % width) / expandedX(settings)};
}

PlacePixel placePixelAt(const BlockSettings& settings, int pictureX, int pictureY) {
    // Negative positions must be caught before the divisions hide them; the right and bottom edges
    // are left to placePixelAtScreen.
    if (pictureX < 0 || pictureY < 0)
        return {};
    return placePixelAtScreen(settings, blockScreenColumnAt(settings, pictureX),
                              pictureY / settings.zoom);
}

PictureArea blockPixelArea(const BlockSettings& settings, int place, int row, int column) {
    const int first =
        (place % settings.across) * placeScreenWidth(settings) + column * expandedX(settings);
    const int left = blockColumnStart(settings, first);
    // The right edge is the start of the next sprite column rather than a fixed width, so
    // neighbouring areas meet without gap or overlap even where PAL columns differ in width.
    const int right = blockColumnStart(settings, first + expandedX(settings));
    const int line = (place / settings.across) * SpriteRows + row;
    return {left, line * blockLineHeight(settings), right - left, blockLineHeight(settings)};
}

PictureArea blockLineArea(const BlockSettings& settings, int place, int row) {
    const PictureArea first = blockPixelArea(settings, place, row, 0);
    const PictureArea last = blockPixelArea(settings, place, row, SpriteColumns - 1);
    return {first.left, first.top, last.left + last.width - first.left, first.height};
}

} // namespace vellumite
