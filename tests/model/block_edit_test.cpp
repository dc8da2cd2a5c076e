// Drawing on a block of sprites, on bytes: each sprite in its own mode, the overlay pair's pen
// rule, the tools, the whole-block moves.
#include "block_settings_support.h"
#include "model/block_edit.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vellumite;
using vellumite::testing::blockOf;
using vellumite::testing::copyOf;
using vellumite::testing::sameRecord;

namespace {

constexpr std::uint8_t HiresBlack = 0x00; // hi-res, colour 0
constexpr std::uint8_t Multicolour = 0x80;

// An empty bank with every sprite in one mode.
SpriteBank emptyBank(std::uint8_t attribute) {
    SpriteBank bank;
    for (int sprite = 0; sprite < SpriteCount; ++sprite)
        bank.attributeOf(sprite) = attribute;
    return bank;
}

int setHiresPixels(const SpriteBank& bank, int sprite) {
    int count = 0;
    for (int row = 0; row < SpriteRows; ++row)
        for (int column = 0; column < SpriteColumns; ++column)
            count += ReadHiresPixel(bank.SpriteRecordAt(sprite), row, column);
    return count;
}

std::uint8_t byteOf(const SpriteBank& bank, int sprite, int offset) {
    return bank.SpriteRecordAt(sprite)[static_cast<std::size_t>(offset)];
}

TEST(BlockEditTest, EachSpriteTakesThePixelInItsOwnMode) {
    SpriteBank bank = emptyBank(HiresBlack);
    bank.attributeOf(1) = Multicolour;
    const Block block = blockOf(2, 1, 0);
    BlockPen pen;
    pen.pen = PenMulticolour2;
    // Column 5 of hi-res sprite 0: one bit. Column 24 + 5 of multicolour sprite 1: the pair 4-5.
    EXPECT_EQ(paintBlockPixel(bank, block, {5, 0}, pen).count(), 1u);
    EXPECT_EQ(byteOf(bank, 0, 0), 0x04);
    EXPECT_TRUE(paintBlockPixel(bank, block, {29, 0}, pen).test(1));
    EXPECT_EQ(byteOf(bank, 1, 0), 0x0C);
    // The other column of the same pair is the same pixel: nothing more changes.
    EXPECT_TRUE(paintBlockPixel(bank, block, {28, 0}, pen).none());
    pen.erase = true;
    EXPECT_TRUE(paintBlockPixel(bank, block, {28, 0}, pen).test(1));
    EXPECT_EQ(byteOf(bank, 1, 0), 0x00);
    // Nothing outside the block, and the attribute bytes stay.
    EXPECT_TRUE(paintBlockPixel(bank, block, {48, 0}, pen).none());
    EXPECT_EQ(bank.attributeOf(0), HiresBlack);
    EXPECT_EQ(bank.attributeOf(1), Multicolour);
}

TEST(BlockEditTest, SpritesPastTheBankAreNotDrawnInto) {
    SpriteBank bank = emptyBank(HiresBlack);
    const SpriteBank before = bank;
    const Block block = blockOf(2, 2, 254, true); // places 0 (254, 255) and nothing after
    const BlockPen pen;
    EXPECT_TRUE(paintBlockLine(bank, block, {24, 0}, {47, 41}, pen).none());
    EXPECT_EQ(bank.bytes, before.bytes);
    EXPECT_EQ(paintBlockLine(bank, block, {0, 0}, {47, 0}, pen).count(), 1u); // 255 on top
    EXPECT_EQ(setHiresPixels(bank, 255), 24);
    EXPECT_EQ(setHiresPixels(bank, 254), 0);
}

// A line leaves no gaps: one pixel in every column of its long side, across the sprites.
TEST(BlockEditTest, LinesAreContinuousAcrossSpriteBoundaries) {
    const struct {
        const char* name;
        BlockPixel from, to;
        int pixels;
    } lines[] = {
        {"shallow, across four sprites", {0, 0}, {47, 41}, 48},
        {"steep, backwards", {40, 41}, {30, 0}, 42},
        {"one point", {24, 21}, {24, 21}, 1},
        {"horizontal over the boundary", {20, 30}, {27, 30}, 8},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.name);
        SpriteBank bank = emptyBank(HiresBlack);
        paintBlockLine(bank, blockOf(2, 2, 0), line.from, line.to, BlockPen{});
        int total = 0;
        for (int sprite = 0; sprite < 4; ++sprite)
            total += setHiresPixels(bank, sprite);
        EXPECT_EQ(total, line.pixels);
        const auto shown = [&](BlockPixel p) {
            const PixelTarget t = targetOf(blockOf(2, 2, 0).settings, 0, p);
            return ReadHiresPixel(bank.SpriteRecordAt(t.sprites.below), t.row, t.column);
        };
        EXPECT_EQ(shown(line.from), 1);
        EXPECT_EQ(shown(line.to), 1);
    }
}

TEST(BlockEditTest, RectanglesOutlineOrFillAcrossSprites) {
    SpriteBank outline = emptyBank(HiresBlack), filled = emptyBank(HiresBlack);
    const Block block = blockOf(2, 1, 0);
    // Columns 20-27, lines 3-7: 8 x 5, the outline 2 x 8 + 2 x 3 pixels.
    paintBlockRectangle(outline, block, {27, 7}, {20, 3}, BlockPen{}, false);
    paintBlockRectangle(filled, block, {20, 3}, {27, 7}, BlockPen{}, true);
    EXPECT_EQ(setHiresPixels(outline, 0) + setHiresPixels(outline, 1), 22);
    EXPECT_EQ(setHiresPixels(filled, 0) + setHiresPixels(filled, 1), 40);
    EXPECT_EQ(setHiresPixels(filled, 0), 20); // columns 20-23
    EXPECT_EQ(ReadHiresPixel(outline.SpriteRecordAt(1), 5, 1), 0);
    EXPECT_EQ(ReadHiresPixel(filled.SpriteRecordAt(1), 5, 1), 1);
}

// The fill follows the colour as shown: it crosses into the next sprite where that shows the same
// colour, stops at another colour, and treats a hi-res sprite's set pixel and a multicolour pair
// of the sprite colour alike when they show the same colour.
TEST(BlockEditTest, FillSpreadsOverTheShownColourWithinTheBlock) {
    SpriteBank bank = emptyBank(HiresBlack);
    bank.attributeOf(1) = Multicolour;
    const Block block = blockOf(2, 1, 0);
    // A wall down column 10 of sprite 0; sprite 1 all background.
    for (int row = 0; row < SpriteRows; ++row)
        PaintPixel(bank.SpriteRecordAt(0), row, 10, PenSpriteColour, false, false);
    BlockPen pen;
    pen.pen = PenMulticolour1;
    const SharedColours colours;
    const ChangedSprites changed = fillBlock(bank, block, {30, 10}, pen, colours);
    EXPECT_TRUE(changed.test(0));
    EXPECT_TRUE(changed.test(1));
    // Right of the wall: every pixel set, every pair of sprite 1 multicolour 1; left: empty.
    for (int row = 0; row < SpriteRows; ++row) {
        for (int column = 0; column < 10; ++column)
            ASSERT_EQ(ReadHiresPixel(bank.SpriteRecordAt(0), row, column), 0);
        for (int column = 11; column < SpriteColumns; ++column)
            ASSERT_EQ(ReadHiresPixel(bank.SpriteRecordAt(0), row, column), 1);
        for (int pair = 0; pair < MulticolourPairs; ++pair)
            ASSERT_EQ(ReadMulticolourPixel(bank.SpriteRecordAt(1), row, pair), PenMulticolour1);
    }
    // The region now shows two colours (sprite 0's colour 0, multicolour 1's white): a fill of
    // sprite 1 stays in sprite 1.
    pen.pen = PenMulticolour2;
    const ChangedSprites second = fillBlock(bank, block, {40, 0}, pen, colours);
    EXPECT_FALSE(second.test(0));
    EXPECT_TRUE(second.test(1));
    // A fill with the colour already shown changes nothing; outside the block, nothing.
    EXPECT_TRUE(fillBlock(bank, block, {40, 0}, pen, colours).none());
    EXPECT_TRUE(fillBlock(bank, block, {48, 0}, pen, colours).none());
}

TEST(BlockEditTest, FillStopsAtTheEndOfTheBank) {
    SpriteBank bank = emptyBank(HiresBlack);
    const ChangedSprites changed =
        fillBlock(bank, blockOf(4, 4, 250), {0, 0}, BlockPen{}, SharedColours{});
    EXPECT_EQ(changed.count(), 6u); // 250-255
    for (int sprite = 250; sprite < SpriteCount; ++sprite)
        EXPECT_EQ(setHiresPixels(bank, sprite), SpriteRows * SpriteColumns);
}

// A multicolour sprite under a hi-res one: the pen picks the layer.
TEST(BlockEditTest, OverlayPensPickTheLayer) {
    const struct {
        const char* name;
        OverlayPen pen;
        bool erase;
        std::uint8_t lowerByte, upperByte; // byte 0 of each after painting column 2
    } cases[] = {
        // Before: lower pairs all multicolour 2 (0xFF), upper pixels 2-3 set (0x30).
        {"upper colour", OverlayPen::Upper, false, 0xFF, 0x30 | 0x20},
        {"lower sprite colour", OverlayPen::Lower, false, 0xEF, 0x00},
        {"multicolour 1", OverlayPen::Multicolour1, false, 0xDF, 0x00},
        {"multicolour 2", OverlayPen::Multicolour2, false, 0xFF, 0x00},
        {"background", OverlayPen::Background, false, 0xCF, 0x00},
        {"erasing with any pen", OverlayPen::Upper, true, 0xCF, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBank bank = emptyBank(HiresBlack);
        bank.attributeOf(4) = Multicolour | 3;
        bank.attributeOf(5) = HiresBlack | 7;
        bank.SpriteRecordAt(4)[0] = 0xFF;
        bank.SpriteRecordAt(5)[0] = 0x30;
        const Block block = blockOf(1, 1, 4, true);
        ASSERT_TRUE(isOverlayPair(bank, block, {4, 5}));
        BlockPen pen;
        pen.overlayPen = c.pen;
        pen.erase = c.erase;
        paintBlockPixel(bank, block, {2, 0}, pen);
        EXPECT_EQ(byteOf(bank, 4, 0), c.lowerByte);
        EXPECT_EQ(byteOf(bank, 5, 0), c.upperByte);
    }
}

TEST(BlockEditTest, MixedOverlayPairsDrawIntoTheSpriteOnTop) {
    SpriteBank bank = emptyBank(Multicolour); // both multicolour: no pair of the two kinds
    const Block block = blockOf(1, 1, 4, true);
    EXPECT_FALSE(isOverlayPair(bank, block, {4, 5}));
    BlockPen pen;
    pen.pen = PenMulticolour1;
    pen.overlayPen = OverlayPen::Lower; // not asked for here
    const ChangedSprites changed = paintBlockPixel(bank, block, {0, 0}, pen);
    EXPECT_EQ(changed.count(), 1u);
    EXPECT_EQ(byteOf(bank, 5, 0), 0x40);
    EXPECT_EQ(byteOf(bank, 4, 0), 0x00);
}

// --- whole-block moves ---

TEST(BlockEditTest, ShiftsCarryPixelsAcrossSpritesAndWrapAroundTheBlock) {
    const struct {
        const char* name;
        std::uint8_t attribute;
        BlockMove move;
        // A pixel at (sprite, row, column) before goes to (sprite, row, column) after.
        int fromSprite, fromRow, fromColumn, toSprite, toRow, toColumn;
    } cases[] = {
        {"left over the boundary", HiresBlack, BlockMove::ShiftLeft, 1, 3, 0, 0, 3, 23},
        {"left round the block", HiresBlack, BlockMove::ShiftLeft, 0, 3, 0, 1, 3, 23},
        {"right over the boundary", HiresBlack, BlockMove::ShiftRight, 0, 3, 23, 1, 3, 0},
        {"right round the block", HiresBlack, BlockMove::ShiftRight, 3, 20, 23, 2, 20, 0},
        {"up over the boundary", HiresBlack, BlockMove::ShiftUp, 2, 0, 5, 0, 20, 5},
        {"up round the block", HiresBlack, BlockMove::ShiftUp, 1, 0, 5, 3, 20, 5},
        {"down round the block", HiresBlack, BlockMove::ShiftDown, 3, 20, 5, 1, 0, 5},
        {"multicolour left: a whole pair", Multicolour, BlockMove::ShiftLeft, 1, 3, 0, 0, 3, 22},
        {"multicolour right round", Multicolour, BlockMove::ShiftRight, 1, 3, 22, 0, 3, 0},
        {"flip left to right", HiresBlack, BlockMove::FlipLeftRight, 0, 4, 1, 1, 4, 22},
        {"flip top to bottom", HiresBlack, BlockMove::FlipTopBottom, 1, 2, 7, 3, 18, 7},
        {"multicolour flip keeps the pair", Multicolour, BlockMove::FlipLeftRight, 0, 4, 2, 1, 4,
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBank bank = emptyBank(c.attribute);
        const bool multicolour = c.attribute == Multicolour;
        // Pen 1 in multicolour: a pair read back as code 1, so a pair's halves cannot swap.
        PaintPixel(bank.SpriteRecordAt(c.fromSprite), c.fromRow, c.fromColumn, PenMulticolour1,
                   false, multicolour);
        const Block block = blockOf(2, 2, 0);
        ASSERT_EQ(blockMovesOffered(bank, block), BlockMoves::Offered);
        moveBlock(bank, block, c.move);
        if (multicolour) {
            EXPECT_EQ(
                ReadMulticolourPixel(bank.SpriteRecordAt(c.toSprite), c.toRow, c.toColumn / 2),
                PenMulticolour1);
        } else {
            EXPECT_EQ(ReadHiresPixel(bank.SpriteRecordAt(c.toSprite), c.toRow, c.toColumn), 1);
        }
        int total = 0;
        for (int sprite = 0; sprite < 4; ++sprite)
            total += setHiresPixels(bank, sprite);
        EXPECT_EQ(total, 1); // moved, not copied
    }
}

// A full turn of shifts gives the block back; a flip twice does too; the attributes never move.
TEST(BlockEditTest, FullTurnsGiveTheBlockBack) {
    const struct {
        const char* name;
        std::uint8_t attribute;
        BlockMove move;
        int times;
    } turns[] = {
        {"hi-res left", HiresBlack, BlockMove::ShiftLeft, 72},
        {"multicolour right", Multicolour, BlockMove::ShiftRight, 36},
        {"up", HiresBlack, BlockMove::ShiftUp, 42},
        {"down", Multicolour, BlockMove::ShiftDown, 42},
        {"flip left to right", Multicolour, BlockMove::FlipLeftRight, 2},
        {"flip top to bottom", HiresBlack, BlockMove::FlipTopBottom, 2},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.name);
        SpriteBank bank = vellumite::testing::filledBank();
        for (int sprite = 10; sprite < 16; ++sprite)
            bank.attributeOf(sprite) = static_cast<std::uint8_t>(turn.attribute | sprite);
        const SpriteBank before = bank;
        const Block block = blockOf(3, 2, 10);
        moveBlock(bank, block, turn.move);
        EXPECT_NE(bank.bytes, before.bytes);
        for (int k = 1; k < turn.times; ++k)
            moveBlock(bank, block, turn.move);
        EXPECT_EQ(bank.bytes, before.bytes);
    }
}

TEST(BlockEditTest, MovesAreOfferedOnlyOverOneModeInsideTheBank) {
    SpriteBank bank = emptyBank(HiresBlack);
    EXPECT_EQ(blockMovesOffered(bank, blockOf(2, 2, 252)), BlockMoves::Offered);
    EXPECT_EQ(blockMovesOffered(bank, blockOf(2, 2, 253)), BlockMoves::PastBank);
    EXPECT_EQ(blockMovesOffered(bank, blockOf(2, 1, 254, true)), BlockMoves::PastBank);
    bank.attributeOf(3) = Multicolour;
    EXPECT_EQ(blockMovesOffered(bank, blockOf(2, 1, 0, true)), BlockMoves::MixedModes);
    EXPECT_EQ(blockMovesOffered(bank, blockOf(3, 1, 0)), BlockMoves::Offered);
    PaintPixel(bank.SpriteRecordAt(0), 0, 0, PenSpriteColour, false, false);
    const SpriteBank before = bank;
    EXPECT_TRUE(moveBlock(bank, blockOf(2, 2, 0), BlockMove::ShiftRight).none());
    EXPECT_EQ(bank.bytes, before.bytes);
}

TEST(BlockEditTest, OverlayMovesCarryBothLayers) {
    SpriteBank bank = emptyBank(HiresBlack);
    PaintPixel(bank.SpriteRecordAt(0), 0, 23, PenSpriteColour, false, false); // place 0, lower
    PaintPixel(bank.SpriteRecordAt(1), 1, 23, PenSpriteColour, false, false); // place 0, upper
    moveBlock(bank, blockOf(2, 1, 0, true), BlockMove::ShiftRight);
    EXPECT_EQ(ReadHiresPixel(bank.SpriteRecordAt(2), 0, 0), 1); // place 1, lower
    EXPECT_EQ(ReadHiresPixel(bank.SpriteRecordAt(3), 1, 0), 1); // place 1, upper
    EXPECT_EQ(setHiresPixels(bank, 0) + setHiresPixels(bank, 1), 0);
}

} // namespace
