#include "common/file_writer.h"
#include "common/folder_locks.h"
#include "common/path_walk.h"
#include "common/writer_internals.h"
#include "common/writer_steps.h"

#include <fcntl.h>
#include <unistd.h>

namespace file_writer {

ReadLock::ReadLock() : locks_(std::make_unique<detail::FolderLocks>()) {}

ReadLock::~ReadLock() = default;

std::string ReadLock::take(const std::string& path) {
    // The folder a writer of this path locks: the one holding the file after every link.
    detail::Location location;
    std::string ignored;
    int folder = -1;
    if (detail::locate(path, true, location, ignored) == 0) {
        folder = location.folderFd;
    } else {
        // A name the writer would refuse: its folder as the kernel finds it.
        const std::size_t slash = path.rfind('/');
        const std::string parent = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
        folder = ::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (folder < 0)
        return {}; // the open that follows says why
    const auto outcome =
        locks_->lock({folder}, detail::lockWait(), detail::FolderLocks::Mode::Shared);
    ::close(folder);
    return outcome.busy ? detail::busyReason(outcome.cancelled, "nothing was read") : "";
}

} // namespace file_writer
