#pragma once

#include "fadetable/fade_table.h"

#include <string>

namespace fadetable {

// Each writer returns an empty string on success, otherwise one line for standard error that
// names the destination and the reason.

// Writes the table byte by byte to standard output, with no conversion, and flushes it.
std::string writeTableToStdout(const FadeTable& table);

// Writes the table to the file at `path`, created if missing, through the shared writer
// (common/file_writer.h): a regular file is replaced only once its new bytes are complete on
// disk, so a failed or killed write leaves the old file as it was. A device or a pipe is opened
// and written as it is.
std::string writeTableToFile(const std::string& path, const FadeTable& table);

} // namespace fadetable
