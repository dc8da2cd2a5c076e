// The eight transforms: the worked rows in both modes, inverses and full-turn round trips, and the
// model's snapshot-transform-refresh wrapper (the attribute never changes, one undo restores).
#include "model/editor_model.h"
#include "model/transforms.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <array>

namespace vellumite {
namespace {

using testing::copyOf;
using testing::currentOf;
using testing::editBank;
using testing::fillPicture;

// The two attributes share colour 12 and differ in bit 7 alone, so a difference between the modes
// in a test comes from the mode bit.
constexpr std::uint8_t HiresAttribute = 0x0C;
constexpr std::uint8_t MulticolourAttribute = 0x8C;

const char* nameOf(Transform t) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point at
    // a new transform without a name. The return after the switch covers values outside the
    // enumerators.
    switch (t) {
    case Transform::NudgeUp:
        return "NudgeUp";
    case Transform::NudgeDown:
        return "NudgeDown";
    case Transform::NudgeLeft:
        return "NudgeLeft";
    case Transform::NudgeRight:
        return "NudgeRight";
    case Transform::FlipTopToBottom:
        return "FlipTopToBottom";
    case Transform::FlipLeftToRight:
        return "FlipLeftToRight";
    case Transform::SymmetrizeTopToBottom:
        return "SymmetrizeTopToBottom";
    case Transform::SymmetrizeLeftToRight:
        return "SymmetrizeLeftToRight";
    }
    return "?";
}

using Row = std::array<std::uint8_t, 3>;

// Row r occupies bytes 3r to 3r + 2, so row 20 is bytes 60 to 62. Nothing checks r here: callers
// must keep it between 0 and 20.
Row rowOf(ConstRecordView record, int r) {
    return {record[3 * r], record[3 * r + 1], record[3 * r + 2]};
}

void setRow(RecordView record, int r, Row row) {
    for (int i = 0; i < 3; ++i)
        record[static_cast<std::size_t>(3 * r + i)] = row[static_cast<std::size_t>(i)];
}

struct WorkedRow {
    Transform transform;
    bool multicolour;
    // Three bytes hold 24 hi-res pixels or 12 pairs, with bit 7 of the first byte as the leftmost
    // pixel.
    Row before, after;
};

// Runs through the model, so the mode is the editor's, which follows the attribute of the sprite
// shown.
TEST(Transforms, WorkedRowsInBothModes) {
    // Nudges rotate within the row. Hi-res left turns 80 00 01 into 00 00 03: the last bit moves
    // to 0x02 and the bit pushed out on the left returns as 0x01. Multicolour moves two bits, so
    // C0 returns whole as 03. Symmetrizing copies the left half mirrored onto the right: hi-res C0
    // A0 FF keeps C0 and the nibble A, whose mirror 5 makes A5, and C0 mirrored is 03. In
    // multicolour, pairs swap places but keep their codes, so 90 becomes 96 and 1B gives E4.
    const WorkedRow cases[] = {
        {Transform::NudgeLeft, false, {0x80, 0x00, 0x01}, {0x00, 0x00, 0x03}},
        {Transform::NudgeLeft, true, {0xC0, 0x00, 0x00}, {0x00, 0x00, 0x03}},
        {Transform::NudgeRight, false, {0x00, 0x00, 0x01}, {0x80, 0x00, 0x00}},
        {Transform::NudgeRight, true, {0x00, 0x00, 0x01}, {0x40, 0x00, 0x00}},
        {Transform::FlipLeftToRight, false, {0x40, 0x00, 0x00}, {0x00, 0x00, 0x02}},
        {Transform::FlipLeftToRight, true, {0x40, 0x00, 0x00}, {0x00, 0x00, 0x01}},
        {Transform::SymmetrizeLeftToRight, false, {0xC0, 0xA0, 0xFF}, {0xC0, 0xA5, 0x03}},
        {Transform::SymmetrizeLeftToRight, true, {0x1B, 0x90, 0xFF}, {0x1B, 0x96, 0xE4}},
        // Carries across byte boundaries, both directions.
        {Transform::NudgeLeft, false, {0x01, 0x80, 0x00}, {0x03, 0x00, 0x00}},
        {Transform::NudgeRight, true, {0x03, 0x00, 0xC1}, {0x40, 0xC0, 0x30}},
        {Transform::FlipLeftToRight, true, {0x1B, 0x00, 0x00}, {0x00, 0x00, 0xE4}},
        {Transform::FlipLeftToRight, false, {0x1B, 0x00, 0x00}, {0x00, 0x00, 0xD8}},
        // The middle byte's low nibble is replaced, not merged.
        {Transform::SymmetrizeLeftToRight, false, {0x00, 0x0F, 0x00}, {0x00, 0x00, 0x00}},
        {Transform::SymmetrizeLeftToRight, true, {0x00, 0x4F, 0x00}, {0x00, 0x41, 0x00}},
    };
    for (const WorkedRow& c : cases) {
        // First, middle and last row, so an offset that is right for row 0 alone does not pass.
        for (const int r : {0, 10, 20}) {
            SCOPED_TRACE(::testing::Message()
                         << nameOf(c.transform) << (c.multicolour ? " multicolour" : " hi-res")
                         << " row " << r);
            EditorModel model;
            model.showSprite(42);
            editBank(model, [&](SpriteBank& bank) {
                // This attribute write is what selects the mode, as runTransform takes no mode
                // argument. The assertion after the edit confirms that the model has followed it;
                // otherwise a wrong mode would look like a wrong transform.
                bank.attributeOf(42) = c.multicolour ? MulticolourAttribute : HiresAttribute;
                setRow(bank.SpriteRecordAt(42), r, c.before);
            });
            ASSERT_EQ(model.multicolourShown(), c.multicolour);

            model.runTransform(c.transform);

            EXPECT_EQ(rowOf(model.currentRecord(), r), c.after);
            // Pixels leaving one side must come back in the same row. For row 10, bits pushed out
            // of byte 30 belong in byte 32; a carry into byte 29 would show up in row 9.
            for (int other = 0; other < SpriteRows; ++other)
                if (other != r) {
                    EXPECT_EQ(rowOf(model.currentRecord(), other), (Row{0, 0, 0})) << other;
                }
        }
    }
}

TEST(Transforms, VerticalMovesOfWholeRows) {
    SpriteRecord before{};
    // The three bytes of a row come from separate ranges, 1 to 21, 0x40 to 0x54 and 0x80 to 0x94,
    // so no value occurs twice. A row from the wrong place, or bytes swapped within a row, cannot
    // match by chance.
    for (int r = 0; r < SpriteRows; ++r)
        setRow(before, r,
               {static_cast<std::uint8_t>(r + 1), static_cast<std::uint8_t>(0x40 + r),
                static_cast<std::uint8_t>(0x80 + r)});
    struct Case {
        Transform transform;
        int sourceOf[SpriteRows]; // new row r comes from old row sourceOf[r]
    };
    // After NudgeUp the top row comes from old row 1 and row 20 from old row 0, as the row pushed
    // out wraps round. Symmetrizing keeps rows 0 to 10 and fills row 11 from 9, down to row 20
    // from 0; row 10 is its own mirror.
    const Case cases[] = {
        {Transform::NudgeUp,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0}},
        {Transform::NudgeDown,
         {20, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {Transform::FlipTopToBottom,
         {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {Transform::SymmetrizeTopToBottom,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        // The same table serves both modes: moving whole rows leaves the bits inside them alone,
        // so the mode must make no difference.
        for (const bool multicolour : {false, true}) {
            SCOPED_TRACE(::testing::Message() << nameOf(c.transform) << " mc " << multicolour);
            SpriteRecord record = before;
            applyTransform(c.transform, record, multicolour);
            for (int r = 0; r < SpriteRows; ++r)
                EXPECT_EQ(rowOf(record, r), rowOf(before, c.sourceOf[r])) << "row " << r;
        }
    }
}

// The upper half is the source even when it is empty. Rows 11 to 20 are overwritten with the blank
// rows 9 to 0, and row 10 alone keeps its bytes. Merging the halves instead would leave the lower
// picture standing.
TEST(Transforms, SymmetrizeTopToBottomOnALowerOnlyPicture) {
    SpriteRecord record{};
    for (int r = 10; r < SpriteRows; ++r)
        setRow(record, r, {0xFF, static_cast<std::uint8_t>(r), 0x0F});
    const Row middle = rowOf(record, 10);
    symmetrizeRecordTopToBottom(record);
    for (int r = 0; r < SpriteRows; ++r)
        if (r != 10) {
            EXPECT_EQ(rowOf(record, r), (Row{0, 0, 0})) << "row " << r;
        }
    EXPECT_EQ(rowOf(record, 10), middle);
}

struct RoundTrip {
    Transform transform;
    bool multicolour;
    int steps; // the least number of steps that gives the picture back
};

// A full turn takes as many nudges as there are positions: 21 rows, 24 hi-res pixels or 12 pairs.
// A flip is its own inverse, hence two steps.
TEST(Transforms, FullTurnsAndSelfInversesGiveThePictureBack) {
    const RoundTrip cases[] = {
        {Transform::NudgeUp, false, 21},        {Transform::NudgeDown, true, 21},
        {Transform::NudgeLeft, false, 24},      {Transform::NudgeRight, false, 24},
        {Transform::NudgeLeft, true, 12},       {Transform::NudgeRight, true, 12},
        {Transform::FlipTopToBottom, false, 2}, {Transform::FlipLeftToRight, false, 2},
        {Transform::FlipLeftToRight, true, 2},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(::testing::Message() << nameOf(c.transform) << " mc " << c.multicolour);
        SpriteRecord start{};
        fillPicture(start, 7);
        SpriteRecord record = start;
        for (int step = 1; step <= c.steps; ++step) {
            applyTransform(c.transform, record, c.multicolour);
            if (step < c.steps) {
                // Checking the end alone is not enough. A hi-res nudge that moved two pixels would
                // also be back after 24 steps, but it would already match after 12 and fail here.
                ASSERT_NE(record, start) << "back early after " << step << " steps";
            }
        }
        EXPECT_EQ(record, start);
    }
}

TEST(Transforms, OppositeNudgesUndoEachOther) {
    const std::pair<Transform, Transform> pairs[] = {
        {Transform::NudgeUp, Transform::NudgeDown},
        {Transform::NudgeLeft, Transform::NudgeRight},
    };
    for (const auto& [there, back] : pairs) {
        for (const bool multicolour : {false, true}) {
            SCOPED_TRACE(::testing::Message() << nameOf(there) << " mc " << multicolour);
            SpriteRecord start{};
            fillPicture(start, 3);
            SpriteRecord record = start;
            applyTransform(there, record, multicolour);
            // Rules out a nudge that does nothing, which would otherwise pass the comparison after
            // the way back.
            ASSERT_NE(record, start);
            applyTransform(back, record, multicolour);
            EXPECT_EQ(record, start);
        }
    }
}

TEST(Transforms, MulticolourNudgeKeepsPairCodes) {
    SpriteRecord record{};
    // Codes run 0, 1, 2, 3 and repeat along row 5, so neighbouring pairs differ. Pair 11 holds
    // code 3 and must wrap to pair 0. A shift by a single bit would split the codes across pairs.
    for (int pair = 0; pair < MulticolourPairs; ++pair)
        PaintPixel(record, 5, 2 * pair, static_cast<std::uint8_t>(pair % 4), false, true);
    nudgeRecordRight(record, true);
    for (int pair = 0; pair < MulticolourPairs; ++pair)
        EXPECT_EQ(ReadMulticolourPixel(record, 5, (pair + 1) % MulticolourPairs), pair % 4);
}

// The attributes cover both modes, and 0xFF and 0x7A also have bits 4-6 set, so a transform that
// rebuilt the attribute from mode and colour would be caught.
TEST(Transforms, EachTakesOneSnapshotKeepsTheAttributeAndOneUndoRestores) {
    for (const Transform t : AllTransforms) {
        for (const std::uint8_t attribute :
             {std::uint8_t{0x8C}, std::uint8_t{0x0C}, std::uint8_t{0xFF}, std::uint8_t{0x7A}}) {
            for (const bool blank : {false, true}) {
                SCOPED_TRACE(::testing::Message() << nameOf(t) << " attribute " << int(attribute)
                                                  << (blank ? " blank" : " drawn"));
                EditorModel model;
                model.showSprite(130);
                editBank(model, [&](SpriteBank& bank) {
                    if (!blank)
                        fillPicture(currentOf(bank, model), 11);
                    // Written after the picture, so the attribute under test stands whatever
                    // fillPicture puts in the record.
                    bank.attributeOf(130) = attribute;
                });
                model.PushUndo(); // an older snapshot that must survive the undo below
                const SpriteRecord before = copyOf(model.currentRecord());

                model.runTransform(t);

                EXPECT_EQ(model.currentAttribute(), attribute);
                // The older snapshot plus one from the transform. The count is the same for a
                // blank sprite: a transform that changes no byte still takes its snapshot.
                EXPECT_EQ(model.undoStack().count(), 2);
                // A blank picture transforms into itself, so a difference can be asked for only
                // when something is drawn.
                if (!blank) {
                    EXPECT_NE(copyOf(model.currentRecord()), before);
                }

                EXPECT_TRUE(model.UndoLast());
                EXPECT_EQ(copyOf(model.currentRecord()), before);
                // The single undo must consume the transform's snapshot and leave the older one in
                // place.
                EXPECT_EQ(model.undoStack().count(), 1);
            }
        }
    }
}

// 0x40 is a lone set bit at position 6: reversing bits gives 0x02, while reversing pairs moves
// code 01 to the end unchanged, giving 0x01. For 0x1B, pairs 00 01 10 11 become 11 10 01 00 =
// 0xE4, against 0xD8 bit by bit.
TEST(Transforms, MirrorsOfOneByteDependOnMode) {
    EXPECT_EQ(mirror8(0x40), 0x02);
    EXPECT_EQ(mirrorPairs(0x40), 0x01);
    EXPECT_EQ(mirror8(0x1B), 0xD8);
    EXPECT_EQ(mirrorPairs(0x1B), 0xE4);
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        ASSERT_EQ(mirror8(mirror8(byte)), byte);
        ASSERT_EQ(mirrorPairs(mirrorPairs(byte)), byte);
    }
}

} // namespace
} // namespace vellumite
