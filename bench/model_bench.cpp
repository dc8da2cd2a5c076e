// The model operations a user triggers, each beside a floor: the least any program must do for the
// same result (set one bit, copy one record, copy the bank).
#include "editor_model.h"

#include <benchmark/benchmark.h>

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

// One pixel of a painting stroke, as a mouse move delivers it.
void BM_PaintPixel(benchmark::State& state) {
    const bool multicolour = state.range(0) != 0;
    EditorModel model;
    int position = 0;
    for (auto _ : state) {
        const int row = position % SpriteRows;
        const int column = (position / SpriteRows) % SpriteColumns;
        model.currentPen = static_cast<std::uint8_t>(1 + position % 3);
        model.paintCurrent(row, column, false, multicolour);
        benchmark::DoNotOptimize(model.bank.bytes.data());
        ++position;
    }
}
BENCHMARK(BM_PaintPixel)->ArgName("multicolour")->Arg(0)->Arg(1);

void BM_PaintPixelFloor(benchmark::State& state) {
    SpriteRecord record{};
    int position = 0;
    for (auto _ : state) {
        const int row = position % SpriteRows;
        const int column = (position / SpriteRows) % SpriteColumns;
        record[static_cast<std::size_t>(3 * row + column / 8)] |=
            static_cast<std::uint8_t>(0x80 >> (column % 8));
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
    for (auto _ : state) {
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
    for (auto _ : state) {
        model.copyRange(0, SpriteCount - 1, false);
        benchmark::DoNotOptimize(model.rangeBuffer.bytes.data());
    }
}
BENCHMARK(BM_CopyRange);

void BM_PasteRange(benchmark::State& state) {
    EditorModel model;
    fillHalfTheBank(model.bank);
    model.copyRange(0, SpriteCount - 1, false);
    for (auto _ : state) {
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
