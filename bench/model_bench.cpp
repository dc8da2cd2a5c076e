// The model operations a user triggers, each beside a floor: the least any program must do for the
// same result (set one bit, copy one record, copy the bank).
#include "model/editor_model.h"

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

// A model holding that bank, every record with the given attribute.
void layInHalfTheBank(EditorModel& model, std::uint8_t attribute) {
    SpriteBank bank = model.bank();
    fillHalfTheBank(bank);
    for (int i = 0; i < SpriteCount; ++i)
        bank.attributeOf(i) = attribute;
    model.replaceBank(bank);
}

// Changes one bit of the current sprite through the model, as a stroke does: pixel step of the
// first columns of row 0 painted where it is clear, erased where it is set. Row 0 and the left
// half are what the symmetrizes copy from, so the change reaches every transform's result. False
// when neither write changed a bit.
bool changeOneBit(EditorModel& model, int step) {
    const int column = step % (SpriteColumns / 2);
    return model.paintCurrent(0, column, false) || model.paintCurrent(0, column, true);
}

// One pixel of a painting stroke, as a mouse move delivers it. The writes walk every pixel of a
// blank sprite, painting on one pass and erasing on the next, so that each changes a bit; the
// benchmark fails if one did not.
void BM_PaintPixel(benchmark::State& state) {
    const bool multicolour = state.range(0) != 0;
    EditorModel model; // sprite 0 is blank and multicolour
    if (!multicolour)
        model.setMulticolour(false);
    const int perRow = multicolour ? MulticolourPairs : SpriteColumns;
    const int cells = SpriteRows * perRow;
    long position = 0, changed = 0;
    for (auto _ : state) {
        const int cell = static_cast<int>(position % cells);
        const int row = cell % SpriteRows;
        const int column = (cell / SpriteRows) * (multicolour ? 2 : 1);
        const bool erase = (position / cells) % 2 == 1;
        changed += model.paintCurrent(row, column, erase) ? 1 : 0;
        benchmark::DoNotOptimize(model.bank().bytes.data());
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
    layInHalfTheBank(model, multicolour ? 0x8C : 0x0C); // the editor's mode follows sprite 0
    for (int i = 0; i < UndoStack::Capacity; ++i)
        model.PushUndo(); // steady state: every push drops the oldest snapshot
    // One bit of the top row changes first, so that even a symmetrize, which leaves its own
    // result as it is, has new content every time.
    int step = 0, unchanged = 0;
    for (auto _ : state) {
        unchanged += changeOneBit(model, step++) ? 0 : 1;
        model.runTransform(transform);
        benchmark::DoNotOptimize(model.bank().bytes.data());
    }
    if (unchanged != 0)
        state.SkipWithError("a pass changed no bit before its transform");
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
        benchmark::DoNotOptimize(model.undoStack().count());
    }
}
BENCHMARK(BM_PushUndo);

// The bit painted after each snapshot is one the undo takes away again, so every pass paints it.
void BM_PushThenUndo(benchmark::State& state) {
    EditorModel model;
    long missed = 0;
    for (auto _ : state) {
        model.PushUndo();
        missed += model.paintCurrent(0, 0, false) ? 0 : 1;
        missed += model.UndoLast() ? 0 : 1;
    }
    if (missed != 0)
        state.SkipWithError("a pass painted no bit or restored no snapshot");
}
BENCHMARK(BM_PushThenUndo);

// Each pass starts from the same half-blank bank; the bank copy that restores it is the floor.
void BM_RemoveBlanks(benchmark::State& state) {
    EditorModel model;
    layInHalfTheBank(model, DefaultAttribute);
    const SpriteBank start = model.bank();
    for (auto _ : state) {
        model.replaceBank(start);
        model.removeBlanks();
        benchmark::DoNotOptimize(model.bank().bytes.data());
    }
}
BENCHMARK(BM_RemoveBlanks);

void BM_CopyRange(benchmark::State& state) {
    EditorModel model;
    layInHalfTheBank(model, DefaultAttribute);
    int step = 0, unchanged = 0;
    for (auto _ : state) {
        unchanged += changeOneBit(model, step++) ? 0 : 1; // new content
        model.copyRange(0, SpriteCount - 1, false);
        benchmark::DoNotOptimize(model.rangeBuffer().bytes.data());
    }
    if (unchanged != 0)
        state.SkipWithError("a pass changed no bit before its copy");
}
BENCHMARK(BM_CopyRange);

// The paste lands on the current sprite, where a bit changed first: each pass must put the
// buffer's record back.
void BM_PasteRange(benchmark::State& state) {
    EditorModel model;
    layInHalfTheBank(model, DefaultAttribute);
    model.copyRange(0, SpriteCount - 1, false);
    const ConstRecordView buffered = model.rangeBuffer().SpriteRecordAt(0);
    int step = 0;
    long missed = 0;
    for (auto _ : state) {
        missed += changeOneBit(model, step++) ? 0 : 1;
        model.pasteRange();
        missed +=
            std::equal(buffered.begin(), buffered.end(), model.currentRecord().begin()) ? 0 : 1;
        benchmark::DoNotOptimize(model.bank().bytes.data());
    }
    if (missed != 0)
        state.SkipWithError("a pass changed no bit or pasted none back");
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
