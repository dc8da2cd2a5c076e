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

int spriteScreenWidth(const BlockSettings& settings) {
    return SpriteColumns * expandedX(settings);
}

} // namespace

PlacedSprites spritesAtPlace(const BlockSettings& settings, int startSprite, int place) {
    const auto inBank = [](int sprite) { return sprite < SpriteCount ? sprite : -1; };
    if (!settings.overlay)
        return {inBank(startSprite + place), -1};
    const int below = startSprite + 2 * place;
    return {inBank(below), inBank(below + 1)};
}

int blockSpriteCount(const BlockSettings& settings) {
    return settings.across * settings.down * (settings.overlay ? 2 : 1);
}

int blockColumnStart(const BlockSettings& settings, int screenColumn) {
    if (!settings.palAspect)
        return screenColumn * settings.zoom;
    const int width = std::max(PalWidth * settings.zoom, PalHeight);
    return (screenColumn * width + PalHeight / 2) / PalHeight;
}

int blockScreenWidth(const BlockSettings& settings) {
    return settings.across * spriteScreenWidth(settings);
}

int blockScreenHeight(const BlockSettings& settings) {
    return settings.down * SpriteRows * expandedY(settings);
}

int blockPictureWidth(const BlockSettings& settings) {
    return blockColumnStart(settings, blockScreenWidth(settings));
}

int blockPictureHeight(const BlockSettings& settings) {
    return blockScreenHeight(settings) * settings.zoom;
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
    if (pictureX < 0 || pictureY < 0 || pictureX >= blockPictureWidth(settings) ||
        pictureY >= blockPictureHeight(settings))
        return std::nullopt;
    // The screen column whose picture columns hold pictureX: an estimate from the average
    // width, put right by the layout itself.
    int screenColumn = pictureX / std::max(1, settings.zoom);
    if (settings.palAspect) {
        const int width = std::max(PalWidth * settings.zoom, PalHeight);
        screenColumn = pictureX * PalHeight / width;
    }
    while (screenColumn > 0 && blockColumnStart(settings, screenColumn) > pictureX)
        --screenColumn;
    while (blockColumnStart(settings, screenColumn + 1) <= pictureX)
        ++screenColumn;
    const int screenRow = pictureY / settings.zoom;
    return BlockPixel{screenColumn / expandedX(settings), screenRow / expandedY(settings)};
}

PixelTarget targetOf(const BlockSettings& settings, int startSprite, BlockPixel pixel) {
    PixelTarget target;
    target.place = (pixel.y / SpriteRows) * settings.across + pixel.x / SpriteColumns;
    target.sprites = spritesAtPlace(settings, startSprite, target.place);
    target.row = pixel.y % SpriteRows;
    target.column = pixel.x % SpriteColumns;
    return target;
}

} // namespace vellumite
