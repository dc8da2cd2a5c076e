// The model's record of the document on disk (the modified mark, the plain Save's record count,
// what a load and a save leave) and the redo history beside the undo history.
#include "model/editor_model.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace vellumite {
namespace {

using testing::copyOf;

// Counts the reports that carry the document's title (its name or its mark).
class TitleReports : public ModelObserver {
public:
    // A report that combines several changes still adds one, so the count is the number of reports
    // that include Document.
    void changed(Changes changes, const ChangedSprites&) override {
        titles += changes.has(Change::Document) ? 1 : 0;
    }
    void enabledChanged(ModelCommand command, bool on) override {
        if (command == ModelCommand::Redo)
            redoEnabled = on;
    }
    int titles = 0;
    // Keeps the last Redo state reported, so a test can read the button's state whatever the
    // number of reports.
    bool redoEnabled = false;
};

TEST(DocumentState, TheMarkFollowsTheContentAndReportsEachFlip) {
    EditorModel model;
    TitleReports reports;
    model.observe(&reports);
    EXPECT_FALSE(model.modified());

    model.beginStroke();
    ASSERT_TRUE(model.paintCurrent(3, 3, false));
    EXPECT_TRUE(model.modified());
    EXPECT_EQ(reports.titles, 1);
    ASSERT_TRUE(model.paintCurrent(3, 9, false));
    EXPECT_EQ(reports.titles, 1) << "no flip, no title";
    model.endStroke();
    // beginStroke took the only snapshot, so one undo takes back both pixels. The mark depends on
    // the content and not on the number of edits, so it clears here, and this second flip brings
    // the count to 2.
    model.UndoLast();
    EXPECT_FALSE(model.modified()) << "back to the bytes of the start";
    EXPECT_EQ(reports.titles, 2);

    // Each part of the document counts: a shared colour, a mode, a record elsewhere.
    const std::pair<const char*, std::function<void(EditorModel&)>> changes[] = {
        {"shared colour",
         [](EditorModel& m) {
             m.setSharedColours({3, 1, 0});
         }},
        {"mode", [](EditorModel& m) { m.setMulticolour(false); }},
        {"another record",
         [](EditorModel& m) {
             // Goes through replaceBank and touches a record other than the one shown, so the mark
             // has to cover the whole bank.
             testing::editBank(m, [](SpriteBank& b) { b.SpriteRecordAt(200)[5] = 1; });
         }},
    };
    // Each row gets its own model, so a change that failed to set the mark could not hide behind
    // an earlier one.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        EditorModel m;
        change(m);
        EXPECT_TRUE(m.modified());
        m.resetForNew();
        EXPECT_FALSE(m.modified());
    }
}

// savedRecords is a count and drawnSprite an index, so holding sprite n takes at least n + 1
// records: 21 records reach sprite 20, while 20 records end at sprite 19 and leave the mark set.
// An index of -1 draws nothing.
TEST(DocumentState, ASaveClearsTheMarkOnlyWhenItHoldsEveryRecordWithPixels) {
    const struct {
        const char* what;
        int drawnSprite;
        int savedRecords;
        bool modifiedAfter;
    } rows[] = {
        {"all", 255, 256, false},
        {"up to the drawn one", 20, 21, false},
        {"short of the drawn one", 20, 20, true},
        {"nothing drawn, nothing saved", -1, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EditorModel model;
        // Shared colours are part of the document, and the save covers them too: the rows that end
        // unmodified do so with these colours still in the model.
        model.setSharedColours({2, 3, 4});
        if (row.drawnSprite >= 0)
            testing::editBank(
                model, [&](SpriteBank& bank) { bank.SpriteRecordAt(row.drawnSprite)[0] = 0x40; });
        model.savedDocument("/d/ship.spr", "ship.spr", row.savedRecords);
        EXPECT_EQ(model.modified(), row.modifiedAfter);
        // The path and the name are taken from the save even in the row that stays modified.
        EXPECT_EQ(model.documentPath(), "/d/ship.spr");
        EXPECT_EQ(model.documentName(), "ship.spr");
    }
}

// The expected number is the larger of two: the count last opened or saved, and the index of the
// last drawn record plus one.
TEST(DocumentState, PlainSaveKeepsTheFilesCountAndGrowsToTheLastDrawnRecord) {
    EditorModel model;
    EXPECT_EQ(model.recordsToSave(), 0);
    model.openedBank(model.bank(), std::nullopt, "two.spr");
    // Both records are still blank, so the 2 that follows comes from the count given here and not
    // from any pixels.
    model.openedDocument("/d/two.spr", 2);
    EXPECT_EQ(model.recordsToSave(), 2);
    testing::editBank(model, [](SpriteBank& bank) { bank.SpriteRecordAt(1)[0] = 1; });
    EXPECT_EQ(model.recordsToSave(), 2);
    // Drawing in record 9 needs 9 + 1 = 10 records, more than the file's 2. A single bit in the
    // last picture byte is enough to make the record count.
    testing::editBank(model, [](SpriteBank& bank) { bank.SpriteRecordAt(9)[62] = 1; });
    EXPECT_EQ(model.recordsToSave(), 10);
    model.savedDocument("/d/two.spr", "two.spr", 10);
    // The last drawn record is now record 1, which alone would need only 2.
    testing::editBank(model, [](SpriteBank& bank) { bank.SpriteRecordAt(9)[62] = 0; });
    EXPECT_EQ(model.recordsToSave(), 10) << "the count last saved stays";
    model.resetForNew();
    EXPECT_EQ(model.recordsToSave(), 0);
    EXPECT_TRUE(model.documentPath().empty());
}

// While sprite 0 is shown, openedBank changes no shown sprite and leaves the history alone, so it
// is openedDocument, called after it, that has to empty both histories.
TEST(DocumentState, ALoadEmptiesTheUndoAndRedoHistoriesAlsoAtSpriteZero) {
    EditorModel model;
    // Two edits and one undo leave an entry in each history, so both have something to lose in the
    // load.
    model.runTransform(Transform::NudgeUp);
    model.runTransform(Transform::NudgeUp);
    model.UndoLast();
    ASSERT_EQ(model.currentSprite(), 0);
    ASSERT_FALSE(model.undoStack().empty());
    ASSERT_FALSE(model.redoStack().empty());
    model.openedBank(testing::filledBank(), std::nullopt, "a.spr");
    model.openedDocument("/d/a.spr", 256);
    EXPECT_TRUE(model.undoStack().empty());
    EXPECT_TRUE(model.redoStack().empty());
    EXPECT_FALSE(model.modified());
}

TEST(DocumentState, RedoRestoresWhatUndoTookBackUntilTheNextEdit) {
    EditorModel model;
    model.replaceBank(testing::filledBank());
    TitleReports reports;
    model.observe(&reports);
    // The three copies are the states the undo and redo steps must pass through: start, once after
    // the nudge, twice after the flip.
    const SpriteRecord start = copyOf(model.currentRecord());
    model.runTransform(Transform::NudgeLeft);
    const SpriteRecord once = copyOf(model.currentRecord());
    model.runTransform(Transform::FlipTopToBottom);
    const SpriteRecord twice = copyOf(model.currentRecord());

    EXPECT_FALSE(model.RedoLast()) << "nothing undone yet";
    model.UndoLast();
    model.UndoLast();
    EXPECT_EQ(copyOf(model.currentRecord()), start);
    EXPECT_TRUE(reports.redoEnabled);
    EXPECT_TRUE(model.RedoLast());
    EXPECT_EQ(copyOf(model.currentRecord()), once);
    EXPECT_TRUE(model.RedoLast());
    EXPECT_EQ(copyOf(model.currentRecord()), twice);
    EXPECT_FALSE(reports.redoEnabled);
    EXPECT_FALSE(model.RedoLast());
    EXPECT_EQ(model.undoStack().count(), 2) << "what was redone can be undone again";

    // These need not change a byte: beginStroke alone already drops the redo history, and so does
    // moving to another sprite.
    const std::pair<const char*, std::function<void(EditorModel&)>> emptiers[] = {
        {"a stroke", [](EditorModel& m) { m.beginStroke(); }},
        {"a transform", [](EditorModel& m) { m.runTransform(Transform::NudgeDown); }},
        {"a colour pick", [](EditorModel& m) { m.pickColour(3); }},
        {"a paste", [](EditorModel& m) { m.pasteRecord(SpriteRecord{}); }},
        {"another sprite", [](EditorModel& m) { m.showSprite(m.currentSprite() + 1); }},
        {"New", [](EditorModel& m) { m.resetForNew(); }},
    };
    for (const auto& [what, emptier] : emptiers) {
        SCOPED_TRACE(what);
        // The rows share one model, so each first closes the stroke an earlier row may have left
        // open, then makes and undoes an edit to have something to redo.
        model.endStroke();
        model.runTransform(Transform::NudgeRight);
        model.UndoLast();
        ASSERT_FALSE(model.redoStack().empty());
        emptier(model);
        EXPECT_TRUE(model.redoStack().empty());
        EXPECT_FALSE(reports.redoEnabled);
    }
}

TEST(DesktopPaste, PasteIsEnabledWhileEitherClipboardHoldsASprite) {
    EditorModel model;
    struct PasteState : ModelObserver {
        void changed(Changes, const ChangedSprites&) override {}
        void enabledChanged(ModelCommand command, bool on) override {
            if (command == ModelCommand::Paste)
                calls.push_back(on);
        }
        std::vector<bool> calls;
    } paste;
    model.observe(&paste);
    // Only a flip of the combined state is reported: the repeated true adds no call, which leaves
    // one true and one false.
    model.setDesktopOffersSprite(true);
    model.setDesktopOffersSprite(true);
    model.setDesktopOffersSprite(false);
    EXPECT_EQ(paste.calls, (std::vector<bool>{true, false}));
    model.CopySprite();
    // Drops whatever the copy itself reported, so that only the two desktop changes below are
    // judged.
    paste.calls.clear();
    model.setDesktopOffersSprite(true);
    model.setDesktopOffersSprite(false);
    EXPECT_TRUE(paste.calls.empty()) << "the sprite clipboard keeps Paste enabled";
}

} // namespace
} // namespace vellumite
