// Reading a whole small file that must be a regular file. The length is taken before the read and
// the read is bounded by the caller's buffer, so a file that grows meanwhile is noticed, never
// read beyond the buffer.
#pragma once

#include "common/file_writer.h"
#include "files/file_result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vellumite {

class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Fails for a missing or unreadable path, a folder and anything else that is not a regular
    // file (a pipe or a device would block or never end). Waits while another program of this
    // user writes in the file's folder (file_writer::ReadLock). A file that a killed save of ours
    // left half-written gets its old contents back first, or fails saying so (see
    // file_writer::interruptedWriteOf).
    FileResult open(const std::string& path);
    // The length when the file was opened.
    std::size_t length() const { return length_; }
    // Reads until the end of the file or until buffer is full; got is the number of bytes read.
    FileResult readAll(std::span<std::uint8_t> buffer, std::size_t& got);

private:
    file_writer::ReadLock lock_; // held until the file is closed
    int fd_ = -1;
    std::size_t length_ = 0;
};

} // namespace vellumite
