// The colour number every screen pixel of a VIC-II block shows, without a window: each place's
// sprites worked out from the bits, the shared colours, and the onion skin beneath.
#include "block_settings_support.h"
#include "model/block_shown_colours.h"
#include "model/shown_colours.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

namespace vellumite {
namespace {

using testing::describe;
using testing::mixedSettings;
using testing::settingsOf;

// The colour of screen pixel (x, y) worked out from the bits, independently of the block's
// drawing: the upper sprite's colour where its pixel is set, else the lower one's.
std::uint8_t expectedColour(const SpriteBank& bank, int start, SharedColours shared,
                            const BlockSettings& s, int x, int y) {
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
        for (const BlockSettings& s : mixedSettings) {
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

// The onion skin beneath one place: the earlier frame's pixels faint where the frame shows the
// background, the frame's own pixels plain over them, an earlier pixel in the background's colour
// no different from the background, and without an earlier frame the place as it is.
TEST(BlockShownColours, TheOnionSkinShowsFaintlyBeneathTheFrame) {
    SpriteBank bank;
    bank.attributeOf(0) = 2; // the earlier frame, hi-res, red
    PaintPixel(bank.SpriteRecordAt(0), 0, 0, PenSpriteColour, false, false);
    PaintPixel(bank.SpriteRecordAt(0), 0, 1, PenSpriteColour, false, false);
    bank.attributeOf(1) = 6; // the earlier frame's upper sprite, in the background's colour
    PaintPixel(bank.SpriteRecordAt(1), 0, 3, PenSpriteColour, false, false);
    bank.attributeOf(2) = 5; // the frame, green
    PaintPixel(bank.SpriteRecordAt(2), 0, 1, PenSpriteColour, false, false);
    const SharedColours shared{6, 1, 0};
    struct Case {
        const char* name;
        PlacedSprites onion;
        std::uint8_t column0, column1, column3, column5;
    } cases[] = {
        {"no onion skin", {}, 6, 5, 6, 6},
        {"one sprite beneath", {0, -1}, FaintColours + 2, 5, 6, 6},
        {"a pair beneath", {0, 1}, FaintColours + 2, 5, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownSprite shown;
        shownAtPlace(bank, PlacedSprites{2, -1}, c.onion, shared, shown);
        EXPECT_EQ(shown[0][0], c.column0);
        EXPECT_EQ(shown[0][1], c.column1);
        EXPECT_EQ(shown[0][3], c.column3);
        EXPECT_EQ(shown[0][5], c.column5);
        EXPECT_EQ(shown[1][0], 6);
    }
    // Past the end of the bank the earlier frame still shows.
    ShownSprite shown;
    shownAtPlace(bank, PlacedSprites{}, PlacedSprites{0, -1}, shared, shown);
    EXPECT_EQ(shown[0][1], FaintColours + 2);
    // The onion skin's block is one block earlier, pairs counting twice.
    EXPECT_EQ(onionSkinStart(settingsOf(2, 2, false, false, false, 1, false), 4), 0);
    EXPECT_EQ(onionSkinStart(settingsOf(2, 2, true, false, false, 1, false), 8), 0);
    EXPECT_EQ(onionSkinStart(settingsOf(2, 2, true, false, false, 1, false), 7), -1);
}

} // namespace
// The frames beside it show wherever their pixels differ from the frame's: faint over the
// background, as a tint over the frame's own pixels of another colour; the frame before first,
// the one after where the one before does not differ. Sprites 0, 1, 2: before, the frame, after.
TEST(BlockShownColours, TheOnionSkinShowsTheFramesBesideWhereverTheyDiffer) {
    SpriteBank bank;
    const int colours[] = {2, 5, 7}; // red, green, yellow; all hi-res
    for (int sprite = 0; sprite < 3; ++sprite)
        bank.attributeOf(sprite) = static_cast<std::uint8_t>(colours[sprite]);
    const auto set = [&](int sprite, int column) {
        PaintPixel(bank.SpriteRecordAt(sprite), 0, column, PenSpriteColour, false, false);
    };
    // Column: 0 only before; 1 before and the frame; 2 only the frame; 3 only after;
    // 4 before and after; 5 the frame and after; 6 all three; 7 none.
    for (const int column : {0, 1, 4, 6})
        set(0, column);
    for (const int column : {1, 2, 5, 6})
        set(1, column);
    for (const int column : {3, 4, 5, 6})
        set(2, column);
    const SharedColours shared{6, 1, 0};
    constexpr std::uint8_t F = FaintColours, No = NoOnion;
    const struct {
        const char* name;
        PlacedSprites before, after;
        std::array<std::uint8_t, 8> shown, tint;
    } cases[] = {
        {"none", {}, {}, {6, 5, 5, 6, 6, 5, 5, 6}, {No, No, No, No, No, No, No, No}},
        {"the frame before",
         {0, -1},
         {},
         {F + 2, 5, 5, 6, F + 2, 5, 5, 6},
         {No, 2, No, No, No, No, 2, No}},
        {"before and after",
         {0, -1},
         {2, -1},
         {F + 2, 5, 5, F + 7, F + 2, 5, 5, 6},
         {No, 2, No, No, No, 7, 2, No}},
        {"only after",
         {},
         {2, -1},
         {6, 5, 5, F + 7, F + 7, 5, 5, 6},
         {No, No, No, No, No, 7, 7, No}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownSprite shown, tint;
        shownWithOnion(bank, PlacedSprites{1, -1}, c.before, c.after, shared, shown, tint);
        for (std::size_t column = 0; column < 8; ++column) {
            SCOPED_TRACE(column);
            EXPECT_EQ(shown[0][column], c.shown[column]);
            EXPECT_EQ(tint[0][column], c.tint[column]);
        }
        EXPECT_EQ(tint[1][0], NoOnion);
    }
    // The block after is one block later, none where it would run past sprite 255.
    EXPECT_EQ(onionSkinNextStart(settingsOf(2, 2, false, false, false, 1, false), 4), 8);
    EXPECT_EQ(onionSkinNextStart(settingsOf(2, 2, true, false, false, 1, false), 240), 248);
    EXPECT_EQ(onionSkinNextStart(settingsOf(2, 2, true, false, false, 1, false), 241), -1);
}

} // namespace vellumite
