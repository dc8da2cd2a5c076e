/*
 * Walks paths one name at a time through O_PATH descriptors, so that each step starts from the
 * folder already reached and not from a path that may have changed. locate() resolves links
 * itself, asking mayFollowLink() about each and putting the names in the link's text before those
 * still to come. openRecordedPath() follows no link at all, and folderPathOf() goes the other way,
 * from an open folder back to its path.
 */
#include "common/path_walk.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace file_writer::detail {

// Splits at slashes and drops empty parts, so "/usr//lib/" gives "usr" and "lib". The parts go in
// front of what is already queued: a link to "a/b" met with "c" left to walk makes the queue a, b,
// c.
void pushNames(const std::string& path, std::deque<std::string>& names) {
    std::deque<std::string> found;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at)
            found.push_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    names.insert(names.begin(), found.begin(), found.end());
}

namespace {

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// O_PATH needs no read permission on the folder. Such a descriptor serves for fstat and as the
// start of openat, but cannot list the folder.
int openStart(bool absolute) {
    return ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

// The rule Linux can apply to links in sticky folders that anyone may write in, needed here
// because locate() reads links itself. In /tmp with mode 1777 owned by root, user 1000 may follow
// links made by user 1000 or by root, but not one made by user 1001. A folder that cannot be
// examined counts as a refusal.
bool mayFollowLink(int folderFd, uid_t linkOwner) {
    struct stat folder {};
    if (::fstat(folderFd, &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || linkOwner == ::geteuid() || linkOwner == folder.st_uid;
}

// Returns 0 with location.folderFd open, which the caller must close, or an errno value with
// nothing left open. The reason is set only for a refused link; for other errors the caller words
// its own. With "a/link/f" where link points to "/x", the walk opens a, starts again at "/" with x
// and f queued, and ends with folder "/x" and name "f".
int locate(const std::string& path, bool followLast, Location& location, std::string& reason) {
    if (path.empty())
        return ENOENT;
    if (path.back() == '/')
        return EISDIR; // names a folder, never a file to write
    std::deque<std::string> names;
    pushNames(path, names);
    const bool absolute = path.front() == '/';
    int folder = openStart(absolute);
    if (folder < 0)
        return errno;
    std::string shown = absolute ? "/" : "";
    // The error is passed by value, so errno is read before close() can change it.
    const auto fail = [&](int error) {
        ::close(folder);
        return error;
    };
    int links = 0;
    while (!names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        const bool last = names.empty();
        struct stat info {};
        // Only the last name may be missing, since a file about to be created has none yet; a
        // missing folder on the way is an error.
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last)
                return fail(errno);
        } else if (S_ISLNK(info.st_mode) && (!last || followLast)) {
            if (++links > MaxLinks)
                return fail(ELOOP);
            if (!mayFollowLink(folder, info.st_uid)) {
                reason = "Not following " + joined(shown, name) +
                         ": a link another user made in a shared folder";
                return fail(EACCES);
            }
            std::vector<char> text(PATH_MAX + 1);
            const ssize_t n = ::readlinkat(folder, name.c_str(), text.data(), text.size());
            if (n < 0)
                return fail(errno);
            // readlinkat cuts a long text without saying so, so a completely filled buffer is
            // taken as too long.
            if (static_cast<std::size_t>(n) == text.size())
                return fail(ENAMETOOLONG);
            const std::string linked(text.data(), static_cast<std::size_t>(n));
            if (linked.empty())
                return fail(ENOENT);
            if (last && linked.back() == '/')
                return fail(EISDIR); // names a folder, never a file to write
            // A link to "dir/" at the end names a folder, which the caller refuses.
            pushNames(linked, names);
            if (names.empty())
                names.push_back(".");
            // An absolute link starts over from "/", while a relative one goes on from the folder
            // that holds the link, which is still open. Once the old folder is closed, fail() must
            // not be used, as it would close it again.
            if (linked.front() == '/') {
                ::close(folder);
                folder = openStart(true);
                if (folder < 0)
                    return errno;
                shown = "/";
            }
            continue;
        }
        if (last) {
            // Ownership of the descriptor passes to the caller here, so this way out does not
            // close it.
            location.folderFd = folder;
            location.folder = shown.empty() ? "." : shown;
            location.name = name;
            return 0;
        }
        // A folder on the way ("." and ".." included); O_NOFOLLOW keeps it the one just looked at.
        const int next =
            ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return fail(errno);
        ::close(folder);
        folder = next;
        shown = joined(shown, name);
    }
    return fail(EISDIR); // "/" alone
}

namespace {

// The name under which parentFd lists the folder `child`; empty when not found.
std::string nameIn(int parentFd, const struct stat& child) {
    // Opened again through "." because parentFd comes from an O_PATH open and cannot be read. Once
    // fdopendir succeeds, closedir closes listFd too.
    const int listFd = ::openat(parentFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        return {};
    }
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // A mount point lists the inode beneath it, so only a folder of another device needs a
        // look of its own.
        if (entry->d_ino != child.st_ino && entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
            continue;
        struct stat info {};
        if (::fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            info.st_dev == child.st_dev && info.st_ino == child.st_ino) {
            found = name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

// Asks /proc first. If that gives no absolute path, or one that fills the buffer and may be cut
// short, it climbs through ".." and looks up each folder's name in its parent. Returns an empty
// string when a step fails.
std::string folderPathOf(int folderFd) {
    std::vector<char> buffer(PATH_MAX + 1);
    const std::string proc = "/proc/self/fd/" + std::to_string(folderFd);
    const ssize_t n = ::readlink(proc.c_str(), buffer.data(), buffer.size() - 1);
    if (n > 0 && buffer[0] == '/' && static_cast<std::size_t>(n) < buffer.size() - 1)
        return std::string(buffer.data(), static_cast<std::size_t>(n));
    std::deque<std::string> names;
    int current = ::openat(folderFd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (int depth = 0; current >= 0 && depth < 100000; ++depth) {
        struct stat here {
        }, above{};
        const int parent = ::openat(current, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        const bool ok = parent >= 0 && ::fstat(current, &here) == 0 && ::fstat(parent, &above) == 0;
        ::close(current);
        // Only one descriptor is carried from turn to turn. If the parent could not be opened,
        // current becomes -1 and the cleanup below has nothing to close.
        current = parent;
        if (!ok)
            break;
        // The parent of "/" is "/" itself, which ends the climb. For /a/b the names were found as
        // b, then a, and push_front has put them in order.
        if (here.st_dev == above.st_dev && here.st_ino == above.st_ino) { // "/"
            ::close(current);
            std::string path;
            for (const std::string& name : names)
                path += "/" + name;
            return path.empty() ? "/" : path;
        }
        const std::string name = nameIn(parent, here);
        if (name.empty())
            break;
        names.push_front(name);
    }
    if (current >= 0)
        ::close(current);
    return {};
}

// Takes only absolute paths, and a link anywhere on the way makes it fail. settle() then keeps the
// backup and does not write through a link put there since the path was recorded.
int openRecordedPath(const std::string& path, int flags) {
    if (path.empty() || path.front() != '/') {
        errno = ENOENT;
        return -1;
    }
    std::deque<std::string> names;
    pushNames(path, names);
    int folder = openStart(true);
    while (folder >= 0 && names.size() > 1) {
        const int next =
            ::openat(folder, names.front().c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Kept across close(), which may change errno, so that the caller sees why the open
        // failed.
        const int error = errno;
        ::close(folder);
        folder = next;
        errno = error;
        names.pop_front();
    }
    if (folder < 0 || names.empty())
        return -1;
    // The caller's flags apply to the last name alone: settle() asks to read and write,
    // dropIfOrphan() only for O_PATH, enough to compare device and inode.
    const int fd = ::openat(folder, names.front().c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    ::close(folder);
    errno = error;
    return fd;
}

} // namespace file_writer::detail
