// The pictures module on its own, without a window: each picture checked pixel by pixel against
// the rule it draws by, written here the plain way (one pixel at a time, from the record).
#include "../model/model_test_support.h"
#include "pictures/sprite_pictures.h"
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vellumite;
using namespace vellumite::ui::pictures;

namespace {

// Where picture first differs from expected, or "" when it matches everywhere.
std::string firstDifference(const QImage& picture, const std::function<QRgb(int, int)>& expected) {
    // The scan goes row by row, so the reported position is the topmost difference and, within
    // that row, the leftmost. The mask drops the alpha byte, so only red, green and blue decide.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & RGB_MASK) != (expected(x, y) & RGB_MASK))
                return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return "";
}

// The colour number shown at sprite pixel (column, row) of record, straight from the bits.
int shownColour(ConstRecordView record, const PenColours& pens, int column, int row) {
    const std::uint8_t attribute = record[AttributeOffset];
    if (IsMulticolour(attribute)) {
        // A multicolour pixel spans two columns, so the column is halved: columns 6 and 7 both
        // read pixel 3 of the row.
        const int code = ReadMulticolourPixel(record, row, column / 2);
        // One code takes its colour from the record's own attribute; the others index the shared
        // pens. That is why pens.spriteColour() must never show up in a record's picture.
        return code == PenSpriteColour ? SpriteColourOf(attribute) : pens[code];
    }
    return ReadHiresPixel(record, row, column) ? SpriteColourOf(attribute) : pens[PenTransparent];
}

// The fill stays wherever a drawing function writes nothing, so tests that expect untouched pixels
// compare with this same colour.
QImage rgbPicture(int width, int height, QRgb fill = qRgb(1, 2, 3)) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(fill);
    return picture;
}

// Only the attribute varies between cases. The pixel bytes stay as the fixture filled them, so the
// same bits are read in both modes.
struct RecordCase {
    const char* name;
    std::uint8_t attribute;
};
// The last case relies on the transparent pen of a default PenColours, which the fixture does not
// set. With both colours equal, set and clear bits must show the same number.
const RecordCase recordCases[] = {
    {"multicolour, own colour 9", static_cast<std::uint8_t>(MulticolourBit | 9)},
    {"hi-res, own colour 3", 3},
    {"hi-res, own colour equal to the background", 6},
};

// GoogleTest builds a new fixture for each test, so a changed attribute or rendered image does not
// carry over into the next one.
class SpritePictures : public ::testing::Test {
protected:
    SpritePictures() {
        vellumite::testing::fillPicture(record, 42);
        // The pen colour of the current sprite differs from every record's own colour: a
        // record's code 2 must show its own colour, not the pen's.
        pens.spriteColour() = 14;
        pens.multicolour1() = 7;
        pens.multicolour2() = 2;
    }
    SpriteRecord record{};
    PenColours pens;
    QImage spriteImage = makeSpriteImage();
};

TEST_F(SpritePictures, SpriteImageShowsEachPixelInItsRecordsColours) {
    for (const RecordCase& c : recordCases) {
        SCOPED_TRACE(c.name);
        record[AttributeOffset] = c.attribute;
        renderSpriteImage(record, pens, spriteImage);
        ASSERT_EQ(spriteImage.size(), QSize(SpriteColumns, SpriteRows));
        // pixelIndex() works only on indexed images, so format and size are asserted before the
        // pixel loop.
        ASSERT_EQ(spriteImage.format(), QImage::Format_Indexed8);
        for (int row = 0; row < SpriteRows; ++row)
            for (int column = 0; column < SpriteColumns; ++column)
                ASSERT_EQ(spriteImage.pixelIndex(column, row),
                          shownColour(record, pens, column, row))
                    << column << "," << row;
        // The records' own colours are 9, 3 and 6, so one written into the pens would replace the
        // 14 set by the fixture.
        EXPECT_EQ(pens.spriteColour(), 14) << "the pen colours are left alone";
    }
}

TEST_F(SpritePictures, EditorPictureIsTheSpriteEightTimesWithTheGridOnTheLastColumnAndRow) {
    struct GridCase {
        const char* name;
        bool grid;
        int cellWidth;
    };
    // A multicolour pixel is two columns of eight screen pixels, hence 16; a hi-res one is 8.
    // Without the grid the expected picture does not depend on the width.
    const GridCase cases[] = {
        {"multicolour grid", true, 16}, {"hi-res grid", true, 8}, {"no grid", false, 16}};
    renderSpriteImage(record, pens, spriteImage);
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage editor = rgbPicture(192, 168);
        drawEditorPicture(spriteImage, c.grid, c.cellWidth, editor);
        EXPECT_EQ(firstDifference(editor,
                                  [&](int x, int y) {
                                      // Adding 1 puts the line on the last pixel of a cell: with
                                      // width 16, x = 15, 31 and so on up to 191, and y = 7, 15 up
                                      // to 167.
                                      if (c.grid &&
                                          ((x + 1) % c.cellWidth == 0 || (y + 1) % 8 == 0))
                                          return GridColour;
                                      return displayColour(spriteImage.pixelIndex(x / 8, y / 8));
                                  }),
                  "");
    }
}

TEST_F(SpritePictures, PreviewKeepsATenPixelBackgroundFrame) {
    renderSpriteImage(record, pens, spriteImage);
    // The size is the doubled sprite plus 10 pixels on each side: 24 * 2 + 20 = 68 and 21 * 2 + 20
    // = 62.
    QImage preview = rgbPicture(68, 62);
    drawPreviewPicture(spriteImage, 11, preview);
    EXPECT_EQ(firstDifference(preview,
                              [&](int x, int y) {
                                  if (x < 10 || y < 10 || x >= 58 || y >= 52)
                                      return displayColour(11);
                                  // The frame is subtracted before halving, so the last inner
                                  // pixel (57, 51) shows sprite pixel (23, 20).
                                  return displayColour(
                                      spriteImage.pixelIndex((x - 10) / 2, (y - 10) / 2));
                              }),
              "");
}

TEST_F(SpritePictures, ThumbnailFillsItsCellAndLeavesTheSeamsAndTheRestAlone) {
    renderSpriteImage(record, pens, spriteImage);
    const QRgb untouched = qRgb(1, 2, 3);
    QImage browser = rgbPicture(244, 214, untouched);
    // The pitch is one pixel more than the cell, which leaves the seam: 49 * 4 = 196 across and 43
    // * 1 = 43 down, for a cell of 48 by 42.
    const QRect cell = browserThumbnail(BrowserCellPitchX * 4, BrowserCellPitchY * 1);
    drawSpriteImage(spriteImage, browser, cell);
    EXPECT_EQ(cell, QRect(196, 43, 48, 42));
    EXPECT_EQ(firstDifference(browser,
                              [&](int x, int y) {
                                  if (!cell.contains(x, y))
                                      return untouched;
                                  return displayColour(spriteImage.pixelIndex(
                                      (x - cell.left()) / 2, (y - cell.top()) / 2));
                              }),
              "");
}

TEST_F(SpritePictures, RecordDrawnStraightMatchesTheSpriteImageAndIsClippedByThePicture) {
    struct ScaleCase {
        const char* name;
        QPoint origin;
        int scaleX, scaleY;
    };
    // The picture is 64 by 50. The second case therefore shows only sprite columns 0 to 11 and
    // rows 0 to 9; the third starts at sprite pixel (5, 5) in the picture's corner.
    const ScaleCase cases[] = {
        {"1:1 inside", {3, 4}, 1, 1},
        {"doubled, off the right and bottom edges", {40, 30}, 2, 2},
        {"wide, off the left and top edges", {-10, -5}, 2, 1},
    };
    for (const RecordCase& r : recordCases) {
        record[AttributeOffset] = r.attribute;
        // The sprite image serves as the reference for the direct drawing, so both must come from
        // the same record and attribute.
        renderSpriteImage(record, pens, spriteImage);
        for (const ScaleCase& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.name);
            const QRgb untouched = qRgb(1, 2, 3);
            QImage picture = rgbPicture(64, 50, untouched);
            drawSprite(record, pens, picture, c.origin, c.scaleX, c.scaleY);
            const QRect target(c.origin, QSize(24 * c.scaleX, 21 * c.scaleY));
            EXPECT_EQ(firstDifference(picture,
                                      [&](int x, int y) {
                                          // This test must come first: inside the target the
                                          // differences below are not negative, so the integer
                                          // divisions give a valid sprite pixel.
                                          if (!target.contains(x, y))
                                              return untouched;
                                          return displayColour(spriteImage.pixelIndex(
                                              (x - c.origin.x()) / c.scaleX,
                                              (y - c.origin.y()) / c.scaleY));
                                      }),
                      "");
        }
    }
}

TEST(ColourStrip, ColourKFillsColumnKDiv8RowKMod8) {
    QImage strip = rgbPicture(16, 64);
    drawColourStrip(strip);
    EXPECT_EQ(
        firstDifference(strip, [](int x, int y) { return displayColour(y / 8 + 8 * (x / 8)); }),
        "");
    // The strip check uses displayColour() on both sides and would miss a wrong table entry, so
    // one colour is pinned to its actual value.
    EXPECT_EQ(displayColour(6), qRgb(30, 0, 184));
    EXPECT_EQ(displayColourTable().size(), ColourCount);
}

// The stamp keeps the glyphs of the last number: a number stamped after another must look as it
// does stamped alone.
TEST(NumberStamp, WritesBlackOnWhiteAtTheCornerAndNeverShowsAStaleNumber) {
    const QFont font = vellumite::ui::spriteNumberFont();
    // Each call stamps a new image filled with 5, so any pixel still 5 was left alone, and only
    // the stamp object carries state between calls.
    const auto stamped = [&](NumberStamp& stamp, int number) {
        QImage image = makeSpriteImage();
        image.fill(5);
        stamp.stamp(image, number);
        return image;
    };
    NumberStamp fresh7(font), fresh130(font), reused(font);
    const QImage seven = stamped(fresh7, 7);
    const QImage hundredThirty = stamped(fresh130, 130);
    // The order matters: going from 130 to the shorter 7 would expose leftover digits, and the
    // second 7 covers stamping an unchanged number.
    EXPECT_EQ(stamped(reused, 130), hundredThirty);
    EXPECT_EQ(stamped(reused, 7), seven);
    EXPECT_EQ(stamped(reused, 7), seven);
    // Without this, the comparisons above would also pass if the number had no effect on the
    // picture.
    EXPECT_NE(seven, hundredThirty);

    int ink = 0;
    for (int y = 0; y < seven.height(); ++y)
        for (int x = 0; x < seven.width(); ++x) {
            const int index = seven.pixelIndex(x, y);
            // Only black, white and the fill may occur, so the glyph edges must not be blended
            // into other colours.
            ASSERT_TRUE(index == 0 || index == 1 || index == 5) << x << "," << y;
            ink += index == 0;
        }
    EXPECT_GT(ink, 0) << "the digit left no black pixel";
    EXPECT_EQ(seven.pixelIndex(23, 20), 5) << "the box covers only the number's corner";
    EXPECT_NE(hundredThirty.pixelIndex(0, 0), 5) << "the box starts at the corner";
}

} // namespace
