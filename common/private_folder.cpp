/*
 * Walks an absolute path from "/" one name at a time, holding a single O_PATH descriptor on the
 * folder reached so far. Each name is looked up relative to that descriptor, so a folder already
 * passed is not looked up again by its path. A link puts its target's names back on the queue, a
 * missing folder may be made, and a real folder replaces the descriptor. The last folder meets
 * stricter conditions and is then reopened for reading.
 */
#include "common/private_folder.h"

#include "common/path_walk.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace file_writer {

using detail::MaxLinks;
using detail::pushNames;

namespace {

bool trustedOwner(uid_t owner) {
    return owner == 0 || owner == ::geteuid();
}

// A folder on the way: nobody but its owner (root or us) may rename what is in it.
bool safeOnTheWay(const struct stat& info) {
    // 022 is write for group or others: 0755 passes, 0775 does not, and 01777 passes by its sticky
    // bit.
    return trustedOwner(info.st_uid) && ((info.st_mode & 022) == 0 || (info.st_mode & S_ISVTX));
}

// Takes over fd and closes it. The text is built before the call, so a strerror(errno) in it is
// not disturbed by the close.
int refuse(int fd, std::string* reason, std::string text) {
    if (fd >= 0)
        ::close(fd);
    if (reason)
        *reason = std::move(text);
    return -1;
}

} // namespace

int openPrivateFolder(const std::string& path, bool create, std::string* reason) {
    if (path.empty() || path.front() != '/')
        return refuse(-1, reason, "not an absolute path: " + path);
    int folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string shown = "/";
    struct stat info {};
    if (folder < 0 || ::fstat(folder, &info) != 0 || !safeOnTheWay(info))
        return refuse(folder, reason, "/ may be changed by another user");
    std::deque<std::string> names;
    pushNames(path, names);
    if (names.empty())
        return refuse(folder, reason, "/ is not a private folder");
    int links = 0;
    while (!names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        const bool last = names.empty();
        if (name == ".") {
            if (!last)
                continue;
        }
        shown = shown == "/" ? "/" + name : shown + "/" + name;
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !create)
                return refuse(folder, reason, shown + ": " + std::strerror(errno));
            // EEXIST means someone made the name since the lookup; the second fstatat lets it face
            // the same checks as one found at first.
            if (::mkdirat(folder, name.c_str(), 0700) != 0 && errno != EEXIST)
                return refuse(folder, reason, shown + ": " + std::strerror(errno));
            if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                return refuse(folder, reason, shown + ": " + std::strerror(errno));
        }
        if (S_ISLNK(info.st_mode)) {
            // The folder holding the link is checked already, so the link cannot be swapped;
            // the link itself must be no one else's.
            if (!trustedOwner(info.st_uid))
                return refuse(folder, reason, shown + " is a link another user made");
            if (++links > MaxLinks)
                return refuse(folder, reason, shown + ": " + std::strerror(ELOOP));
            std::vector<char> text(PATH_MAX + 1);
            const ssize_t n = ::readlinkat(folder, name.c_str(), text.data(), text.size());
            // A full buffer may mean a cut target. Refusing n == 0 also keeps linked.front() valid
            // below.
            if (n <= 0 || static_cast<std::size_t>(n) == text.size())
                return refuse(folder, reason, shown + ": cannot read the link");
            const std::string linked(text.data(), static_cast<std::size_t>(n));
            pushNames(linked, names);
            // A link to "/" as the last name adds nothing; the "." gives the loop one more turn,
            // so that info comes to describe the target.
            if (names.empty())
                names.push_back(".");
            if (linked.front() == '/') {
                ::close(folder);
                folder = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (folder < 0)
                    return refuse(folder, reason, "/: " + std::string(std::strerror(errno)));
                shown = "/";
            } else {
                // A relative target starts in the folder holding the link, so only the text steps
                // back: "/a/l" becomes "/a", "/l" becomes "/".
                shown = shown.substr(0, shown.rfind('/') == 0 ? 1 : shown.rfind('/'));
            }
            continue;
        }
        if (!S_ISDIR(info.st_mode))
            return refuse(folder, reason, shown + " is not a folder");
        const int next =
            ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return refuse(folder, reason, shown + ": " + std::strerror(errno));
        ::close(folder);
        folder = next;
        // What was opened, not what was looked at a moment before.
        if (::fstat(folder, &info) != 0)
            return refuse(folder, reason, shown + ": " + std::strerror(errno));
        // The last folder skips this for the stricter test after the loop, where neither root's
        // ownership nor a sticky bit is enough.
        if (!last && !safeOnTheWay(info))
            return refuse(folder, reason, shown + " may be changed by another user");
    }
    // info is from the fstat of the last folder opened, since a link never leaves the queue empty.
    // 0700 passes, 0750 does not.
    if (info.st_uid != ::geteuid() || (info.st_mode & 077) != 0)
        return refuse(folder, reason, shown + " is not a folder of this user alone");
    // An O_PATH descriptor cannot list a folder. Opening "." from it gives a readable one on the
    // same folder, which the caller must close.
    const int opened = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(folder);
    if (opened < 0)
        return refuse(-1, reason, shown + ": " + std::strerror(errno));
    // The mode test above lets 0500 through; this refuses it for an ordinary user.
    if (::faccessat(opened, ".", W_OK | X_OK, AT_EACCESS) != 0)
        return refuse(opened, reason, shown + ": " + std::strerror(errno));
    return opened;
}

} // namespace file_writer
