// The VIC-II view's operations on the model: what they report, the undo push of the current
// sprite, and the view's own undo and redo with its dropped steps.
#include "model/editor_model.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

using namespace vellumite;
using vellumite::testing::CommandStates;
using vellumite::testing::copyOf;
using vellumite::testing::sameRecord;

namespace {

ChangedSprites spritesOf(std::initializer_list<int> sprites) {
    ChangedSprites set;
    for (const int sprite : sprites)
        set.set(static_cast<std::size_t>(sprite));
    return set;
}

class BlockHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.observe(&states);
        block.settings.across = 2;
        block.settings.down = 2;
        block.start = model.currentSprite();
    }

    // One view stroke from one block pixel to another.
    void stroke(BlockPixel from, BlockPixel to, bool erase = false) {
        BlockPen pen;
        pen.erase = erase;
        model.beginBlockEdit(block);
        model.drawInBlock(BlockShape::Line, false, from, to, pen);
        model.endBlockEdit();
    }

    EditorModel model;
    CommandStates states;
    Block block;
};

TEST_F(BlockHistoryTest, WritesReportTheSpritesTheyChanged) {
    const struct {
        const char* name;
        BlockPixel from, to;
        ChangedSprites sprites;
    } strokes[] = {
        {"the current sprite only", {0, 0}, {5, 0}, spritesOf({0})},
        {"another sprite only", {30, 0}, {40, 0}, spritesOf({1})},
        {"across both", {20, 5}, {30, 5}, spritesOf({0, 1})},
        {"down into the lower row", {30, 18}, {30, 25}, spritesOf({1, 3})},
        {"over pixels already set", {30, 0}, {40, 0}, {}},
    };
    for (const auto& s : strokes) {
        SCOPED_TRACE(s.name);
        states = {};
        stroke(s.from, s.to);
        EXPECT_EQ(states.reportedSprites, s.sprites);
        EXPECT_EQ(states.reported.has(Change::Records), s.sprites.any());
        EXPECT_FALSE(states.reported.has(Change::Attributes));
        EXPECT_EQ(states.reports, s.sprites.any() ? 1 : 0);
    }
}

// Inside a transaction the writes of one input event (the paint and the erase of a drag with
// both buttons) are one report naming every sprite changed; nested ones close with the outer.
TEST_F(BlockHistoryTest, ATransactionGathersItsWritesIntoOneReport) {
    BlockPen paint, erase;
    erase.erase = true;
    {
        const EditorModel::Transaction action(model);
        model.beginBlockEdit(block);
        {
            const EditorModel::Transaction inner(model);
            model.drawInBlock(BlockShape::Line, false, {20, 3}, {30, 3}, paint);
        }
        model.drawInBlock(BlockShape::Line, false, {26, 3}, {26, 30}, erase);
        model.drawInBlock(BlockShape::Rectangle, true, {0, 30}, {2, 32}, paint);
        EXPECT_EQ(states.reports, 0);
        model.endBlockEdit();
    }
    EXPECT_EQ(states.reports, 1);
    EXPECT_EQ(states.reportedSprites, spritesOf({0, 1, 2}));
    EXPECT_TRUE(states.reported.has(Change::Records));
    EXPECT_TRUE(states.reported.has(Change::Document)); // the modified mark, in the same report
}

TEST_F(BlockHistoryTest, AStrokeOverTheCurrentSpritePushesItOnceForTheMainUndo) {
    const SpriteRecord before = copyOf(model.currentRecord());
    stroke({30, 3}, {40, 3}); // sprite 1 only: nothing for the main undo
    EXPECT_EQ(model.undoStack().count(), 0);
    stroke({0, 0}, {47, 41}); // over sprites 0, 1 and 3 in one stroke
    EXPECT_EQ(model.undoStack().count(), 1);
    EXPECT_TRUE(states.undo);
    EXPECT_FALSE(sameRecord(model.currentRecord(), before));
    const SpriteRecord other = copyOf(model.bank().SpriteRecordAt(1));
    ASSERT_TRUE(model.UndoLast());
    EXPECT_TRUE(sameRecord(model.currentRecord(), before));
    EXPECT_TRUE(sameRecord(model.bank().SpriteRecordAt(1), other)); // the main undo's own sprite
}

TEST_F(BlockHistoryTest, UndoAndRedoTakeWholeOperationsNewestFirst) {
    const SpriteBank start = model.bank();
    stroke({0, 0}, {47, 0});
    const SpriteBank afterFirst = model.bank();
    stroke({0, 30}, {47, 30});
    const SpriteBank afterSecond = model.bank();
    EXPECT_EQ(model.undoBlockEdit(), HistoryStep::Done);
    EXPECT_EQ(model.bank().bytes, afterFirst.bytes);
    EXPECT_EQ(model.undoBlockEdit(), HistoryStep::Done);
    EXPECT_EQ(model.bank().bytes, start.bytes);
    EXPECT_EQ(model.undoBlockEdit(), HistoryStep::Nothing);
    states = {};
    EXPECT_EQ(model.redoBlockEdit(), HistoryStep::Done);
    EXPECT_EQ(states.reportedSprites, spritesOf({0, 1}));
    EXPECT_EQ(model.redoBlockEdit(), HistoryStep::Done);
    EXPECT_EQ(model.bank().bytes, afterSecond.bytes);
    EXPECT_EQ(model.redoBlockEdit(), HistoryStep::Nothing);
    // A new operation leaves nothing to redo.
    model.undoBlockEdit();
    stroke({3, 3}, {3, 3});
    EXPECT_EQ(model.redoBlockEdit(), HistoryStep::Nothing);
}

TEST_F(BlockHistoryTest, AStepOverSpritesChangedSinceIsDroppedNotReplayed) {
    stroke({30, 0}, {40, 0}); // sprite 1
    stroke({0, 5}, {10, 5});  // sprite 0, the current one
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"the main editor paints", [&] { model.paintCurrent(12, 0, false); }},
        {"a bank command", [&] { model.copyRange(0, 1, true); }},
        {"a load",
         [&] {
             SpriteBank bank = model.bank();
             bank.SpriteRecordAt(0)[9] ^= 1;
             model.replaceBank(bank);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        EditorModel copy = model;
        std::swap(copy, model);
        c.change();
        const SpriteBank changed = model.bank();
        EXPECT_EQ(model.undoBlockEdit(), HistoryStep::Dropped);
        EXPECT_EQ(model.bank().bytes, changed.bytes);
        std::swap(copy, model);
    }
    // Where only the newest operation's sprite changed, the older one is still there.
    model.paintCurrent(12, 0, false);
    EXPECT_EQ(model.undoBlockEdit(), HistoryStep::Dropped);
    EXPECT_EQ(model.undoBlockEdit(), HistoryStep::Done);
    EXPECT_EQ(ReadMulticolourPixel(model.bank().SpriteRecordAt(1), 0, 15 - 12), 0);
    // A redo over a changed sprite is dropped too.
    model.paintCurrent(0, 0, false);
    stroke({0, 10}, {0, 10});
    model.undoBlockEdit();
    model.paintCurrent(10, 0, false);
    EXPECT_EQ(model.redoBlockEdit(), HistoryStep::Dropped);
    EXPECT_EQ(model.redoBlockEdit(), HistoryStep::Nothing);
}

TEST_F(BlockHistoryTest, KeepsTheNewest128Operations) {
    for (int k = 0; k < 130; ++k)
        stroke({30, 0}, {30, 0}, k % 2 == 1); // paint, erase, paint, ...
    int undone = 0;
    while (model.undoBlockEdit() == HistoryStep::Done)
        ++undone;
    EXPECT_EQ(undone, BlockHistory::Depth);
    EXPECT_GE(BlockHistory::Depth, 127);
}

} // namespace

namespace {

TEST_F(BlockHistoryTest, ViewEditsMarkTheDocumentModifiedByContent) {
    ASSERT_FALSE(model.modified());
    stroke({30, 2}, {31, 2}); // another sprite than the current one
    EXPECT_TRUE(model.modified());
    EXPECT_EQ(model.undoBlockEdit(), HistoryStep::Done);
    EXPECT_FALSE(model.modified());
    EXPECT_EQ(model.redoBlockEdit(), HistoryStep::Done);
    EXPECT_TRUE(model.modified());
}

} // namespace
