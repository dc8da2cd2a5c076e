// The way back from a picture position to the sprite pixel under it, without a window.
#include "model/block_layout.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vellumite;

namespace {

BlockSettings block(int across, int down) {
    BlockSettings settings;
    settings.across = across;
    settings.down = down;
    return settings;
}

BlockSettings with(BlockSettings settings, void (*change)(BlockSettings&)) {
    change(settings);
    return settings;
}

struct MappingCase {
    const char* name;
    BlockSettings settings;
    int start;
    int x, y;                        // picture position
    std::optional<BlockPixel> pixel; // none: outside the picture
    PixelTarget target;              // when inside
};

TEST(BlockLayoutTest, PicturePositionsMapToTheSpritePixelTheyShow) {
    const BlockSettings one = block(1, 1);
    const BlockSettings twoByTwo = block(2, 2);
    const BlockSettings expandedX = with(one, [](BlockSettings& s) { s.expandX = true; });
    const BlockSettings expandedY = with(one, [](BlockSettings& s) { s.expandY = true; });
    const BlockSettings pal4 = with(block(2, 1), [](BlockSettings& s) {
        s.palAspect = true;
        s.zoom = 4;
    });
    const BlockSettings pal1 = with(one, [](BlockSettings& s) {
        s.palAspect = true;
        s.zoom = 1;
    });
    const BlockSettings overlay = with(block(2, 1), [](BlockSettings& s) { s.overlay = true; });
    const MappingCase cases[] = {
        {"top left", one, 7, 0, 0, BlockPixel{0, 0}, {0, {7, -1}, 0, 0}},
        {"last picture column of a pixel", one, 7, 1, 1, BlockPixel{0, 0}, {0, {7, -1}, 0, 0}},
        {"bottom right", one, 7, 47, 41, BlockPixel{23, 20}, {0, {7, -1}, 20, 23}},
        {"right of the picture", one, 7, 48, 0, std::nullopt, {}},
        {"below the picture", one, 7, 0, 42, std::nullopt, {}},
        {"left of the picture", one, 7, -1, 0, std::nullopt, {}},
        {"last column of the first sprite",
         twoByTwo,
         20,
         47,
         0,
         BlockPixel{23, 0},
         {0, {20, -1}, 0, 23}},
        {"first column of the second sprite",
         twoByTwo,
         20,
         48,
         0,
         BlockPixel{24, 0},
         {1, {21, -1}, 0, 0}},
        {"last line of the first row",
         twoByTwo,
         20,
         0,
         41,
         BlockPixel{0, 20},
         {0, {20, -1}, 20, 0}},
        {"first line of the second row",
         twoByTwo,
         20,
         0,
         42,
         BlockPixel{0, 21},
         {2, {22, -1}, 0, 0}},
        {"last pixel of the block",
         twoByTwo,
         20,
         95,
         83,
         BlockPixel{47, 41},
         {3, {23, -1}, 20, 23}},
        {"expand X: a pixel is four picture columns",
         expandedX,
         0,
         3,
         0,
         BlockPixel{0, 0},
         {0, {0, -1}, 0, 0}},
        {"expand X: the next pixel", expandedX, 0, 4, 0, BlockPixel{1, 0}, {0, {0, -1}, 0, 1}},
        {"expand X: the last pixel", expandedX, 0, 95, 0, BlockPixel{23, 0}, {0, {0, -1}, 0, 23}},
        {"expand Y: a line is four picture rows",
         expandedY,
         0,
         0,
         3,
         BlockPixel{0, 0},
         {0, {0, -1}, 0, 0}},
        {"expand Y: the last line", expandedY, 0, 0, 83, BlockPixel{0, 20}, {0, {0, -1}, 20, 0}},
        // PAL at zoom 4: screen columns start at 0, 4, 8, 11, 15, ... (3 or 4 picture columns).
        {"PAL: a four-column pixel", pal4, 0, 7, 0, BlockPixel{1, 0}, {0, {0, -1}, 0, 1}},
        {"PAL: a three-column pixel", pal4, 0, 10, 0, BlockPixel{2, 0}, {0, {0, -1}, 0, 2}},
        {"PAL: the next one", pal4, 0, 11, 0, BlockPixel{3, 0}, {0, {0, -1}, 0, 3}},
        {"PAL: the last column", pal4, 0, 179, 0, BlockPixel{47, 0}, {1, {1, -1}, 0, 23}},
        {"PAL: past the last column", pal4, 0, 180, 0, std::nullopt, {}},
        {"PAL at zoom 1 stays square", pal1, 0, 23, 20, BlockPixel{23, 20}, {0, {0, -1}, 20, 23}},
        {"overlay: the first place's pair",
         overlay,
         10,
         0,
         0,
         BlockPixel{0, 0},
         {0, {10, 11}, 0, 0}},
        {"overlay: the second place's pair",
         overlay,
         10,
         48,
         0,
         BlockPixel{24, 0},
         {1, {12, 13}, 0, 0}},
        {"end of the bank", twoByTwo, 254, 0, 42, BlockPixel{0, 21}, {2, {-1, -1}, 0, 0}},
        {"the last sprite", twoByTwo, 254, 48, 0, BlockPixel{24, 0}, {1, {255, -1}, 0, 0}},
        {"overlay at the end of the bank",
         overlay,
         254,
         48,
         0,
         BlockPixel{24, 0},
         {1, {-1, -1}, 0, 0}},
        {"overlay of the last sprite", overlay, 255, 0, 0, BlockPixel{0, 0}, {0, {255, -1}, 0, 0}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<BlockPixel> pixel = blockPixelAt(c.settings, c.x, c.y);
        ASSERT_EQ(pixel.has_value(), c.pixel.has_value());
        if (!pixel)
            continue;
        EXPECT_EQ(pixel->x, c.pixel->x);
        EXPECT_EQ(pixel->y, c.pixel->y);
        EXPECT_EQ(targetOf(c.settings, c.start, *pixel), c.target);
    }
}

// Every picture column and row maps back to the pixel the layout draws there, for every shape of
// pixel: the mapping is the layout's inverse, not an approximation of it.
TEST(BlockLayoutTest, EveryPicturePositionMapsToTheColumnItLiesIn) {
    for (int zoom = 1; zoom <= BlockSettings::MaxZoom; ++zoom)
        for (int flags = 0; flags < 8; ++flags) {
            BlockSettings settings = block(3, 2);
            settings.zoom = zoom;
            settings.palAspect = (flags & 1) != 0;
            settings.expandX = (flags & 2) != 0;
            settings.expandY = (flags & 4) != 0;
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " flags " << flags);
            const int xScale = settings.expandX ? 2 : 1, yScale = settings.expandY ? 2 : 1;
            for (int s = 0; s < blockScreenWidth(settings); ++s)
                for (int x = blockColumnStart(settings, s); x < blockColumnStart(settings, s + 1);
                     ++x) {
                    const std::optional<BlockPixel> pixel = blockPixelAt(settings, x, 0);
                    ASSERT_TRUE(pixel.has_value());
                    ASSERT_EQ(pixel->x, s / xScale) << "picture column " << x;
                }
            for (int y = 0; y < blockPictureHeight(settings); ++y) {
                const std::optional<BlockPixel> pixel = blockPixelAt(settings, 0, y);
                ASSERT_TRUE(pixel.has_value());
                ASSERT_EQ(pixel->y, y / zoom / yScale) << "picture row " << y;
            }
            EXPECT_FALSE(blockPixelAt(settings, blockPictureWidth(settings), 0));
            EXPECT_FALSE(blockPixelAt(settings, 0, blockPictureHeight(settings)));
        }
}

} // namespace
