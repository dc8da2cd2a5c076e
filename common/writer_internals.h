// Pieces shared by the writer and the clean-up after killed writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace file_writer::detail {

// Every file a writer leaves under a name of its own, temporaries beside a target and backups
// alike, is called ".vellumite-<pid>-XXXXXX": short whatever the target's name, and telling whose
// it is.
inline constexpr std::string_view TemporaryPrefix = ".vellumite-";
std::string temporaryName();

// Whether the file `name` in the folder was left by a writer that has gone: nobody holds its
// lock, and the process of its name no longer runs (unless listed: a name a writer of ours noted
// in the folder's lock file, which must be this user's file). fd is then open on it, locked by us.
bool leftByGoneWriter(int folderFd, const std::string& name, int& fd, bool listed = false);

// "Another program is writing in the same folder; <outcome> (waited 5 s)", or that the user
// cancelled the wait.
std::string busyReason(bool cancelled, const std::string& outcome);

// Puts right the killed writes in place of this file alone (its device and inode), before a
// write of it.
void recoverWritesOf(const struct stat& file);

// 0 or the errno value.
int writeAt(int fd, std::span<const std::uint8_t> bytes, off_t offset);
int readWhole(int fd, std::vector<std::uint8_t>& bytes);
// Writes bytes over the file from its start, sets its length and flushes it.
int overwrite(int fd, std::span<const std::uint8_t> bytes);

// The copy of a file's old contents kept while the file is written in place, flushed to disk
// before the first byte of the file changes.
class Backup {
public:
    Backup() = default;
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;
    ~Backup();

    // 0 or the errno value; reason says more when there is no place for a backup.
    int create(const std::string& targetPath, const struct stat& target,
               std::span<const std::uint8_t> oldBytes, std::span<const std::uint8_t> newBytes,
               std::string& reason);
    // Once the file's new contents are on disk, or its old ones back.
    void remove();
    std::string path() const { return folder_ + "/" + name_; }

private:
    int folderFd_ = -1;
    int fd_ = -1;
    std::string folder_;
    std::string name_;
};

} // namespace file_writer::detail
