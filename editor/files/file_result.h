// What a file operation says back: whether it worked and, when not, why in words a user can read.
#pragma once

#include <string>

namespace vellumite {

struct FileResult {
    bool ok = true;
    std::string error; // empty when ok: the system's reason, e.g. "No such file or directory"
    std::string path;  // when several files were written: the one the failure concerns
    int line = 0;      // reading source text: the line the failure concerns, from 1; 0 for none

    static FileResult success() { return {}; }
    static FileResult failure(std::string reason) { return {false, std::move(reason), {}, 0}; }
    static FileResult failureAt(int line, std::string reason) {
        return {false, std::move(reason), {}, line};
    }
    explicit operator bool() const { return ok; }
};

} // namespace vellumite
