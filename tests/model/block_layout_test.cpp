// The VIC-II block's layout without a window: which sprites sit at each place up to the end of the
// bank, the block's size with expansion, zoom and PAL pixels, where a picture pixel lies in the
// block, and the way back from a picture position to the sprite pixel under it.
#include "block_settings_support.h"
#include "model/block_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace vellumite;

namespace {

// Fields not set here keep their defaults, so these blocks are drawn at zoom 2 without expansion
// or PAL pixels: a single sprite of 24 by 21 pixels gives a picture of 48 by 42, which is why x =
// 48 and y = 42 already lie outside in the table below.
BlockSettings block(int across, int down) {
    BlockSettings settings;
    settings.across = across;
    settings.down = down;
    return settings;
}

// Takes the settings by value and returns the changed copy, so a base such as "one" can be reused
// for several variants. The parameter is a plain function pointer, so the lambdas passed in must
// not capture anything.
BlockSettings with(BlockSettings settings, void (*change)(BlockSettings&)) {
    change(settings);
    return settings;
}

// BlockPixel gives x before y across the whole block, while the target gives the place, its pair
// of sprites, then row before column within that sprite. A sprite of -1 means none. With two by
// two from sprite 20, picture position (95, 83) halves to block pixel (47, 41), which is place 3,
// sprite 23, row 20, column 23.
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
    // Two sprites are 48 columns of 4 x 0.94 = 3.76 picture columns, 180.48 together, so the
    // picture is 180 wide: 179 is the last column inside and 180 the first outside.
    const BlockSettings pal4 = with(block(2, 1), [](BlockSettings& s) {
        s.palAspect = true;
        s.zoom = 4;
    });
    const BlockSettings pal1 = with(one, [](BlockSettings& s) {
        s.palAspect = true;
        s.zoom = 1;
    });
    // In overlay a place takes two consecutive sprites, so from sprite 10 the second place shows
    // 12 and 13, although the block pixel is the same as it would be without overlay.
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
        // A mismatch ends the test here, before an empty optional could be dereferenced below.
        ASSERT_EQ(pixel.has_value(), c.pixel.has_value());
        // Both sides are empty at this point, so there is no pixel to look up and the case's empty
        // target is not compared.
        if (!pixel)
            continue;
        EXPECT_EQ(pixel->x, c.pixel->x);
        EXPECT_EQ(pixel->y, c.pixel->y);
        // The start sprite matters only in this second step. A position past the end of the bank
        // is still inside the picture: two by two from sprite 254, place 2 would need sprite 256,
        // so the pixel exists but its target holds no sprite.
        EXPECT_EQ(targetOf(c.settings, c.start, *pixel), c.target);
    }
}

// Every picture column and row maps back to the pixel the layout draws there, for every shape of
// pixel: the mapping is the layout's inverse, not an approximation of it.
TEST(BlockLayoutTest, EveryPicturePositionMapsToTheColumnItLiesIn) {
    for (int zoom = 1; zoom <= BlockSettings::MaxZoom; ++zoom)
        for (int flags = 0; flags < 8; ++flags) {
            // Three across and two down puts sprite borders in both directions, and unequal counts
            // show up a mix-up of width and height.
            BlockSettings settings = block(3, 2);
            settings.zoom = zoom;
            settings.palAspect = (flags & 1) != 0;
            settings.expandX = (flags & 2) != 0;
            settings.expandY = (flags & 4) != 0;
            SCOPED_TRACE(::testing::Message() << "zoom " << zoom << " flags " << flags);
            const int xScale = settings.expandX ? 2 : 1, yScale = settings.expandY ? 2 : 1;
            // Column s covers the picture columns from its own start up to the start of column s +
            // 1. For the last column that asks for the start at index blockScreenWidth, so
            // blockColumnStart must also answer one past the end.
            for (int s = 0; s < blockScreenWidth(settings); ++s)
                for (int x = blockColumnStart(settings, s); x < blockColumnStart(settings, s + 1);
                     ++x) {
                    const std::optional<BlockPixel> pixel = blockPixelAt(settings, x, 0);
                    ASSERT_TRUE(pixel.has_value());
                    // Screen columns count expanded pixels twice, block pixels do not: with expand
                    // X, screen columns 2 and 3 both belong to block pixel 1.
                    ASSERT_EQ(pixel->x, s / xScale) << "picture column " << x;
                }
            for (int y = 0; y < blockPictureHeight(settings); ++y) {
                const std::optional<BlockPixel> pixel = blockPixelAt(settings, 0, y);
                ASSERT_TRUE(pixel.has_value());
                // PAL pixels narrow columns but leave rows alone, so plain division is enough. At
                // zoom 3 with expand Y, picture row 17 is screen row 5 and block row 2.
                ASSERT_EQ(pixel->y, y / zoom / yScale) << "picture row " << y;
            }
            // Width and height are the first positions outside. The other coordinate stays at 0,
            // inside the picture, so each check tests one edge by itself.
            EXPECT_FALSE(blockPixelAt(settings, blockPictureWidth(settings), 0));
            EXPECT_FALSE(blockPixelAt(settings, 0, blockPictureHeight(settings)));
        }
}

} // namespace

namespace vellumite {
namespace {

using testing::describe;
using testing::mixedSettings;
using testing::settingsOf;

// Without overlay a place shows sprite start + place; with overlay it shows start + 2 x place and
// the one after. Numbers past 255 become -1 and do not wrap to 0: overlay from 253 at place 1
// gives 255 and 256, hence {255, -1}. Place 5 lies beyond a two by two block and still gets its
// sprite number.
TEST(BlockLayoutTest, SpritesAtEachPlaceStopAtTheEndOfTheBank) {
    struct Case {
        bool overlay;
        int start, place;
        PlacedSprites sprites;
    } cases[] = {
        {false, 0, 0, {0, -1}},    {false, 7, 5, {12, -1}},    {false, 252, 3, {255, -1}},
        {false, 253, 3, {-1, -1}}, {false, 255, 1, {-1, -1}},  {true, 0, 0, {0, 1}},
        {true, 4, 1, {6, 7}},      {true, 254, 0, {254, 255}}, {true, 253, 1, {255, -1}},
        {true, 255, 0, {255, -1}}, {true, 250, 3, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "overlay " << c.overlay << " start " << c.start << " place " << c.place);
        EXPECT_EQ(
            spritesAtPlace(settingsOf(2, 2, c.overlay, false, false, 1, false), c.start, c.place),
            c.sprites);
    }
}

// Screen sizes include expansion but not zoom; picture sizes include both, and PAL narrows the
// width alone. Four across with expand X is 4 x 24 x 2 = 192 screen columns, and at zoom 3 with
// PAL 192 x 2.82 = 541.44 gives 541, while the height stays 21 x 3 = 63.
TEST(BlockLayoutTest, SizeFollowsBlockExpansionZoomAndAspect) {
    struct Case {
        BlockSettings settings;
        int screenWidth, screenHeight, pictureWidth, pictureHeight, lineHeight;
    } cases[] = {
        {BlockSettings{}, 24, 21, 48, 42, 2},
        {settingsOf(1, 1, false, true, false, 1, false), 48, 21, 48, 21, 1},
        {settingsOf(1, 1, false, false, true, 1, false), 24, 42, 24, 42, 2},
        {settingsOf(3, 2, true, false, false, 1, false), 72, 42, 72, 42, 1}, // pairs: no more room
        {settingsOf(4, 4, true, true, true, 4, false), 192, 168, 768, 672, 8},
        {settingsOf(1, 1, false, false, false, 2, true), 24, 21, 45, 42, 2},  // 24 x 1.88 = 45.12
        {settingsOf(1, 1, false, false, false, 1, true), 24, 21, 24, 21, 1},  // zoom 1 stays square
        {settingsOf(4, 1, false, true, false, 3, true), 192, 21, 541, 63, 3}, // 192 x 2.82
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.settings));
        EXPECT_EQ(blockScreenWidth(c.settings), c.screenWidth);
        EXPECT_EQ(blockScreenHeight(c.settings), c.screenHeight);
        EXPECT_EQ(blockPictureWidth(c.settings), c.pictureWidth);
        EXPECT_EQ(blockPictureHeight(c.settings), c.pictureHeight);
        // One sprite line is zoom picture rows high, doubled by expand Y: 4 x 2 = 8 in the largest
        // case.
        EXPECT_EQ(blockLineHeight(c.settings), c.lineHeight);
    }
}

// Picture pixels on either side of every kind of edge: pixel, expanded pixel, PAL column, place,
// row of places, and the block's own edges.
TEST(BlockLayoutTest, PicturePixelsOnEitherSideOfEachEdge) {
    const BlockSettings square2x2 = settingsOf(2, 2, false, false, false, 1, false);
    const BlockSettings expanded = settingsOf(2, 1, false, true, true, 1, false);
    const BlockSettings zoomed = settingsOf(1, 1, false, false, false, 3, false);
    // At zoom 2 a PAL column is 1.88 wide. Columns 11, 12 and 13 start at 20.68, 22.56 and 24.44,
    // rounded to 21, 23 and 24, so column 11 covers 21 and 22 and column 12 only 23.
    const BlockSettings pal = settingsOf(1, 1, false, false, false, 2, true);
    // A default PlacePixel is the answer expected for positions outside the picture, on whichever
    // side they lie.
    const PlacePixel outside{};
    struct Case {
        const char* name;
        const BlockSettings& settings;
        int x, y;
        PlacePixel pixel;
    } cases[] = {
        {"top-left", square2x2, 0, 0, {0, 0, 0}},
        {"last column of place 0", square2x2, 23, 0, {0, 0, 23}},
        {"first column of place 1", square2x2, 24, 0, {1, 0, 0}},
        {"last row of place 0", square2x2, 0, 20, {0, 20, 0}},
        {"first row of place 2", square2x2, 0, 21, {2, 0, 0}},
        {"bottom-right", square2x2, 47, 41, {3, 20, 23}},
        {"right of the block", square2x2, 48, 0, outside},
        {"below the block", square2x2, 0, 42, outside},
        {"left of the block", square2x2, -1, 0, outside},
        {"above the block", square2x2, 0, -1, outside},
        {"expanded: both halves of column 0", expanded, 1, 1, {0, 0, 0}},
        {"expanded: column 1", expanded, 2, 2, {0, 1, 1}},
        {"expanded: last of place 0", expanded, 47, 41, {0, 20, 23}},
        {"expanded: first of place 1", expanded, 48, 0, {1, 0, 0}},
        {"expanded: right of the block", expanded, 96, 0, outside},
        {"zoom 3: end of pixel 0", zoomed, 2, 2, {0, 0, 0}},
        {"zoom 3: pixel 1", zoomed, 3, 3, {0, 1, 1}},
        {"PAL: column 11 is two wide", pal, 22, 0, {0, 0, 11}},
        {"PAL: column 12 is one wide", pal, 23, 0, {0, 0, 12}},
        {"PAL: column 13", pal, 24, 1, {0, 0, 13}},
        {"PAL: last column", pal, 44, 41, {0, 20, 23}},
        {"PAL: right of the block", pal, 45, 0, outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placePixelAt(c.settings, c.x, c.y), c.pixel);
    }
}

// The way there and the way back are one: every sprite pixel's area is where the picture maps
// back to that pixel, and the areas of all of them cover the picture once.
TEST(BlockLayoutTest, PixelAreasTileThePictureAndMapBack) {
    for (const BlockSettings& s : mixedSettings) {
        SCOPED_TRACE(describe(s));
        const int width = blockPictureWidth(s), height = blockPictureHeight(s);
        // One counter for each picture pixel, stored row by row.
        std::vector<int> covered(static_cast<std::size_t>(width * height), 0);
        for (int place = 0; place < blockPlaces(s); ++place)
            for (int row = 0; row < SpriteRows; ++row) {
                // The area of a whole sprite line within its place, which must contain the areas
                // of the line's 24 pixels.
                const PictureArea line = blockLineArea(s, place, row);
                for (int column = 0; column < SpriteColumns; ++column) {
                    const PictureArea area = blockPixelArea(s, place, row, column);
                    // An empty area would skip the loops below and pass unnoticed, so the width is
                    // checked first.
                    ASSERT_GT(area.width, 0);
                    ASSERT_EQ(area.height, blockLineHeight(s));
                    for (int y = area.top; y < area.top + area.height; ++y)
                        for (int x = area.left; x < area.left + area.width; ++x) {
                            // This also guards the counter below: an area reaching outside the
                            // picture fails here and ends the test before its index could leave
                            // the vector. The extra parentheses keep the commas in the braces from
                            // splitting the macro's arguments.
                            ASSERT_EQ(placePixelAt(s, x, y), (PlacePixel{place, row, column}))
                                << x << "," << y;
                            ASSERT_TRUE(line.contains(x, y)) << x << "," << y;
                            ++covered[static_cast<std::size_t>(y * width + x)];
                        }
                }
            }
        // Overlapping areas would already have failed to map back, since a picture pixel gives one
        // answer. What this adds is gaps: a pixel no area reached still counts 0.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(covered[static_cast<std::size_t>(y * width + x)], 1) << x << "," << y;
    }
}

// PAL pixels: each screen column is repeated the whole number of times next to 0.94 x zoom (zoom
// or zoom - 1 up to zoom 16), never drifting more than
// half a picture column from 0.94 x zoom per column; at zoom 1 no column can lose a repeat. The
// column a picture column shows is the inverse of where each column starts.
TEST(BlockLayoutTest, PalColumnsRepeatAtEvenIntervals) {
    for (int zoom = 1; zoom <= BlockSettings::MaxZoom; ++zoom) {
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
        const auto s = settingsOf(4, 1, false, true, false, zoom, true);
        // Widths in fiftieths of a picture column, so a drift of exactly one half (a tie the
        // layout rounds up) is not lost to 0.94's binary form.
        const int width = zoom == 1 ? 50 : 47 * zoom;
        int narrower = 0;
        for (int column = 0; column < blockScreenWidth(s); ++column) {
            const int start = blockColumnStart(s, column), next = blockColumnStart(s, column + 1);
            // zoom or zoom - 1 up to zoom 16; above, the two whole counts either side of 0.94 zoom.
            ASSERT_LT(std::abs(50 * (next - start) - width), 50) << column;
            ASSERT_TRUE(next - start <= zoom) << column;
            narrower += next - start < zoom;
            EXPECT_LE(std::abs(50 * next - (column + 1) * width), 25) << column;
            for (int x = start; x < next; ++x)
                ASSERT_EQ(blockScreenColumnAt(s, x), column) << x;
        }
        EXPECT_EQ(narrower > 0, zoom > 1);
    }
}

} // namespace
} // namespace vellumite
