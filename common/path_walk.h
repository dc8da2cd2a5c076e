// Finding the folder and name a write goes to, one name of the path at a time, so that the writer
// itself sees every symbolic link on the way and can refuse the ones planted in shared folders.
#pragma once

#include <deque>
#include <string>
#include <sys/types.h>

namespace file_writer::detail {

constexpr int MaxLinks = 40; // as the kernel's own limit: beyond it a loop is assumed

// Puts the names of path, in order, in front of names; empty ones ("a//b") dropped. A walk takes
// names from the front, so a link's target is walked before what followed the link.
void pushNames(const std::string& path, std::deque<std::string>& names);

struct Location {
    int folderFd = -1;  // O_PATH, on the folder that holds (or is to hold) the file; the caller's
    std::string folder; // that folder as reached, for messages and records
    std::string name;   // the file's name in it: no link, or a link not to be followed
};

// The rule the kernel's fs.protected_symlinks applies, applied here whatever that setting says:
// in a sticky folder that every user may write (/tmp), a link is followed only when it belongs to
// this user or to the folder's owner. Another user could otherwise plant a link there that sends
// our write onto one of this user's own files.
bool mayFollowLink(int folderFd, uid_t linkOwner);

// Walks path: links in folders on the way are always followed, the one at the end only when
// followLast (a link to a missing file names the file to create). 0, or the errno value; a link
// refused by the rule above gives EACCES with reason naming it.
int locate(const std::string& path, bool followLast, Location& location, std::string& reason);

// The absolute path of the folder open at folderFd, however deep (climbing "..", where the
// kernel's own answer is longer than it gives); empty when a folder on the way cannot be listed.
std::string folderPathOf(int folderFd);

// Opens an absolute path as recorded, one name at a time (so a path longer than PATH_MAX opens
// too), following no link on the way or at the end: a recorded path holds none. -1 with errno.
int openRecordedPath(const std::string& path, int flags);

} // namespace file_writer::detail
