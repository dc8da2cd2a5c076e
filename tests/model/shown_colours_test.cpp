// The colour number each pixel of a record shows: both modes, the record's own colour against the
// pen colour, shared colours changed without touching a record, and one sprite laid over another.
#include "model/shown_colours.h"
#include "model/sprite_record.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace vellumite {
namespace {

constexpr std::uint8_t Blue = 6, White = 1, Black = 0, Red = 2, Green = 5, Yellow = 7, Grey = 12;
const SharedColours Colours{Blue, White, Black}; // background, multicolour 1, multicolour 2

// Row 0 starts with 0x1B (pairs 00 01 10 11, bits 0001 1011); row 20 ends with 0xE4 (pairs 11 10
// 01 00, bits 1110 0100). Everything else is clear.
SpriteRecord patternRecord(std::uint8_t attribute) {
    SpriteRecord record{};
    record[0] = 0x1B;
    record[62] = 0xE4;
    record[AttributeOffset] = attribute;
    return record;
}

using Eight = std::array<std::uint8_t, 8>;

struct DecodeCase {
    const char* name;
    std::uint8_t attribute;
    SharedColours shared;
    Eight rowStart; // columns 0-7 of row 0
    Eight rowEnd;   // columns 16-23 of row 20
};

const DecodeCase decodeCases[] = {
    {"multicolour, own colour red",
     static_cast<std::uint8_t>(MulticolourBit | Red),
     Colours,
     {Blue, Blue, White, White, Red, Red, Black, Black},
     {Black, Black, Red, Red, White, White, Blue, Blue}},
    {"hi-res, own colour red",
     Red,
     Colours,
     {Blue, Blue, Blue, Red, Red, Blue, Red, Red},
     {Red, Red, Red, Blue, Blue, Red, Blue, Blue}},
    {"multicolour with other shared colours",
     static_cast<std::uint8_t>(MulticolourBit | Red),
     SharedColours{Grey, Yellow, Green},
     {Grey, Grey, Yellow, Yellow, Red, Red, Green, Green},
     {Green, Green, Red, Red, Yellow, Yellow, Grey, Grey}},
    {"hi-res shows no multicolour",
     Red,
     SharedColours{Grey, Yellow, Green},
     {Grey, Grey, Grey, Red, Red, Grey, Red, Red},
     {Red, Red, Red, Grey, Grey, Red, Grey, Grey}},
    {"bits 4-6 of the attribute are no colour",
     0xF3,
     Colours,
     {Blue, Blue, White, White, 3, 3, Black, Black},
     {Black, Black, 3, 3, White, White, Blue, Blue}},
    {"hi-res, own colour equal to the background",
     Blue,
     Colours,
     {Blue, Blue, Blue, Blue, Blue, Blue, Blue, Blue},
     {Blue, Blue, Blue, Blue, Blue, Blue, Blue, Blue}},
};

TEST(ShownColours, EachPixelShowsTheColourOfItsCode) {
    for (const DecodeCase& c : decodeCases) {
        SCOPED_TRACE(c.name);
        const SpriteRecord record = patternRecord(c.attribute);
        ShownSprite shown;
        shown[5].fill(99); // every pixel is written
        decodeShownColours(record, c.shared, shown);
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(shown[0][static_cast<std::size_t>(x)],
                      c.rowStart[static_cast<std::size_t>(x)]);
            EXPECT_EQ(shown[20][static_cast<std::size_t>(16 + x)],
                      c.rowEnd[static_cast<std::size_t>(x)]);
            EXPECT_EQ(shownColour(record, 0, x, c.shared), c.rowStart[static_cast<std::size_t>(x)]);
            EXPECT_EQ(shownColour(record, 20, 16 + x, c.shared),
                      c.rowEnd[static_cast<std::size_t>(x)]);
        }
        for (int x = 8; x < SpriteColumns; ++x)
            EXPECT_EQ(shown[0][static_cast<std::size_t>(x)], c.shared.background) << x;
        for (const ShownLine& line : std::span(shown).subspan(1, SpriteRows - 2))
            for (std::uint8_t colour : line)
                ASSERT_EQ(colour, c.shared.background);
    }
}

// What the pens paint is what is shown: a multicolour pen shows its own colour, every pen but
// "Transparent" sets a hi-res pixel that shows the sprite's colour, never the pen colour of the
// current sprite.
TEST(ShownColours, APaintedPixelShowsItsPensColour) {
    struct Case {
        bool multicolour;
        std::uint8_t pen;
        std::uint8_t shown;
    } cases[] = {
        {true, PenTransparent, Blue},  {true, PenMulticolour1, White},
        {true, PenSpriteColour, Red},  {true, PenMulticolour2, Black},
        {false, PenTransparent, Blue}, {false, PenMulticolour1, Red},
        {false, PenSpriteColour, Red}, {false, PenMulticolour2, Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.multicolour ? "multicolour" : "hi-res") + " pen " +
                     std::to_string(c.pen));
        SpriteRecord record{};
        record[AttributeOffset] = c.multicolour ? WithMulticolour(Red) : Red;
        PaintPixel(record, 20, 23, c.pen, false, c.multicolour);
        ShownSprite shown;
        decodeShownColours(record, Colours, shown);
        EXPECT_EQ(shown[20][23], c.shown);
        EXPECT_EQ(shownColour(record, 20, 23, Colours), c.shown);
        EXPECT_EQ(shown[20][22], c.multicolour ? c.shown : Blue) << "the pair's other column";
        EXPECT_EQ(shown[19][23], Blue);
    }
}

// The single-pixel answer and the whole-record one agree everywhere, on records with every bit
// pattern and both modes.
TEST(ShownColours, OnePixelAndTheWholeRecordAgree) {
    for (unsigned seed = 0; seed < 8; ++seed) {
        for (std::uint8_t attribute : {std::uint8_t{0x0D}, std::uint8_t{0x8A}}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " attribute " << +attribute);
            SpriteRecord record{};
            testing::fillPicture(record, seed);
            record[AttributeOffset] = attribute;
            const SharedColours shared{static_cast<std::uint8_t>(seed), 14, 9};
            ShownSprite shown;
            decodeShownColours(record, shared, shown);
            for (int row = 0; row < SpriteRows; ++row)
                for (int column = 0; column < SpriteColumns; ++column)
                    ASSERT_EQ(
                        shown[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                        shownColour(record, row, column, shared))
                        << row << "," << column;
        }
    }
}

TEST(ShownColours, CodeColoursAreByPenCodeWithTheRecordsOwnColour) {
    EXPECT_EQ(codeColours(Colours, 0xF3), (CodeColours{Blue, White, 3, Black}));
    EXPECT_EQ(codeColours(SharedColours{1, 2, 3}, 0x0F), (CodeColours{1, 2, 15, 3}));
}

// The upper sprite covers the lower one wherever it has a pixel, in its own colours; where it is
// transparent the lower one shows through, its background included.
TEST(ShownColours, AnOverlaidSpriteCoversOnlyWhereItHasPixels) {
    SpriteRecord below{};
    below[AttributeOffset] = WithMulticolour(Green);
    PaintPixel(below, 0, 0, PenMulticolour1, false, true); // columns 0-1, only below
    PaintPixel(below, 0, 2, PenSpriteColour, false, true); // columns 2-3, under the upper one
    SpriteRecord above{};
    above[AttributeOffset] = Red; // hi-res
    PaintPixel(above, 0, 3, PenSpriteColour, false, false);
    PaintPixel(above, 0, 5, PenSpriteColour, false, false); // only above
    ShownSprite shown;
    decodeShownColours(below, Colours, shown);
    overlayShownColours(above, Colours, shown);
    const Eight expected = {White, White, Green, Red, Blue, Red, Blue, Blue};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(shown[0][static_cast<std::size_t>(x)], expected[static_cast<std::size_t>(x)])
            << x;

    // A multicolour sprite over it covers with each of its codes but 0.
    SpriteRecord multicolour{};
    multicolour[AttributeOffset] = WithMulticolour(Yellow);
    PaintPixel(multicolour, 0, 0, PenMulticolour2, false, true);
    PaintPixel(multicolour, 0, 6, PenSpriteColour, false, true);
    overlayShownColours(multicolour, Colours, shown);
    const Eight covered = {Black, Black, Green, Red, Blue, Red, Yellow, Yellow};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(shown[0][static_cast<std::size_t>(x)], covered[static_cast<std::size_t>(x)]) << x;
}

} // namespace
} // namespace vellumite
