// What a sheet's chunks may and may not decide: the stored pixel bytes of an ambiguous sprite win
// only while its cell still shows them, so a sheet touched up in a pixel editor is read from its
// picture.
#include "files/png_image.h"
#include "files/sprite_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vellumite {
namespace {

TEST(SpriteSheet, StoredBytesGiveWayToACellEditedElsewhere) {
    // Both sprites are hi-res in the background colour: their pictures show nothing at all.
    SpriteSet sprites;
    sprites.colours = {6, 1, 0};
    sprites.records.resize(2);
    for (SpriteRecord& record : sprites.records) {
        for (int i = 0; i < PixelByteCount; ++i)
            record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 37);
        record[AttributeOffset] = 0x76; // hi-res, colour 6, bits 4-6 set
    }
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(encodePngSheet(sprites, WriteOptions{}, png));

    // Another program paints pixel (2, 30) of the second cell white and keeps the chunks.
    RgbaPicture written;
    ASSERT_TRUE(decodePng(png, 1u << 20, written));
    IndexedPicture edited = renderSheet(sprites, 16, 1);
    edited.pixels[static_cast<std::size_t>(2 * edited.width + 30)] = 1;
    std::vector<std::uint8_t> editedPng;
    ASSERT_TRUE(encodeIndexedPng(edited, written.texts, editedPng));

    SpriteSet read;
    ASSERT_TRUE(decodePngSheet(editedPng, ReadOptions{}, read));
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0], sprites.records[0]) << "an untouched cell keeps its stored bytes";
    SpriteRecord drawn{};
    drawn[2 * 3 + 0] = 0x02; // row 2, column 6 of the cell
    drawn[AttributeOffset] = 0x71;
    EXPECT_EQ(read.records[1], drawn) << "the edited cell is what it shows";
    EXPECT_EQ(read.colours, sprites.colours);
}

// Records of both modes whose pictures differ, with the free bits 4-6 set in some.
std::vector<SpriteRecord> patterned(int count) {
    std::vector<SpriteRecord> records(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        SpriteRecord& record = records[static_cast<std::size_t>(k)];
        for (int i = 0; i < PixelByteCount; ++i)
            record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 29 + k * 11);
        record[AttributeOffset] = static_cast<std::uint8_t>((k % 3 == 0 ? MulticolourBit : 0) |
                                                            (k % 5) << 4 | (k * 7) % 16);
    }
    return records;
}

TEST(SpriteSheet, EverySheetWrittenReadsBackToTheSameBytes) {
    const int columnCounts[] = {1, 5, 16, 200, 255, 256};
    const int spriteCounts[] = {1, 21, 256};
    for (int scale = 1; scale <= MaxScale; ++scale)
        for (int columns : columnCounts)
            for (int count : spriteCounts) {
                SCOPED_TRACE("scale " + std::to_string(scale) + ", " + std::to_string(columns) +
                             " columns, " + std::to_string(count) + " sprites");
                SpriteSet sprites;
                sprites.colours = {11, 7, 7};
                sprites.records = patterned(count);
                WriteOptions options;
                options.scale = scale;
                options.columns = columns;
                std::vector<std::uint8_t> png;
                ASSERT_TRUE(encodePngSheet(sprites, options, png));
                SpriteSet read;
                const FileResult result = decodePngSheet(png, ReadOptions{}, read);
                ASSERT_TRUE(result) << result.error;
                EXPECT_EQ(read.records, sprites.records);
                EXPECT_EQ(read.colours, sprites.colours);
            }
}

TEST(SpriteSheet, SpacingAndMarginAreWrittenAroundTheCellsAndReadBack) {
    const struct {
        int scale, columns, spacing, margin;
    } rows[] = {{1, 16, 1, 0},
                {2, 5, 0, 3},
                {3, 7, 2, 2},
                {8, 256, MaxSpacing, MaxSpacing},
                {8, 1, MaxSpacing, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE("scale " + std::to_string(row.scale) + ", spacing " +
                     std::to_string(row.spacing) + ", margin " + std::to_string(row.margin));
        SpriteSet sprites;
        sprites.colours = {0, 1, 2};
        sprites.records = patterned(40);
        WriteOptions options;
        options.scale = row.scale;
        options.columns = row.columns;
        options.spacing = row.spacing;
        options.margin = row.margin;
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(encodePngSheet(sprites, options, png));
        RgbaPicture picture;
        ASSERT_TRUE(decodePng(png, 1u << 26, picture));
        const int across = std::min(row.columns, 40), down = (40 + across - 1) / across;
        EXPECT_EQ(picture.width,
                  row.scale * (2 * row.margin + across * 24 + (across - 1) * row.spacing));
        EXPECT_EQ(picture.height,
                  row.scale * (2 * row.margin + down * 21 + (down - 1) * row.spacing));
        SpriteSet read;
        const FileResult result = decodePngSheet(png, ReadOptions{}, read);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(read.records, sprites.records);
    }
}

// Sheets from elsewhere: no chunks, only the picture.
class ForeignSheet : public ::testing::Test {
protected:
    // count hi-res sprites in colour 1, each with a diagonal of its own, on background 6.
    static SpriteSet drawn(int count) {
        SpriteSet sprites;
        sprites.colours = {6, 1, 0};
        sprites.records.resize(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            SpriteRecord& record = sprites.records[static_cast<std::size_t>(k)];
            record[AttributeOffset] = 0x01;
            for (int row = 0; row < SpriteRows; ++row)
                PaintPixel(RecordView(record.data(), RecordSize), row, (row + k) % 24, 2, false,
                           false);
        }
        return sprites;
    }
    static std::vector<std::uint8_t> sheet(const SpriteSet& sprites, int columns, int scale,
                                           int spacing, int margin) {
        std::vector<std::uint8_t> png;
        EXPECT_TRUE(
            encodeIndexedPng(renderSheet(sprites, columns, scale, spacing, margin), {}, png));
        return png;
    }
    // What a reader finds for a drawn sprite: hi-res in its colour, the rest of the attribute
    // unknown.
    static std::vector<SpriteRecord> expectedOf(const SpriteSet& sprites, int count) {
        std::vector<SpriteRecord> records(sprites.records.begin(), sprites.records.begin() + count);
        for (SpriteRecord& record : records)
            record[AttributeOffset] = 0x01;
        return records;
    }
};

TEST_F(ForeignSheet, GapsAndBordersOfOneSizeAreFoundWithoutOptions) {
    const struct {
        int columns, scale, spacing, margin;
    } rows[] = {{16, 1, 1, 0}, {16, 1, 1, 1}, {4, 2, 2, 4}, {5, 3, 0, 2}, {16, 1, 0, 0}};
    const SpriteSet sprites = drawn(20);
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.columns) + " columns, scale " + std::to_string(row.scale) +
                     ", spacing " + std::to_string(row.spacing) + ", margin " +
                     std::to_string(row.margin));
        SpriteSet read;
        const FileResult result = decodePngSheet(
            sheet(sprites, row.columns, row.scale, row.spacing, row.margin), ReadOptions{}, read);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(read.records, expectedOf(sprites, 20));
    }
}

TEST_F(ForeignSheet, SpacingAndMarginGivenDecideASheetSeveralWouldFit) {
    // One column of two cells, 1 pixel apart with 14 around them, is 52 x 71 pixels: so are two
    // columns of three cells 4 pixels apart without a margin.
    const SpriteSet sprites = drawn(2);
    const std::vector<std::uint8_t> png = sheet(sprites, 1, 1, 1, 14);
    SpriteSet read;
    const FileResult guessed = decodePngSheet(png, ReadOptions{}, read);
    EXPECT_FALSE(guessed);
    EXPECT_NE(guessed.error.find("more than one spacing and margin fit"), std::string::npos)
        << guessed.error;

    ReadOptions options;
    options.spacing = 1;
    options.margin = 14;
    const FileResult given = decodePngSheet(png, options, read);
    ASSERT_TRUE(given) << given.error;
    EXPECT_EQ(read.records, expectedOf(sprites, 2));

    options.spacing = 3;
    EXPECT_FALSE(decodePngSheet(png, options, read));
}

TEST_F(ForeignSheet, TrailingBlankCellsHoldNoSpritesUnlessKept) {
    SpriteSet sprites = drawn(20);
    sprites.records[5] = SpriteRecord{}; // a blank cell between drawn ones stays a sprite
    sprites.records[5][AttributeOffset] = 0x01;
    const std::vector<std::uint8_t> png = sheet(sprites, 16, 1, 0, 0);
    SpriteSet read;
    ASSERT_TRUE(decodePngSheet(png, ReadOptions{}, read));
    EXPECT_EQ(read.records.size(), 20u);
    ReadOptions keep;
    keep.keepBlankCells = true;
    ASSERT_TRUE(decodePngSheet(png, keep, read));
    EXPECT_EQ(read.records.size(), 32u);
}

// A cell shows each pixel in the colour the editor shows it: the pair codes of a multicolour sprite
// and the bits of a hi-res one, enlarged by the scale. (Writing and reading back cannot show a
// wrong colour, as both sides would agree on it.)
TEST(SpriteSheet, CellsShowTheColoursTheEditorShows) {
    SpriteSet sprites;
    sprites.colours = {6, 1, 0}; // background blue, multicolour 1 white, multicolour 2 black
    sprites.records.resize(2);
    sprites.records[0][0] = 0x1B;               // pairs 00 01 10 11
    sprites.records[0][AttributeOffset] = 0x82; // multicolour, red
    sprites.records[1][0] = 0x1B;               // bits 0001 1011
    sprites.records[1][AttributeOffset] = 0x07; // hi-res, yellow
    const int scale = 2;
    const IndexedPicture sheet = renderSheet(sprites, 2, scale);
    ASSERT_EQ(sheet.width, 2 * 24 * scale);
    ASSERT_EQ(sheet.height, 21 * scale);
    const std::uint8_t expected[2][8] = {{6, 6, 1, 1, 2, 2, 0, 0}, {6, 6, 6, 7, 7, 6, 7, 7}};
    for (int cell = 0; cell < 2; ++cell)
        for (int column = 0; column < 24; ++column)
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const int x = (cell * 24 + column) * scale + dx;
                    const std::uint8_t shown =
                        column < 8 ? expected[cell][column] : std::uint8_t{6};
                    EXPECT_EQ(sheet.pixels[static_cast<std::size_t>(dy * sheet.width + x)], shown)
                        << "cell " << cell << " column " << column;
                    EXPECT_EQ(sheet.pixels[static_cast<std::size_t>((2 + dy) * sheet.width + x)], 6)
                        << "row 1 of cell " << cell << " is empty";
                }
}

} // namespace
} // namespace vellumite
