#include "files/input_file.h"

#include "common/file_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumite {

InputFile::~InputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileResult InputFile::open(const std::string& path) {
    // Taken before the open: a write in place of ours that is under way ends first.
    if (const std::string busy = lock_.take(path); !busy.empty())
        return FileResult::failure(busy);
    // Non-blocking, so that opening a named pipe returns at once; regular files ignore the flag.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        return FileResult::failure(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        return FileResult::failure(std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        return FileResult::failure(std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode))
        return FileResult::failure("Not a regular file");
    // A save of ours killed while it wrote this file in place: its old contents come back now,
    // or the read stops here rather than take the half-written bytes for the file.
    bool restored = false;
    if (const std::string torn = file_writer::interruptedWriteOf(fd_, &restored); !torn.empty())
        return FileResult::failure(torn);
    if (restored && ::fstat(fd_, &info) != 0)
        return FileResult::failure(std::strerror(errno));
    length_ = static_cast<std::size_t>(info.st_size);
    return FileResult::success();
}

FileResult InputFile::readAll(std::span<std::uint8_t> buffer, std::size_t& got) {
    got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd_, buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileResult::failure(std::strerror(errno));
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return FileResult::success();
}

} // namespace vellumite
