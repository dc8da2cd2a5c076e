// The calls the model makes to its observer: which enabled states change for each operation, what
// each operation reports as changed, and that they come in the order snapshot, change, report.
// Each recorded call notes whether the bank had already changed at that moment ("old" or "new").
#include "model/editor_model.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vellumite {
namespace {

using Calls = std::vector<std::string>;

// The fixture is the model's observer. run() keeps a copy of the bank, and every callback the
// operation triggers goes through record(), which compares the bank at that moment with the copy.
// The order of the strings is the order of the calls.
class Hooks : public ::testing::Test, public ModelObserver {
protected:
    // The observer is attached last, so the setup is not recorded. Replacing the bank has already
    // set the modified mark, which is why the edits below report no "document".
    void SetUp() override {
        model.replaceBank(testing::filledBank());
        model.showSprite(10);
        model.observe(this);
    }

    void changed(Changes changes, const ChangedSprites&) override {
        std::string names;
        // The names follow the order of this table, not the order in which the model set the
        // flags, so expected strings must keep it: "records+attributes", not the reverse.
        for (const auto& [change, name] :
             {std::pair{Change::Records, "records"}, std::pair{Change::Attributes, "attributes"},
              std::pair{Change::ShownSprite, "shown"}, std::pair{Change::SharedColours, "colours"},
              std::pair{Change::Pens, "pens"}, std::pair{Change::Grid, "grid"},
              std::pair{Change::Page, "page"}, std::pair{Change::BrowserView, "view"},
              std::pair{Change::Document, "document"}})
            if (changes.has(change)) {
                if (!names.empty())
                    names += '+';
                names += name;
            }
        record(names);
    }

    void enabledChanged(ModelCommand command, bool on) override {
        const char* name = command == ModelCommand::Undo         ? "undo"
                           : command == ModelCommand::Paste      ? "paste"
                           : command == ModelCommand::PasteRange ? "paste range"
                                                                 : "redo";
        record(std::string(name) + (on ? " on" : " off"));
    }

    // The copy must be taken before the operation runs, since "old" and "new" are relative to it.
    // Clearing the calls keeps reports from preparatory steps out of the result.
    Calls run(const std::function<void()>& operation) {
        calls.clear();
        before = model.bank();
        operation();
        return calls;
    }

    void record(const std::string& name) {
        // Compares the whole bank, so "old" also appears after an operation that wrote the same
        // bytes back.
        calls.push_back(name + (model.bank().bytes == before.bytes ? " old" : " new"));
    }

    EditorModel model;
    SpriteBank before;
    Calls calls;
};

TEST_F(Hooks, SpriteEditsSnapshotThenChangeThenRefresh) {
    model.CopySprite(); // the clipboard holds sprite 10 from here on
    // Moves off the copied sprite, so that pasting sprite 10 over sprite 11 really changes bytes.
    model.showSprite(11);
    struct Case {
        const char* name;
        std::function<void()> operation;
        Calls expected;
    };
    // The rows run in order on one model and build on each other: the cut leaves a blank sprite,
    // so the first paintCurrent is sure to set a new pixel and the second finds it already set.
    // Painting outside a stroke takes no snapshot, hence no "undo on".
    const Case cases[] = {
        {"PushUndo", [&] { model.PushUndo(); }, {"undo on old"}},
        {"NudgeLeft",
         [&] { model.runTransform(Transform::NudgeLeft); },
         {"undo on old", "records new"}},
        {"FlipTopToBottom",
         [&] { model.runTransform(Transform::FlipTopToBottom); },
         {"undo on old", "records new"}},
        {"SymmetrizeLeftToRight",
         [&] { model.runTransform(Transform::SymmetrizeLeftToRight); },
         {"undo on old", "records new"}},
        {"PasteSprite", [&] { model.PasteSprite(); }, {"undo on old", "records+attributes new"}},
        // Sprite 11 is hi-res; the blank left behind carries the default, multicolour
        // attribute, so the editor's mode follows it.
        {"CutSprite",
         [&] { model.CutSprite(); },
         {"undo on old", "records+attributes+pens new", "paste on new"}},
        {"CopySprite", [&] { model.CopySprite(); }, {"paste on old"}},
        {"pickColour sprite pen", [&] { model.pickColour(3); }, {"undo on old", "attributes new"}},
        {"paintCurrent", [&] { model.paintCurrent(0, 0, false); }, {"records new"}},
        {"paintCurrent, no bit changed",
         [&] { model.paintCurrent(0, 0, false); },
         {}}, // the same pixel again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.operation), c.expected);
    }
}

// Undo puts back the whole record, attribute byte included, so both names are reported although a
// nudge moves only pixels.
TEST_F(Hooks, UndoRefreshesBothViewsAndDisablesOnTheLastSnapshot) {
    model.runTransform(Transform::NudgeUp);
    model.runTransform(Transform::NudgeUp);
    // The first undo makes redo possible, before it changes the sprite.
    EXPECT_EQ(run([&] { model.UndoLast(); }), (Calls{"redo on old", "records+attributes new"}));
    // Redo is already enabled and is not reported again. Undo goes off only after the bytes are
    // restored, hence "new".
    EXPECT_EQ(run([&] { model.UndoLast(); }), (Calls{"undo off new", "records+attributes new"}));
    EXPECT_EQ(run([&] { model.UndoLast(); }), Calls{}) << "an empty history redraws nothing";
    // Undo is reported off again although it already was; the redo history still held the two
    // undone nudges.
    EXPECT_EQ(run([&] { model.ClearUndo(); }), (Calls{"undo off old", "redo off old"}));
}

TEST_F(Hooks, BankOperationsTakeNoSnapshotAndRefreshBoth) {
    // A blank record for Remove Blanks to drop.
    testing::editBank(model, [](SpriteBank& bank) {
        // The filled bank has no blank record, because fillPicture sets a bit in the first byte of
        // each. Only the picture bytes are zeroed; the attribute stays.
        std::fill_n(bank.SpriteRecordAt(0).begin(), PixelByteCount, 0);
    });
    struct Case {
        const char* name;
        std::function<void()> operation;
        Calls expected;
    };
    // No row expects an "undo on", which is how the missing snapshot shows. The order matters here
    // too, as pasteRange uses the range the cut row put on the clipboard.
    const Case cases[] = {
        {"copyRange copy",
         [&] { model.copyRange(20, 30, false); },
         {"paste range on old"}}, // nothing changed, nothing reported
        {"copyRange cut",
         [&] { model.copyRange(20, 30, true); },
         {"records+attributes new", "paste range on new"}},
        {"pasteRange", [&] { model.pasteRange(); }, {"records+attributes new"}},
        {"copyAttributesToAll", [&] { model.copyAttributesToAll(); }, {"attributes new"}},
        {"removeBlanks", [&] { model.removeBlanks(); }, {"records+attributes new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.operation), c.expected);
    }
}

TEST_F(Hooks, NewDisablesUndoAndLeavesPasteAlone) {
    // With Paste enabled beforehand, a reset that emptied the sprite clipboard would show up as an
    // extra "paste off".
    model.CopySprite();
    EXPECT_EQ(run([&] { model.resetForNew(); }),
              (Calls{"undo off new",
                     "records+attributes+shown+colours+pens+grid+page+view+document new"}));
}

TEST_F(Hooks, OpeningReportsTheBankAndTheColoursOnlyWhenRead) {
    // Leaving this sprite for sprite 0 changes the shown sprite and the browser half. Both sprites
    // are multicolour, so the mode stays and "pens" is not expected.
    model.showSprite(138); // upper half, multicolour (attribute 0x8A)
    EXPECT_EQ(run([&] { model.openedBank(EditorModel().bank(), std::nullopt, "a.spr"); }),
              (Calls{"undo off new", "records+attributes+shown+page+view+document new"}));
    EXPECT_EQ(model.currentSprite(), 0);
    EXPECT_FALSE(model.upperHalf());
    // From sprite 0 the sprite shown does not change, so the history stays.
    const SpriteBank same = model.bank();
    // The same bytes are loaded again, so the report reads "old", yet records and attributes are
    // still named: a load reports them without comparing.
    EXPECT_EQ(run([&] {
                  model.openedBank(same, SharedColours{3, 4, 5}, "b.spr");
              }),
              Calls{"records+attributes+shown+colours+page+view+document old"});
    EXPECT_EQ(sharedColoursOf(model.penColours()), (SharedColours{3, 4, 5}));
}

TEST_F(Hooks, ColourPickOfASharedPenReportsOnlyTheColours) {
    // Chosen outside run(), so its own report is not captured. Shared colours are not stored in
    // the bank, so the pick takes no snapshot and the bytes stay "old".
    model.choosePen(PenMulticolour1);
    EXPECT_EQ(run([&] { model.pickColour(9); }), Calls{"colours old"});
}

} // namespace
} // namespace vellumite
