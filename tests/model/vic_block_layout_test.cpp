// The VIC-II block's layout without a window: which sprites sit at each place up to the end of the
// bank, the block's size with expansion, zoom and PAL pixels, where a picture pixel lies in the
// block and back, and the colour number every screen pixel of the block shows.
#include "model/block_shown_colours.h"
#include "model/shown_colours.h"
#include "model/vic_block_layout.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vellumite {
namespace {

VicBlockSettings settingsOf(int across, int down, bool overlay, bool expandX, bool expandY,
                            int zoom, bool pal) {
    VicBlockSettings s;
    s.across = across;
    s.down = down;
    s.overlay = overlay;
    s.expandX = expandX;
    s.expandY = expandY;
    s.zoom = zoom;
    s.palAspect = pal;
    return s;
}

::testing::Message describe(const VicBlockSettings& s) {
    return ::testing::Message() << s.across << "x" << s.down << " overlay " << s.overlay
                                << " expand " << s.expandX << s.expandY << " zoom " << s.zoom
                                << " pal " << s.palAspect;
}

// Settings that between them combine everything.
const VicBlockSettings mixedSettings[] = {
    VicBlockSettings{},
    settingsOf(4, 4, false, false, false, 1, false),
    settingsOf(3, 2, true, true, false, 2, false),
    settingsOf(2, 3, true, false, true, 3, true),
    settingsOf(4, 2, false, true, true, 4, true),
    settingsOf(1, 4, true, true, true, 2, true),
    settingsOf(2, 1, false, false, false, 1, true),
};

TEST(VicBlockLayout, SpritesAtEachPlaceStopAtTheEndOfTheBank) {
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

TEST(VicBlockLayout, SizeFollowsBlockExpansionZoomAndAspect) {
    struct Case {
        VicBlockSettings settings;
        int screenWidth, screenHeight, pictureWidth, pictureHeight, lineHeight;
    } cases[] = {
        {VicBlockSettings{}, 24, 21, 48, 42, 2},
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
        EXPECT_EQ(blockLineHeight(c.settings), c.lineHeight);
    }
}

// Picture pixels on either side of every kind of edge: pixel, expanded pixel, PAL column, place,
// row of places, and the block's own edges.
TEST(VicBlockLayout, PicturePixelsOnEitherSideOfEachEdge) {
    const VicBlockSettings square2x2 = settingsOf(2, 2, false, false, false, 1, false);
    const VicBlockSettings expanded = settingsOf(2, 1, false, true, true, 1, false);
    const VicBlockSettings zoomed = settingsOf(1, 1, false, false, false, 3, false);
    const VicBlockSettings pal = settingsOf(1, 1, false, false, false, 2, true);
    const BlockPixel outside{};
    struct Case {
        const char* name;
        const VicBlockSettings& settings;
        int x, y;
        BlockPixel pixel;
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
        EXPECT_EQ(blockPixelAt(c.settings, c.x, c.y), c.pixel);
    }
}

// The way there and the way back are one: every sprite pixel's area is where the picture maps
// back to that pixel, and the areas of all of them cover the picture once.
TEST(VicBlockLayout, PixelAreasTileThePictureAndMapBack) {
    for (const VicBlockSettings& s : mixedSettings) {
        SCOPED_TRACE(describe(s));
        const int width = blockPictureWidth(s), height = blockPictureHeight(s);
        std::vector<int> covered(static_cast<std::size_t>(width * height), 0);
        for (int place = 0; place < blockPlaces(s); ++place)
            for (int row = 0; row < SpriteRows; ++row) {
                const PictureArea line = blockLineArea(s, place, row);
                for (int column = 0; column < SpriteColumns; ++column) {
                    const PictureArea area = blockPixelArea(s, place, row, column);
                    ASSERT_GT(area.width, 0);
                    ASSERT_EQ(area.height, blockLineHeight(s));
                    for (int y = area.top; y < area.top + area.height; ++y)
                        for (int x = area.left; x < area.left + area.width; ++x) {
                            ASSERT_EQ(blockPixelAt(s, x, y), (BlockPixel{place, row, column}))
                                << x << "," << y;
                            ASSERT_TRUE(line.contains(x, y)) << x << "," << y;
                            ++covered[static_cast<std::size_t>(y * width + x)];
                        }
                }
            }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(covered[static_cast<std::size_t>(y * width + x)], 1) << x << "," << y;
    }
}

// PAL pixels: each screen column is repeated zoom or zoom - 1 times, never drifting more than
// half a picture column from 0.94 x zoom per column; at zoom 1 no column can lose a repeat. The
// column a picture column shows is the inverse of where each column starts.
TEST(VicBlockLayout, PalColumnsRepeatAtEvenIntervals) {
    for (int zoom = 1; zoom <= VicBlockSettings::MaxZoom; ++zoom) {
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
        const auto s = settingsOf(4, 1, false, true, false, zoom, true);
        const double width = zoom == 1 ? 1.0 : 0.94 * zoom;
        int narrower = 0;
        for (int column = 0; column < blockScreenWidth(s); ++column) {
            const int start = blockColumnStart(s, column), next = blockColumnStart(s, column + 1);
            ASSERT_TRUE(next - start == zoom || (zoom > 1 && next - start == zoom - 1)) << column;
            narrower += next - start < zoom;
            EXPECT_LE(std::abs(next - (column + 1) * width), 0.5) << column;
            for (int x = start; x < next; ++x)
                ASSERT_EQ(blockScreenColumnAt(s, x), column) << x;
        }
        EXPECT_EQ(narrower > 0, zoom > 1);
    }
}

// --- the colours the block shows ---

// The colour of screen pixel (x, y) worked out from the bits, independently of the block's
// drawing: the upper sprite's colour where its pixel is set, else the lower one's.
std::uint8_t expectedColour(const SpriteBank& bank, int start, SharedColours shared,
                            const VicBlockSettings& s, int x, int y) {
    const int xScale = s.expandX ? 2 : 1, yScale = s.expandY ? 2 : 1;
    const int place = (y / (SpriteRows * yScale)) * s.across + x / (SpriteColumns * xScale);
    const int row = (y % (SpriteRows * yScale)) / yScale;
    const int column = (x % (SpriteColumns * xScale)) / xScale;
    const int lower = s.overlay ? start + 2 * place : start + place;
    std::uint8_t colour = shared.background;
    for (int sprite : {lower, s.overlay ? lower + 1 : -1}) {
        if (sprite < 0 || sprite >= SpriteCount)
            continue;
        const ConstRecordView record = bank.SpriteRecordAt(sprite);
        const std::uint8_t attribute = record[AttributeOffset];
        const int code = IsMulticolour(attribute) ? ReadMulticolourPixel(record, row, column / 2)
                                                  : 2 * ReadHiresPixel(record, row, column);
        const std::uint8_t byCode[4] = {shared.background, shared.multicolour1,
                                        SpriteColourOf(attribute), shared.multicolour2};
        if (code != 0)
            colour = byCode[code];
    }
    return colour;
}

TEST(BlockShownColours, MatchTheColoursWorkedOutPixelByPixel) {
    SpriteBank bank;
    testing::fillBank(bank);
    const SharedColours shared{11, 7, 3};
    BlockShownColours block; // reused from case to case, larger and smaller
    for (int start : {0, 7, 250, 255}) {
        for (const VicBlockSettings& s : mixedSettings) {
            SCOPED_TRACE(describe(s) << " start " << start);
            blockShownColours(bank, start, shared, s, block);
            ASSERT_EQ(block.width, blockScreenWidth(s));
            ASSERT_EQ(block.height, blockScreenHeight(s));
            ASSERT_EQ(block.pixels.size(), static_cast<std::size_t>(block.width * block.height));
            for (int y = 0; y < block.height; ++y)
                for (int x = 0; x < block.width; ++x)
                    ASSERT_EQ(block.at(x, y), expectedColour(bank, start, shared, s, x, y))
                        << x << "," << y;
        }
    }
}

// Records hold pen codes: changing a shared colour changes every place that shows it and no byte
// of the bank.
TEST(BlockShownColours, FollowTheSharedColoursWithoutTouchingTheBank) {
    SpriteBank bank;
    bank.attributeOf(0) = WithMulticolour(2);
    PaintPixel(bank.SpriteRecordAt(0), 0, 0, PenMulticolour1, false, true);
    bank.attributeOf(1) = 2; // hi-res, red
    PaintPixel(bank.SpriteRecordAt(1), 0, 0, PenMulticolour1, false, false);
    const SpriteBank before = bank;
    const auto s = settingsOf(2, 1, false, false, false, 1, false);
    struct Case {
        SharedColours shared;
        std::uint8_t place0, place1, background;
    } cases[] = {
        {{6, 1, 0}, 1, 2, 6},
        {{6, 14, 0}, 14, 2, 6}, // multicolour 1 changed: only the multicolour sprite follows
        {{9, 14, 0}, 14, 2, 9},
    };
    BlockShownColours block;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "multicolour 1 = " << +c.shared.multicolour1
                                          << ", background = " << +c.shared.background);
        blockShownColours(bank, 0, c.shared, s, block);
        EXPECT_EQ(block.at(0, 0), c.place0);
        EXPECT_EQ(block.at(24, 0), c.place1);
        EXPECT_EQ(block.at(5, 5), c.background);
        EXPECT_EQ(block.at(30, 5), c.background);
    }
    EXPECT_EQ(bank.bytes, before.bytes);
}

} // namespace
} // namespace vellumite
