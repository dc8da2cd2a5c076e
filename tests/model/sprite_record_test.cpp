// The record layout: a fresh bank, pixel writes in both modes, the attribute byte helpers and how
// the same bytes read in the other mode.
#include "model/editor_model.h"
#include "model/sprite_record.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

namespace vellumite {
namespace {

using testing::copyOf;
using testing::editBank;

// Each record is 63 pixel bytes, three per row for 21 rows, plus an attribute, and all 256 records
// are checked. The ASSERT macros leave the test at the first mismatch, with the SCOPED_TRACE index
// naming the sprite, so one wrong default does not produce thousands of failures.
TEST(FreshBank, EveryRecordIsEmptyMulticolourGrey) {
    const EditorModel model;
    for (int i = 0; i < SpriteCount; ++i) {
        SCOPED_TRACE(i);
        const ConstRecordView record = model.bank().SpriteRecordAt(i);
        for (int b = 0; b < PixelByteCount; ++b)
            ASSERT_EQ(record[static_cast<std::size_t>(b)], 0) << "byte " << b;
        ASSERT_EQ(record[AttributeOffset], DefaultAttribute);
        // Ties the default constant to its meaning: bit 7 must read as multicolour and the low
        // nibble as colour 12. A changed DefaultAttribute has to keep both or this test must
        // change with it.
        ASSERT_TRUE(IsMulticolour(record[AttributeOffset]));
        ASSERT_EQ(SpriteColourOf(record[AttributeOffset]), 12);
        for (int row = 0; row < SpriteRows; ++row)
            for (int pair = 0; pair < MulticolourPairs; ++pair)
                ASSERT_EQ(ReadMulticolourPixel(record, row, pair), 0);
    }
}

// Pins the state before any window exists. The shared colours are compared straight after
// construction, while the sprite colour is compared after showSprite(0), which loads it from the
// attribute of the sprite shown.
TEST(FreshBank, StartUpEditorState) {
    EditorModel model;
    EXPECT_EQ(model.currentSprite(), 0);
    EXPECT_EQ(model.currentPen(), PenSpriteColour);
    EXPECT_EQ(sharedColoursOf(model.penColours()), (SharedColours{6, 1, 0}));
    EXPECT_TRUE(model.multicolourShown());
    EXPECT_TRUE(model.undoStack().empty());
    EXPECT_FALSE(model.clipboardFull());
    EXPECT_LT(model.rangeSpan(), 0);
    model.showSprite(0); // as the window's first refresh does
    EXPECT_EQ(model.penColours().spriteColour(), 12);
}

struct PaintCase {
    const char* name;
    bool multicolour;
    // The column counts hi-res pixels, 0 to 23, in both modes. In multicolour, columns 2p and 2p+1
    // address the same pair p, so columns 4 and 5 both mean pair 2.
    int row, column;
    std::uint8_t pen;
    bool erase;
    std::uint8_t before; // the addressed byte before the write
    // Equals 3 * row + column / 8. Row 3, column 10 gives 9 + 1 = 10, and row 20, column 23 gives
    // 60 + 2 = 62, the last pixel byte.
    int byteIndex;
    std::uint8_t after;
};

// Column 5 shows the two masks. In multicolour it lies in pair 2, bits 3-2, so pen 1 over 0xFF
// clears 0x0C and sets 0x04, giving 0xF7. In hi-res it is bit 2, so pens 1 to 3 all set 0x04, and
// erasing from 0xFF leaves 0xFB.
TEST(PaintPixel, WritesOnlyTheAddressedBitsOfOneByte) {
    const PaintCase cases[] = {
        {"mc pen 3 col 5", true, 0, 5, PenMulticolour2, false, 0x00, 0, 0x0C},
        {"mc pen 3 col 4 same pair", true, 0, 4, PenMulticolour2, false, 0x0C, 0, 0x0C},
        {"mc erase col 4", true, 0, 4, PenMulticolour2, true, 0x0C, 0, 0x00},
        {"mc pen 0 clears the pair", true, 0, 5, PenTransparent, false, 0x0C, 0, 0x00},
        {"mc pen 1 over a full byte", true, 0, 5, PenMulticolour1, false, 0xFF, 0, 0xF7},
        {"mc pen 2 leftmost pair", true, 0, 1, PenSpriteColour, false, 0x00, 0, 0x80},
        {"mc erase keeps neighbours", true, 3, 10, PenSpriteColour, true, 0xFF, 10, 0xCF},
        {"mc last pair of row 20", true, 20, 23, PenMulticolour2, false, 0x00, 62, 0x03},
        {"hires pen 1 col 5", false, 0, 5, PenMulticolour1, false, 0x00, 0, 0x04},
        {"hires pen 2 col 5", false, 0, 5, PenSpriteColour, false, 0x00, 0, 0x04},
        {"hires pen 3 col 5", false, 0, 5, PenMulticolour2, false, 0x00, 0, 0x04},
        {"hires pen 0 clears", false, 0, 5, PenTransparent, false, 0x04, 0, 0x00},
        {"hires erase clears", false, 0, 5, PenMulticolour1, true, 0x04, 0, 0x00},
        {"hires erase keeps neighbours", false, 0, 5, PenSpriteColour, true, 0xFF, 0, 0xFB},
        {"hires row 20 col 9", false, 20, 9, PenMulticolour1, false, 0x00, 61, 0x40},
        {"hires last pixel", false, 20, 23, PenSpriteColour, false, 0x00, 62, 0x01},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRecord record{};
        // Bit 7 is clear here even for the multicolour cases, so PaintPixel has to take the mode
        // from its argument and not from the record.
        record[AttributeOffset] = 0x5A;
        record[static_cast<std::size_t>(c.byteIndex)] = c.before;
        // Copied after the starting byte is in place, so the two records differ in the addressed
        // byte alone. Comparing them whole also catches a stray write to another pixel byte or to
        // the attribute.
        SpriteRecord expected = record;
        expected[static_cast<std::size_t>(c.byteIndex)] = c.after;

        PaintPixel(record, c.row, c.column, c.pen, c.erase, c.multicolour);
        EXPECT_EQ(record, expected);
    }
}

// The painting loops cover all rows, columns and pens, including row 20, column 23 in byte 62,
// where an offset one too large would run past the pixel bytes.
TEST(PaintPixel, NeverReachesTheAttributeByte) {
    for (const bool multicolour : {false, true}) {
        for (const bool erase : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "multicolour " << multicolour << " erase " << erase);
            SpriteRecord record{};
            // The starting bits are the opposite of what is written: zeros when pens set bits,
            // ones when erasing clears them. A stray write therefore shows, where over equal bits
            // it would go unnoticed.
            record[AttributeOffset] = erase ? 0xFF : 0x00;
            if (erase)
                std::fill(record.begin(), record.begin() + PixelByteCount, 0xFF);
            for (int row = 0; row < SpriteRows; ++row)
                for (int column = 0; column < SpriteColumns; ++column)
                    for (std::uint8_t pen = 0; pen < 4; ++pen)
                        PaintPixel(record, row, column, pen, erase, multicolour);
            EXPECT_EQ(record[AttributeOffset], erase ? 0xFF : 0x00);
        }
    }
}

// paintCurrent takes sprite, pen and mode from the model, and its result tells whether the record
// changed. Pen 3 at column 5 sets 0x0C, so painting column 4 reports false because the pair
// already holds that code. The first erase reports true and a repeat false.
TEST(PaintPixel, ModelPaintsTheCurrentSpriteWithTheCurrentPen) {
    EditorModel model;
    model.showSprite(17); // multicolour, as every fresh record
    model.choosePen(PenMulticolour2);
    EXPECT_TRUE(model.paintCurrent(0, 5, false));
    EXPECT_EQ(model.bank().SpriteRecordAt(17)[0], 0x0C);
    // The sprites on either side must stay blank, which would fail if the record offset were wrong
    // by one.
    EXPECT_TRUE(model.isBlankSprite(16));
    EXPECT_TRUE(model.isBlankSprite(18));
    // The same pair again, by its other column: nothing left to change.
    EXPECT_FALSE(model.paintCurrent(0, 4, false));
    EXPECT_TRUE(model.paintCurrent(0, 4, true));
    EXPECT_FALSE(model.paintCurrent(0, 4, true));
}

struct AttributeCase {
    std::uint8_t attribute;
    std::uint8_t colour;
    // The setter keeps bit 7 and replaces the rest with the colour: 0xF3 with colour 7 becomes
    // 0x80 | 0x07 = 0x87.
    std::uint8_t withColour; // SetSpriteColourBits
    std::uint8_t withMulticolour;
    std::uint8_t withoutMulticolour;
};

// The mode helpers touch bit 7 alone, so 0xF3 without multicolour is 0x73 and bits 4-6 survive,
// unlike in the colour setter. The cases run first on the bare helpers, then through the model,
// which has to agree with them.
TEST(SpriteAttribute, ColourAndModeBits) {
    const AttributeCase cases[] = {
        {0xF3, 7, 0x87, 0xF3, 0x73}, // bits 4-6 dropped by the colour, kept by the mode bit
        {0x70, 0, 0x00, 0xF0, 0x70}, {0x8C, 5, 0x85, 0x8C, 0x0C}, {0x0C, 15, 0x0F, 0x8C, 0x0C},
        {0xFF, 0, 0x80, 0xFF, 0x7F}, {0x5A, 1, 0x01, 0xDA, 0x5A},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "attribute " << int(c.attribute));
        EXPECT_EQ(SetSpriteColourBits(c.attribute, c.colour), c.withColour);
        EXPECT_EQ(WithMulticolour(c.attribute), c.withMulticolour);
        EXPECT_EQ(WithoutMulticolour(c.attribute), c.withoutMulticolour);
        EXPECT_EQ(SpriteColourOf(c.attribute), c.attribute & 0x0F);

        EditorModel model;
        model.showSprite(200);
        const auto setAttribute = [&](SpriteBank& bank) { bank.attributeOf(200) = c.attribute; };
        editBank(model, setAttribute);
        model.setMulticolour(true);
        EXPECT_EQ(model.bank().attributeOf(200), c.withMulticolour);
        // The attribute is put back first because setMulticolour(true) has already changed it.
        // Without this the second switch would start from the first one's result.
        editBank(model, setAttribute);
        model.setMulticolour(false);
        EXPECT_EQ(model.bank().attributeOf(200), c.withoutMulticolour);
        EXPECT_TRUE(model.isBlankSprite(200)) << "the mode switch touched pixel bytes";
    }
}

struct CrossModeCase {
    // The high bit of the code is the left pixel and the low bit the right one, so code 2 reads as
    // 1, 0.
    int code;        // the multicolour pair code
    int left, right; // the two hi-res pixels it covers
};

TEST(CrossMode, PairsAndHiresPixelsAreTheSameBits) {
    const CrossModeCase cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}};
    for (const CrossModeCase& c : cases) {
        // Pairs 0 and 3 are the ends of the first byte, 4 and 7 those of the second, and 11 the
        // last pair of the row, so a wrong shift at a byte edge shows up.
        for (const int pair : {0, 3, 4, 7, 11}) {
            SCOPED_TRACE(::testing::Message() << "code " << c.code << " pair " << pair);
            // Painted as a multicolour pair, read as hi-res.
            SpriteRecord record{};
            PaintPixel(record, 9, 2 * pair + 1, static_cast<std::uint8_t>(c.code), false, true);
            EXPECT_EQ(ReadHiresPixel(record, 9, 2 * pair), c.left);
            EXPECT_EQ(ReadHiresPixel(record, 9, 2 * pair + 1), c.right);
            EXPECT_EQ(ReadMulticolourPixel(record, 9, pair), c.code);

            // Painted as two hi-res pixels, read as a pair.
            SpriteRecord hires{};
            // A zero pixel needs no write because the record starts cleared. In hi-res any pen but
            // 0 sets the bit, so the choice of pen has no effect on the result.
            if (c.left)
                PaintPixel(hires, 9, 2 * pair, PenSpriteColour, false, false);
            if (c.right)
                PaintPixel(hires, 9, 2 * pair + 1, PenSpriteColour, false, false);
            EXPECT_EQ(ReadMulticolourPixel(hires, 9, pair), c.code);
            EXPECT_EQ(hires, record);
        }
    }
}

TEST(CrossMode, SwitchingModeKeepsThePixelBytes) {
    EditorModel model;
    model.showSprite(4);
    model.choosePen(PenMulticolour1);
    model.paintCurrent(2, 0, false);
    const SpriteRecord painted = copyOf(model.currentRecord());
    model.setMulticolour(false);
    EXPECT_FALSE(model.currentIsMulticolour());
    // The comparison stops before the attribute, since the mode switch changes bit 7 there. The
    // pixel bytes must match exactly.
    EXPECT_TRUE(std::equal(painted.begin(), painted.begin() + PixelByteCount,
                           model.currentRecord().begin()));
    // Pen 1 painted pair 0 of row 2 as code 01, so in hi-res the left pixel is clear and the right
    // one set.
    EXPECT_EQ(ReadHiresPixel(model.currentRecord(), 2, 0), 0);
    EXPECT_EQ(ReadHiresPixel(model.currentRecord(), 2, 1), 1);
}

} // namespace
} // namespace vellumite
