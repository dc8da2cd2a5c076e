// What a GIF holds, read back with giflib: the screen, the colour table, and each frame's pixels,
// delay and place, and whether it loops for ever. For tests of the pictures written here.
#pragma once

#include "model/sprite_record.h"

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace vellumite::testing {

// One picture of the file, with its place on the screen. The pixels are colour table indices, row
// by row, width * height of them.
struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    int hundredths = -1; // -1: no graphics control block
    std::vector<std::uint8_t> pixels;
};

// ok turns true only after everything has been read. On failure error holds giflib's text and the
// rest keeps its defaults.
struct ReadGif {
    bool ok = false;
    std::string error;
    int width = 0, height = 0;
    int background = 0;
    std::vector<Rgb> colours;
    bool loopsForEver = false;
    std::vector<GifFrame> frames;
};

inline ReadGif readGif(std::span<const std::uint8_t> bytes) {
    struct Source {
        std::span<const std::uint8_t> bytes;
        std::size_t at = 0;
    } source{bytes};
    // It captures nothing, so that it converts to the plain function pointer giflib takes; the
    // source reaches it through UserData instead.
    const auto readBytes = [](GifFileType* gif, GifByteType* into, int length) -> int {
        auto& from = *static_cast<Source*>(gif->UserData);
        // Hands out no more than is left: 10 bytes asked for with 4 remaining gives 4. giflib
        // takes a short read as an error, so a truncated GIF fails instead of reading past the
        // span.
        const std::size_t n =
            std::min<std::size_t>(static_cast<std::size_t>(length), from.bytes.size() - from.at);
        std::memcpy(into, from.bytes.data() + from.at, n);
        from.at += n;
        return static_cast<int>(n);
    };
    ReadGif read;
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readBytes, &error);
    if (!gif) {
        read.error = GifErrorString(error);
        return read;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The error must be fetched before closing, which frees gif.
        read.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return read;
    }
    read.width = gif->SWidth;
    read.height = gif->SHeight;
    read.background = gif->SBackGroundColor;
    if (gif->SColorMap)
        for (int n = 0; n < gif->SColorMap->ColorCount; ++n) {
            const GifColorType& c = gif->SColorMap->Colors[n];
            read.colours.push_back({c.Red, c.Green, c.Blue});
        }
    for (int k = 0; k < gif->ImageCount; ++k) {
        const SavedImage& image = gif->SavedImages[k];
        // The loop setting spans two neighbouring blocks, the name and then its data, hence the
        // pairs. The data is a 1 and a 16-bit repeat count, low byte first, where 0 means without
        // end; 1, 3, 0 would leave the flag false.
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& name = image.ExtensionBlocks[e];
            const ExtensionBlock& data = image.ExtensionBlocks[e + 1];
            if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
                std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 &&
                data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0)
                read.loopsForEver = true;
        }
        GifFrame frame;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        GraphicsControlBlock control;
        // Without a control block this fails and the delay stays -1, distinct from a stored delay
        // of 0.
        if (DGifSavedExtensionToGCB(gif, k, &control) == GIF_OK)
            frame.hundredths = control.DelayTime;
        // The raster belongs to gif and goes when it is closed, so it is copied here.
        frame.pixels.assign(image.RasterBits,
                            image.RasterBits +
                                static_cast<std::size_t>(frame.width) * frame.height);
        read.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    read.ok = true;
    return read;
}

} // namespace vellumite::testing
