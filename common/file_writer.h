// Writing whole files so that a failed or killed write leaves one complete version of each.
//
// The usual way: the new bytes go to an unnamed file in the target's folder (O_TMPFILE), are
// flushed to disk and only then get the target's name. Where the file system has no unnamed
// files, a short hidden name (".vellumite-<pid>-XXXXXX") is used instead; its writer holds a lock
// on it, and the next write into that folder removes those whose writer is gone.
//
// Replacing by rename would change what the user has in three cases, so there the file is written
// in place instead: a file with other hard links, a file whose owner or group the new file could
// not keep (another user's writable file, the sticky-folder case), and a file in a folder that
// takes no new names. Its old contents are first copied to a backup that is flushed to disk
// ("vellumite-saves-<uid>" under $TMPDIR, else /var/tmp); a failed write puts them back, and a
// write killed midway is put right by the next write of any Vellumite program (see
// recoverInterruptedWrites). A file the user may not write is always refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace file_writer {

struct FileToWrite {
    std::string path; // bytes as the file system takes them
    std::span<const std::uint8_t> bytes;
};

enum class Links {
    // A symbolic link is followed and the file it names is written; the link stays a link. A
    // folder, device or pipe at the end is refused.
    Follow,
    // For scratch files: the name is never followed. Anything but a regular file or a folder
    // standing there (a link, a pipe) is replaced by a new regular file; a folder is refused.
    Replace,
};

struct Result {
    bool ok = true;
    std::size_t file = 0; // when failed: the index of the file the failure concerns
    int error = 0;        // when failed: the errno value, 0 for reasons of our own
    std::string reason;   // when failed: in words, e.g. "No such file or directory"

    explicit operator bool() const { return ok; }
};

// Writes every file. All new versions are complete on disk before the first old one is
// replaced, so a failure leaves every file as it was (and creates none). New files get mode 0666
// less the umask; a replaced file keeps its mode, owner and group.
Result writeFiles(std::span<const FileToWrite> files, Links links = Links::Follow);

Result writeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                 Links links = Links::Follow);

// Puts right the in-place writes of processes that were killed midway: a file left holding part
// of its new bytes gets its old contents back; backups no longer needed are removed. Runs at the
// start of every write; a program may also call it at start-up.
void recoverInterruptedWrites();

// The folder holding the backups of writes in place ("<$TMPDIR or /var/tmp>/vellumite-saves-
// <uid>"), created for this user alone when missing. Empty when no such private folder can be had
// (the name is taken by something else): then no file can be written in place.
std::string backupFolder();

} // namespace file_writer
