// Replacing files' contents so that a failed or interrupted save leaves one complete version of
// each: the editor's side of the shared writer (common/file_writer.h, where the rules are).
#pragma once

#include "common/file_writer.h"
#include "files/file_result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vellumite {

// A symbolic link is followed and the file it names is written, so the link stays a link. A
// folder or another non-regular file is not replaced, nor a file the user may not write. On
// failure the files are as they were and the result carries the system's reason and the path of
// the file it concerns.
FileResult writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes);
FileResult writeFileSafely(const std::string& path, std::string_view text);

// All of them or none: every new version is complete on disk before any old one is replaced.
FileResult writeFilesSafely(std::span<const file_writer::FileToWrite> files);

// A scratch file: never written through a link; whatever but a folder stands at the name is
// replaced by a new regular file.
FileResult writeScratchFile(const std::string& path, std::string_view text);

} // namespace vellumite
