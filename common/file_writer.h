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
// takes no new names. Its old contents are first copied to a backup that is flushed to disk (in
// the user's XDG state folder, see backupFolder); a failed write puts them back, and a write
// killed midway is put right by the next write or read of that file by any Vellumite program (see
// recoverInterruptedWrites, interruptedWriteOf). A file the user may not write is always refused.
//
// Two writers at once never mix their results: each holds a lock on the folders it writes in for
// the whole write, and one that finds another writer there waits up to 5 s, then fails saying so.
// The lock lives in this user's private lock folder, so only this user's own programs meet on it;
// a reader takes it shared (ReadLock), so it never reads a file a writer is still at.
// A symbolic link another user planted in a shared sticky folder (/tmp) is never followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace file_writer {

struct FileToWrite {
    std::string path; // bytes as the file system takes them
    std::span<const std::uint8_t> bytes;
};

enum class Links {
    // A symbolic link is followed and the file it names is written; the link stays a link. A
    // folder, device or pipe at the end is refused. In a sticky folder that every user may write,
    // a link is followed only when it is this user's or the folder owner's (the kernel's
    // protected-symlinks rule, applied whatever the system's setting); otherwise the write is
    // refused, naming the link. Links in the folders on the way are held to the same rule, for
    // both kinds of write.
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

// Called over and over (at most 20 ms apart, over false) while a read or write waits for another
// of this user's programs at work in the same folder, and once more (over true) when that wait
// has ended; returning false gives up the wait, and the read or write fails saying it was
// cancelled. A window sets one so that it keeps answering and shows the wait with Cancel; none
// by default.
using WaitHandler = std::function<bool(bool over)>;
void setWaitHandler(WaitHandler handler);

namespace detail {
class FolderLocks;
}

// Held by a reader from before it opens a file until it has read it: the shared side of the
// writers' lock on the folder that holds the file (after links), so no write in place of this
// user's runs meanwhile and a pair of files is read as one writer left it.
class ReadLock {
public:
    ReadLock();
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;
    ~ReadLock();

    // Empty when taken (or when there is nothing to take: no such folder, no private lock
    // folder); otherwise why not, e.g. "Another program is writing in the same folder; nothing
    // was read (waited 5 s)".
    std::string take(const std::string& path);

private:
    std::unique_ptr<detail::FolderLocks> locks_;
};

// Puts right the in-place writes of processes that were killed midway: a file left holding part
// of its new bytes gets its old contents back; backups no longer needed are removed. A write or
// read of ours does the same for its own files alone (never for a file a backup merely names);
// a program may call this at start-up.
void recoverInterruptedWrites();

// For a reader, on the file it has just opened: runs the recovery for this file, and when the file
// is still what a killed write in place left (the old contents could not be put back, say for want
// of permission), says so and where the old contents are. Empty when the file is whole. restored,
// when given, is set when some file had its old contents put back (this one's length may differ
// from what the reader took before).
std::string interruptedWriteOf(int fd, bool* restored = nullptr);
inline constexpr std::string_view InterruptedSaveText =
    "An interrupted save left this file half-written";

struct Restored {
    bool ok = false;
    std::string reason; // when not: why, e.g. "No interrupted save of this file to undo"
};

// Gives a file that a killed write in place left half-written its old contents back, from the
// backup made for this very file (its device and inode, in the torn state that write leaves),
// whatever name reaches the file now; the backup goes once used, or once the file is whole.
Restored restoreOldContents(const std::string& path);

// The folder holding the backups of writes in place: "$XDG_STATE_HOME/vellumite/saves" (else
// "~/.local/state/vellumite/saves"), or "$XDG_RUNTIME_DIR/vellumite/saves" where the home is
// unset or cannot take it; created for this user alone when missing, and only where every folder
// on the way is safe from other users. $TMPDIR plays no part, so every later run finds the
// backups. Empty when no such private folder can be had: then no file can be written in place.
std::string backupFolder();

} // namespace file_writer
