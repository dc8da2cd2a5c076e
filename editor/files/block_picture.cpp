/*
 * Paints animation frames as rows of colour numbers and makes a still picture or PNG of the first
 * one. Writing goes through encoding, which goes through rendering, and a failure at any stage is
 * returned before the next begins. The painter needs showFrame before row, and the palette comes
 * in only when the PNG is encoded.
 */
#include "files/block_picture.h"

#include "files/safe_write.h"

#include <algorithm>
#include <cstring>

namespace vellumite {

// Records, colours and block are all copied into the painter, so the caller's span need not
// outlive this call.
BlockFramePainter::BlockFramePainter(std::span<const SpriteRecord> records, SharedColours colours,
                                     const BlockSettings& block)
    : block_(block), colours_(colours), width_(blockPictureWidth(block)),
      height_(blockPictureHeight(block)) {
    const std::size_t count = std::min<std::size_t>(records.size(), SpriteCount);
    for (std::size_t k = 0; k < count; ++k)
        std::copy(records[k].begin(), records[k].end(),
                  bank_.SpriteRecordAt(static_cast<int>(k)).begin());
    screenColumn_.resize(static_cast<std::size_t>(width_));
    // The column map depends on the block alone, so it is worked out once and serves every frame.
    for (int x = 0; x < width_; ++x)
        screenColumn_[static_cast<std::size_t>(x)] = blockScreenColumnAt(block, x);
    row_.resize(static_cast<std::size_t>(width_));
}

void BlockFramePainter::showFrame(int frame) {
    blockShownColours(bank_, frameStart(block_, frame), colours_, block_, shown_);
    // No screen row is numbered -1, so the next call to row has to rebuild. Without this, asking
    // for the same row again would return the previous frame's pixels.
    rowOf_ = -1;
}

// The span looks into row_, so its contents last only until a call that needs another screen row;
// copy them to keep them. At zoom 3, rows 0 to 2 come from screen row 0 and row 3 builds screen
// row 1.
std::span<const std::uint8_t> BlockFramePainter::row(int y) {
    // Every picture row of a screen row is the same; rows come in order, so each is made once.
    const int screenRow = y / block_.zoom;
    if (screenRow != rowOf_) {
        const std::uint8_t* in =
            shown_.pixels.data() + static_cast<std::size_t>(screenRow) * shown_.width;
        if (!block_.palAspect) {
            std::uint8_t* out = row_.data();
            // Each screen pixel fills zoom bytes, so row_ must hold shown_.width times zoom of
            // them.
            for (int s = 0; s < shown_.width; ++s, out += block_.zoom)
                std::memset(out, in[s], static_cast<std::size_t>(block_.zoom));
        } else {
            for (std::size_t x = 0; x < row_.size(); ++x)
                row_[x] = in[screenColumn_[x]];
        }
        rowOf_ = screenRow;
    }
    return row_;
}

FileResult renderBlockPicture(const SpriteSet& sprites, const BlockAnimation& animation,
                              IndexedPicture& picture, int firstIndex) {
    // The same limit as the painter's, so a frame that passes the check lies wholly within the
    // records it copies.
    const int count = static_cast<int>(std::min<std::size_t>(sprites.records.size(), SpriteCount));
    BlockAnimation one = animation;
    // Narrows the check to the one frame drawn: a later frame that runs past the sprites doesn't
    // stop a still picture.
    one.lastFrame = one.firstFrame;
    if (FileResult checked = checkAnimation(one, count, firstIndex); !checked)
        return checked;
    BlockFramePainter painter(sprites.records, sprites.colours, animation.block);
    painter.showFrame(animation.firstFrame);
    picture.width = painter.width();
    picture.height = painter.height();
    // Comes after the check, so a refused animation leaves the caller's picture as it was.
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const std::span<const std::uint8_t> row = painter.row(y);
        std::copy(row.begin(), row.end(),
                  picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
    }
    return FileResult::success();
}

FileResult encodeBlockPng(const SpriteSet& sprites, const BlockAnimation& animation,
                          PaletteId palette, std::vector<std::uint8_t>& png, int firstIndex) {
    IndexedPicture picture;
    if (FileResult rendered = renderBlockPicture(sprites, animation, picture, firstIndex);
        !rendered)
        return rendered;
    return encodeIndexedPng(picture, {{"Software", "Vellumite"}}, png, paletteOf(palette).colours);
}

FileResult writeBlockPng(const std::string& path, const SpriteSet& sprites,
                         const BlockAnimation& animation, PaletteId palette, int firstIndex) {
    std::vector<std::uint8_t> png;
    // The path is not touched until the whole PNG is in memory.
    if (FileResult made = encodeBlockPng(sprites, animation, palette, png, firstIndex); !made)
        return made;
    return writeFileSafely(path, png);
}

} // namespace vellumite
