// The model operations a user triggers, each beside a floor: the least any program must do for the
// same result (set one bit, copy one record, copy the bank).
#include "editor_model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace vellumite {
namespace {

// A bank whose even records hold pictures and odd records are blank.
void fillHalfTheBank(SpriteBank& bank) {
    for (int i = 0; i < SpriteCount; i += 2)
        for (int b = 0; b < PixelByteCount; ++b)
            bank.SpriteRecordAt(i)[static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(i * 31 + b * 7 + 1);
}

// One pixel of a painting stroke, as a mouse move delivers it. The writes walk every pixel of a
// blank sprite, painting on one pass and erasing on the next, so that each changes a bit; the
// benchmark fails if one did not.
void BM_PaintPixel(benchmark::State& state) {
    const bool multicolour = state.range(0) != 0;
    EditorModel model;
    std::fill_n(model.currentRecord().begin(), PixelByteCount, 0);
    const int perRow = multicolour ? MulticolourPairs : SpriteColumns;
    const int cells = SpriteRows * perRow;
    long position = 0, changed = 0;
    for (auto _ : state) {
        const int cell = static_cast<int>(position % cells);
        const int row = cell % SpriteRows;
        const int column = (cell / SpriteRows) * (multicolour ? 2 : 1);
        const bool erase = (position / cells) % 2 == 1;
        changed += model.paintCurrent(row, column, erase, multicolour) ? 1 : 0;
        benchmark::DoNotOptimize(model.bank.bytes.data());
        ++position;
    }
    if (changed != position)
        state.SkipWithError("a write changed no bit");
}
BENCHMARK(BM_PaintPixel)->ArgName("multicolour")->Arg(0)->Arg(1);

// The floor: the bit flipped in place, nothing else.
void BM_PaintPixelFloor(benchmark::State& state) {
    SpriteRecord record{};
    int position = 0;
    for (auto _ : state) {
        const int row = position % SpriteRows;
        const int column = (position / SpriteRows) % SpriteColumns;
        record[static_cast<std::size_t>(3 * row + column / 8)] ^=
            static_cast<std::uint8_t>(0x80 >> (column % 8)); // set on one pass, cleared on the next
        benchmark::DoNotOptimize(record.data());
        ++position;
    }
}
BENCHMARK(BM_PaintPixelFloor);

// A transform as the Edit command runs it: snapshot onto the full history, transform, refresh.
void BM_Transform(benchmark::State& state, Transform transform, bool multicolour) {
    EditorModel model;
    fillHalfTheBank(model.bank);
    model.bank.attributeOf(0) = multicolour ? 0x8C : 0x0C;
    for (int i = 0; i < UndoStack::Capacity; ++i)
        model.PushUndo(); // steady state: every push drops the oldest snapshot
    // One bit of the top row changes first, so that even a symmetrize, which leaves its own
    // result as it is, has new content every time.
    int step = 0;
    for (auto _ : state) {
        model.currentRecord()[static_cast<std::size_t>(step++ % 3)] ^= 0x10;
        model.runTransform(transform);
        benchmark::DoNotOptimize(model.bank.bytes.data());
    }
}
#define VELLUMITE_TRANSFORM_BENCH(name)                                                            \
    BENCHMARK_CAPTURE(BM_Transform, name##_hires, Transform::name, false);                         \
    BENCHMARK_CAPTURE(BM_Transform, name##_multicolour, Transform::name, true)
VELLUMITE_TRANSFORM_BENCH(NudgeUp);
VELLUMITE_TRANSFORM_BENCH(NudgeDown);
VELLUMITE_TRANSFORM_BENCH(NudgeLeft);
VELLUMITE_TRANSFORM_BENCH(NudgeRight);
VELLUMITE_TRANSFORM_BENCH(FlipTopToBottom);
VELLUMITE_TRANSFORM_BENCH(FlipLeftToRight);
VELLUMITE_TRANSFORM_BENCH(SymmetrizeTopToBottom);
VELLUMITE_TRANSFORM_BENCH(SymmetrizeLeftToRight);
#undef VELLUMITE_TRANSFORM_BENCH

// Floor for a snapshot or a transform: one record copied.
void BM_CopyRecordFloor(benchmark::State& state) {
    SpriteRecord from{};
    from[5] = 1;
    SpriteRecord to{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.data());
        std::memcpy(to.data(), from.data(), RecordSize);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_CopyRecordFloor);

void BM_PushUndo(benchmark::State& state) {
    EditorModel model;
    for (int i = 0; i < UndoStack::Capacity; ++i)
        model.PushUndo();
    for (auto _ : state) {
        model.PushUndo();
        benchmark::DoNotOptimize(model.undoStack.count());
    }
}
BENCHMARK(BM_PushUndo);

void BM_PushThenUndo(benchmark::State& state) {
    EditorModel model;
    for (auto _ : state) {
        model.PushUndo();
        model.currentRecord()[0] ^= 1;
        benchmark::DoNotOptimize(model.UndoLast());
    }
}
BENCHMARK(BM_PushThenUndo);

// Each pass starts from the same half-blank bank; the bank copy that restores it is the floor.
void BM_RemoveBlanks(benchmark::State& state) {
    EditorModel model;
    fillHalfTheBank(model.bank);
    const SpriteBank start = model.bank;
    for (auto _ : state) {
        model.bank = start;
        model.removeBlanks();
        benchmark::DoNotOptimize(model.bank.bytes.data());
    }
}
BENCHMARK(BM_RemoveBlanks);

void BM_CopyRange(benchmark::State& state) {
    EditorModel model;
    fillHalfTheBank(model.bank);
    int step = 0;
    for (auto _ : state) {
        model.bank.bytes[static_cast<std::size_t>(step++ * 61 % BankSize)] ^= 1; // new content
        model.copyRange(0, SpriteCount - 1, false);
        benchmark::DoNotOptimize(model.rangeBuffer.bytes.data());
    }
}
BENCHMARK(BM_CopyRange);

void BM_PasteRange(benchmark::State& state) {
    EditorModel model;
    fillHalfTheBank(model.bank);
    model.copyRange(0, SpriteCount - 1, false);
    int step = 0;
    for (auto _ : state) {
        model.rangeBuffer.bytes[static_cast<std::size_t>(step++ * 61 % BankSize)] ^= 1;
        model.pasteRange();
        benchmark::DoNotOptimize(model.bank.bytes.data());
    }
}
BENCHMARK(BM_PasteRange);

void BM_CopyBankFloor(benchmark::State& state) {
    SpriteBank from;
    fillHalfTheBank(from);
    SpriteBank to;
    for (auto _ : state) {
        benchmark::DoNotOptimize(from.bytes.data());
        std::memcpy(to.bytes.data(), from.bytes.data(), BankSize);
        benchmark::DoNotOptimize(to.bytes.data());
    }
}
BENCHMARK(BM_CopyBankFloor);

} // namespace
} // namespace vellumite
