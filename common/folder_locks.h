// The lock that keeps two writers of one file from mixing their results: every writer holds an
// exclusive lock on each folder it writes in, from before it looks at what stands there until its
// last file is done. A write in place then runs whole, and a pair is committed by one writer
// before the other looks. The lock is the kernel's (flock on the folder itself): nothing is left
// behind by a writer that is killed, and writers of every user meet on it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace file_writer::detail {

class FolderLocks {
public:
    FolderLocks() = default;
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;
    ~FolderLocks();

    // Locks each distinct folder once (folderFds open for reading; one of a folder we may not
    // list cannot be locked and is passed over), in one order for every writer so that two
    // writers never wait for each other in a circle. Waits up to `wait` for a lock another writer
    // holds; 0, or the index in folderFds of the folder still locked when the time ran out, plus
    // one.
    std::size_t lock(const std::vector<int>& folderFds, std::chrono::milliseconds wait);

private:
    std::vector<int> held_;
};

} // namespace file_writer::detail
