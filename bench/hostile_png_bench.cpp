// Reading PNG files made to cost: each must be read (or refused) in well under a second. Two
// variants of each file alternate, differing in one pixel of the picture (or, for the refused
// ones, in where the damage lies), and each iteration checks the outcome it had to have, so no
// read can be skipped or answered from the last.
#include "../tests/files/crafted_png.h"
#include "files/sprite_interchange.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace vellumite {
namespace {

using testing::PngBytes;
using namespace vellumite::testing;

constexpr std::size_t Megabyte = 1 << 20;

// A 24 x 21 sheet, black but for pixel (0, 0) in grey `corner` (15: white), with what extra adds
// before its image data and extraZeros deflated after its rows.
PngBytes sheet(std::uint8_t corner, const std::function<void(PngBytes&)>& extra,
               std::size_t extraZeros = 0) {
    PngBytes png = pngSignature();
    appendChunk(png, "IHDR", paletteHeader(24, 21));
    appendChunk(png, "PLTE", greyPalette());
    extra(png);
    PngBytes rows = plainRows(24, 21, 0);
    rows[1] = corner;
    appendChunk(png, "IDAT", deflated(rows, extraZeros));
    appendChunk(png, "IEND", {});
    return png;
}

// Reads files[i % 2]; a readable one must give one sprite whose first pixel is set exactly in
// the second file, a refused one the reason expected.
void readEach(benchmark::State& state, const PngBytes (&files)[2], const char* refusal) {
    std::size_t i = 0;
    SpriteSet sprites;
    for (auto _ : state) {
        const bool second = (i++ & 1) != 0;
        const FileResult read =
            decodeSprites(files[second], SpriteFormat::Png, ReadOptions{}, sprites);
        if (refusal) {
            if (read || read.error.find(refusal) == std::string::npos) {
                state.SkipWithError(read ? "read what it should refuse" : read.error.c_str());
                break;
            }
        } else if (!read || sprites.records.size() != 1 ||
                   ((sprites.records[0][0] & 0x80) != 0) != second) {
            state.SkipWithError(read ? "not the sprite drawn" : read.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(sprites.records.data());
    }
}

void BM_ForeignTextChunks(benchmark::State& state, const char* type) {
    auto make = [&](std::uint8_t corner) {
        return sheet(corner, [&](PngBytes& png) {
            const PngBytes text = std::string(type) == "zTXt"
                                      ? compressedText("Comment", 7'900'000)
                                      : compressedInternationalText("Comment", 7'900'000);
            for (int k = 0; k < 900; ++k)
                appendChunk(png, type, text);
        });
    };
    const PngBytes files[2] = {make(0), make(15)};
    readEach(state, files, nullptr);
}

void BM_ImageDataPastTheRows(benchmark::State& state) {
    const auto zeros = static_cast<std::size_t>(state.range(0)) * Megabyte;
    const auto nothing = [](PngBytes&) {};
    const PngBytes files[2] = {sheet(0, nothing, zeros), sheet(15, nothing, zeros)};
    readEach(state, files, nullptr);
}

void BM_ChunkClaimingTwoGigabytes(benchmark::State& state) {
    PngBytes files[2];
    for (int k = 0; k < 2; ++k) {
        files[k] = pngSignature();
        appendChunk(files[k], "IHDR", paletteHeader(24, 21 + k));
        appendBigEndian(files[k], 0x7FFFFFFF);
        files[k].insert(files[k].end(), {'t', 'E', 'X', 't', 'a', 0, 'b'});
    }
    readEach(state, files, "the tEXt chunk runs past the end of the file");
}

BENCHMARK_CAPTURE(BM_ForeignTextChunks, ztxt_900x7_9MB, "zTXt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ForeignTextChunks, itxt_900x7_9MB, "iTXt")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageDataPastTheRows)
    ->ArgName("MiB")
    ->Arg(1024)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChunkClaimingTwoGigabytes)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vellumite
