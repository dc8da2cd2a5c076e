// Operations on the whole bank: range cut, copy and paste, Remove Blanks, the attribute copy and
// the model half of New.
#include "model/editor_model.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellumite {
namespace {

using testing::allZero;
using testing::CommandStates;
using testing::copyOf;
using testing::filledBank;
using testing::fillPicture;

struct RangeCase {
    const char* name;
    // Both ends are included; from may be greater than to, which makes an empty range.
    int from, to;
    bool cut;
    int pasteAt;
    int firstPasted, lastPasted; // records written by the paste (none when last < first)
    // The records after it follow in step: for the copy of 250..255 at 253, records 253, 254 and
    // 255 take 250, 251 and 252.
    int sourceOfFirst;           // original record that lands on firstPasted
};

TEST(RangeOperations, CopyOrCutThenPaste) {
    // A paste stops at record 255 and does not wrap: 0..255 pasted at 10 writes 246 records and
    // drops the last ten. A reversed range such as 7..3 neither cuts nor pastes anything.
    const RangeCase cases[] = {
        {"copy 0..255 at 10", 0, 255, false, 10, 10, 255, 0},
        {"copy 0..255 at 255", 0, 255, false, 255, 255, 255, 0},
        {"cut 3..5 at 100", 3, 5, true, 100, 100, 102, 3},
        {"copy 7..3 at 0", 7, 3, false, 0, 0, -1, 0},
        {"cut 7..3 at 0", 7, 3, true, 0, 0, -1, 0},
        {"copy 0..0 at 200", 0, 0, false, 200, 200, 200, 0},
        {"cut 0..0 at 255", 0, 0, true, 255, 255, 255, 0},
        {"copy 250..255 at 253", 250, 255, false, 253, 253, 255, 250},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorModel model;
        model.replaceBank(filledBank());
        // An earlier range whose leftovers in the buffer must never be pasted.
        model.copyRange(100, 140, false);
        const SpriteBank original = model.bank();
        // Where the paste goes, shown before the snapshot: showing a sprite empties the history.
        model.showSprite(c.pasteAt);
        // Puts exactly one entry in the history, so the count of 1 at the end shows that neither
        // the copy or cut nor the paste added another.
        model.PushUndo();

        model.copyRange(c.from, c.to, c.cut);
        // The span is the difference of the ends, not the number of records: 3..5 gives 2, and
        // 7..3 gives -4.
        EXPECT_EQ(model.rangeSpan(), c.to - c.from);
        EXPECT_EQ(model.rangeMode(), c.cut ? 1 : 0);
        model.pasteRange();

        for (int i = 0; i < SpriteCount; ++i) {
            SCOPED_TRACE(i);
            const ConstRecordView record = model.bank().SpriteRecordAt(i);
            // The pasted records are tested before the cut ones, so a record that was both cut and
            // pasted over would be expected to hold the pasted bytes.
            if (i >= c.firstPasted && i <= c.lastPasted) {
                ASSERT_EQ(copyOf(record),
                          copyOf(original.SpriteRecordAt(c.sourceOfFirst + i - c.firstPasted)));
            } else if (c.cut && i >= c.from && i <= c.to) {
                ASSERT_TRUE(allZero(record)) << "a cut record keeps bytes";
            } else {
                ASSERT_EQ(copyOf(record), copyOf(original.SpriteRecordAt(i)));
            }
        }
        EXPECT_EQ(model.undoStack().count(), 1) << "range operations take no snapshot";
    }
}

TEST(RangeOperations, TheBufferSurvivesAPasteAndPastesAgain) {
    EditorModel model;
    model.replaceBank(filledBank());
    const SpriteBank original = model.bank();
    // The cut empties records 3 to 5 in the bank, so what comes back there can only have come from
    // the buffer.
    model.copyRange(3, 5, true);
    model.showSprite(3);
    model.pasteRange();
    // Pastes a second time with no new copy in between; the first paste must have left the buffer
    // and its span as they were.
    model.showSprite(20);
    model.pasteRange();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(copyOf(model.bank().SpriteRecordAt(3 + k)),
                  copyOf(original.SpriteRecordAt(3 + k)));
        EXPECT_EQ(copyOf(model.bank().SpriteRecordAt(20 + k)),
                  copyOf(original.SpriteRecordAt(3 + k)));
    }
}

TEST(RangeOperations, NothingToPasteBeforeTheFirstRange) {
    EditorModel model;
    // With a filled bank, a paste from the unused buffer would show as changed bytes; an empty
    // bank could hide it.
    model.replaceBank(filledBank());
    const SpriteBank original = model.bank();
    model.pasteRange();
    EXPECT_EQ(model.bank().bytes, original.bytes);
}

TEST(BlankSprites, OnlyPixelBytesCount) {
    struct Case {
        const char* name;
        int byteIndex; // -1: leave all zero
        std::uint8_t value;
        bool blank;
    };
    // The two pixel cases set a single bit at either end of the 63 pixel bytes, so a scan that
    // starts late or stops early is caught. The attribute cases show that no value of that byte
    // makes a sprite count as drawn.
    const Case cases[] = {
        {"all zero", -1, 0, true},
        {"default attribute only", AttributeOffset, DefaultAttribute, true},
        {"attribute 0xFF only", AttributeOffset, 0xFF, true},
        {"first pixel byte", 0, 0x80, false},
        {"last pixel byte", 62, 0x01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteBank bank; // all zero
        if (c.byteIndex >= 0)
            bank.SpriteRecordAt(31)[static_cast<std::size_t>(c.byteIndex)] = c.value;
        EditorModel model;
        model.replaceBank(bank);
        EXPECT_EQ(model.isBlankSprite(31), c.blank);
    }
}

struct RemoveBlanksCase {
    const char* name;
    // Must be in ascending order, since entry k is expected to end up in record k.
    std::vector<int> drawn; // records with pixels; every other record is blank
    // Must also be listed in drawn; -1 means that no record is treated this way.
    int singlePixel = -1;   // one of them holds only a single pixel, in its last pixel byte
};

TEST(RemoveBlanks, CompactsInOrderAndFillsWithZeroRecords) {
    std::vector<int> everyRecord;
    for (int i = 0; i < SpriteCount; ++i)
        everyRecord.push_back(i);
    // In the first case records 2, 7 and 9 move to 0, 1 and 2, and 3 to 255 become zero. Record 7
    // has one pixel left in byte 62, so a blank test that missed the last byte would drop it.
    const RemoveBlanksCase cases[] = {
        {"records 2, 7 and 9", {2, 7, 9}, 7},
        {"no blanks", everyRecord},
        {"all blank", {}},
        {"only the last", {255}},
        {"already packed", {0, 1, 2}},
    };
    for (const RemoveBlanksCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorModel model; // every blank record still carries the default attribute
        testing::editBank(model, [&](SpriteBank& bank) {
            for (const int i : c.drawn) {
                fillPicture(bank.SpriteRecordAt(i), static_cast<unsigned>(i));
                // The XOR gives every record a different attribute, so a picture moved without its
                // own attribute byte is noticed.
                bank.attributeOf(i) = static_cast<std::uint8_t>(i ^ 0x55);
            }
            if (c.singlePixel >= 0) {
                // Clears only the pixel bytes, so the attribute set just above stays.
                std::fill_n(bank.SpriteRecordAt(c.singlePixel).begin(), PixelByteCount, 0);
                bank.SpriteRecordAt(c.singlePixel)[62] = 0x01;
            }
        });
        const SpriteBank before = model.bank();
        // Comes before the snapshot because showing a sprite empties the history.
        model.showSprite(1);
        model.PushUndo();
        model.CopySprite();
        const SpriteRecord clipboard = model.spriteClipboard();

        model.removeBlanks();

        for (std::size_t k = 0; k < c.drawn.size(); ++k)
            ASSERT_EQ(copyOf(model.bank().SpriteRecordAt(static_cast<int>(k))),
                      copyOf(before.SpriteRecordAt(c.drawn[k])))
                << "record " << k;
        // Starts at the number of drawn records: at 0 when all are blank, and not at all when none
        // is. Blank records that were in place already must lose their default attribute too.
        for (int i = static_cast<int>(c.drawn.size()); i < SpriteCount; ++i)
            ASSERT_TRUE(allZero(model.bank().SpriteRecordAt(i))) << "record " << i;
        // The selection stays on the number, not on the picture: in the first case record 1 now
        // holds what was record 7.
        EXPECT_EQ(model.currentSprite(), 1);
        EXPECT_EQ(model.undoStack().count(), 1);
        EXPECT_EQ(model.spriteClipboard(), clipboard);
    }
}

TEST(CopyAttributesToAll, EveryRecordTakesTheWholeCurrentByte) {
    // 5 is a hi-res sprite in colour 5; 0xF1 has several high bits set at once, so copying the
    // colour alone would not pass.
    for (const std::uint8_t attribute : {std::uint8_t{5}, std::uint8_t{0xF1}}) {
        SCOPED_TRACE(int(attribute));
        SpriteBank bank = filledBank();
        bank.attributeOf(130) = attribute;
        EditorModel model;
        model.replaceBank(bank);
        model.showSprite(130);
        const SpriteBank before = model.bank();

        model.copyAttributesToAll();

        for (int i = 0; i < SpriteCount; ++i) {
            ASSERT_EQ(model.bank().attributeOf(i), attribute) << i;
            // Compares the 63 pixel bytes only, since the attribute byte after them is meant to
            // change.
            ASSERT_TRUE(std::equal(model.bank().SpriteRecordAt(i).begin(),
                                   model.bank().SpriteRecordAt(i).begin() + PixelByteCount,
                                   before.SpriteRecordAt(i).begin()))
                << "pixels of " << i << " changed";
        }
        if (attribute == 5) {
            EXPECT_FALSE(IsMulticolour(model.bank().attributeOf(0)));
            EXPECT_EQ(SpriteColourOf(model.bank().attributeOf(255)), 5);
        }
    }
}

TEST(ResetForNew, RestoresStartUpValuesButKeepsBothClipboards) {
    // The settings below are moved off their start-up values first; one left at its default would
    // pass even if the reset forgot it.
    EditorModel model;
    model.replaceBank(filledBank());
    model.showSprite(12);
    model.CopySprite();
    const SpriteRecord clipboard = model.spriteClipboard();
    model.copyRange(40, 60, false);
    // A copy of the buffer, so the comparison at the end is with its contents before the reset.
    const SpriteBank rangeBuffer = model.rangeBuffer();
    model.showSprite(200); // upper half, multicolour (attribute 0xC8)
    model.choosePen(PenMulticolour1);
    model.setSharedColours({3, 4, 5});
    model.setGridShown(false);
    model.showPage(Page::Browser);
    model.scrollBrowser(3, 4);
    model.setDocumentName("drawn.spr");
    model.beginStroke(); // a stroke's snapshot taken, the next one disarmed
    // Without this the later check that undo is armed would prove nothing.
    ASSERT_FALSE(model.undoArmed());
    CommandStates commands;
    model.observe(&commands);

    model.resetForNew();

    // A newly made model supplies the expected bank, so this check follows the start-up contents
    // if they change; the other expected values are written out.
    const EditorModel fresh;
    EXPECT_EQ(model.bank().bytes, fresh.bank().bytes);
    EXPECT_EQ(model.currentSprite(), 0);
    EXPECT_FALSE(model.upperHalf());
    EXPECT_EQ(model.currentPen(), PenSpriteColour);
    EXPECT_EQ(sharedColoursOf(model.penColours()), (SharedColours{6, 1, 0}));
    EXPECT_TRUE(model.gridShown());
    EXPECT_EQ(model.page(), Page::Editor);
    EXPECT_EQ(model.browserRow(), 0);
    EXPECT_EQ(model.browserColumn(), 0);
    EXPECT_EQ(model.documentName(), "Untitled.spr");
    EXPECT_TRUE(model.undoArmed());
    EXPECT_TRUE(model.undoStack().empty());
    EXPECT_FALSE(commands.undo);

    EXPECT_TRUE(model.clipboardFull());
    EXPECT_EQ(model.spriteClipboard(), clipboard);
    // 60 - 40: the span of the range copied before the reset, which stands for 21 records.
    EXPECT_EQ(model.rangeSpan(), 20);
    EXPECT_EQ(model.rangeBuffer().bytes, rangeBuffer.bytes);
}

} // namespace
} // namespace vellumite
