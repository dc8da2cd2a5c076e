// One frame of a character as a picture of colour numbers: the block as the VIC-II shows it
// (block_shown_colours.h), every screen pixel enlarged by the zoom, with square or PAL-shaped
// pixels laid out as the view lays them (block_layout.h). The onion skin is the view's alone and
// never part of a picture made here. A frame's rows come one at a time, so an animation of a
// large block needs no picture of the whole.
#pragma once

#include "files/block_frames.h"
#include "files/file_result.h"
#include "files/png_image.h"
#include "files/sprite_set.h"
#include "model/block_shown_colours.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vellumite {

class BlockFramePainter {
public:
    // records are the sprites frames are counted from; at most 256 are used.
    BlockFramePainter(std::span<const SpriteRecord> records, SharedColours colours,
                      const BlockSettings& block);

    int width() const { return width_; }
    int height() const { return height_; }

    // Takes the frame's colours; then row y of it, width() colour numbers, any number of times.
    void showFrame(int frame);
    std::span<const std::uint8_t> row(int y);

private:
    BlockSettings block_;
    SharedColours colours_;
    SpriteBank bank_; // the records from sprite 0 on, as the block's layout reads them
    int width_ = 0;
    int height_ = 0;
    BlockShownColours shown_;
    std::vector<int> screenColumn_; // the screen column each picture column shows
    std::vector<std::uint8_t> row_;
    int rowOf_ = -1; // the screen row row_ holds
};

// The first frame of the animation as one picture.
FileResult renderBlockPicture(const SpriteSet& sprites, const BlockAnimation& animation,
                              IndexedPicture& picture, int firstIndex = 0);

// The same as a PNG in the palette, after checkAnimation.
FileResult encodeBlockPng(const SpriteSet& sprites, const BlockAnimation& animation,
                          PaletteId palette, std::vector<std::uint8_t>& png, int firstIndex = 0);
// And into a file through the safe writer: nothing is written unless the picture could be made.
FileResult writeBlockPng(const std::string& path, const SpriteSet& sprites,
                         const BlockAnimation& animation, PaletteId palette, int firstIndex = 0);

} // namespace vellumite
