/*
 * Keeps recovery copies in a private folder, using file locks to tell a running editor's copy from
 * one left behind. open must succeed before write or leftCopies can do anything; the folder
 * descriptor it stores is the base for the later file calls. The first write takes an id and its
 * lock, and later writes replace the same copy. leftCopies claims the copies whose locks are free
 * and keeps those locks in heldLocks_ until remove or the destructor closes them.
 */
#include "recovery_store.h"

#include "common/backup_folder.h"
#include "common/private_folder.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumite {

namespace {

constexpr const char* CopySuffix = ".copy";
constexpr const char* LockSuffix = ".lock";
constexpr std::size_t MaxCopySize = 1 << 20;

// The random part keeps ids apart when the system reuses a process number. Two 32-bit values make
// 16 hex digits, and the 17th place holds the NUL.
std::string newId() {
    std::random_device random;
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
    return std::to_string(::getpid()) + "-" + suffix;
}

// write may take only part of the bytes or be interrupted by a signal, so it is repeated from
// where it stopped.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The whole of a regular file of this user's, of sane size; none otherwise.
std::optional<std::vector<std::uint8_t>> readOwn(int folder, const std::string& name) {
    // O_NONBLOCK keeps the open from waiting for a writer if the name is a FIFO; O_NOFOLLOW
    // refuses a symbolic link.
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    std::optional<std::vector<std::uint8_t>> bytes;
    // The checks are made on the open descriptor, so they hold for the very file that is read,
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        static_cast<std::size_t>(status.st_size) <= MaxCopySize) {
        std::vector<std::uint8_t> read(static_cast<std::size_t>(status.st_size));
        // A file that shrank since fstat gives a short read and so no bytes.
        if (::pread(fd, read.data(), read.size(), 0) == static_cast<ssize_t>(read.size()))
            bytes = std::move(read);
    }
    ::close(fd);
    return bytes;
}

} // namespace

// Closing a descriptor drops its lock but deletes no file. Unless removeOwn ran, this run's copy
// stays for a later editor to find.
RecoveryStore::~RecoveryStore() {
    for (const auto& [id, fd] : heldLocks_)
        ::close(fd);
    if (ownLock_ >= 0)
        ::close(ownLock_);
    if (folderFd_ >= 0)
        ::close(folderFd_);
}

bool RecoveryStore::open(std::string* reason) {
    if (folderFd_ >= 0)
        return true;
    // The first folder that opens is used; later places are tried only after a failure.
    for (std::string place : file_writer::detail::backupFolderPaths()) {
        // Beside the writer's backups: ".../vellumite/saves" -> ".../vellumite/recovery".
        place = place.substr(0, place.rfind('/')) + "/recovery";
        const int fd = file_writer::openPrivateFolder(place, true, reason);
        if (fd >= 0) {
            folderFd_ = fd;
            folder_ = place;
            return true;
        }
    }
    return false;
}

bool RecoveryStore::write(std::span<const std::uint8_t> bytes) {
    if (folderFd_ < 0)
        return false;
    // The lock is taken before any copy exists, so other editors do not see this run's copy with
    // its lock free.
    if (ownLock_ < 0) {
        const std::string id = newId();
        // O_EXCL makes an id already in use fail instead of sharing its lock file.
        const int lock = ::openat(folderFd_, (id + LockSuffix).c_str(),
                                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lock < 0)
            return false;
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);
            return false;
        }
        ownId_ = id;
        ownLock_ = lock;
    }
    const std::string scratch = ownId_ + ".new";
    const int fd = ::openat(folderFd_, scratch.c_str(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Flushed before the rename, so that after a power cut the copy's name does not stand for data
    // that never reached the disk.
    const bool written = writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    ::close(fd);
    // The rename is atomic within the folder: a reader finds either the old copy or the new one
    // whole.
    if (!written ||
        ::renameat(folderFd_, scratch.c_str(), folderFd_, (ownId_ + CopySuffix).c_str()) != 0) {
        ::unlinkat(folderFd_, scratch.c_str(), 0);
        return false;
    }
    return true;
}

void RecoveryStore::removeOwn() {
    // The copy is deleted while the lock is still held; with the lock let go first, another editor
    // could claim the copy as left behind.
    if (ownLock_ < 0)
        return;
    ::unlinkat(folderFd_, (ownId_ + CopySuffix).c_str(), 0);
    ::unlinkat(folderFd_, (ownId_ + LockSuffix).c_str(), 0);
    ::close(ownLock_);
    ownLock_ = -1;
    // With the id and lock cleared, a later write starts again under a new id.
    ownId_.clear();
}

std::vector<RecoveryStore::Left> RecoveryStore::leftCopies(std::vector<std::string>* notes) {
    std::vector<Left> left;
    if (folderFd_ < 0)
        return left;
    // closedir closes the descriptor given to fdopendir, so a duplicate is handed over. The
    // duplicate shares its read position with folderFd_, which is why the listing is rewound
    // before reading.
    const int listFd = ::dup(folderFd_);
    DIR* folder = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!folder) {
        if (listFd >= 0)
            ::close(listFd);
        return left;
    }
    ::rewinddir(folder);
    // Names are gathered before any lock is opened, because opening one may create a file in the
    // folder being listed.
    std::vector<std::string> ids;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        const std::size_t suffix = std::strlen(CopySuffix);
        if (name.size() > suffix && name.compare(name.size() - suffix, suffix, CopySuffix) == 0)
            ids.push_back(name.substr(0, name.size() - suffix));
    }
    ::closedir(folder);
    for (const std::string& id : ids) {
        if (id == ownId_)
            continue;
        // A lock that is held belongs to an editor still running (or one offering it now).
        int lock = ::openat(folderFd_, (id + LockSuffix).c_str(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        // O_CREAT lets a copy whose lock file is gone be claimed too. A copy this store already
        // holds fails the flock as well, since it is a separate open of the file, so a second call
        // does not return it again.
        if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            if (lock >= 0)
                ::close(lock);
            continue;
        }
        const auto bytes = readOwn(folderFd_, id + CopySuffix);
        const auto copy = bytes ? decodeRecoveryCopy(*bytes) : std::nullopt;
        // A copy that cannot be used stays on disk, and its lock is released.
        if (!copy) {
            if (notes)
                notes->push_back(folder_ + "/" + id + CopySuffix +
                                 (bytes ? " is damaged" : " is not this user's own file"));
            ::close(lock);
            continue;
        }
        // The descriptor is kept open on purpose: closing it would free the copy for other
        // editors.
        heldLocks_.emplace_back(id, lock);
        left.push_back({id, *copy});
    }
    return left;
}

void RecoveryStore::remove(const std::string& id) {
    ::unlinkat(folderFd_, (id + CopySuffix).c_str(), 0);
    for (auto held = heldLocks_.begin(); held != heldLocks_.end(); ++held)
        if (held->first == id) {
            ::unlinkat(folderFd_, (id + LockSuffix).c_str(), 0);
            ::close(held->second);
            // Erasing invalidates the iterator, so the loop must be left at once.
            heldLocks_.erase(held);
            return;
        }
}

} // namespace vellumite
