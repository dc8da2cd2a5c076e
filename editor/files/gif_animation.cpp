/*
 * Turns the steps of a block's animation into the bytes of a GIF held in memory, and can then save
 * them. giflib's output arrives through appendBytes in a local vector, which reaches the caller
 * only once the closing call has succeeded. The calls follow the layout of the format: version,
 * screen with its colour table, loop extension, then a delay, an image descriptor and the rows for
 * each step, and last the trailer. Early returns leave the closing to GifCloser.
 */
#include "files/gif_animation.h"

#include "files/block_picture.h"
#include "files/safe_write.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>

namespace vellumite {

namespace {

// UserData is the vector handed to EGifOpen. giflib compares the returned count with what it asked
// for, so anything less than length would count as a failed write.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out.insert(out.end(), bytes, bytes + length);
    return length;
}

// Closes the file whatever happened; giflib frees it in the close.
struct GifCloser {
    // Runs on the early returns only, where another error is already being reported, so the result
    // of the close is dropped.
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    }
};
using GifWriter = std::unique_ptr<GifFileType, GifCloser>;

// Reads the error out of the open file, so it must be called before the close; the callers' return
// value is built before their writer is destroyed.
FileResult gifFailure(const GifFileType* gif) {
    const char* reason = GifErrorString(gif ? gif->Error : 0);
    return FileResult::failure(std::string("Could not make the GIF: ") +
                               (reason ? reason : "giflib failed"));
}

// Loop for ever: the application extension browsers and players read.
bool putLoopExtension(GifFileType* gif) {
    static const GifByteType Name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType Loop[] = {1, 0, 0}; // sub-block 1, 0 repeats: without end
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof Name, Name) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof Loop, Loop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// The control block applies to the next image, so this goes directly before each image descriptor.
// A value of 8 shows the frame for 0.08 seconds.
bool putDelay(GifFileType* gif, int hundredths) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT; // every frame covers the whole picture
    control.UserInputFlag = false;
    control.DelayTime = hundredths;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
           GIF_OK;
}

} // namespace

FileResult encodeGifAnimation(const SpriteSet& sprites, const BlockAnimation& animation,
                              PaletteId palette, std::vector<std::uint8_t>& gif, int firstIndex) {
    const int count = static_cast<int>(std::min<std::size_t>(sprites.records.size(), SpriteCount));
    if (FileResult checked = checkAnimation(animation, count, firstIndex); !checked)
        return checked;
    BlockFramePainter painter(sprites.records, sprites.colours, animation.block);

    // Declared before writer and so destroyed after it: on an early return the close still appends
    // its trailer here.
    std::vector<std::uint8_t> out;
    int error = 0;
    GifWriter writer(EGifOpen(&out, appendBytes, &error));
    if (!writer)
        return FileResult::failure(std::string("Could not make the GIF: ") + GifErrorString(error));
    GifFileType* file = writer.get();
    // Has to come before EGifPutScreenDesc, which writes the version into the header.
    EGifSetGifVersion(file, true); // the delays and the loop need GIF89a

    std::array<GifColorType, ColourCount> colours{};
    const auto& rgb = paletteOf(palette).colours;
    for (std::size_t n = 0; n < colours.size(); ++n)
        colours[n] = {rgb[n].red, rgb[n].green, rgb[n].blue};
    ColorMapObject* map = GifMakeMapObject(ColourCount, colours.data());
    if (!map)
        return FileResult::failure("Could not make the GIF: out of memory");
    // giflib keeps a copy of the colour table.
    const int described = EGifPutScreenDesc(file, painter.width(), painter.height(), 4,
                                            sprites.colours.background, map);
    // Freed before the result is looked at, so that success and failure both release it.
    GifFreeMapObject(map);
    if (described != GIF_OK || !putLoopExtension(file))
        return gifFailure(file);

    std::vector<GifPixelType> line(static_cast<std::size_t>(painter.width()));
    for (const FrameStep& step : frameSteps(animation)) {
        if (!putDelay(file, step.hundredths) ||
            EGifPutImageDesc(file, 0, 0, painter.width(), painter.height(), false, nullptr) !=
                GIF_OK)
            return gifFailure(file);
        // The painter is shared by all steps and row() takes no frame number, so the frame must be
        // chosen before its rows are read.
        painter.showFrame(step.frame);
        for (int y = 0; y < painter.height(); ++y) {
            // giflib masks the line in place, so it gets a copy.
            const std::span<const std::uint8_t> row = painter.row(y);
            std::copy(row.begin(), row.end(), line.begin());
            if (EGifPutLine(file, line.data(), painter.width()) != GIF_OK)
                return gifFailure(file);
        }
    }
    // Closing writes the trailer and frees the file, whatever it says.
    int closed = 0;
    // release() comes first so that GifCloser does not close the freed file again. The result
    // counts here, since the trailer is still to be written.
    if (EGifCloseFile(writer.release(), &closed) != GIF_OK)
        return FileResult::failure(std::string("Could not make the GIF: ") +
                                   GifErrorString(closed));
    // The caller's vector is replaced only at this point; after any failure it still holds what it
    // held before.
    gif = std::move(out);
    return FileResult::success();
}

FileResult writeGifAnimation(const std::string& path, const SpriteSet& sprites,
                             const BlockAnimation& animation, PaletteId palette, int firstIndex) {
    std::vector<std::uint8_t> gif;
    if (FileResult made = encodeGifAnimation(sprites, animation, palette, gif, firstIndex); !made)
        return made;
    return writeFileSafely(path, gif);
}

} // namespace vellumite
