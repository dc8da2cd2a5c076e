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

// The part of a report that says which pictures changed (a report may also carry the document's
// modified mark).
Changes pictureChanges(Changes reported) {
    Changes pictures;
    for (const Change change : {Change::CurrentPicture, Change::CurrentSprite, Change::Bank})
        if (reported.has(change))
            pictures |= change;
    return pictures;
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
        model.paintBlockLine(from, to, pen);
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
        Changes reported;
    } strokes[] = {
        {"the current sprite only", {0, 0}, {5, 0}, Change::CurrentPicture},
        {"another sprite only", {30, 0}, {40, 0}, Change::Bank},
        {"across both", {20, 5}, {30, 5}, Change::CurrentPicture | Change::Bank},
        {"over pixels already set", {30, 0}, {40, 0}, Changes()},
    };
    for (const auto& s : strokes) {
        SCOPED_TRACE(s.name);
        states.reported = {};
        stroke(s.from, s.to);
        EXPECT_EQ(pictureChanges(states.reported), s.reported);
    }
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
    states.reported = {};
    EXPECT_EQ(model.redoBlockEdit(), HistoryStep::Done);
    EXPECT_EQ(pictureChanges(states.reported), Change::CurrentPicture | Change::Bank);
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
