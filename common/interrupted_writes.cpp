// What a writer killed midway leaves, and how the next writer finds and puts it right: hidden
// temporaries beside the targets, and backups of files written in place.
#include "common/backup_folder.h"
#include "common/backup_record.h"
#include "common/file_writer.h"
#include "common/folder_locks.h"
#include "common/path_walk.h"
#include "common/private_folder.h"
#include "common/writer_internals.h"
#include "common/writer_steps.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

namespace file_writer {

namespace detail {

std::string temporaryName() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static unsigned counter = 0;
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
        for (unsigned char& r : random)
            r = static_cast<unsigned char>(++counter * 131 + static_cast<unsigned>(::getpid()));
    }
    std::string name(TemporaryPrefix);
    name += std::to_string(::getpid());
    name += '-';
    for (const unsigned char r : random)
        name += letters[r % (sizeof letters - 1)];
    return name;
}

namespace {

// The pid in ".vellumite-<pid>-XXXXXX", or 0 for any other name.
pid_t writerOf(const std::string& name) {
    if (name.compare(0, TemporaryPrefix.size(), TemporaryPrefix) != 0)
        return 0;
    const char* digits = name.c_str() + TemporaryPrefix.size();
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0)
        return 0;
    return static_cast<pid_t>(pid);
}

} // namespace

bool leftByGoneWriter(int folderFd, const std::string& name, int& fd, bool listed) {
    fd = -1;
    const pid_t writer = writerOf(name);
    // A running process of that number may be another one; its file waits for a later write.
    if (writer == 0 || (!listed && (::kill(writer, 0) == 0 || errno != ESRCH)))
        return false;
    fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // The lock is what tells across pid namespaces and machines: a living writer holds it.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        (listed && info.st_uid != ::geteuid()) ||
        (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EINVAL)) {
        ::close(fd);
        fd = -1;
        return false;
    }
    return true;
}

std::string busyReason(bool cancelled, const std::string& outcome) {
    if (cancelled)
        return "Cancelled while another program was writing in the same folder; " + outcome;
    const auto wait = lockWait();
    const std::string waited = wait.count() % 1000 == 0 ? std::to_string(wait.count() / 1000) + " s"
                                                        : std::to_string(wait.count()) + " ms";
    return "Another program is writing in the same folder; " + outcome + " (waited " + waited + ")";
}

int writeAt(int fd, std::span<const std::uint8_t> bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int readWhole(int fd, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::uint8_t chunk[16384];
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        bytes.insert(bytes.end(), chunk, chunk + n);
        offset += n;
    }
}

int overwrite(int fd, std::span<const std::uint8_t> bytes) {
    if (const int error = writeAt(fd, bytes, 0))
        return error;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// --- backups of files written in place (the format: backup_record.h) ---
//
// A backup is complete on disk before the file is touched, so a writer killed at any moment
// leaves either a whole file or a backup that can restore it.

namespace {

// True when the backup is no longer needed: the file is whole (either version), was put back, or
// is another file by now. A file changed by someone else since keeps its backup beside it. The
// file is reached by the recorded path alone, with no link on the way.
bool settle(const BackupRecord& record) {
    const int fd = openRecordedPath(record.path, O_RDWR | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    std::vector<std::uint8_t> now;
    bool settled = false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (info.st_dev != record.dev || info.st_ino != record.ino)
            settled = true; // replaced as a whole since: the backup belongs to nothing
        else if (readWhole(fd, now) == 0)
            settled = now == record.oldBytes || now == record.newBytes ||
                      (tornBetween(now, record.oldBytes, record.newBytes) &&
                       overwrite(fd, record.oldBytes) == 0);
    }
    ::close(fd);
    return settled;
}

// A backup whose recorded path names another file by now (the file was replaced as a whole since)
// belongs to nothing. Only the backup goes: no file is touched for it.
void dropIfOrphan(int folderFd, const std::string& name, const BackupRecord& record) {
    const int fd = openRecordedPath(record.path, O_PATH);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 &&
        (info.st_dev != record.dev || info.st_ino != record.ino))
        ::unlinkat(folderFd, name.c_str(), 0);
    if (fd >= 0)
        ::close(fd);
}

} // namespace

Backup::~Backup() {
    if (fd_ >= 0)
        ::close(fd_);
    if (folderFd_ >= 0)
        ::close(folderFd_);
}

int Backup::create(const std::string& targetPath, const struct stat& target,
                   std::span<const std::uint8_t> oldBytes, std::span<const std::uint8_t> newBytes,
                   std::string& reason) {
    folderFd_ = openBackupFolder(true, folder_);
    if (folderFd_ < 0) {
        reason = "No private folder for a copy of the old contents (tried";
        for (const std::string& place : backupFolderPaths())
            reason += " " + place;
        reason += ")";
        return EACCES;
    }
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        name_ = temporaryName();
        fd_ = ::openat(folderFd_, name_.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC,
                       0600);
        if (fd_ < 0 && errno != EEXIST)
            return errno;
    }
    if (fd_ < 0)
        return EEXIST;
    ::flock(fd_, LOCK_EX | LOCK_NB);
    const std::string header =
        backupHeader(targetPath, target.st_dev, target.st_ino, oldBytes, newBytes);
    const std::span headerBytes(reinterpret_cast<const std::uint8_t*>(header.data()),
                                header.size());
    int error = writeAt(fd_, headerBytes, 0);
    if (!error)
        error = writeAt(fd_, oldBytes, static_cast<off_t>(header.size()));
    if (!error)
        error = writeAt(fd_, newBytes, static_cast<off_t>(header.size() + oldBytes.size()));
    if (!error && ::fsync(fd_) != 0)
        error = errno;
    if (!error && ::fsync(folderFd_) != 0 && errno != EINVAL)
        error = errno;
    if (error)
        remove();
    return error;
}

void Backup::remove() {
    if (fd_ < 0)
        return;
    ::unlinkat(folderFd_, name_.c_str(), 0);
    ::close(fd_);
    fd_ = -1;
}

} // namespace detail

std::string backupFolder() {
    std::string path;
    const int fd = detail::openBackupFolder(true, path);
    if (fd < 0)
        return {};
    ::close(fd);
    return path;
}

namespace {

// A place last seen holding nothing, unchanged since well before it was looked at: while its
// folder stays the same (same inode, same time of change) there is nothing to find in it, and a
// reader need not list it again. Most reads and writes meet only such places.
struct EmptyPlace {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    timespec changed{};
};

// Mostly one thread reads and writes; the editor's recovery copy is written from another.
std::mutex emptyPlacesGuard;

std::vector<EmptyPlace>& emptyPlaces() {
    static std::vector<EmptyPlace> places;
    return places;
}

bool sameChange(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool knownEmpty(const std::string& place, const struct stat& info) {
    const std::lock_guard lock(emptyPlacesGuard);
    for (const EmptyPlace& seen : emptyPlaces())
        if (seen.path == place)
            return seen.dev == info.st_dev && seen.ino == info.st_ino &&
                   sameChange(seen.changed, info.st_mtim);
    return false;
}

// A change within the last second may share its time stamp with one still to come (the clock
// of file times is coarse), so only an older one lets the place count as settled.
void noteEmptiness(const std::string& place, const struct stat& info, bool empty) {
    const std::lock_guard lock(emptyPlacesGuard);
    auto& places = emptyPlaces();
    std::erase_if(places, [&](const EmptyPlace& seen) { return seen.path == place; });
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (empty && now.tv_sec > info.st_mtim.tv_sec + 1)
        places.push_back({place, info.st_dev, info.st_ino, info.st_mtim});
}

// Calls visit(folderFd, name, record, backup path) for each backup left by a writer that has
// gone, in every place a backup may be.
template <typename Visit> void forEachLeftBackup(Visit visit) {
    for (const std::string& place : detail::backupFolderPaths()) {
        struct stat info {};
        if (::lstat(place.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || knownEmpty(place, info))
            continue;
        const int folderFd = openPrivateFolder(place, false);
        if (folderFd < 0)
            continue;
        const int listFd = ::dup(folderFd);
        DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
        if (!dir && listFd >= 0)
            ::close(listFd);
        bool empty = dir != nullptr;
        while (const dirent* entry = dir ? ::readdir(dir) : nullptr) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            empty = false;
            int fd = -1;
            if (!detail::leftByGoneWriter(folderFd, name, fd))
                continue;
            std::vector<std::uint8_t> raw;
            detail::BackupRecord record;
            if (detail::readWhole(fd, raw) == 0 && detail::parseBackup(raw, record))
                visit(folderFd, name, record, place + "/" + name);
            ::close(fd);
        }
        noteEmptiness(place, info, empty);
        if (dir)
            ::closedir(dir);
        ::close(folderFd);
    }
}

} // namespace

void recoverInterruptedWrites() {
    forEachLeftBackup([](int folderFd, const std::string& name, const detail::BackupRecord& record,
                         const std::string&) {
        if (detail::settle(record))
            ::unlinkat(folderFd, name.c_str(), 0);
    });
}

namespace detail {

void recoverWritesOf(const struct stat& file) {
    forEachLeftBackup(
        [&](int folderFd, const std::string& name, const BackupRecord& record, const std::string&) {
            if (record.dev != file.st_dev || record.ino != file.st_ino)
                dropIfOrphan(folderFd, name, record);
            else if (settle(record))
                ::unlinkat(folderFd, name.c_str(), 0);
        });
}

} // namespace detail

std::string interruptedWriteOf(int fd, bool* restored) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {};
    std::string reason;
    // Only the backups made for this very file: a read never touches another.
    forEachLeftBackup([&](int folderFd, const std::string& name, const detail::BackupRecord& record,
                          const std::string& backup) {
        if (record.dev != info.st_dev || record.ino != info.st_ino) {
            detail::dropIfOrphan(folderFd, name, record);
            return;
        }
        if (detail::settle(record)) {
            ::unlinkat(folderFd, name.c_str(), 0);
            if (restored)
                *restored = true;
            return;
        }
        std::vector<std::uint8_t> now;
        if (reason.empty() && detail::readWhole(fd, now) == 0 &&
            detail::tornBetween(now, record.oldBytes, record.newBytes))
            reason = std::string(InterruptedSaveText) + "; its old contents are in " + backup;
    });
    return reason;
}

Restored restoreOldContents(const std::string& path) {
    Restored result;
    // As a writer of the file would: nothing else of ours changes it meanwhile.
    detail::Location location;
    std::string reason;
    if (const int error = detail::locate(path, true, location, reason)) {
        result.reason = reason.empty() ? std::strerror(error) : reason;
        return result;
    }
    detail::FolderLocks locks;
    const auto outcome = locks.lock({location.folderFd}, detail::lockWait());
    const int fd = ::openat(location.folderFd, location.name.c_str(),
                            O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int openError = errno;
    ::close(location.folderFd);
    if (outcome.busy) {
        if (fd >= 0)
            ::close(fd);
        result.reason = detail::busyReason(outcome.cancelled, "nothing was restored");
        return result;
    }
    if (fd < 0) {
        result.reason = std::strerror(openError);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.reason = "Not a regular file";
        return result;
    }
    bool whole = false;
    forEachLeftBackup([&](int folderFd, const std::string& name, const detail::BackupRecord& record,
                          const std::string&) {
        if (record.dev != info.st_dev || record.ino != info.st_ino) {
            detail::dropIfOrphan(folderFd, name, record);
            return;
        }
        if (result.ok)
            return;
        std::vector<std::uint8_t> now;
        if (const int error = detail::readWhole(fd, now)) {
            result.reason = std::strerror(error);
            return;
        }
        if (now == record.oldBytes || now == record.newBytes) {
            ::unlinkat(folderFd, name.c_str(), 0); // whole: the backup has done its part
            whole = true;
            return;
        }
        if (!detail::tornBetween(now, record.oldBytes, record.newBytes))
            return; // changed by someone else since: not ours to undo
        if (const int error = detail::overwrite(fd, record.oldBytes)) {
            result.reason = std::strerror(error);
            return;
        }
        ::unlinkat(folderFd, name.c_str(), 0);
        result.ok = true;
        result.reason.clear();
    });
    ::close(fd);
    if (!result.ok && result.reason.empty())
        result.reason = whole ? "The file is whole: nothing to restore"
                              : "No interrupted save of this file to undo";
    return result;
}

} // namespace file_writer
