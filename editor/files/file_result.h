// What a file operation says back: whether it worked and, when not, why in words a user can read.
#pragma once

#include <string>

namespace vellumite {

struct FileResult {
    bool ok = true;
    std::string error; // empty when ok: the system's reason, e.g. "No such file or directory"
    std::string path;  // when several files were written: the one the failure concerns

    static FileResult success() { return {}; }
    static FileResult failure(std::string reason) { return {false, std::move(reason), {}}; }
    explicit operator bool() const { return ok; }
};

} // namespace vellumite
