#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fadetable::testing {

struct ProgramRun {
    int exit_status = -1; // -1 when the program did not exit normally
    std::string out;      // the bytes on standard output, unless it was sent elsewhere
    std::string err;
};

// Runs `program` with `args`, standard output and standard error captured through files in
// `capture_folder` (which must exist). A non-empty `stdout_path` receives standard output instead;
// a non-empty `working_folder` is the folder the program starts in.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                       const std::filesystem::path& capture_folder,
                       const std::string& stdout_path = {},
                       const std::filesystem::path& working_folder = {});

// The whole content of a file, or an empty string when it cannot be read.
std::string read_bytes(const std::filesystem::path& path);

} // namespace fadetable::testing
