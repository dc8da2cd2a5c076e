#include "common/file_writer.h"

#include "common/folder_locks.h"
#include "common/path_walk.h"
#include "common/writer_internals.h"
#include "common/writer_steps.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace file_writer {

namespace {

using detail::reach;

Result failed(std::size_t file, int error, std::string reason = {}) {
    Result result;
    result.ok = false;
    result.file = file;
    result.error = error;
    result.reason = reason.empty() ? std::strerror(error) : std::move(reason);
    return result;
}

// The process's file-creation mask, read without setting it: another thread (the editor's
// recovery copy) may create a file at the same moment, which a mask of 0 for a moment would leave
// open to everyone. Setting it and back is the way only where the kernel does not tell.
mode_t currentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool inOurGroups(gid_t gid) {
    if (::geteuid() == 0 || gid == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0 && ::getgroups(count, groups.data()) == count)
        for (const gid_t g : groups)
            if (g == gid)
                return true;
    return false;
}

// The three cases where a new file renamed over the old one would change what the user has: the
// other names of a hard link would keep the old contents, the owner or group would become ours,
// or the folder takes no new name (read-only, or sticky and not ours with a file not ours).
bool mustWriteInPlace(int folderFd, const struct stat& file) {
    return file.st_nlink > 1 || file.st_uid != ::geteuid() || !inOurGroups(file.st_gid) ||
           ::faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) != 0;
}

// Gives an unnamed file a name; fails with EEXIST when the name is taken.
int linkUnnamed(int fd, int folderFd, const std::string& name) {
    if (::linkat(fd, "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    // Without the capability AT_EMPTY_PATH asks for, the same through /proc.
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, proc.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

// One file of a write, from its preparation to its end.
struct Pending {
    std::size_t index = 0;
    int folderFd = -1;
    std::string folder; // as reached, for the backup record
    std::string name;
    bool nameTaken = false; // something stands at the name now and will be replaced
    bool inPlace = false;
    bool committed = false;
    bool touched = false; // its own bytes began to change
    // written beside: the complete new file, unnamed or under a temporary name
    int tempFd = -1;
    std::string tempName;
    // written in place
    int targetFd = -1;
    std::vector<std::uint8_t> oldBytes;
    std::span<const std::uint8_t> newBytes;
    detail::Backup backup;

    Pending() = default;
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() {
        if (!tempName.empty())
            ::unlinkat(folderFd, tempName.c_str(), 0);
        for (const int fd : {tempFd, targetFd, folderFd})
            if (fd >= 0)
                ::close(fd);
    }
};

// Opens a new file for the bytes in the folder: unnamed where the file system allows it, else
// under a temporary name.
int createTemporary(Pending& file, detail::FolderLocks& locks) {
    // Naming an unnamed file later needs AT_EMPTY_PATH (a privilege) or /proc.
    if (detail::unnamedTemporaries() &&
        (::geteuid() == 0 || ::access("/proc/self/fd", X_OK) == 0)) {
        file.tempFd = ::openat(file.folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (file.tempFd >= 0)
            return 0;
        // Other errors (no room, no permission) would stop a named file just the same.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = detail::temporaryName();
        file.tempFd = ::openat(file.folderFd, name.c_str(),
                               O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file.tempFd >= 0) {
            file.tempName = name;
            locks.noteTemporary(file.folderFd, name);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

Result prepareBeside(Pending& file, detail::FolderLocks& locks, const struct stat* keep,
                     mode_t mode, std::span<const std::uint8_t> bytes) {
    if (const int error = createTemporary(file, locks))
        return failed(file.index, error);
    ::flock(file.tempFd, LOCK_EX | LOCK_NB); // tells a later clean-up that we are still at it
    int error = detail::writeAt(file.tempFd, bytes, 0);
    if (!error && ::fchmod(file.tempFd, mode) != 0)
        error = errno;
    if (!error && keep && ::fchown(file.tempFd, keep->st_uid, keep->st_gid) != 0)
        error = errno;
    if (!error && ::fsync(file.tempFd) != 0)
        error = errno;
    if (error)
        return failed(file.index, error);
    reach(Step::TemporaryComplete, file.index);
    return {};
}

Result prepareInPlace(Pending& file, const struct stat& seen, std::span<const std::uint8_t> bytes) {
    file.inPlace = true;
    file.newBytes = bytes;
    // Reading the old contents needs read access too: without a copy of them, no write.
    file.targetFd = ::openat(file.folderFd, file.name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (file.targetFd < 0)
        return failed(file.index, errno);
    struct stat info {};
    if (::fstat(file.targetFd, &info) != 0)
        return failed(file.index, errno);
    if (info.st_dev != seen.st_dev || info.st_ino != seen.st_ino)
        return failed(file.index, EAGAIN, "The file was replaced while it was being saved");
    if (const int error = detail::readWhole(file.targetFd, file.oldBytes))
        return failed(file.index, error);
    std::string reason;
    // The whole path, however deep, for the backup record (which outlives our working folder).
    const std::string folder = detail::folderPathOf(file.folderFd);
    if (folder.empty())
        return failed(file.index, EACCES,
                      "Cannot tell where the folder is, for a copy of the old contents");
    const std::string path = folder == "/" ? "/" + file.name : folder + "/" + file.name;
    if (const int error = file.backup.create(path, info, file.oldBytes, bytes, reason))
        return failed(file.index, error, reason);
    reach(Step::BackupComplete, file.index);
    return {};
}

// Finds the folder and the name the request writes to and opens the folder.
Result locateFile(Pending& file, const FileToWrite& request, Links links) {
    detail::Location location;
    std::string reason;
    if (const int error = detail::locate(request.path, links == Links::Follow, location, reason))
        return failed(file.index, error, reason);
    file.folder = location.folder;
    file.name = location.name;
    file.folderFd = ::openat(location.folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file.folderFd < 0 && errno == EACCES) { // a folder we may enter but not list
        file.folderFd = location.folderFd;
        location.folderFd = -1;
    }
    const int error = errno;
    if (location.folderFd >= 0)
        ::close(location.folderFd);
    if (file.folderFd < 0)
        return failed(file.index, error);
    if (file.name == "." || file.name == "..")
        return failed(file.index, EISDIR);
    return {};
}

// Looks at what stands at the name and makes the new version ready beside it or, for a write in
// place, its backup.
Result prepare(Pending& file, detail::FolderLocks& locks, const FileToWrite& request, Links links) {
    const mode_t newMode = 0666 & ~currentUmask();
    struct stat info {};
    if (::fstatat(file.folderFd, file.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return failed(file.index, errno);
        return prepareBeside(file, locks, nullptr, newMode, request.bytes);
    }
    if (S_ISDIR(info.st_mode))
        return failed(file.index, EISDIR);
    file.nameTaken = true;
    if (links == Links::Replace) // a scratch file is always new, whatever stood there
        return prepareBeside(file, locks, nullptr, newMode, request.bytes);
    if (!S_ISREG(info.st_mode))
        return failed(file.index, 0, "Not a regular file");
    // Never replaced behind a write protection.
    if (::faccessat(file.folderFd, file.name.c_str(), W_OK, AT_EACCESS) != 0)
        return failed(file.index, errno);
    if (mustWriteInPlace(file.folderFd, info))
        return prepareInPlace(file, info, request.bytes);
    return prepareBeside(file, locks, &info, info.st_mode & 07777, request.bytes);
}

Result commitInPlace(Pending& file) {
    file.touched = true;
    int error = detail::writeAt(file.targetFd, file.newBytes, 0);
    if (!error) {
        reach(Step::WrittenInPlace, file.index);
        if (::ftruncate(file.targetFd, static_cast<off_t>(file.newBytes.size())) != 0)
            error = errno;
    }
    if (!error) {
        reach(Step::LengthSet, file.index);
        if (::fsync(file.targetFd) != 0)
            error = errno;
    }
    if (!error) {
        file.committed = true;
        return {};
    }
    if (detail::overwrite(file.targetFd, file.oldBytes) == 0) {
        file.backup.remove();
        return failed(file.index, error);
    }
    return failed(file.index, error,
                  std::string(std::strerror(error)) + "; the old contents are kept in " +
                      file.backup.path());
}

Result commitBeside(Pending& file, detail::FolderLocks& locks) {
    if (file.tempName.empty()) {
        if (!file.nameTaken) {
            const int error = linkUnnamed(file.tempFd, file.folderFd, file.name);
            if (error == 0) {
                file.committed = true;
                reach(Step::FileReplaced, file.index);
                return {};
            }
            if (error != EEXIST)
                return failed(file.index, error);
        }
        // A link cannot replace a name: a short name of our own first, then the rename.
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            const std::string name = detail::temporaryName();
            error = linkUnnamed(file.tempFd, file.folderFd, name);
            if (error == 0) {
                file.tempName = name;
                locks.noteTemporary(file.folderFd, name);
            }
        }
        if (error)
            return failed(file.index, error);
        reach(Step::TemporaryNamed, file.index);
    }
    if (::renameat(file.folderFd, file.tempName.c_str(), file.folderFd, file.name.c_str()) != 0)
        return failed(file.index, errno);
    file.tempName.clear();
    file.committed = true;
    reach(Step::FileReplaced, file.index);
    return {};
}

// After a later file failed: files written in place get their old contents back, new names go.
// A file already renamed over its old version stays new (that cannot be undone).
void undo(std::vector<std::unique_ptr<Pending>>& files) {
    for (auto& file : files) {
        if (!file->committed)
            continue;
        if (file->inPlace) {
            if (detail::overwrite(file->targetFd, file->oldBytes) == 0)
                file->backup.remove();
        } else if (!file->nameTaken) {
            struct stat ours {
            }, named{};
            if (::fstat(file->tempFd, &ours) == 0 &&
                ::fstatat(file->folderFd, file->name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                ours.st_dev == named.st_dev && ours.st_ino == named.st_ino)
                ::unlinkat(file->folderFd, file->name.c_str(), 0);
        }
    }
}

// After a failure: the backups of files not touched yet are of no use.
Result givenUp(std::vector<std::unique_ptr<Pending>>& files, Result result) {
    for (auto& file : files)
        if (!file->touched)
            file->backup.remove();
    return result;
}

} // namespace

Result writeFiles(std::span<const FileToWrite> files, Links links) {
    // Held from before the first look at the targets until the end, released after the files
    // are closed and any name of ours is gone: another writer of the same files runs wholly
    // before or after this one.
    detail::FolderLocks locks;
    std::vector<std::unique_ptr<Pending>> pending;
    std::vector<int> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        pending.push_back(std::make_unique<Pending>());
        pending.back()->index = i;
        if (Result result = locateFile(*pending.back(), files[i], links); !result)
            return result;
        folders.push_back(pending.back()->folderFd);
    }
    if (const auto outcome = locks.lock(folders, detail::lockWait()); outcome.busy)
        return failed(outcome.busy - 1, EWOULDBLOCK,
                      detail::busyReason(outcome.cancelled, "nothing was written"));
    // A killed write in place of one of these files is put right first.
    for (auto& file : pending) {
        struct stat info {};
        if (::fstatat(file->folderFd, file->name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            detail::recoverWritesOf(info);
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (Result result = prepare(*pending[i], locks, files[i], links); !result)
            return givenUp(pending, std::move(result));
    // Every new version is on disk now. Writes in place first: they are the ones that can still
    // run out of room, and undoing them is possible.
    for (const bool inPlace : {true, false}) {
        for (auto& file : pending) {
            if (file->inPlace != inPlace)
                continue;
            Result result = inPlace ? commitInPlace(*file) : commitBeside(*file, locks);
            if (!result) {
                undo(pending);
                return givenUp(pending, std::move(result));
            }
        }
    }
    for (auto& file : pending)
        if (!file->inPlace)
            ::fsync(file->folderFd); // makes the new names durable
    reach(Step::AllWritten, 0);
    for (auto& file : pending)
        file->backup.remove();
    return {};
}

Result writeFile(const std::string& path, std::span<const std::uint8_t> bytes, Links links) {
    const FileToWrite file{path, bytes};
    return writeFiles(std::span(&file, 1), links);
}

} // namespace file_writer
