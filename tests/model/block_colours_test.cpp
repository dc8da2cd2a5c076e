// The block's colour and mode as a whole: which sprites a layer holds, what the strip shows when
// they agree or not, the one change that colours them all, the view's undo of it, and the pens.
#include "block_settings_support.h"
#include "model/block_colours.h"
#include "model/editor_model.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace vellumite;
using vellumite::testing::CommandStates;
using vellumite::testing::settingsOf;

namespace {

Block blockOf(int across, int down, bool overlay, int start) {
    return {settingsOf(across, down, overlay, false, false, 2, false), start};
}

TEST(BlockColours, EachLayerHoldsItsSpritesInsideTheBank) {
    const struct {
        const char* name;
        Block block;
        BlockLayer layer;
        std::vector<int> sprites;
    } cases[] = {
        {"2 x 2", blockOf(2, 2, false, 10), BlockLayer::Own, {10, 11, 12, 13}},
        {"2 x 2, no upper layer", blockOf(2, 2, false, 10), BlockLayer::Upper, {}},
        {"overlay: the lower sprites", blockOf(2, 1, true, 10), BlockLayer::Own, {10, 12}},
        {"overlay: the upper sprites", blockOf(2, 1, true, 10), BlockLayer::Upper, {11, 13}},
        {"past sprite 255", blockOf(4, 1, false, 254), BlockLayer::Own, {254, 255}},
        {"overlay past 255", blockOf(2, 1, true, 253), BlockLayer::Upper, {254}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(blockLayerSprites(c.block, c.layer), c.sprites);
    }
}

TEST(BlockColours, TheStripShowsTheValueTheSpritesAgreeOnElseMixed) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> attributes; // sprites 0 on
        bool overlay;
        std::optional<std::uint8_t> colour, upperColour;
        std::optional<bool> multicolour;
    } cases[] = {
        {"all alike", {0x87, 0x87, 0x87, 0x87}, false, 7, std::nullopt, true},
        {"one colour differs", {0x87, 0x87, 0x85, 0x87}, false, std::nullopt, std::nullopt, true},
        {"one mode differs", {0x07, 0x87, 0x87, 0x87}, false, 7, std::nullopt, std::nullopt},
        // With overlay the upper sprites (1 and 3) are their own layer.
        {"overlay, lower alike", {0x83, 0x07, 0x83, 0x05}, true, 3, std::nullopt, true},
        {"overlay, upper alike", {0x83, 0x07, 0x84, 0x07}, true, std::nullopt, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBank bank;
        for (std::size_t k = 0; k < c.attributes.size(); ++k)
            bank.attributeOf(static_cast<int>(k)) = c.attributes[k];
        const Block block = c.overlay ? blockOf(2, 1, true, 0) : blockOf(2, 2, false, 0);
        EXPECT_EQ(blockSpriteColour(bank, block, BlockLayer::Own), c.colour);
        EXPECT_EQ(blockSpriteColour(bank, block, BlockLayer::Upper), c.upperColour);
        EXPECT_EQ(blockMulticolour(bank, block), c.multicolour);
    }
}

TEST(BlockColours, AColourOrTheModeGoesToEverySpriteOfTheLayerAndNoOther) {
    SpriteBank bank;
    for (int sprite = 0; sprite < SpriteCount; ++sprite)
        bank.attributeOf(sprite) = static_cast<std::uint8_t>(0x80 | (sprite % 16));
    const SpriteBank before = bank;
    const Block overlay = blockOf(2, 1, true, 4); // lower 4 and 6, upper 5 and 7

    const ChangedSprites lower = colourBlock(bank, overlay, BlockLayer::Own, 9);
    EXPECT_EQ(lower, spritesFrom(4, 1) | spritesFrom(6, 1));
    const ChangedSprites hires = setBlockMulticolour(bank, overlay, false);
    EXPECT_EQ(hires, lower);
    for (int sprite = 0; sprite < SpriteCount; ++sprite) {
        SCOPED_TRACE(sprite);
        const bool own = sprite == 4 || sprite == 6;
        EXPECT_EQ(bank.attributeOf(sprite), own ? 0x09 : before.attributeOf(sprite));
    }
    // Again: nothing changes, nothing is named.
    EXPECT_TRUE(colourBlock(bank, overlay, BlockLayer::Own, 9).none());
    EXPECT_EQ(colourBlock(bank, overlay, BlockLayer::Upper, 9),
              spritesFrom(5, 1) | spritesFrom(7, 1));
    // The pixels stay as they were: only the attribute bytes change.
    for (int sprite = 0; sprite < SpriteCount; ++sprite) {
        const ConstRecordView now = bank.SpriteRecordAt(sprite);
        const ConstRecordView was = before.SpriteRecordAt(sprite);
        EXPECT_TRUE(std::equal(now.begin(), now.begin() + PixelByteCount, was.begin()));
    }
}

// One pick in the view is one step of its undo, whichever sprites it coloured; the current sprite
// goes onto the main undo stack as any view change over it does; the report names every sprite.
TEST(BlockColours, ColouringTheBlockIsOneStepOfTheViewsUndo) {
    EditorModel model;
    CommandStates states;
    model.observe(&states);
    const Block block = blockOf(2, 2, false, 0);
    const SpriteBank start = model.bank();
    {
        const EditorModel::Transaction pick(model);
        model.beginBlockEdit(block);
        EXPECT_TRUE(model.colourWholeBlock(BlockLayer::Own, 7));
        model.endBlockEdit();
    }
    EXPECT_EQ(states.reports, 1);
    EXPECT_TRUE(states.reported.has(Change::Attributes));
    EXPECT_EQ(states.reportedSprites, spritesFrom(0, 4));
    EXPECT_EQ(blockSpriteColour(model.bank(), block, BlockLayer::Own), 7);
    EXPECT_EQ(model.penColours().spriteColour(), 7); // the current sprite's colour pen follows
    EXPECT_EQ(model.undoStack().count(), 1);

    model.beginBlockEdit(block);
    EXPECT_TRUE(model.setWholeBlockMulticolour(false));
    model.endBlockEdit();
    EXPECT_FALSE(model.multicolourShown()); // the editor's mode follows the current sprite

    EXPECT_EQ(model.undoBlockEdit(), HistoryStep::Done);
    EXPECT_EQ(blockMulticolour(model.bank(), block), true);
    EXPECT_EQ(model.undoBlockEdit(), HistoryStep::Done);
    EXPECT_EQ(model.bank().bytes, start.bytes);
    EXPECT_EQ(model.redoBlockEdit(), HistoryStep::Done);
    EXPECT_EQ(blockSpriteColour(model.bank(), block, BlockLayer::Own), 7);
}

TEST(BlockColours, EachPenOfTheStripWritesItsCodeAndTheEditorsPensMapBack) {
    const struct {
        OverlayPen chosen;
        std::uint8_t code;
    } pens[] = {
        {OverlayPen::Background, PenTransparent},    {OverlayPen::Multicolour1, PenMulticolour1},
        {OverlayPen::Multicolour2, PenMulticolour2}, {OverlayPen::Lower, PenSpriteColour},
        {OverlayPen::Upper, PenSpriteColour},
    };
    for (const auto& p : pens) {
        SCOPED_TRACE(static_cast<int>(p.chosen));
        const BlockPen pen = blockPenOf(p.chosen);
        EXPECT_EQ(pen.pen, p.code);
        EXPECT_EQ(pen.overlayPen, p.chosen);
        EXPECT_FALSE(pen.erase);
        if (p.chosen != OverlayPen::Upper) {
            EXPECT_EQ(overlayPenOf(p.code), p.chosen);
        }
    }
}

} // namespace
