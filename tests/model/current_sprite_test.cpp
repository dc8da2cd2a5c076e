// What follows the sprite shown: the undo history is emptied when the sprite changes, the editor's
// mode and the sprite colour pen follow its attribute, and the two halves of the bank keep the
// position within them.
#include "model/editor_model.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace vellumite {
namespace {

using testing::CommandStates;
using Operation = std::function<void(EditorModel&)>;

// Each row starts with exactly one snapshot in the history, so `emptied` stands for a count of 0
// afterwards and its opposite for a count of 1.
struct HistoryCase {
    const char* name;
    int shown; // the sprite shown when the snapshot is taken
    // A std::function rather than a plain function pointer, because the rows that open a bank
    // capture the test's local `fresh`.
    Operation operation;
    int shownAfter;
    bool emptied;
};

// What empties the history is a real change of the sprite shown, not the call itself. An index out
// of range is clamped first, so showSprite(300) from 255 and showSprite(-4) from 0 stay put and
// keep the snapshot. resetForNew is the exception and empties it even when sprite 0 was shown
// already.
TEST(CurrentSprite, AChangeOfSpriteEmptiesTheUndoHistory) {
    const SpriteBank fresh = EditorModel().bank();
    // Positions in a half count from its first sprite: showSpriteInHalf(9) from 130 gives 128 + 9
    // = 137, and setUpperHalf(true) from 5 gives 5 + 128 = 133.
    const HistoryCase cases[] = {
        {"showSprite another", 5, [](EditorModel& m) { m.showSprite(6); }, 6, true},
        {"showSprite the same", 5, [](EditorModel& m) { m.showSprite(5); }, 5, false},
        {"showSprite past the end", 255, [](EditorModel& m) { m.showSprite(300); }, 255, false},
        {"showSprite before the start", 0, [](EditorModel& m) { m.showSprite(-4); }, 0, false},
        {"markSprite another", 5, [](EditorModel& m) { m.markSprite(140); }, 140, true},
        {"markSprite the same", 140, [](EditorModel& m) { m.markSprite(140); }, 140, false},
        {"showSpriteInHalf another", 130, [](EditorModel& m) { m.showSpriteInHalf(9); }, 137, true},
        {"showSpriteInHalf the same", 137, [](EditorModel& m) { m.showSpriteInHalf(9); }, 137,
         false},
        {"setUpperHalf on", 5, [](EditorModel& m) { m.setUpperHalf(true); }, 133, true},
        {"setUpperHalf off", 133, [](EditorModel& m) { m.setUpperHalf(false); }, 5, true},
        {"setUpperHalf as it is", 5, [](EditorModel& m) { m.setUpperHalf(false); }, 5, false},
        {"openedBank from another sprite", 9,
         [&](EditorModel& m) { m.openedBank(fresh, std::nullopt, "a.spr"); }, 0, true},
        {"openedBank from sprite 0", 0,
         [&](EditorModel& m) { m.openedBank(fresh, std::nullopt, "a.spr"); }, 0, false},
        {"resetForNew, even from sprite 0", 0, [](EditorModel& m) { m.resetForNew(); }, 0, true},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorModel model;
        // The sprite has to be shown before the snapshot is taken; the other way round, this very
        // call would empty the history for each row that does not start at 0.
        model.showSprite(c.shown);
        model.PushUndo();
        // The undo flag begins as true, which agrees with the one snapshot held. It turns false
        // only through a report, so a row that empties the history must also tell the observer.
        CommandStates commands;
        model.observe(&commands);

        c.operation(model);

        EXPECT_EQ(model.currentSprite(), c.shownAfter);
        EXPECT_EQ(model.undoStack().count(), c.emptied ? 0 : 1);
        EXPECT_EQ(commands.undo, !c.emptied) << "the undo button";
    }
}

// Even sprites are multicolour, odd ones hi-res; the clipboard holds hi-res sprite 11.
constexpr std::uint8_t MulticolourGreen = 0x85;
// Differs from the multicolour value in bit 7 alone. Both keep colour 5, so a row that changes the
// mode does not change the sprite colour along with it.
constexpr std::uint8_t HiresGreen = 0x05;

// `pen` is chosen before the operation and `penAfter` is expected after it.
struct ModeCase {
    const char* name;
    int shown;
    std::uint8_t pen;
    Operation operation;
    bool multicolourAfter;
    std::uint8_t penAfter;
    // True where the mode flips, even if the pen itself stays: going to hi-res with pen 0 keeps
    // pen 0 and still reports the pens.
    bool pensReported;
};

// Going to hi-res turns either multicolour pen into the sprite colour pen, while pens 0 and 2 stay
// as they are. Without a flip the pen is kept, so pen 3 survives a step from sprite 10 to 12. The
// same rule must hold whether the mode changes by showing a sprite, by the box, by a paste or by a
// new bank.
TEST(CurrentSprite, TheEditorsModeFollowsTheSpriteAndLeavesTheMulticolourPens) {
    SpriteBank mixed = testing::filledBank();
    for (int i = 0; i < SpriteCount; ++i)
        mixed.attributeOf(i) = i % 2 == 0 ? MulticolourGreen : HiresGreen;
    // Same pictures as `mixed`, with the mode bit cleared throughout. Laid in, it flips the mode
    // under sprite 10 without moving; opened, it leads to sprite 0, which is hi-res here but
    // multicolour in `mixed`.
    SpriteBank allHires = mixed;
    for (int i = 0; i < SpriteCount; ++i)
        allHires.attributeOf(i) = HiresGreen;
    // The inner lambda captures by value, since the parameter is gone by the time the table's
    // operation runs.
    const auto show = [](int index) { return [index](EditorModel& m) { m.showSprite(index); }; };
    const auto multicolour = [](bool on) { return [on](EditorModel& m) { m.setMulticolour(on); }; };
    const ModeCase cases[] = {
        {"to hi-res with pen 1", 10, PenMulticolour1, show(11), false, PenSpriteColour, true},
        {"to hi-res with pen 3", 10, PenMulticolour2, show(11), false, PenSpriteColour, true},
        {"to hi-res with pen 0", 10, PenTransparent, show(11), false, PenTransparent, true},
        {"to hi-res with pen 2", 10, PenSpriteColour, show(11), false, PenSpriteColour, true},
        {"to multicolour", 11, PenTransparent, show(12), true, PenTransparent, true},
        {"multicolour to multicolour", 10, PenMulticolour2, show(12), true, PenMulticolour2, false},
        {"hi-res to hi-res", 11, PenSpriteColour, show(13), false, PenSpriteColour, false},
        {"box off with pen 1", 10, PenMulticolour1, multicolour(false), false, PenSpriteColour,
         true},
        {"box off with pen 3", 10, PenMulticolour2, multicolour(false), false, PenSpriteColour,
         true},
        {"box on", 11, PenTransparent, multicolour(true), true, PenTransparent, true},
        {"box on as it is", 10, PenMulticolour1, multicolour(true), true, PenMulticolour1, false},
        {"box off as it is", 11, PenSpriteColour, multicolour(false), false, PenSpriteColour,
         false},
        {"hi-res sprite pasted", 10, PenMulticolour2, [](EditorModel& m) { m.PasteSprite(); },
         false, PenSpriteColour, true},
        {"hi-res bank laid in", 10, PenMulticolour1,
         [&](EditorModel& m) { m.replaceBank(allHires); }, false, PenSpriteColour, true},
        {"hi-res bank opened", 10, PenMulticolour2,
         [&](EditorModel& m) { m.openedBank(allHires, std::nullopt, "a.spr"); }, false,
         PenSpriteColour, true},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorModel model;
        model.replaceBank(mixed);
        model.showSprite(11);
        // CopySprite takes the sprite shown, so this comes before the row's own sprite is shown.
        // The paste row needs it to bring a hi-res record over a multicolour one.
        model.CopySprite();
        model.showSprite(c.shown);
        // The expected flips rest on this starting mode, so a wrong one stops the test here.
        ASSERT_EQ(model.multicolourShown(), c.shown % 2 == 0);
        // Chosen after the sprite is shown, because a change of mode may replace the pen.
        model.choosePen(c.pen);
        CommandStates commands;
        // Attached last: `reported` gathers changes and is never cleared, so a pens report from
        // the set-up would spoil the check below.
        model.observe(&commands);

        c.operation(model);

        EXPECT_EQ(model.multicolourShown(), c.multicolourAfter);
        EXPECT_EQ(model.currentIsMulticolour(), c.multicolourAfter);
        // Cast to int so that a failure prints numbers rather than characters.
        EXPECT_EQ(int(model.currentPen()), int(c.penAfter));
        EXPECT_EQ(commands.reported.has(Change::Pens), c.pensReported);
    }
}

// Each row starts on sprite 3 with colour 3. Rows that end on 3 with another colour show that the
// pen follows the record, not just the index.
struct ColourCase {
    const char* name;
    Operation operation;
    int shownAfter;
    std::uint8_t colourAfter;
};

TEST(CurrentSprite, TheSpriteColourPenFollowsTheSpriteShown) {
    // Sprite i has colour i % 16, eight more in the upper half; the mode bit and bits 4-6 vary,
    // and must not show in the pen.
    SpriteBank bank = testing::filledBank();
    // For 201 the high part is 0x90 and the low part 9 ^ 8 = 1, giving 0x91 and colour 1; for 131
    // it is 0x30 and 3 ^ 8 = 11, giving 0x3B. The exclusive or keeps the result within 0-15, where
    // adding 8 to 9 would spill into bit 4.
    for (int i = 0; i < SpriteCount; ++i)
        bank.attributeOf(i) =
            static_cast<std::uint8_t>((i * 0x10 & 0xF0) | ((i % 16) ^ (i >= 128 ? 8 : 0)));
    SpriteBank recoloured = bank;
    // The low four bits give colour 14; bits 4-6 are set as well, so a pen that took the whole
    // byte would show 126.
    recoloured.attributeOf(3) = 0x7E;
    const ColourCase cases[] = {
        {"showSprite", [](EditorModel& m) { m.showSprite(7); }, 7, 7},
        {"markSprite", [](EditorModel& m) { m.markSprite(201); }, 201, 1},
        {"showSpriteInHalf", [](EditorModel& m) { m.showSpriteInHalf(14); }, 14, 14},
        {"setUpperHalf", [](EditorModel& m) { m.setUpperHalf(true); }, 131, 11},
        {"the shown record laid in anew", [&](EditorModel& m) { m.replaceBank(recoloured); }, 3,
         14},
        {"a record pasted over it",
         [](EditorModel& m) {
             // Sprite 10 has colour 10. The paste carries the attribute over with the picture, so
             // sprite 3 ends up with colour 10 while staying the one shown.
             m.showSprite(10);
             m.CopySprite();
             m.showSprite(3);
             m.PasteSprite();
         },
         3, 10},
        {"a colour pick undone",
         [](EditorModel& m) {
             // With the sprite colour pen chosen, the pick writes into the record after a
             // snapshot. Undo restores the attribute, and the pen must return to 3 with it.
             m.pickColour(12);
             m.UndoLast();
         },
         3, 3},
        {"a bank opened", [&](EditorModel& m) { m.openedBank(recoloured, std::nullopt, "a.spr"); },
         0, 0},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorModel model;
        model.replaceBank(bank);
        model.showSprite(3);
        // Needed by the row that picks a colour: with a shared pen chosen, the pick would leave
        // the record alone.
        model.choosePen(PenSpriteColour);
        ASSERT_EQ(model.penColours().spriteColour(), 3);

        c.operation(model);

        EXPECT_EQ(model.currentSprite(), c.shownAfter);
        EXPECT_EQ(model.penColours().spriteColour(), c.colourAfter);
    }
}

struct HalfCase {
    int shown;
    bool upper;
    int shownAfter;
};

// Switching halves adds or takes away 128, so 127 becomes 255 and 128 becomes 0. Asking for the
// half already shown moves nothing.
TEST(Halves, TheUpperBoxKeepsThePositionInTheHalf) {
    const HalfCase cases[] = {
        {5, true, 133}, {133, false, 5},   {133, true, 133}, {5, false, 5},
        {0, true, 128}, {255, false, 127}, {127, true, 255}, {128, false, 0},
    };
    for (const HalfCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.shown << (c.upper ? " upper" : " lower"));
        EditorModel model;
        model.showSprite(c.shown);
        model.setUpperHalf(c.upper);
        EXPECT_EQ(model.currentSprite(), c.shownAfter);
        EXPECT_EQ(model.upperHalf(), c.upper);
    }
}

struct ScrollCase {
    int shown;
    int position;
    int shownAfter;
};

// The position is clamped to 0-127 and then added to the start of the current half. From 130,
// position 128 gives 255 and -7 gives 128; unclamped they would leave the bank or slip into the
// lower half.
TEST(Halves, TheScrollBarPositionIsWithinTheHalfWorkedOn) {
    const ScrollCase cases[] = {
        {0, 5, 5},  {200, 5, 133},   {133, 0, 128},  {5, 127, 127}, {130, 127, 255},
        {5, -1, 0}, {130, 128, 255}, {130, -7, 128}, {3, 500, 127},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.shown << " to " << c.position);
        EditorModel model;
        model.showSprite(c.shown);
        model.showSpriteInHalf(c.position);
        EXPECT_EQ(model.currentSprite(), c.shownAfter);
        // Derived from the starting sprite, since no scroll position may cross between the halves.
        EXPECT_EQ(model.upperHalf(), c.shown >= 128) << "the half stays";
    }
}

} // namespace
} // namespace vellumite
