// A flood fill of a whole 4 x 4 block (16 sprites of one colour, the fill reaching every pixel)
// through the model, beside the floor: the same pixels written one by one without finding them.
// Fills alternate between two pens that show different colours, so every one changes every
// pixel; the benchmark fails if one did not.
#include "model/editor_model.h"

#include <benchmark/benchmark.h>

namespace vellumite {
namespace {

Block wholeBlock() {
    Block block;
    block.settings.across = 4;
    block.settings.down = 4;
    block.start = 0;
    return block;
}

void BM_FillBlock4x4(benchmark::State& state) {
    EditorModel model; // every sprite multicolour and blank
    const Block block = wholeBlock();
    long missed = 0, round = 0;
    for (auto _ : state) {
        BlockPen pen;
        pen.pen = round++ % 2 == 0 ? PenMulticolour1 : PenMulticolour2;
        model.beginBlockEdit(block);
        missed += model.drawInBlock(BlockShape::Fill, false, {40, 40}, {40, 40}, pen) ? 0 : 1;
        model.endBlockEdit();
        benchmark::DoNotOptimize(model.bank().bytes.data());
    }
    if (missed != 0 || model.blockHistory().undoCount() == 0)
        state.SkipWithError("a fill changed nothing");
}
BENCHMARK(BM_FillBlock4x4)->Unit(benchmark::kMicrosecond);

void BM_FillBlock4x4Floor(benchmark::State& state) {
    SpriteBank bank;
    const Block block = wholeBlock();
    long round = 0;
    for (auto _ : state) {
        const std::uint8_t pen = round++ % 2 == 0 ? PenMulticolour1 : PenMulticolour2;
        for (int sprite = 0; sprite < blockSpriteCount(block.settings); ++sprite)
            for (int row = 0; row < SpriteRows; ++row)
                for (int column = 0; column < SpriteColumns; column += 2)
                    PaintPixel(bank.SpriteRecordAt(sprite), row, column, pen, false, true);
        benchmark::DoNotOptimize(bank.bytes.data());
    }
}
BENCHMARK(BM_FillBlock4x4Floor)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vellumite
