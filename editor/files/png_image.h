// PNG pictures in memory through libpng: a 16-colour indexed picture out, any PNG in as 8-bit RGBA
// or, for a palette picture, as its indices; with their text chunks.
#pragma once

#include "files/file_result.h"
#include "files/png_text.h"
#include "model/sprite_record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vellumite {

// One byte a pixel, each a colour number 0-15; rows top to bottom.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Four bytes a pixel: red, green, blue, alpha.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<PngText> texts;
};

// A picture as close to the file as one byte a pixel allows: a palette picture keeps its indices
// (palette says each entry's colour and opacity); any other is 8-bit RGBA, four bytes a pixel.
struct StoredPicture {
    struct Entry {
        std::uint8_t red, green, blue, alpha;
    };
    int width = 0;
    int height = 0;
    std::vector<Entry> palette; // empty for RGBA
    std::vector<std::uint8_t> pixels;
    std::vector<PngText> texts;
};

bool looksLikePng(std::span<const std::uint8_t> bytes);

// Writes a 4-bit palette PNG with the colours as its palette and the texts as tEXt chunks.
FileResult encodeIndexedPng(const IndexedPicture& picture, const std::vector<PngText>& texts,
                            std::vector<std::uint8_t>& png,
                            const std::array<Rgb, ColourCount>& colours = C64Palette);

// Any colour type, bit depth and interlace; a picture of more than maxPixels pixels is refused
// before anything is decoded.
FileResult decodePng(std::span<const std::uint8_t> png, std::size_t maxPixels,
                     RgbaPicture& picture);

// The same limits; a palette picture is not expanded.
FileResult decodeStoredPng(std::span<const std::uint8_t> png, std::size_t maxPixels,
                           StoredPicture& picture);

} // namespace vellumite
