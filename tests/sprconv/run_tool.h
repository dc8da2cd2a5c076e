// Runs a program as a process, the way a build script runs it: standard input from a file (or
// nothing), standard output and standard error captured.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vellumite::testing {

// Whether the tool runs under AddressSanitizer, whose shadow memory and quarantine of freed blocks
// reserve far more than the program itself uses.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool Sanitized = true;
#else
inline constexpr bool Sanitized = false;
#endif
#else
inline constexpr bool Sanitized = false;
#endif

struct ToolRun {
    int status = -1;        // the exit status; -1 when the program did not exit normally
    int signal = 0;         // the signal that ended it, if one did
    long peakKilobytes = 0; // its peak resident memory (getrusage's ru_maxrss)
    double cpuSeconds = 0;  // its user and system time
    std::string out;
    std::string err;
};

struct ToolSetting {
    std::string stdinPath;       // empty: /dev/null
    std::string workingFolder;   // empty: the test's own
    bool asUnprivileged = false; // when run as root: as the user nobody, so permissions count
    // Bytes, 0 for none: a runaway allocation then fails in the program, not on the host.
    std::size_t addressSpaceLimit = 0;
};

// captureFolder must exist; the captures are written there.
ToolRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& captureFolder, const ToolSetting& setting = {});

} // namespace vellumite::testing
