// Start-up as the user meets it: cellforge started with no file until its first frame is painted
// and handed to the platform, and its resident memory and threads once it has idled for half a
// second, beside the floor measured in the same run, a bare Qt window of the same size with one
// line of text. BM_StartupBesideFloor starts the two in turn, pair by pair, and reports the
// medians of the pairs' ratios, which a machine busy with other work moves far less than either
// figure on its own. BM_StartupStockWidgetsBesideFloor does the same for a window of Qt's own
// widgets in the main window's parts, with no code of ours.
// Both run on whatever platform the benchmarks run on (offscreen, or the X server in DISPLAY).
// A preloaded reporter says when the first frame is out; an iteration without that report, or
// with a window of another size than the floor's, fails the benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct FirstFrame {
    double seconds = 0; // from the start of the process to the report
    long painted = 0;   // paint events in the first frame
    int width = 0;      // the window's size
    int height = 0;
    long residentKib = 0;  // after idling
    long threads = 0;      // the same
    double cpuSeconds = 0; // user and system time of the whole run, which idles after the frame
};

// A number from /proc/<pid>/status, such as "VmRSS:" (in KiB) or "Threads:".
long statusValue(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return 0;
}

// Reads the reporter's line within the deadline; empty when the pipe closed or time ran out.
std::string readReport(int fd, std::chrono::milliseconds deadline) {
    std::string text;
    const auto end = Clock::now() + deadline;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char buffer[128];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return {};
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::optional<FirstFrame>
startOnce(const std::vector<std::string>& command,
          std::chrono::milliseconds idle = std::chrono::milliseconds(500)) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return std::nullopt;
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v)
        if (std::strncmp(*v, "LD_PRELOAD=", 11) != 0)
            variables.emplace_back(*v);
    variables.emplace_back("LD_PRELOAD=" FIRST_FRAME_REPORT_LIBRARY);
    variables.emplace_back("VELLUMITE_FIRST_FRAME_FD=3");
    std::vector<char*> env;
    for (std::string& v : variables)
        env.push_back(v.data());
    env.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto started = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(report[1]);
    if (spawned != 0) {
        ::close(report[0]);
        return std::nullopt;
    }
    const std::string line = readReport(report[0], std::chrono::seconds(10));
    const auto reported = Clock::now();
    ::close(report[0]);

    std::optional<FirstFrame> frame;
    FirstFrame f;
    f.seconds = std::chrono::duration<double>(reported - started).count();
    if (std::sscanf(line.c_str(), "painted=%ld width=%d height=%d", &f.painted, &f.width,
                    &f.height) == 3 &&
        f.painted > 0) {
        std::this_thread::sleep_for(idle);
        f.residentKib = statusValue(pid, "VmRSS:");
        f.threads = statusValue(pid, "Threads:");
        frame = f;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (frame)
        frame->cpuSeconds =
            static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return frame;
}

// The built cellforge, or another one named by VELLUMITE_STARTUP_CELLFORGE (to set two builds
// beside the same floor).
std::string cellforgeProgram() {
    const char* other = std::getenv("VELLUMITE_STARTUP_CELLFORGE");
    return other && *other ? other : CELLFORGE_PROGRAM;
}

// The main window's size on this platform with these fonts (its menu bar's height depends on
// them), asked of one start of cellforge; the floor is made that size.
const std::optional<FirstFrame>& cellforgeWindow() {
    static const std::optional<FirstFrame> frame = startOnce({cellforgeProgram()});
    return frame;
}

void startUp(benchmark::State& state, const std::vector<std::string>& command) {
    const std::optional<FirstFrame>& main = cellforgeWindow();
    if (!main) {
        state.SkipWithError("cellforge reported no first frame");
        return;
    }
    double resident = 0, cpu = 0;
    long painted = 0, threads = 0;
    for (auto _ : state) {
        const std::optional<FirstFrame> frame = startOnce(command);
        if (!frame) {
            state.SkipWithError("no first frame was reported");
            break;
        }
        if (frame->width != main->width || frame->height != main->height) {
            state.SkipWithError("the window is not the main window's size");
            break;
        }
        state.SetIterationTime(frame->seconds);
        resident += static_cast<double>(frame->residentKib);
        painted += frame->painted;
        threads += frame->threads;
        cpu += frame->cpuSeconds;
    }
    state.counters["idle_rss_kib"] =
        benchmark::Counter(resident, benchmark::Counter::kAvgIterations);
    // Less disturbed by other work on the machine than the time to the frame.
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["threads"] =
        benchmark::Counter(static_cast<double>(threads), benchmark::Counter::kAvgIterations);
    state.counters["first_frame_paints"] =
        benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
}

void BM_StartupCellforge(benchmark::State& state) {
    startUp(state, {cellforgeProgram()});
}
BENCHMARK(BM_StartupCellforge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_StartupBareWindow(benchmark::State& state) {
    const std::optional<FirstFrame>& main = cellforgeWindow();
    startUp(state, {BARE_WINDOW_PROGRAM, std::to_string(main ? main->width : 0),
                    std::to_string(main ? main->height : 0)});
}
BENCHMARK(BM_StartupBareWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration starts the program and the floor, in turns of which goes first, and idles each
// for 1.5 s before reading its memory. The iteration's time is the program's; the ratios are its
// figure over the floor's in the same pair.
void startUpBesideFloor(benchmark::State& state, const std::vector<std::string>& program) {
    const std::optional<FirstFrame>& main = cellforgeWindow();
    if (!main) {
        state.SkipWithError("cellforge reported no first frame");
        return;
    }
    const std::vector<std::string> floor{BARE_WINDOW_PROGRAM, std::to_string(main->width),
                                         std::to_string(main->height)};
    const auto idle = std::chrono::milliseconds(1500);
    std::vector<double> frame, frameRatio, resident, residentRatio, cpuRatio, floorFrame,
        floorResident;
    bool programFirst = true;
    for (auto _ : state) {
        std::optional<FirstFrame> ours, bare;
        if (programFirst) {
            ours = startOnce(program, idle);
            bare = startOnce(floor, idle);
        } else {
            bare = startOnce(floor, idle);
            ours = startOnce(program, idle);
        }
        programFirst = !programFirst;
        if (!ours || !bare) {
            state.SkipWithError("no first frame was reported");
            break;
        }
        if (ours->width != bare->width || ours->height != bare->height) {
            state.SkipWithError("the floor is not the main window's size");
            break;
        }
        state.SetIterationTime(ours->seconds);
        frame.push_back(ours->seconds * 1000);
        floorFrame.push_back(bare->seconds * 1000);
        frameRatio.push_back(ours->seconds / bare->seconds);
        resident.push_back(static_cast<double>(ours->residentKib));
        floorResident.push_back(static_cast<double>(bare->residentKib));
        residentRatio.push_back(static_cast<double>(ours->residentKib) /
                                static_cast<double>(std::max(1L, bare->residentKib)));
        cpuRatio.push_back(ours->cpuSeconds / std::max(1e-6, bare->cpuSeconds));
    }
    state.counters["frame_ms"] = median(frame);
    state.counters["floor_frame_ms"] = median(floorFrame);
    state.counters["frame_ratio"] = median(frameRatio);
    state.counters["idle_rss_kib"] = median(resident);
    state.counters["floor_idle_rss_kib"] = median(floorResident);
    state.counters["idle_rss_ratio"] = median(residentRatio);
    state.counters["cpu_ratio"] = median(cpuRatio);
}

void BM_StartupBesideFloor(benchmark::State& state) {
    startUpBesideFloor(state, {cellforgeProgram()});
}
BENCHMARK(BM_StartupBesideFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// Qt's stock widgets making the main window's parts, beside the same floor: the share of the
// start-up that the widget set takes before any code of ours runs.
void BM_StartupStockWidgetsBesideFloor(benchmark::State& state) {
    const std::optional<FirstFrame>& main = cellforgeWindow();
    startUpBesideFloor(state, {STOCK_WINDOW_PROGRAM, std::to_string(main ? main->width : 0),
                               std::to_string(main ? main->height : 0)});
}
BENCHMARK(BM_StartupStockWidgetsBesideFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

} // namespace
