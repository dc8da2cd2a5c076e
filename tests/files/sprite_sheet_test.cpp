// What a sheet's chunks may and may not decide: the stored pixel bytes of an ambiguous sprite win
// only while its cell still shows them, so a sheet touched up in a pixel editor is read from its
// picture.
#include "png_image.h"
#include "sprite_sheet.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace vellumite
