#include "safe_write.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellumite {

namespace {

FileResult systemFailure(int error) {
    return FileResult::failure(std::strerror(error));
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The file a write to path replaces, after following symbolic links (a relative link from the
// folder holding it). A link to a missing file names the file to create.
struct Target {
    std::string path;
    bool exists = false;
    struct stat info {};
};

FileResult resolveTarget(std::string path, Target& target) {
    constexpr int MaxLinks = 40; // as the kernel's own limit: beyond it a loop is assumed
    for (int links = 0; links <= MaxLinks; ++links) {
        if (::lstat(path.c_str(), &target.info) != 0) {
            if (errno != ENOENT)
                return systemFailure(errno);
            // A missing folder on the way shows up when the temporary file is made.
            target.path = path;
            target.exists = false;
            return FileResult::success();
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.path = path;
            target.exists = true;
            return FileResult::success();
        }
        std::vector<char> link(PATH_MAX + 1);
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0)
            return systemFailure(errno);
        if (static_cast<std::size_t>(n) == link.size())
            return systemFailure(ENAMETOOLONG);
        const std::string linked(link.data(), static_cast<std::size_t>(n));
        path = linked.starts_with('/') ? linked : folderOf(path) + "/" + linked;
    }
    return systemFailure(ELOOP);
}

// The process's file-creation mask. Reading it means setting it; the program writes files from
// its one window thread, so nothing else can create a file in between.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

FileResult writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return systemFailure(errno);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return FileResult::success();
}

// Writes, sets the mode, flushes and closes the temporary file; fd is closed in every case.
FileResult fillTemporary(int fd, std::span<const std::uint8_t> bytes, const Target& target,
                         mode_t mode) {
    FileResult result = writeAll(fd, bytes.data(), bytes.size());
    if (result && ::fchmod(fd, mode) != 0)
        result = systemFailure(errno);
    if (result && target.exists) {
        // Keeps the owner where we may (only a privileged process can give a file away).
        [[maybe_unused]] const int ignored = ::fchown(fd, target.info.st_uid, target.info.st_gid);
    }
    if (result && ::fsync(fd) != 0)
        result = systemFailure(errno);
    if (::close(fd) != 0 && result)
        result = systemFailure(errno);
    return result;
}

// Makes the rename itself durable; a folder that cannot be flushed costs nothing but that.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileResult writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes) {
    Target target;
    if (FileResult resolved = resolveTarget(path, target); !resolved)
        return resolved;

    mode_t mode = 0666 & ~currentUmask();
    if (target.exists) {
        if (S_ISDIR(target.info.st_mode))
            return systemFailure(EISDIR);
        if (!S_ISREG(target.info.st_mode))
            return FileResult::failure("Not a regular file");
        // Renaming would replace a file we may not write; refuse as writing in place would.
        if (::access(target.path.c_str(), W_OK) != 0)
            return systemFailure(errno);
        mode = target.info.st_mode & 07777;
    }

    const std::string folder = folderOf(target.path);
    std::string temporary = folder + "/.vellumite-save-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return systemFailure(errno);

    FileResult result = fillTemporary(fd, bytes, target, mode);
    if (result && ::rename(temporary.c_str(), target.path.c_str()) != 0)
        result = systemFailure(errno);
    if (!result) {
        ::unlink(temporary.c_str());
        return result;
    }
    syncFolder(folder);
    return result;
}

FileResult writeFileSafely(const std::string& path, std::string_view text) {
    return writeFileSafely(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace vellumite
