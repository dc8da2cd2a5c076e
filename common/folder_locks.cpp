/*
 * Guards folders with flock on files in a private lock folder, one per guarded folder, named by
 * its device and inode. lock() sorts the folders, takes each lock in turn and records it in held_;
 * an exclusive holder also clears the temporaries named in a list left in the lock file.
 * noteTemporary() extends that list and has to come after lock(), since it searches held_. The
 * destructor uses the same entries to decide whether a lock file can go, then releases the locks
 * by closing the descriptors.
 */
#include "common/folder_locks.h"

#include "common/backup_folder.h"
#include "common/writer_internals.h"
#include "common/writer_steps.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace file_writer::detail {

namespace {

constexpr std::size_t MaxListLength = 1 << 20;

// Compares the open file with what the name stands for now. A missing name gives false, and that
// is how lock() notices that the file it locked was unlinked meanwhile.
bool sameFile(int fd, int folderFd, const std::string& name) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 &&
           ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Device 2049 and inode 77 give "2049-77", so every path that leads to one folder ends at the same
// lock file.
std::string lockName(dev_t dev, ino_t ino) {
    return std::to_string(dev) + "-" + std::to_string(ino);
}

} // namespace

// An exclusive holder empties its list only when none of the names it noted can be found in the
// folder. If one is still there, the lock file stays, list included, for the next exclusive holder
// to work through.
FolderLocks::~FolderLocks() {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
        Held& held = *it;
        bool unused = false;
        if (mode_ == Mode::Exclusive) {
            const bool left = std::any_of(held.noted.begin(), held.noted.end(), [&](const auto& n) {
                struct stat info {};
                return ::fstatat(held.folderFd, n.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
            });
            if (!left && ::ftruncate(held.fd, 0) == 0)
                unused = true;
        } else {
            // The last reader out removes the file, unless a killed writer's list is in it.
            struct stat info {};
            // Turning the shared lock into an exclusive one without blocking succeeds only when no
            // other reader holds the file.
            unused = ::flock(held.fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(held.fd, &info) == 0 &&
                     info.st_size == 0;
        }
        // Whoever waits on the file now finds it gone from its name once it gets the lock, and
        // takes a new one.
        if (unused && sameFile(held.fd, lockFolder_, held.name))
            ::unlinkat(lockFolder_, held.name.c_str(), 0);
        ::close(held.fd);
        ::close(held.folderFd);
    }
    if (lockFolder_ >= 0)
        ::close(lockFolder_);
}

FolderLocks::Outcome FolderLocks::lock(const std::vector<int>& folderFds,
                                       std::chrono::milliseconds wait, Mode mode) {
    mode_ = mode;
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
    // The index breaks ties, so a folder passed twice is locked under its first position: given at
    // 0 and 2, it is reported as busy with 1.
    std::sort(folders.begin(), folders.end(), [](const Folder& a, const Folder& b) {
        return std::tie(a.dev, a.ino, a.index) < std::tie(b.dev, b.ino, b.index);
    });
    if (folders.empty())
        return {};
    lockFolder_ = openLockFolder();
    if (lockFolder_ < 0)
        return {};
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // The wait handler hears once that a wait it was asked about is over, however it ends.
    struct Asked {
        bool asked = false;
        ~Asked() {
            if (asked)
                waitOver();
        }
    } handler;
    const int operation = mode == Mode::Exclusive ? LOCK_EX : LOCK_SH;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // Two files in one folder: locked once.
        if (i > 0 && folders[i].dev == folders[i - 1].dev && folders[i].ino == folders[i - 1].ino)
            continue;
        Held held;
        held.dev = folders[i].dev;
        held.ino = folders[i].ino;
        held.name = lockName(held.dev, held.ino);
        auto pause = std::chrono::milliseconds(1);
        // Each turn tries the lock without blocking, which leaves room to check the deadline and
        // ask the handler in between. A held.fd of -1 makes the next turn open the file by name
        // again.
        for (;;) {
            if (held.fd < 0) {
                held.fd = ::openat(lockFolder_, held.name.c_str(),
                                   O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
                if (held.fd < 0)
                    break; // our own folder refuses: written unguarded, as without one
            }
            if (::flock(held.fd, operation | LOCK_NB) == 0) {
                if (sameFile(held.fd, lockFolder_, held.name))
                    break;
                // Removed by its last holder while we waited: the lock is on the new file.
                ::close(held.fd);
                held.fd = -1;
                continue;
            }
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK) {
                ::close(held.fd);
                held.fd = -1;
                break; // a file system without locks: unguarded
            }
            // The deadline is checked after a failed try and before the handler is asked, so a
            // wait of zero still gets one try and never reaches the handler. Locks taken for
            // earlier folders stay in held_ until the destructor runs.
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(held.fd);
                return {folders[i].index + 1, false};
            }
            handler.asked = true;
            if (!keepWaiting()) {
                ::close(held.fd);
                return {folders[i].index + 1, true};
            }
            std::this_thread::sleep_for(pause);
            // The pauses run 1, 2, 4, 8, 16 and then 20 ms, short at first for brief writes and
            // capped so that a cancel is noticed soon.
            pause = std::min(pause * 2, std::chrono::milliseconds(20));
        }
        if (held.fd < 0)
            continue;
        // The caller may close its own descriptor while the lock lives, as restoreOldContents()
        // does, but the destructor still has to look up the noted names in the folder.
        held.folderFd = ::fcntl(folderFds[folders[i].index], F_DUPFD_CLOEXEC, 0);
        if (mode == Mode::Exclusive)
            removeListedTemporaries(held);
        held_.push_back(std::move(held));
    }
    return {};
}

// Runs with the exclusive lock held, so no other holder can be adding to the list while it is read
// and emptied. A list longer than MaxListLength is dropped unread.
void FolderLocks::removeListedTemporaries(Held& held) {
    struct stat info {};
    if (::fstat(held.fd, &info) != 0 || info.st_size == 0)
        return;
    std::vector<std::uint8_t> raw;
    if (info.st_size <= static_cast<off_t>(MaxListLength) && readWhole(held.fd, raw) == 0) {
        const std::string text(raw.begin(), raw.end());
        for (std::size_t at = 0; at < text.size();) {
            // A last line without a newline ends at the end of the text, as find() then returns
            // npos and min() picks the size.
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const std::string name = text.substr(at, end - at);
            at = end + 1;
            int fd = -1;
            // The prefix and the ban on '/' keep a damaged list from naming an ordinary file or
            // one in another folder. Passing true skips the test for a running process of that
            // number, but asks that the file belong to this user.
            if (!name.starts_with(TemporaryPrefix) || name.find('/') != std::string::npos ||
                !leftByGoneWriter(held.folderFd, name, fd, true))
                continue;
            // Only the file we locked, not one that took its name since.
            if (sameFile(fd, held.folderFd, name))
                ::unlinkat(held.folderFd, name.c_str(), 0);
            ::close(fd);
        }
    }
    ::ftruncate(held.fd, 0);
}

void FolderLocks::noteTemporary(int folderFd, const std::string& name) {
    struct stat info {};
    if (mode_ != Mode::Exclusive || ::fstat(folderFd, &info) != 0)
        return;
    // Folders are matched by device and inode, as folderFd need not be the descriptor given to
    // lock(). A folder that went unguarded has no entry, and nothing is noted for it.
    for (Held& held : held_) {
        if (held.dev != info.st_dev || held.ino != info.st_ino)
            continue;
        const std::string line = name + "\n";
        struct stat now {};
        if (::fstat(held.fd, &now) == 0) {
            // Written at the current end of the file, so names noted earlier are kept.
            const std::span bytes(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
            writeAt(held.fd, bytes, now.st_size);
        }
        held.noted.push_back(name);
        return;
    }
}

} // namespace file_writer::detail
