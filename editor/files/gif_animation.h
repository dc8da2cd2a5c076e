// A character's animation as an animated GIF, through giflib: one colour table of the palette's
// 16 colours, every frame the whole block at (0, 0) with its delay in hundredths of a second
// (block_frames.h), looping for ever (the NETSCAPE2.0 extension). Nothing is written unless the
// whole animation could be made.
#pragma once

#include "files/block_frames.h"
#include "files/file_result.h"
#include "files/sprite_set.h"
#include "model/palettes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vellumite {

// Frames are counted from the first of sprites, sprite firstIndex of the bank (for messages).
FileResult encodeGifAnimation(const SpriteSet& sprites, const BlockAnimation& animation,
                              PaletteId palette, std::vector<std::uint8_t>& gif,
                              int firstIndex = 0);

// The same, into a file through the safe writer.
FileResult writeGifAnimation(const std::string& path, const SpriteSet& sprites,
                             const BlockAnimation& animation, PaletteId palette,
                             int firstIndex = 0);

} // namespace vellumite
