// The calls the model makes to the window: which hooks fire for each operation, and that they come
// in the order snapshot, change, redraw. Each recorded call notes whether the bank had already
// changed at that moment ("old" or "new").
#include "editor_model.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vellumite {
namespace {

class Hooks : public ::testing::Test {
protected:
    void SetUp() override {
        testing::fillBank(model.bank);
        model.currentSprite = 10;
        model.hooks.refreshEditor = [this] { record("editor"); };
        model.hooks.refreshBrowser = [this] { record("browser"); };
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
        {"NudgeLeft", [&] { model.NudgeLeft(); }, {"undo on old", "editor new"}},
        {"FlipTopToBottom", [&] { model.FlipTopToBottom(); }, {"undo on old", "editor new"}},
        {"SymmetrizeLeftToRight",
         [&] { model.SymmetrizeLeftToRight(); },
         {"undo on old", "editor new"}},
        {"PasteSprite", [&] { model.PasteSprite(); }, {"undo on old", "editor new"}},
        {"CutSprite", [&] { model.CutSprite(); }, {"undo on old", "editor new", "paste on new"}},
        {"CopySprite", [&] { model.CopySprite(); }, {"paste on old"}},
        {"pickColour sprite pen",
         [&] { model.pickColour(3); },
         {"undo on old"}}, // the caller recolours and refreshes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.operation), c.expected);
    }
}

TEST_F(Hooks, UndoRefreshesBothViewsAndDisablesOnTheLastSnapshot) {
    model.NudgeUp();
    model.NudgeUp();
    EXPECT_EQ(run([&] { model.UndoLast(); }), (Calls{"editor new", "browser new"}));
    EXPECT_EQ(run([&] { model.UndoLast(); }), (Calls{"undo off new", "editor new", "browser new"}));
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
        {"copyRange copy", [&] { model.copyRange(20, 30, false); }, {"editor old", "browser old"}},
        {"copyRange cut", [&] { model.copyRange(20, 30, true); }, {"editor new", "browser new"}},
        {"pasteRange", [&] { model.pasteRange(); }, {"editor new", "browser new"}},
        {"copyAttributesToAll",
         [&] { model.copyAttributesToAll(); },
         {"editor new", "browser new"}},
        {"removeBlanks", [&] { model.removeBlanks(); }, {"editor new", "browser new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.operation), c.expected);
    }
}

TEST_F(Hooks, NewDisablesUndoAndLeavesPasteAlone) {
    model.CopySprite();
    EXPECT_EQ(run([&] { model.resetForNew(); }), Calls{"undo off new"});
}

} // namespace
} // namespace vellumite
