// Reading and writing a whole 16 KiB sprite file, beside floors: the plain system calls that give
// the same bytes (open, read or write, close; for the write also with the flush to disk that a
// save that survives a crash needs).
#include "bench_folder.h"
#include "files/sprite_file.h"
#include "files/text_export.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace vellumite {
namespace {

using vellumite::bench::BenchFolder;

SpriteBank patternBank() {
    SpriteBank bank;
    for (int i = 0; i < BankSize; ++i)
        bank.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 13 + 5);
    return bank;
}

void BM_ReadSpriteFile16K(benchmark::State& state) {
    const BenchFolder folder;
    const std::string path = folder.at("bank.spr");
    const SpriteBank saved = patternBank();
    if (!writeSpriteFile(path, saved, BankSize)) {
        state.SkipWithError("could not write the file to read");
        return;
    }
    SpriteBank bank;
    for (auto _ : state) {
        const FileResult result = readSpriteFile(path, bank);
        if (!result) {
            state.SkipWithError(result.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(bank.bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BankSize);
}
BENCHMARK(BM_ReadSpriteFile16K);

void BM_ReadFloor16K(benchmark::State& state) {
    const BenchFolder folder;
    const std::string path = folder.at("bank.spr");
    const SpriteBank saved = patternBank();
    if (!writeSpriteFile(path, saved, BankSize)) {
        state.SkipWithError("could not write the file to read");
        return;
    }
    SpriteBank bank;
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, bank.bytes.data(), BankSize));
        ::close(fd);
        benchmark::DoNotOptimize(bank.bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BankSize);
}
BENCHMARK(BM_ReadFloor16K);

// The save: temporary file, write, flush to disk, rename over the old file.
void BM_WriteSpriteFile16K(benchmark::State& state) {
    const BenchFolder folder;
    const std::string path = folder.at("bank.spr");
    SpriteBank bank = patternBank();
    int step = 0;
    for (auto _ : state) {
        bank.bytes[static_cast<std::size_t>(step++ * 61 % BankSize)] ^= 1; // new bytes each save
        const FileResult result = writeSpriteFile(path, bank, BankSize);
        if (!result) {
            state.SkipWithError(result.error.c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BankSize);
}
BENCHMARK(BM_WriteSpriteFile16K)->UseRealTime();

// Floor: truncate and write in place; with flush = 1 also fsync, which any crash-safe save needs.
void BM_WriteFloor16K(benchmark::State& state) {
    const bool flush = state.range(0) != 0;
    const BenchFolder folder;
    const std::string path = folder.at("bank.spr");
    SpriteBank bank = patternBank();
    int step = 0;
    for (auto _ : state) {
        bank.bytes[static_cast<std::size_t>(step++ * 61 % BankSize)] ^= 1;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bank.bytes.data(), BankSize));
        if (flush)
            ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BankSize);
}
BENCHMARK(BM_WriteFloor16K)->ArgName("fsync")->Arg(0)->Arg(1)->UseRealTime();

void BM_SpriteTextLine(benchmark::State& state) {
    const SpriteBank bank = patternBank();
    for (auto _ : state)
        benchmark::DoNotOptimize(spriteTextLine(bank.SpriteRecordAt(3)));
}
BENCHMARK(BM_SpriteTextLine);

} // namespace
} // namespace vellumite
