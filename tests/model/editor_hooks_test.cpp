// The calls the model makes to the window: which hooks fire for each operation, what each
// operation reports as changed, and that they come in the order snapshot, change, report. Each
// recorded call notes whether the bank had already changed at that moment ("old" or "new").
#include "editor_model.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vellumite {
namespace {

class Hooks : public ::testing::Test {
protected:
    void SetUp() override {
        testing::fillBank(model.bank);
        model.currentSprite = 10;
        model.hooks.changed = [this](Changes changes) {
            std::string names;
            for (const auto& [change, name] :
                 {std::pair{Change::CurrentPicture, "picture"},
                  std::pair{Change::CurrentSprite, "editor"}, std::pair{Change::Bank, "browser"},
                  std::pair{Change::Colours, "colours"}})
                if (changes.has(change)) {
                    if (!names.empty())
                        names += '+';
                    names += name;
                }
            record(names);
        };
        model.hooks.undoEnabledChanged = [this](bool on) { record(on ? "undo on" : "undo off"); };
        model.hooks.pasteEnabledChanged = [this](bool on) {
            record(on ? "paste on" : "paste off");
        };
    }

    std::vector<std::string> run(const std::function<void()>& operation) {
        calls.clear();
        before = model.bank;
        operation();
        return calls;
    }

    void record(const std::string& name) {
        calls.push_back(name + (model.bank.bytes == before.bytes ? " old" : " new"));
    }

    EditorModel model;
    SpriteBank before;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(Hooks, SpriteEditsSnapshotThenChangeThenRefresh) {
    model.CopySprite(); // the clipboard holds sprite 10 from here on
    model.currentSprite = 11;
    struct Case {
        const char* name;
        std::function<void()> operation;
        Calls expected;
    };
    const Case cases[] = {
        {"PushUndo", [&] { model.PushUndo(); }, {"undo on old"}},
        {"NudgeLeft",
         [&] { model.runTransform(Transform::NudgeLeft); },
         {"undo on old", "editor new"}},
        {"FlipTopToBottom",
         [&] { model.runTransform(Transform::FlipTopToBottom); },
         {"undo on old", "editor new"}},
        {"SymmetrizeLeftToRight",
         [&] { model.runTransform(Transform::SymmetrizeLeftToRight); },
         {"undo on old", "editor new"}},
        {"PasteSprite", [&] { model.PasteSprite(); }, {"undo on old", "editor new"}},
        {"CutSprite", [&] { model.CutSprite(); }, {"undo on old", "editor new", "paste on new"}},
        {"CopySprite", [&] { model.CopySprite(); }, {"paste on old"}},
        {"pickColour sprite pen",
         [&] { model.pickColour(3); },
         {"undo on old", "editor+colours new"}},
        {"paintCurrent", [&] { model.paintCurrent(0, 0, false, true); }, {"picture new"}},
        {"paintCurrent, no bit changed",
         [&] { model.paintCurrent(0, 0, false, true); },
         {}}, // the same pixel again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.operation), c.expected);
    }
}

TEST_F(Hooks, UndoRefreshesBothViewsAndDisablesOnTheLastSnapshot) {
    model.runTransform(Transform::NudgeUp);
    model.runTransform(Transform::NudgeUp);
    EXPECT_EQ(run([&] { model.UndoLast(); }), (Calls{"editor+browser new"}));
    EXPECT_EQ(run([&] { model.UndoLast(); }), (Calls{"undo off new", "editor+browser new"}));
    EXPECT_EQ(run([&] { model.UndoLast(); }), Calls{}) << "an empty history redraws nothing";
    EXPECT_EQ(run([&] { model.ClearUndo(); }), Calls{"undo off old"});
}

TEST_F(Hooks, BankOperationsTakeNoSnapshotAndRefreshBoth) {
    model.bank.SpriteRecordAt(0)[0] = 0; // make a blank record for Remove Blanks to drop
    std::fill_n(model.bank.SpriteRecordAt(0).begin(), PixelByteCount, 0);
    struct Case {
        const char* name;
        std::function<void()> operation;
        Calls expected;
    };
    const Case cases[] = {
        {"copyRange copy", [&] { model.copyRange(20, 30, false); }, {"editor+browser old"}},
        {"copyRange cut", [&] { model.copyRange(20, 30, true); }, {"editor+browser new"}},
        {"pasteRange", [&] { model.pasteRange(); }, {"editor+browser new"}},
        {"copyAttributesToAll", [&] { model.copyAttributesToAll(); }, {"editor+browser new"}},
        {"removeBlanks", [&] { model.removeBlanks(); }, {"editor+browser new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.operation), c.expected);
    }
}

TEST_F(Hooks, NewDisablesUndoAndLeavesPasteAlone) {
    model.CopySprite();
    EXPECT_EQ(run([&] { model.resetForNew(); }),
              (Calls{"undo off new", "editor+browser+colours new"}));
}

TEST_F(Hooks, OpeningReportsTheBankAndTheColoursOnlyWhenRead) {
    model.upperHalf = 1;
    EXPECT_EQ(run([&] { model.openedBank(std::nullopt); }), Calls{"editor+browser old"});
    EXPECT_EQ(model.currentSprite, 0);
    EXPECT_EQ(model.upperHalf, 0);
    EXPECT_EQ(run([&] {
                  model.openedBank(SharedColours{3, 4, 5});
              }),
              Calls{"editor+browser+colours old"});
    EXPECT_EQ(sharedColoursOf(model.penColours), (SharedColours{3, 4, 5}));
}

TEST_F(Hooks, ColourPickOfASharedPenReportsOnlyTheColours) {
    model.currentPen = PenMulticolour1;
    EXPECT_EQ(run([&] { model.pickColour(9); }), Calls{"colours old"});
}

} // namespace
} // namespace vellumite
