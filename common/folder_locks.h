// The lock that keeps two writers of one file from mixing their results, and a reader from taking
// a file a writer is still at: every writer holds an exclusive lock on each folder it writes in,
// from before it looks at what stands there until its last file is done, and a reader a shared
// one while it reads. A write in place then runs whole, and a pair is committed by one writer
// before the other looks.
//
// The lock is the kernel's (flock), taken on a file of the folder's device and inode in this
// user's private lock folder (backup_folder.h), never on the folder itself: another user cannot
// take or hold it, so nobody but this user's own programs can make a write wait. Nothing is
// left behind by a writer that is killed. The lock file also lists the hidden names a writer
// gave files in the folder, so the next writer there removes those a killed writer left without
// listing the folder (which anyone may fill with such names).
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace file_writer::detail {

class FolderLocks {
public:
    enum class Mode { Exclusive, Shared };
    struct Outcome {
        std::size_t busy = 0; // 0, or the index in folderFds of the folder still locked, plus one
        bool cancelled = false;
    };

    FolderLocks() = default;
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;
    ~FolderLocks();

    // Locks each distinct folder once (folderFds may be O_PATH), in one order for every writer so
    // that two writers never wait for each other in a circle. Waits up to `wait` for a lock
    // another program holds, asking the wait handler (file_writer.h) meanwhile. Without a private
    // lock folder nothing is locked (see CONTRIBUTING).
    Outcome lock(const std::vector<int>& folderFds, std::chrono::milliseconds wait,
                 Mode mode = Mode::Exclusive);

    // Once a hidden name of ours stands in the folder (exclusive holders only).
    void noteTemporary(int folderFd, const std::string& name);

private:
    struct Held {
        int fd = -1;
        int folderFd = -1; // our own duplicate
        dev_t dev = 0;
        ino_t ino = 0;
        std::string name;
        std::vector<std::string> noted;
    };
    void removeListedTemporaries(Held& held);

    int lockFolder_ = -1;
    Mode mode_ = Mode::Exclusive;
    std::vector<Held> held_;
};

} // namespace file_writer::detail
