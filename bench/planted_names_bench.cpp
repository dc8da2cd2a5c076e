// A save into a folder where another user planted 100,000 names that look like our hidden
// temporaries (".vellumite-<pid>-XXXXXX"), beside the same save into a folder without them (the
// floor, same run): the leftovers of killed writers are found from the writers' own lists, never
// by listing the folder, so the planted names cost nothing. Both with unnamed temporaries and
// with named ones (a file system without O_TMPFILE).
#include "bench_folder.h"
#include "common/writer_steps.h"
#include "files/sprite_file.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace vellumite {
namespace {

using vellumite::bench::BenchFolder;

void BM_WriteAmongPlantedNames(benchmark::State& state) {
    const BenchFolder folder;
    const long planted = state.range(0);
    file_writer::setUnnamedTemporaries(state.range(1) == 0);
    // Names of a running process (pid 1) and of none (a pid beyond any pid_max), so that no
    // writer may take them for its own leftovers.
    for (long i = 0; i < planted; ++i) {
        const std::string pid = i % 2 ? "1" : "99999999";
        const std::string name = folder.at(".vellumite-" + pid + "-p" + std::to_string(i));
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0) {
            state.SkipWithError("could not plant the names");
            return;
        }
        ::close(fd);
    }
    const std::string path = folder.at("bank.spr");
    SpriteBank bank;
    int step = 0;
    for (auto _ : state) {
        bank.bytes[static_cast<std::size_t>(step++ * 61 % BankSize)] ^= 1; // new bytes each save
        const FileResult result = writeSpriteFile(path, bank, BankSize);
        if (!result) {
            state.SkipWithError(result.error.c_str());
            break;
        }
    }
    // The last save is on disk as it was made.
    SpriteBank read;
    if (!readSpriteFile(path, read) || read.bytes != bank.bytes)
        state.SkipWithError("the file does not hold the last save");
    file_writer::setUnnamedTemporaries(true);
}
BENCHMARK(BM_WriteAmongPlantedNames)
    ->ArgNames({"planted", "named"})
    ->Args({0, 0})
    ->Args({100000, 0})
    ->Args({0, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace vellumite
