// Runs a program as a process, the way a build script runs it: standard input from a file (or
// nothing), standard output and standard error captured.
#pragma once

#include <string>
#include <vector>

namespace vellumite::testing {

struct ToolRun {
    int status = -1; // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

struct ToolSetting {
    std::string stdinPath;       // empty: /dev/null
    std::string workingFolder;   // empty: the test's own
    bool asUnprivileged = false; // when run as root: as the user nobody, so permissions count
};

// captureFolder must exist; the captures are written there.
ToolRun runTool(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& captureFolder, const ToolSetting& setting = {});

} // namespace vellumite::testing
