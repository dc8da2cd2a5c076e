// A 16-frame animation of a 4 x 4 block at zoom 4 written as a GIF in memory, beside its floor in
// the same run: giflib alone writing the same frames, made beforehand, with the same calls and
// settings. The floor's bytes are checked once to be exactly the writer's, so both do one job.
// Every iteration writes a bank that differs from the last one's in one pixel byte, and the output
// is checked to differ from the last, so no iteration can be skipped.
#include "files/block_picture.h"
#include "files/gif_animation.h"
#include "pattern_set.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <array>
#include <vector>

namespace vellumite {
namespace {

constexpr int Frames = 16;

BlockAnimation animation() {
    BlockAnimation animation;
    animation.block.across = 4;
    animation.block.down = 4;
    animation.block.zoom = 4;
    animation.firstFrame = 0;
    animation.lastFrame = Frames - 1;
    return animation;
}

SpriteSet bankOf(bool flipped) {
    SpriteSet sprites = bench::patternSet();
    if (flipped)
        sprites.records[100][10] ^= 0xFF;
    return sprites;
}

// The frames as pictures of colour numbers, whole.
std::vector<IndexedPicture> framesOf(const SpriteSet& sprites) {
    std::vector<IndexedPicture> frames;
    for (int frame = 0; frame < Frames; ++frame) {
        BlockAnimation one = animation();
        one.firstFrame = one.lastFrame = frame;
        renderBlockPicture(sprites, one, frames.emplace_back());
    }
    return frames;
}

int append(GifFileType* gif, const GifByteType* bytes, int length) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out.insert(out.end(), bytes, bytes + length);
    return length;
}

// giflib alone: the screen, the loop, and each frame's delay and pixels in one line.
void giflibAlone(std::vector<IndexedPicture>& frames, std::uint8_t background, int hundredths,
                 std::vector<std::uint8_t>& out) {
    out.clear();
    int error = 0;
    GifFileType* gif = EGifOpen(&out, append, &error);
    EGifSetGifVersion(gif, true);
    std::array<GifColorType, ColourCount> colours{};
    for (std::size_t n = 0; n < colours.size(); ++n)
        colours[n] = {C64Palette[n].red, C64Palette[n].green, C64Palette[n].blue};
    ColorMapObject* map = GifMakeMapObject(ColourCount, colours.data());
    const int width = frames[0].width, height = frames[0].height;
    EGifPutScreenDesc(gif, width, height, 4, background, map);
    GifFreeMapObject(map);
    static const GifByteType Name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType Loop[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, sizeof Name, Name);
    EGifPutExtensionBlock(gif, sizeof Loop, Loop);
    EGifPutExtensionTrailer(gif);
    for (IndexedPicture& frame : frames) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = hundredths;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
        EGifPutLine(gif, frame.pixels.data(), width * height);
    }
    EGifCloseFile(gif, &error);
}

void BM_GifAnimation4x4Zoom4(benchmark::State& state) {
    const std::array<SpriteSet, 2> banks{bankOf(false), bankOf(true)};
    const BlockAnimation settings = animation();
    std::vector<std::uint8_t> gif, last;
    std::size_t k = 0;
    for (auto _ : state) {
        if (!encodeGifAnimation(banks[k % 2], settings, DefaultPalette, gif)) {
            state.SkipWithError("the writer failed");
            return;
        }
        if (gif == last) {
            state.SkipWithError("the output did not change");
            return;
        }
        std::swap(gif, last);
        ++k;
    }
    state.counters["frames"] = Frames;
    state.counters["bytes"] = static_cast<double>(last.size());
}

void BM_GifFloorGiflibAlone(benchmark::State& state) {
    std::array<std::vector<IndexedPicture>, 2> frames{framesOf(bankOf(false)),
                                                      framesOf(bankOf(true))};
    const int hundredths = hundredthsOf(animation().rate);
    // The same job: the floor's bytes are the writer's.
    std::vector<std::uint8_t> floor, writer;
    giflibAlone(frames[0], 6, hundredths, floor);
    encodeGifAnimation(bankOf(false), animation(), DefaultPalette, writer);
    if (floor != writer) {
        state.SkipWithError("the floor writes other bytes than the writer");
        return;
    }
    std::vector<std::uint8_t> gif, last;
    std::size_t k = 0;
    for (auto _ : state) {
        giflibAlone(frames[k % 2], 6, hundredths, gif);
        if (gif == last) {
            state.SkipWithError("the output did not change");
            return;
        }
        std::swap(gif, last);
        ++k;
    }
    state.counters["frames"] = Frames;
}

BENCHMARK(BM_GifAnimation4x4Zoom4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifFloorGiflibAlone)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellumite
