// A sheet written here whose own text chunks were damaged on the way: a wrong checksum or a value
// out of range is refused with the chunk's keyword, never read as a sheet from elsewhere; damage
// to a chunk of another program's is no concern of ours.
#include "crafted_png.h"
#include "files/png_image.h"
#include "files/sheet_chunk_keys.h"
#include "files/sprite_sheet.h"

#include <gtest/gtest.h>

#include <string>

namespace vellumite {
namespace {

using testing::PngBytes;
using testing::textChunkAt;

// Three sprites, one of them hi-res in the background colour (its bytes are stored in a chunk),
// spaced and framed so that every chunk is written.
SpriteSet threeSprites() {
    SpriteSet sprites;
    sprites.colours = {6, 1, 0};
    sprites.records.resize(3);
    for (std::size_t k = 0; k < 3; ++k)
        for (int i = 0; i < PixelByteCount; ++i)
            sprites.records[k][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 37 + k);
    sprites.records[0][AttributeOffset] = 0x76;
    sprites.records[1][AttributeOffset] = 0x83;
    sprites.records[2][AttributeOffset] = 0x05;
    return sprites;
}

TEST(SheetChunkDamage, AWrongChecksumInAChunkOfOursNamesItsKeyword) {
    WriteOptions options;
    options.spacing = 1;
    options.margin = 2;
    options.palette = PaletteId::Pepto; // named only when not the default
    PngBytes png;
    ASSERT_TRUE(encodePngSheet(threeSprites(), options, png));
    for (const char* key : SheetChunkKeys) {
        SCOPED_TRACE(key);
        PngBytes damaged = png;
        const std::size_t at = textChunkAt(damaged, key);
        ASSERT_NE(at, std::string::npos) << "the sheet carries every chunk";
        damaged[at + 8 + std::string(key).size() + 1] ^= 0x01; // the first byte of the text

        SpriteSet read;
        const FileResult result = decodePngSheet(damaged, ReadOptions{}, read);

        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, "Bad PNG: the \"" + std::string(key) +
                                    "\" chunk is damaged (its checksum is wrong)");
    }
}

TEST(SheetChunkDamage, AWrongChecksumInAnotherProgramsChunkIsIgnored) {
    PngBytes png;
    ASSERT_TRUE(encodePngSheet(threeSprites(), WriteOptions{}, png));
    const std::size_t at = textChunkAt(png, "Software");
    ASSERT_NE(at, std::string::npos);
    png[at + 8 + 2] ^= 0x01;

    SpriteSet read;
    ASSERT_TRUE(decodePngSheet(png, ReadOptions{}, read));
    EXPECT_EQ(read.records, threeSprites().records);
    EXPECT_EQ(read.colours, threeSprites().colours);
}

TEST(SheetChunkDamage, AValueOutOfRangeNamesItsChunk) {
    const SpriteSet sprites = threeSprites();
    PngBytes png;
    ASSERT_TRUE(encodePngSheet(sprites, WriteOptions{}, png));
    RgbaPicture written;
    ASSERT_TRUE(decodePng(png, 1u << 20, written));
    const struct {
        const char* key;
        std::string value; // "" drops the chunk
        std::string says;
    } rows[] = {
        {CountKey, "0", "The sheet's \"Vellumite sprites\" chunk is damaged"},
        {ColoursKey, "6,1,16", "The sheet's \"Vellumite colours\" chunk is damaged"},
        {ColoursKey, "", "The sheet's \"Vellumite colours\" chunk is missing"},
        {AttributesKey, "7683", "The sheet's \"Vellumite attributes\" chunk is damaged"},
        {ScaleKey, "9", "The sheet's \"Vellumite scale\" chunk is damaged"},
        {ScaleKey, "", "The sheet's \"Vellumite scale\" chunk is missing"},
        {PixelsKey, "0:00", "The sheet's \"Vellumite pixels\" chunk is damaged"},
        {PaletteKey, "vice", "The sheet's \"Vellumite palette\" chunk is damaged"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + row.value);
        std::vector<PngText> texts;
        for (const PngText& text : written.texts)
            if (text.key != row.key)
                texts.push_back(text);
        if (!row.value.empty())
            texts.push_back({row.key, row.value});
        PngBytes edited;
        ASSERT_TRUE(encodeIndexedPng(renderSheet(sprites, 16, 1), texts, edited));

        SpriteSet read;
        const FileResult result = decodePngSheet(edited, ReadOptions{}, read);

        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, row.says);
    }
}

} // namespace
} // namespace vellumite
