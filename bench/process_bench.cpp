// Whole processes as a build script runs them: sprconv turning a full bank into a PNG sheet,
// beside fadetable writing its table, in the same run. Each iteration removes the output first
// and checks afterwards that the process exited 0 and wrote it, so no run can be skipped.
#include "bench_folder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using vellumite::bench::BenchFolder;

// Runs program with its arguments and waits; true when it exited 0 and output is a non-empty file.
bool runAndCheck(const std::vector<std::string>& command, const std::string& output) {
    ::unlink(output.c_str());
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    struct stat info {};
    return ::stat(output.c_str(), &info) == 0 && info.st_size > 0;
}

void writeBank(const std::string& path) {
    std::vector<unsigned char> bank(16384);
    for (std::size_t i = 0; i < bank.size(); ++i)
        bank[i] = static_cast<unsigned char>(i * 13 + i / 64);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bank.data(), bank.size()) != static_cast<ssize_t>(bank.size()))
        std::abort();
    ::close(fd);
}

void BM_SprconvFullBankToPng(benchmark::State& state) {
    const BenchFolder folder;
    writeBank(folder.at("bank.spr"));
    const std::string output = folder.at("bank.png");
    for (auto _ : state) {
        if (!runAndCheck({SPRCONV_PROGRAM, folder.at("bank.spr"), output}, output)) {
            state.SkipWithError("sprconv did not write the sheet");
            break;
        }
    }
}
BENCHMARK(BM_SprconvFullBankToPng)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the smallest console program of the project, start to finish.
void BM_FadetableProcess(benchmark::State& state) {
    const BenchFolder folder;
    const std::string output = folder.at("fade.bin");
    for (auto _ : state) {
        if (!runAndCheck({FADETABLE_PROGRAM, output, "5"}, output)) {
            state.SkipWithError("fadetable did not write the table");
            break;
        }
    }
}
BENCHMARK(BM_FadetableProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
