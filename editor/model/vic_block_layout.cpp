/*
 * Converts between sprite pixels, screen pixels and picture pixels for a block of sprites.
 * Expansion is applied first, giving screen pixels, and the zoom and PAL narrowing after it,
 * giving picture pixels. Horizontal conversions go through blockColumnStart and its inverse, so
 * sizes, areas and hit tests share the same rounding. The settings must have across, down and zoom
 * of at least 1, because they serve as divisors.
 */
#include "model/vic_block_layout.h"

#include <algorithm>

namespace vellumite {

namespace {

// 0.94 as a fraction: PAL pixels are 47/50 as wide as tall.
constexpr int PalWidth = 47;
constexpr int PalHeight = 50;

int expandedX(const VicBlockSettings& settings) {
    return settings.expandX ? 2 : 1;
}
int expandedY(const VicBlockSettings& settings) {
    return settings.expandY ? 2 : 1;
}
int placeScreenWidth(const VicBlockSettings& settings) {
    return SpriteColumns * expandedX(settings);
}
int placeScreenHeight(const VicBlockSettings& settings) {
    return SpriteRows * expandedY(settings);
}
// Picture columns per PalHeight screen columns.
int palPictureWidth(const VicBlockSettings& settings) {
    // Zoom 2 gives 94, or 1.88 picture columns per screen column; zoom 1 would give 47 and is
    // raised to 50, exactly one.
    return std::max(PalWidth * settings.zoom, PalHeight);
}

} // namespace

int blockPlaces(const VicBlockSettings& settings) {
    return settings.across * settings.down;
}

PlacedSprites spritesAtPlace(const VicBlockSettings& settings, int startSprite, int place) {
    const auto inBank = [](int sprite) { return sprite < SpriteCount ? sprite : -1; };
    if (!settings.overlay)
        return {inBank(startSprite + place), -1};
    // Overlay uses up two sprites per place: from start sprite 10, place 1 shows 12 with 13 over
    // it.
    const int below = startSprite + 2 * place;
    return {inBank(below), inBank(below + 1)};
}

int blockScreenWidth(const VicBlockSettings& settings) {
    return settings.across * placeScreenWidth(settings);
}

int blockScreenHeight(const VicBlockSettings& settings) {
    return settings.down * placeScreenHeight(settings);
}

int blockColumnStart(const VicBlockSettings& settings, int screenColumn) {
    if (!settings.palAspect)
        return screenColumn * settings.zoom;
    // Adding half the divisor rounds to the nearest column. At zoom 2, screen columns 4 and 5
    // start at 8 and 9, so column 4 is one picture column wide where most are two.
    return (screenColumn * palPictureWidth(settings) + PalHeight / 2) / PalHeight;
}

int blockScreenColumnAt(const VicBlockSettings& settings, int pictureColumn) {
    if (!settings.palAspect)
        return pictureColumn / settings.zoom;
    // The last s whose start (s w + 25) / 50 is at most x: s w + 25 < 50 (x + 1).
    return (PalHeight * pictureColumn + PalHeight / 2 - 1) / palPictureWidth(settings);
}

int blockPictureWidth(const VicBlockSettings& settings) {
    // The start of the column just past the block is its width, so the last column's right edge
    // meets it exactly.
    return blockColumnStart(settings, blockScreenWidth(settings));
}

int blockPictureHeight(const VicBlockSettings& settings) {
    return blockScreenHeight(settings) * settings.zoom;
}

int blockLineHeight(const VicBlockSettings& settings) {
    return settings.zoom * expandedY(settings);
}

BlockPixel blockPixelAtScreen(const VicBlockSettings& settings, int screenX, int screenY) {
    if (screenX < 0 || screenY < 0 || screenX >= blockScreenWidth(settings) ||
        screenY >= blockScreenHeight(settings))
        return {};
    const int width = placeScreenWidth(settings);
    const int height = placeScreenHeight(settings);
    // With two unexpanded sprites across, screen position (30, 25) gives place 3, row 4, column 6.
    return {(screenY / height) * settings.across + screenX / width,
            (screenY % height) / expandedY(settings), (screenX % width) / expandedX(settings)};
}

BlockPixel blockPixelAt(const VicBlockSettings& settings, int pictureX, int pictureY) {
    // Checked before dividing, since integer division rounds towards zero and -1 / 2 would land in
    // row 0.
    if (pictureX < 0 || pictureY < 0)
        return {};
    return blockPixelAtScreen(settings, blockScreenColumnAt(settings, pictureX),
                              pictureY / settings.zoom);
}

PictureArea blockPixelArea(const VicBlockSettings& settings, int place, int row, int column) {
    const int first =
        (place % settings.across) * placeScreenWidth(settings) + column * expandedX(settings);
    const int left = blockColumnStart(settings, first);
    // The right edge is where the next pixel starts, so neighbours neither overlap nor leave gaps
    // even when PAL widths vary.
    const int right = blockColumnStart(settings, first + expandedX(settings));
    const int line = (place / settings.across) * SpriteRows + row;
    return {left, line * blockLineHeight(settings), right - left, blockLineHeight(settings)};
}

PictureArea blockLineArea(const VicBlockSettings& settings, int place, int row) {
    const PictureArea first = blockPixelArea(settings, place, row, 0);
    const PictureArea last = blockPixelArea(settings, place, row, SpriteColumns - 1);
    return {first.left, first.top, last.left + last.width - first.left, first.height};
}

} // namespace vellumite
