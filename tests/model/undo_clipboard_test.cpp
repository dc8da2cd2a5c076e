// The bounded undo history (newest 127 snapshots kept, the oldest dropped) with the undo button's
// enabled state, and the one-sprite clipboard.
#include "model/editor_model.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

namespace vellumite {
namespace {

using testing::CommandStates;
using testing::copyOf;
using testing::currentOf;
using testing::editBank;
using testing::fillPicture;

// One edit as the window makes it: a snapshot, then a change. After edit k byte 0 holds k.
void edit(EditorModel& model, int k) {
    // The snapshot must come before the change. Undoing edit k then gives back the state left by
    // edit k - 1; taken afterwards, it would restore k itself.
    model.PushUndo();
    editBank(model,
             [&](SpriteBank& bank) { currentOf(bank, model)[0] = static_cast<std::uint8_t>(k); });
}

struct UndoCase {
    int edits;
    int undos;
    // Lower than undos when the history runs out: 128 undos after 127 edits restore 127 times, and
    // the last call returns false.
    int restoredUndos; // how many UndoLast calls report a restore
    int byte0After;    // which edit's state is left (0 = the original)
    bool buttonAfter;
};

// Before edit k the snapshot holds state k - 1, so 200 edits produce states 0 to 199, of which 73
// to 199 are kept. Undoing 127 times therefore ends at 73, with the button disabled. With no
// edits, the failed undo leaves the button as it was, enabled.
TEST(UndoHistory, KeepsTheNewest127Snapshots) {
    const UndoCase cases[] = {
        {0, 1, 0, 0, true}, // start-up: enabled, but there is nothing to undo
        {1, 1, 1, 0, false},
        {2, 1, 1, 1, true},
        {127, 126, 126, 1, true},
        {127, 127, 127, 0, false},
        {127, 128, 127, 0, false},
        {128, 127, 127, 1, false}, // the snapshot of the very first edit was dropped
        {128, 128, 127, 1, false},
        {200, 127, 127, 73, false},
        {200, 1, 1, 199, true},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.edits << " edits, " << c.undos << " undos");
        EditorModel model;
        model.showSprite(77);
        editBank(model, [](SpriteBank& bank) {
            fillPicture(bank.SpriteRecordAt(77), 77);
            // Byte 0 serves as the edit counter, with 0 for the untouched sprite. Edit numbers
            // stay at or below 200, so they fit in the byte.
            bank.SpriteRecordAt(77)[0] = 0;
            bank.attributeOf(77) = 0x3B;
        });
        CommandStates commands; // the undo button as it is at start-up
        model.observe(&commands);
        SpriteRecord original = copyOf(model.currentRecord());

        for (int k = 1; k <= c.edits; ++k) {
            edit(model, k);
            ASSERT_TRUE(commands.undo);
        }
        EXPECT_EQ(model.undoStack().count(), std::min(c.edits, UndoStack::Capacity));

        int restored = 0;
        for (int u = 0; u < c.undos; ++u)
            restored += model.UndoLast() ? 1 : 0;

        EXPECT_EQ(restored, c.restoredUndos);
        // Only byte 0 may differ from the original, so the comparison also proves that the other
        // pixels and the attribute 0x3B came through all the undos.
        SpriteRecord expected = original;
        expected[0] = static_cast<std::uint8_t>(c.byte0After);
        EXPECT_EQ(copyOf(model.currentRecord()), expected);
        EXPECT_EQ(commands.undo, c.buttonAfter);
        // The lower bound of 0 covers the cases with more undos than snapshots, where the
        // difference would be negative.
        EXPECT_EQ(model.undoStack().count(), std::max(0, std::min(c.edits, 127) - c.undos));
    }
}

TEST(UndoHistory, UndoOnlyTouchesTheCurrentRecord) {
    EditorModel model;
    model.replaceBank(testing::filledBank());
    model.showSprite(9);
    // The whole bank is copied, filled beforehand, so an undo that wrote to a record other than
    // sprite 9 would show up in the byte comparison.
    const SpriteBank before = model.bank();
    edit(model, 200);
    ASSERT_TRUE(model.UndoLast());
    EXPECT_EQ(model.bank().bytes, before.bytes);
}

TEST(UndoHistory, ClearEmptiesAndDisablesAndAPushEnablesAgain) {
    EditorModel model;
    CommandStates commands;
    model.observe(&commands);
    edit(model, 1);
    edit(model, 2);
    // Clearing drops the snapshots but not the edits: byte 0 stays at 2. The snapshot taken by
    // edit 3 is then the only one, so a single undo returns to 2 and disables the button again.
    model.ClearUndo();
    EXPECT_FALSE(commands.undo);
    EXPECT_TRUE(model.undoStack().empty());
    EXPECT_FALSE(model.UndoLast());
    EXPECT_EQ(model.currentRecord()[0], 2);

    edit(model, 3);
    EXPECT_TRUE(commands.undo);
    EXPECT_TRUE(model.UndoLast());
    EXPECT_EQ(model.currentRecord()[0], 2);
    EXPECT_FALSE(commands.undo);
}

TEST(UndoHistory, RestoresTheAttributeOfAColourPick) {
    EditorModel model;
    model.showSprite(3);
    // The pen decides where a picked colour goes. With the sprite colour pen it lands in the
    // attribute, where 7 joins the kept multicolour bit as 0x87. That is part of the record, so
    // the pick takes a snapshot and can be undone.
    model.choosePen(PenSpriteColour);
    model.pickColour(7);
    EXPECT_EQ(model.currentAttribute(), 0x87);
    EXPECT_EQ(model.penColours().spriteColour(), 7);
    EXPECT_EQ(model.undoStack().count(), 1);
    ASSERT_TRUE(model.UndoLast());
    EXPECT_EQ(model.currentAttribute(), DefaultAttribute);
}

// These three pens change the shared colours and leave the record alone, so there is nothing for
// an undo to restore. The pick 0x1D is masked to 0x0D, which is 13.
TEST(UndoHistory, SharedColourPicksTakeNoSnapshot) {
    for (const std::uint8_t pen : {std::uint8_t{PenTransparent}, std::uint8_t{PenMulticolour1},
                                   std::uint8_t{PenMulticolour2}}) {
        SCOPED_TRACE(int(pen));
        EditorModel model;
        model.choosePen(pen);
        model.pickColour(0x1D); // only the low nibble is a colour number
        EXPECT_EQ(model.penColours()[pen], 13);
        EXPECT_EQ(model.currentAttribute(), DefaultAttribute);
        EXPECT_TRUE(model.undoStack().empty());
    }
}

class Clipboard : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture and runs this before each test, so the clipboard and history
    // start out empty. The source copy is taken after showSprite(5), because currentRecord follows
    // the sprite shown.
    void SetUp() override {
        SpriteBank bank = testing::filledBank();
        bank.attributeOf(5) = 0x7A; // bits 4-6 set: they must travel with the record
        model.replaceBank(bank);
        model.showSprite(5);
        source = copyOf(model.currentRecord());
    }
    EditorModel model;
    SpriteRecord source{};
};

// The cut sprite gets the default attribute back, not a zero byte, so it matches a fresh record.
// Undo restores the sprite but leaves the clipboard filled, so the cut record can still be pasted.
TEST_F(Clipboard, CutLeavesADefaultBlankAndOneSnapshot) {
    model.CutSprite();
    SpriteRecord blank{};
    blank[AttributeOffset] = DefaultAttribute;
    EXPECT_EQ(copyOf(model.currentRecord()), blank);
    EXPECT_EQ(model.spriteClipboard(), source);
    EXPECT_TRUE(model.clipboardFull());
    EXPECT_EQ(model.undoStack().count(), 1);

    ASSERT_TRUE(model.UndoLast());
    EXPECT_EQ(copyOf(model.currentRecord()), source);
    EXPECT_EQ(model.spriteClipboard(), source);
}

TEST_F(Clipboard, CopyTakesNoSnapshotAndPastesWholeRecordsTwice) {
    const SpriteBank before = model.bank();
    model.CopySprite();
    EXPECT_EQ(model.bank().bytes, before.bytes);
    EXPECT_TRUE(model.undoStack().empty());
    EXPECT_TRUE(model.clipboardFull());

    // The first and last sprites of the bank, both filled beforehand, so the paste has to replace
    // old contents.
    for (const int target : {0, 255}) {
        model.showSprite(target); // empties the history: the paste at 0 left a snapshot
        const SpriteRecord old = copyOf(model.currentRecord());
        ASSERT_TRUE(model.PasteSprite());
        EXPECT_EQ(copyOf(model.currentRecord()), source) << target;
        EXPECT_EQ(model.undoStack().count(), 1);
        ASSERT_TRUE(model.UndoLast());
        EXPECT_EQ(copyOf(model.currentRecord()), old) << target;
        // Pastes again because the undo has just taken the first paste back. Both targets then
        // hold the copy for the checks after the loop, which also show that pasting leaves the
        // clipboard usable.
        ASSERT_TRUE(model.PasteSprite());
    }
    EXPECT_EQ(copyOf(model.bank().SpriteRecordAt(0)), source);
    EXPECT_EQ(copyOf(model.bank().SpriteRecordAt(255)), source);
}

// An empty clipboard must make PasteSprite return false without taking a snapshot; otherwise the
// next undo would be spent on a paste that changed nothing.
TEST_F(Clipboard, PasteBeforeAnyCutOrCopyDoesNothing) {
    const SpriteBank before = model.bank();
    EXPECT_FALSE(model.PasteSprite());
    EXPECT_EQ(model.bank().bytes, before.bytes);
    EXPECT_TRUE(model.undoStack().empty());
}

TEST_F(Clipboard, CopyIsASnapshotNotALink) {
    model.CopySprite();
    // Changes sprite 5 after the copy. A clipboard that referred back to the sprite would paste
    // this edited byte, while one holding its own bytes still gives the source.
    editBank(model, [&](SpriteBank& bank) { currentOf(bank, model)[0] = 0; });
    model.showSprite(6);
    ASSERT_TRUE(model.PasteSprite());
    EXPECT_EQ(copyOf(model.currentRecord()), source);
}

} // namespace
} // namespace vellumite
