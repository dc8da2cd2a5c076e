// Sheets in each palette: the picture's colours are the palette's, the sheet names it, and it
// reads back to the bytes it was written from whatever palette its reader is set to. A sheet
// from elsewhere says nothing, so its colours are matched against the palette the reader is
// given: Pepto's muted red taken in the default colours would be dark grey.
#include "files/png_image.h"
#include "files/sprite_sheet.h"
#include "model/palettes.h"

#include <gtest/gtest.h>

#include <string>

namespace vellumite {
namespace {

// Records of both modes whose sprite colours run through all 16.
SpriteSet everyColour() {
    SpriteSet sprites;
    sprites.colours = {6, 2, 9};
    sprites.records.resize(32);
    for (std::size_t k = 0; k < sprites.records.size(); ++k) {
        SpriteRecord& record = sprites.records[k];
        for (int i = 0; i < PixelByteCount; ++i)
            record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 29 + k * 13);
        record[AttributeOffset] =
            static_cast<std::uint8_t>((k % 2 == 0 ? MulticolourBit : 0) | (k % 16));
    }
    return sprites;
}

PaletteId another(PaletteId palette) {
    return Palettes[(static_cast<std::size_t>(palette) + 1) % Palettes.size()].id;
}

TEST(PaletteSheet, EverySheetWrittenInAPaletteShowsItAndReadsBackToTheSameBytes) {
    const struct { int scale, columns, spacing; } layouts[] = {{1, 16, 0}, {3, 5, 2}};
    for (const Palette& palette : Palettes)
        for (const auto& layout : layouts) {
            SCOPED_TRACE(std::string(palette.name) + ", scale " + std::to_string(layout.scale));
            const SpriteSet sprites = everyColour();
            WriteOptions options;
            options.palette = palette.id;
            options.scale = layout.scale;
            options.columns = layout.columns;
            options.spacing = layout.spacing;
            std::vector<std::uint8_t> png;
            ASSERT_TRUE(encodePngSheet(sprites, options, png));

            StoredPicture stored;
            ASSERT_TRUE(decodeStoredPng(png, 1u << 24, stored));
            ASSERT_GE(stored.palette.size(), 16u);
            for (std::size_t n = 0; n < 16; ++n) {
                const Rgb& colour = palette.colours[n];
                EXPECT_EQ(stored.palette[n].red, colour.red) << "colour " << n;
                EXPECT_EQ(stored.palette[n].green, colour.green) << "colour " << n;
                EXPECT_EQ(stored.palette[n].blue, colour.blue) << "colour " << n;
            }

            // The sheet's own word wins over the palette the reader was set to.
            ReadOptions reading;
            reading.palette = another(palette.id);
            SpriteSet read;
            const FileResult result = decodePngSheet(png, reading, read);
            ASSERT_TRUE(result) << result.error;
            EXPECT_EQ(read.records, sprites.records);
            EXPECT_EQ(read.colours, sprites.colours);
        }
}

TEST(PaletteSheet, ASheetFromElsewhereIsReadInThePaletteTheReaderIsGiven) {
    // Sixteen hi-res sprites, sprite k a bar in colour k, on background 6; no chunks at all.
    SpriteSet drawn;
    drawn.colours = {6, 1, 0};
    drawn.records.resize(16);
    for (std::size_t k = 0; k < drawn.records.size(); ++k) {
        SpriteRecord& record = drawn.records[k];
        record[AttributeOffset] = static_cast<std::uint8_t>(k == 6 ? 7 : k);
        record[BytesPerRow * 10] = 0xFF;
    }
    for (const Palette& palette : Palettes) {
        SCOPED_TRACE(std::string(palette.name));
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(encodeIndexedPng(renderSheet(drawn, 16, 2), {}, png, palette.colours));
        ReadOptions reading;
        reading.palette = palette.id;
        reading.colours = drawn.colours;
        SpriteSet read;
        const FileResult result = decodePngSheet(png, reading, read);
        ASSERT_TRUE(result) << result.error;
        ASSERT_EQ(read.records.size(), drawn.records.size());
        for (std::size_t k = 0; k < drawn.records.size(); ++k)
            EXPECT_EQ(SpriteColourOf(read.records[k][AttributeOffset]),
                      SpriteColourOf(drawn.records[k][AttributeOffset]))
                << "sprite " << k;
    }

    // The reader set to the default takes Pepto's blue background for dark grey, so the cells
    // show one colour too many.
    std::vector<std::uint8_t> pepto;
    ASSERT_TRUE(encodeIndexedPng(renderSheet(drawn, 16, 2), {}, pepto,
                                 paletteOf(PaletteId::Pepto).colours));
    ReadOptions reading;
    reading.colours = drawn.colours;
    SpriteSet read;
    EXPECT_FALSE(decodePngSheet(pepto, reading, read));
}

} // namespace
} // namespace vellumite
