// Replacing a file's content so that a failed or interrupted save leaves the old file whole.
#pragma once

#include "file_result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vellumite {

// Writes bytes to a temporary file in the target's folder, flushes it to disk and renames it over
// the target. An existing target keeps its permission bits (a new one gets 0666 less the umask);
// a symbolic link is followed and the file it names is replaced, so the link stays a link. A
// folder or another non-regular file is not replaced. On failure the temporary file is removed,
// the target is as it was, and the result carries the system's reason.
FileResult writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);
FileResult writeFileSafely(const std::string& path, std::string_view text);

} // namespace vellumite
