// The selection on bytes: moves and flips across the sprites' seams, clipping at the block's
// edge, pairs kept whole, cut and paste, paste into another frame, and each an undo step.
#include "block_settings_support.h"
#include "model/block_selection.h"
#include "model/editor_model.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vellumite;
using vellumite::testing::blockOf;
using vellumite::testing::fillPicture;

namespace {

// The attributes carry the sprite's colour and its mode: 0x82 is colour 2 in multicolour, 0x01 is
// colour 1 in hi-res.
constexpr std::uint8_t HiresWhite = 0x01;
constexpr std::uint8_t MulticolourRed = 0x82;
// The background, 6, differs from both sprite colours, 1 and 2, so a painted pixel can be told
// from an empty one by its colour alone.
constexpr SharedColours Colours{6, 7, 8};

// Gives every sprite the same attribute, so a move between sprites meets no change of mode or
// colour. The pictures stay as a new bank has them, which the pixel counts below rely on being
// empty.
SpriteBank bankOf(std::uint8_t attribute) {
    SpriteBank bank;
    for (int sprite = 0; sprite < SpriteCount; ++sprite)
        bank.attributeOf(sprite) = attribute;
    return bank;
}

// Block pixels (hi-res columns) that show anything but the background.
int shownPixels(const SpriteBank& bank, const Block& block) {
    int count = 0;
    for (const std::uint8_t colour : shownBlockColours(bank, block, Colours))
        count += colour != Colours.background && colour != NoShownColour;
    return count;
}

// The numbers are sprites in the bank, not places in the block; an empty list stands for an edit
// that changed nothing.
ChangedSprites spritesOf(std::initializer_list<int> sprites) {
    ChangedSprites set;
    for (const int sprite : sprites)
        set.set(static_cast<std::size_t>(sprite));
    return set;
}

enum class Edit { Move, FlipLeftRight, FlipTopBottom };

// Each case paints one pixel in an otherwise empty 2 by 2 block and edits an area around it.
// Sprites 0 and 1 lie above 2 and 3, with the seams at x = 24 and y = 21. Moving the pixel at 22
// by 3 puts it at 25, which is column 1 of sprite 1, so sprites 0 and 1 both change.
TEST(BlockSelectionTest, MovesAndFlipsCarryPixelsAcrossSeams) {
    const struct {
        const char* name;
        std::uint8_t attribute;
        // A move uses dx and dy; a flip ignores them and keeps its area.
        Edit edit;
        BlockPixel pixel;
        BlockRect area;
        // Steps count pixels of the sprite's own mode. In multicolour a dx of 1 is two hi-res
        // columns, so the pixel at 22 goes to 24.
        int dx, dy;
        BlockPixel to; // where the pixel shows after; {-1, -1} when it left the block
        int shown;     // block pixels showing it (a multicolour pixel is two)
        // The moved area is cut to the block: columns 40 to 47 moved by 4 would be 44 to 51, and
        // 44 to 47 remain. The pixel at 41 survives at 45, but the one at 46 would land on 50 and
        // is lost. An area pushed out altogether comes back empty.
        BlockRect areaAfter;
        // Only sprites whose picture really differs belong here, not all that the area touches:
        // the symmetric flip spans sprites 0 and 1 and reports none.
        ChangedSprites changed;
    } cases[] = {
        {"right over the upright seam",
         HiresWhite,
         Edit::Move,
         {22, 3},
         {20, 0, 4, 5},
         3,
         0,
         {25, 3},
         1,
         {23, 0, 4, 5},
         spritesOf({0, 1})},
        {"down over the level seam",
         HiresWhite,
         Edit::Move,
         {5, 19},
         {4, 18, 3, 3},
         0,
         4,
         {5, 23},
         1,
         {4, 22, 3, 3},
         spritesOf({0, 2})},
        {"diagonally into the far sprite",
         HiresWhite,
         Edit::Move,
         {23, 20},
         {23, 20, 1, 1},
         1,
         1,
         {24, 21},
         1,
         {24, 21, 1, 1},
         spritesOf({0, 3})},
        {"back left over the seam",
         HiresWhite,
         Edit::Move,
         {25, 3},
         {24, 3, 2, 1},
         -3,
         0,
         {22, 3},
         1,
         {21, 3, 2, 1},
         spritesOf({0, 1})},
        {"cut at the right edge, the pixel kept",
         HiresWhite,
         Edit::Move,
         {41, 5},
         {40, 5, 8, 1},
         4,
         0,
         {45, 5},
         1,
         {44, 5, 4, 1},
         spritesOf({1})},
        {"cut at the right edge, the pixel lost",
         HiresWhite,
         Edit::Move,
         {46, 5},
         {40, 5, 8, 1},
         4,
         0,
         {-1, -1},
         0,
         {44, 5, 4, 1},
         spritesOf({1})},
        {"off the top",
         HiresWhite,
         Edit::Move,
         {3, 1},
         {0, 0, 8, 3},
         0,
         -2,
         {-1, -1},
         0,
         {0, 0, 8, 1},
         spritesOf({0})},
        {"off the left edge altogether",
         HiresWhite,
         Edit::Move,
         {1, 0},
         {0, 0, 4, 1},
         -4,
         0,
         {-1, -1},
         0,
         {},
         spritesOf({0})},
        {"multicolour: one column is a whole pair",
         MulticolourRed,
         Edit::Move,
         {22, 3},
         {20, 0, 4, 5},
         1,
         0,
         {24, 3},
         2,
         {22, 0, 4, 5},
         spritesOf({0, 1})},
        {"multicolour: left by a pair",
         MulticolourRed,
         Edit::Move,
         {24, 3},
         {24, 0, 4, 5},
         -1,
         0,
         {22, 3},
         2,
         {22, 0, 4, 5},
         spritesOf({0, 1})},
        {"flip left-right over the seam",
         HiresWhite,
         Edit::FlipLeftRight,
         {21, 0},
         {20, 0, 8, 1},
         0,
         0,
         {26, 0},
         1,
         {20, 0, 8, 1},
         spritesOf({0, 1})},
        {"flip top-bottom over the seam",
         HiresWhite,
         Edit::FlipTopBottom,
         {0, 19},
         {0, 18, 1, 6},
         0,
         0,
         {0, 22},
         1,
         {0, 18, 1, 6},
         spritesOf({0, 2})},
        {"multicolour flip keeps the pair's order",
         MulticolourRed,
         Edit::FlipLeftRight,
         {20, 0},
         {20, 0, 8, 1},
         0,
         0,
         {26, 0},
         2,
         {20, 0, 8, 1},
         spritesOf({0, 1})},
        {"flip of a symmetric area changes nothing",
         HiresWhite,
         Edit::FlipLeftRight,
         {23, 0},
         {22, 0, 3, 1},
         0,
         0,
         {23, 0},
         1,
         {22, 0, 3, 1},
         spritesOf({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBank bank = bankOf(c.attribute);
        const Block block = blockOf(2, 2);
        // Painted before the edit and outside its result, so the changed set holds the edit's work
        // alone.
        paintBlockPixel(bank, block, c.pixel, BlockPen{});
        ChangedSprites changed;
        BlockRect areaAfter = c.area;
        if (c.edit == Edit::Move) {
            const MovedArea moved = moveBlockArea(bank, block, c.area, c.dx, c.dy);
            changed = moved.changed;
            areaAfter = moved.area;
        } else {
            // The last argument picks the axis: true mirrors left to right, false top to bottom.
            // In columns 20 to 27 a hi-res pixel at 21 lands on 20 + 27 - 21 = 26.
            changed = flipBlockArea(bank, block, c.area, c.edit == Edit::FlipLeftRight);
        }
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(areaAfter, c.areaAfter);
        // The count catches a pixel left behind at its old position as well as one lost on the
        // way; the colour check below cannot see either at another position.
        EXPECT_EQ(shownPixels(bank, block), c.shown);
        // A pixel that left the block has no position to look up; the count of 0 has already
        // covered it.
        if (c.to.x >= 0) {
            EXPECT_EQ(shownPixelAt(bank, block, Colours, c.to).colour, SpriteColourOf(c.attribute));
        }
    }
}

// Place 0 holds sprites 0 and 1, place 1 holds 2 and 3. Moving by 4 takes column 22 to 26, which
// is column 2 of the second place, so sprite 0's pixel must arrive in sprite 2 and sprite 1's in
// sprite 3.
TEST(BlockSelectionTest, EachLayerOfAnOverlayMovesInItsOwnSprites) {
    SpriteBank bank = bankOf(HiresWhite);
    const Block block = blockOf(2, 1, 0, true); // places: sprites 0 under 1, 2 under 3
    // The two layers get their pixels on different rows, 0 and 1, so that a pixel arriving in the
    // wrong layer shows up.
    PaintPixel(bank.SpriteRecordAt(0), 0, 22, PenSpriteColour, false, false);
    PaintPixel(bank.SpriteRecordAt(1), 1, 22, PenSpriteColour, false, false);
    const MovedArea moved = moveBlockArea(bank, block, {20, 0, 4, 2}, 4, 0);
    EXPECT_EQ(moved.changed, spritesOf({0, 1, 2, 3}));
    EXPECT_EQ(ReadHiresPixel(bank.SpriteRecordAt(2), 0, 2), 1);
    EXPECT_EQ(ReadHiresPixel(bank.SpriteRecordAt(3), 1, 2), 1);
    // Neither layer may have picked up the other's pixel.
    EXPECT_EQ(ReadHiresPixel(bank.SpriteRecordAt(3), 0, 2), 0);
    EXPECT_EQ(ReadHiresPixel(bank.SpriteRecordAt(2), 1, 2), 0);
    // The move must also clear the places the pixels came from.
    EXPECT_EQ(ReadHiresPixel(bank.SpriteRecordAt(0), 0, 22), 0);
    EXPECT_EQ(ReadHiresPixel(bank.SpriteRecordAt(1), 1, 22), 0);
}

// Both corners belong to the selection, so columns 21 to 30 are 10 wide. In multicolour the same
// columns widen to 20 to 31, making 12, while rows stay as they are. Corners outside are cut to
// the block: x from -5 to 3 and y from 40 to 50 leave 4 columns and 2 rows.
TEST(BlockSelectionTest, SelectionBetweenCornersLiesOnWholePixelsInTheBlock) {
    const struct {
        const char* name;
        std::uint8_t attribute;
        BlockPixel corner, opposite;
        BlockRect area;
    } cases[] = {
        {"corners either way round", HiresWhite, {30, 20}, {21, 2}, {21, 2, 10, 19}},
        {"one pixel", HiresWhite, {7, 7}, {7, 7}, {7, 7, 1, 1}},
        {"multicolour widens to pairs", MulticolourRed, {21, 2}, {30, 4}, {20, 2, 12, 3}},
        {"cut to the block", HiresWhite, {-5, 40}, {3, 50}, {0, 40, 4, 2}},
        {"wholly outside", HiresWhite, {50, 0}, {60, 3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteBank bank = bankOf(c.attribute);
        EXPECT_EQ(selectionBetween(bank, blockOf(2, 2), c.corner, c.opposite), c.area);
    }
}

// Runs in both modes, since a multicolour clip has to keep the bit pairs and not just the visible
// colours.
TEST(BlockSelectionTest, CutThenPasteInPlaceGivesTheBlockBack) {
    for (const std::uint8_t attribute : {HiresWhite, MulticolourRed}) {
        SCOPED_TRACE(static_cast<int>(attribute));
        SpriteBank bank = bankOf(attribute);
        for (int sprite = 0; sprite < 4; ++sprite)
            fillPicture(bank.SpriteRecordAt(sprite), static_cast<unsigned>(sprite));
        // Kept from before the cut, as the reference for the pixels outside the area and for the
        // whole bank after the paste.
        const SpriteBank original = bank;
        const Block block = blockOf(2, 2);
        // Columns 10 to 29 and rows 10 to 24 cross both seams, so all four sprites take part. The
        // left edge and width are even, so the area holds whole multicolour pairs.
        const BlockRect area{10, 10, 20, 15};
        // The copy has to come before the clearing, which removes the very pixels the clip must
        // hold.
        const BlockClip clip = copyBlockArea(bank, block, area);
        EXPECT_EQ(clearBlockArea(bank, block, area), spritesOf({0, 1, 2, 3}));
        const std::vector<std::uint8_t> shown = shownBlockColours(bank, block, Colours);
        const std::vector<std::uint8_t> before = shownBlockColours(original, block, Colours);
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 48; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * 48 + x);
                if (area.contains({x, y}))
                    EXPECT_EQ(shown[at], Colours.background) << x << "," << y;
                else
                    EXPECT_EQ(shown[at], before[at]) << x << "," << y;
            }
        EXPECT_EQ(pasteBlockClip(bank, block, clip, {area.left, area.top}),
                  spritesOf({0, 1, 2, 3}));
        // Comparing all bytes, not shown colours, also proves that sprites outside the block were
        // left alone.
        EXPECT_EQ(bank.bytes, original.bytes);
    }
}

// The block starts at sprite 255, so its second place has no sprite. The multicolour pixel covers
// columns 22 and 23; reading from 21 gives background, red twice, then background for columns 24
// and 25, which lie past the bank.
TEST(BlockSelectionTest, TheAreaShowsItsColoursWithTheBackgroundPastTheBank) {
    SpriteBank bank = bankOf(HiresWhite);
    bank.attributeOf(SpriteCount - 1) = MulticolourRed;
    // The last sprite of the bank, multicolour, beside nothing.
    const Block block = blockOf(2, 1, SpriteCount - 1);
    paintBlockPixel(bank, block, {22, 0}, BlockPen{});
    const std::vector<std::uint8_t> expected = {6, 2, 2, 6, 6};
    EXPECT_EQ(shownAreaColours(bank, block, Colours, {21, 0, 5, 1}), expected);
}

// Every sprite gets a picture seeded by its own number. The two frames use sprites 0 to 3 and 4 to
// 7, so they share none and an edit of one must leave the other alone.
class SelectionModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        vellumite::testing::editBank(model, [](SpriteBank& bank) {
            for (int sprite = 0; sprite < SpriteCount; ++sprite) {
                bank.attributeOf(sprite) = HiresWhite;
                fillPicture(bank.SpriteRecordAt(sprite), static_cast<unsigned>(sprite));
            }
        });
    }

    EditorModel model;
    const Block frame0 = blockOf(2, 2, 0);
    const Block frame1 = blockOf(2, 2, 4);
};

// The paste call takes only a position. The frame it writes to is the one given to beginBlockEdit,
// not the one the clip was copied from.
TEST_F(SelectionModelTest, PasteGoesIntoTheFrameShown) {
    const BlockRect area{20, 15, 10, 10};
    model.copyBlockSelection(frame0, area);
    const SpriteBank before = model.bank();
    model.beginBlockEdit(frame1);
    EXPECT_TRUE(model.pasteBlockSelection({area.left, area.top}));
    model.endBlockEdit();
    // Copying the same area from both frames compares the pixels themselves, whichever sprites
    // hold them.
    EXPECT_EQ(copyBlockArea(model.bank(), frame1, area), copyBlockArea(before, frame0, area));
    // Outside the area frame 1 keeps its pixels; frame 0 is not touched.
    const std::vector<std::uint8_t> shown = shownBlockColours(model.bank(), frame1, Colours);
    const std::vector<std::uint8_t> was = shownBlockColours(before, frame1, Colours);
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 48; ++x)
            if (!area.contains({x, y})) {
                EXPECT_EQ(shown[static_cast<std::size_t>(y * 48 + x)],
                          was[static_cast<std::size_t>(y * 48 + x)]);
            }
    for (int sprite = 0; sprite < 4; ++sprite)
        EXPECT_TRUE(vellumite::testing::sameRecord(model.bank().SpriteRecordAt(sprite),
                                                   before.SpriteRecordAt(sprite)));
}

// The operations run on one model and each is redone at the end of its round, so every one starts
// from the result of those before it. Their order therefore matters.
TEST_F(SelectionModelTest, EachOperationIsOneStepOfTheViewsUndo) {
    const BlockRect area{20, 15, 10, 10};
    const struct {
        const char* name;
        std::function<void(EditorModel&)> operation;
    } operations[] = {
        {"paste",
         [&](EditorModel& m) {
             m.pasteBlockSelection({3, 30});
         }},
        {"move", [&](EditorModel& m) { m.moveBlockSelection(area, 5, -7); }},
        // Away from where the paste and the move wrote, and the cut last: a flip of pixels
        // already cleared would change nothing.
        {"flip left-right",
         [&](EditorModel& m) {
             m.flipBlockSelection({0, 0, 15, 12}, true);
         }},
        {"flip top-bottom",
         [&](EditorModel& m) {
             m.flipBlockSelection({0, 0, 15, 12}, false);
         }},
        {"cut", [&](EditorModel& m) { m.cutBlockSelection(area); }},
    };
    // Fills the clipboard before the loop, because paste is the first operation. The clip comes
    // from frame 1, whose pictures differ from those of frame 0 that it is pasted into.
    model.copyBlockSelection(frame1, area);
    for (const auto& o : operations) {
        SCOPED_TRACE(o.name);
        const SpriteBank before = model.bank();
        const int steps = model.blockHistory().undoCount();
        {
            // The transaction ends with this scope, before the bank and the number of undo steps
            // are read, so they are those of the finished action.
            const EditorModel::Transaction action(model);
            model.beginBlockEdit(frame0);
            o.operation(model);
            model.endBlockEdit();
        }
        const SpriteBank after = model.bank();
        // An operation that changed nothing would make the undo and redo comparisons below
        // meaningless.
        EXPECT_NE(after.bytes, before.bytes);
        EXPECT_EQ(model.blockHistory().undoCount(), steps + 1);
        EXPECT_EQ(model.undoBlockEdit(), HistoryStep::Done);
        EXPECT_EQ(model.bank().bytes, before.bytes);
        // Besides checking redo, this puts the operation back for the next round to build on.
        EXPECT_EQ(model.redoBlockEdit(), HistoryStep::Done);
        EXPECT_EQ(model.bank().bytes, after.bytes);
    }
}

} // namespace
