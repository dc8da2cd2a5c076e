#include "common/backup_folder.h"

#include "common/private_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <mutex>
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

std::string runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return runtime;
    return "/run/user/" + std::to_string(::geteuid());
}

struct Places {
    std::vector<std::string> backups, locks;
    std::string runtimeRoot; // made by the system, never by us
};

// Worked out again only when what they come from changes: every read asks for them. A copy, as
// a writer in another thread (the editor's recovery copy) may ask at the same time.
Places places() {
    static std::mutex guard;
    const std::lock_guard lock(guard);
    struct Cached {
        bool valid = false;
        std::optional<std::string> state, home, runtime;
        uid_t uid = 0;
        Places places;
    };
    static Cached cached;
    const auto value = [](const char* name) {
        const char* text = std::getenv(name);
        return text ? std::optional<std::string>(text) : std::nullopt;
    };
    const auto state = value("XDG_STATE_HOME"), home = value("HOME"),
               runtime = value("XDG_RUNTIME_DIR");
    if (cached.valid && cached.uid == ::geteuid() && cached.state == state && cached.home == home &&
        cached.runtime == runtime)
        return cached.places;
    cached = Cached{true, state, home, runtime, ::geteuid(), {}};
    const std::string stateRoot = stateFolder(), runtimeRoot = runtimeFolder();
    cached.places.runtimeRoot = runtimeRoot;
    if (!stateRoot.empty())
        cached.places.backups.push_back(stateRoot + "/vellumite/saves");
    cached.places.backups.push_back(runtimeRoot + "/vellumite/saves");
    cached.places.locks.push_back(runtimeRoot + "/vellumite/locks");
    if (!stateRoot.empty())
        cached.places.locks.push_back(stateRoot + "/vellumite/locks");
    return cached.places;
}

int openFirst(const std::vector<std::string>& candidates, bool create, std::string& path) {
    const std::string runtimeRoot = places().runtimeRoot;
    for (const std::string& candidate : candidates) {
        struct stat info {};
        if (candidate.starts_with(runtimeRoot + "/") && ::lstat(runtimeRoot.c_str(), &info) != 0)
            continue;
        const int fd = openPrivateFolder(candidate, create);
        if (fd >= 0) {
            path = candidate;
            return fd;
        }
    }
    return -1;
}

} // namespace

std::vector<std::string> backupFolderPaths() {
    return places().backups;
}

std::vector<std::string> lockFolderPaths() {
    return places().locks;
}

int openBackupFolder(bool create, std::string& path) {
    return openFirst(backupFolderPaths(), create, path);
}

// Every read takes a lock, so the checked folder is kept open: while the same path still leads
// to it (one stat) and it is still there, the walk of every folder on the way is not repeated.
int openLockFolder() {
    static std::mutex guard;
    static struct {
        std::vector<std::string> candidates;
        std::string path;
        int fd = -1;
        uid_t uid = 0;
    } kept;
    const std::lock_guard lock(guard);
    std::vector<std::string> candidates = lockFolderPaths();
    struct stat opened {
    }, named{};
    if (kept.fd >= 0 && kept.candidates == candidates && kept.uid == ::geteuid() &&
        ::fstat(kept.fd, &opened) == 0 && opened.st_nlink > 0 &&
        ::lstat(kept.path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        return ::fcntl(kept.fd, F_DUPFD_CLOEXEC, 0);
    if (kept.fd >= 0)
        ::close(kept.fd);
    kept.fd = openFirst(candidates, true, kept.path);
    kept.candidates = std::move(candidates);
    kept.uid = ::geteuid();
    return kept.fd >= 0 ? ::fcntl(kept.fd, F_DUPFD_CLOEXEC, 0) : -1;
}

} // namespace file_writer::detail
