/*
 * Finds the folder for saved file contents and opens it. openBackupFolder tries the candidates
 * from backupFolderPaths in order, creating them on request, and takes the first that
 * openPrivateFolder accepts. The candidate list sits in an unlocked static cache keyed on the
 * effective uid and two environment variables, so these calls belong on one thread.
 */
#include "common/backup_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_writer::detail {

namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

std::string stateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') // a relative one is to be ignored
        return state;
    const std::string home = homeFolder();
    // Empty tells backupFolderPaths to leave this candidate out; a home of "/" counts as none.
    return home.empty() || home == "/" ? "" : home + "/.local/state";
}

// mkdir -p, each new folder for this user alone.
bool makeFolders(const std::string& path) {
    // The search starts at 1 to skip the root: "/a/b" makes "/a", then "/a/b" once find returns
    // npos. A plain file also gives EEXIST, so success does not prove a folder.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

} // namespace

int openPrivateFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    // Checking the descriptor, not the path, ties the answer to the folder returned. Mode 0700
    // passes; 0750 leaves 050 under the mask and is refused.
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0 ||
        ::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

const std::vector<std::string>& backupFolderPaths() {
    // Worked out again only when what they come from changes: every read asks for them.
    struct Cached {
        bool valid = false;
        std::optional<std::string> state, home;
        uid_t uid = 0;
        std::vector<std::string> paths;
    };
    // Callers hold a reference into this, so a call after an environment change rewrites their
    // list.
    static Cached cached;
    const auto value = [](const char* name) {
        const char* text = std::getenv(name);
        return text ? std::optional<std::string>(text) : std::nullopt;
    };
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    const auto same = [](const std::optional<std::string>& was, const char* now) {
        // Unset matches only unset; an empty value is a different state.
        return was ? now && *was == now : !now;
    };
    if (cached.valid && cached.uid == ::geteuid() && same(cached.state, state) &&
        same(cached.home, home))
        return cached.paths;
    cached.valid = true;
    cached.uid = ::geteuid();
    cached.state = value("XDG_STATE_HOME");
    cached.home = value("HOME");
    cached.paths.clear();
    if (const std::string folder = stateFolder(); !folder.empty())
        cached.paths.push_back(folder + "/vellumite/saves");
    cached.paths.push_back("/var/tmp/vellumite-saves-" + std::to_string(cached.uid));
    return cached.paths;
}

int openBackupFolder(bool create, std::string& path) {
    for (const std::string& candidate : backupFolderPaths()) {
        // The result is ignored because the open below decides.
        if (create)
            makeFolders(candidate);
        const int fd = openPrivateFolder(candidate);
        if (fd >= 0) {
            path = candidate;
            return fd;
        }
    }
    return -1;
}

} // namespace file_writer::detail
