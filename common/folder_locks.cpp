#include "common/folder_locks.h"

#include "common/writer_steps.h"

#include <algorithm>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>

namespace file_writer::detail {

FolderLocks::~FolderLocks() {
    for (const int fd : held_)
        ::flock(fd, LOCK_UN);
}

std::size_t FolderLocks::lock(const std::vector<int>& folderFds, std::chrono::milliseconds wait) {
    struct Folder {
        dev_t dev;
        ino_t ino;
        std::size_t index;
    };
    std::vector<Folder> folders;
    for (std::size_t i = 0; i < folderFds.size(); ++i) {
        struct stat info {};
        if (::fstat(folderFds[i], &info) == 0)
            folders.push_back({info.st_dev, info.st_ino, i});
    }
    std::sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) {
        return std::tie(a.dev, a.ino, a.index) < std::tie(b.dev, b.ino, b.index);
    });
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // Two files in one folder: their folder descriptors are separate opens, whose locks
        // would shut each other out, so the folder is locked once.
        if (i > 0 && folders[i].dev == folders[i - 1].dev && folders[i].ino == folders[i - 1].ino)
            continue;
        const int fd = folderFds[folders[i].index];
        auto pause = std::chrono::milliseconds(1);
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                held_.push_back(fd);
                break;
            }
            if (errno == EINTR)
                continue;
            // A folder we may enter but not list (no descriptor to lock) or a file system
            // without locks: written as before, unguarded.
            if (errno != EWOULDBLOCK)
                break;
            if (std::chrono::steady_clock::now() >= deadline)
                return folders[i].index + 1;
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(20));
        }
    }
    return 0;
}

} // namespace file_writer::detail
