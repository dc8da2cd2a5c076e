// PNG sprite sheets: cells of 24 x 21 pixels, sprite k at column k mod columns and row
// k div columns, each pixel enlarged by a whole factor; multicolour pixels are two pixels wide.
// Between the cells and around them there may be a few pixels of background (spacing, margin).
//
// A sheet written here carries in text chunks what its picture cannot say: the number of sprites,
// each attribute byte (mode, colour and the free bits 4-6), the shared colours, the enlargement,
// the palette its colours come from (none: the default), and the pixel bytes of every sprite whose
// picture could be read back two ways (a sprite colour equal to a shared colour). So writing a
// sheet and reading it back gives the same bytes. Stored pixel bytes are used only while the cell
// still shows exactly what they draw, so a sheet edited elsewhere is read from its picture.
//
// A palette sheet is read by its indices, each palette entry matched once. A sheet from elsewhere
// is read from its picture alone: its enlargement, spacing and margin are the ones its size and
// its even blocks allow (when several spacings fit, they must be given); each pixel is taken as
// the nearest colour of the palette the sheet names, else of the one the reader is given (a less
// than half opaque one as the background); the cells after the
// last that shows anything but the background hold no sprites; a cell whose pixels all come in
// aligned pairs and which shows more than two colours is multicolour, any other is hi-res. The
// shared colours are the user's, or else the background is the sheet's most used colour (colour 6
// when transparent pixels stand for it) and the multicolours are the two colours found in most
// multicolour cells. Where three or more are found in equally many (the most), the one drawn in
// most pixels is taken as the sprites' own colour and the next two are shared; colours found in
// equally many cells go in the order of their pixels, and sprites.readings says so.
#pragma once

#include "files/file_result.h"
#include "files/png_image.h"
#include "files/sprite_set.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vellumite {

// Cells a row are min(columns, number of sprites); the cells after the last sprite, the spacing
// between cells and the margin around them show the background.
IndexedPicture renderSheet(const SpriteSet& sprites, int columns, int scale, int spacing = 0,
                           int margin = 0);

FileResult encodePngSheet(const SpriteSet& sprites, const WriteOptions& options,
                          std::vector<std::uint8_t>& png);

// Fails, naming the sprite and the first offending pixel, for a cell that needs more colours than
// its mode allows, and for a sheet that is not a whole number of cells; sprites is then untouched.
FileResult decodePngSheet(std::span<const std::uint8_t> png, const ReadOptions& options,
                          SpriteSet& sprites);

} // namespace vellumite
