#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fadetable::testing {

struct ProgramRun {
    int exitStatus = -1; // -1 when the program did not exit normally
    std::string out;     // the bytes on standard output, unless it was sent elsewhere
    std::string err;
};

// Runs `program` with `args`, standard output and standard error captured through files in
// `captureFolder` (which must exist). A non-empty `stdoutPath` receives standard output instead;
// a non-empty `workingFolder` is the folder the program starts in.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& captureFolder,
                      const std::string& stdoutPath = {},
                      const std::filesystem::path& workingFolder = {});

// The whole content of a file, or an empty string when it cannot be read.
std::string readBytes(const std::filesystem::path& path);

} // namespace fadetable::testing
