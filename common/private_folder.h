// Folders that hold this user's own state (backups of writes in place, the writers' locks): a
// folder is trusted only when nobody else can change it or swap it for another, so every folder
// on the way to it is checked, not only the last.
#pragma once

#include <string>

namespace file_writer {

// Opens the folder at path (absolute; longer than PATH_MAX is fine) for reading when
//   - every folder on the way is owned by this user or root and writable by nobody else, or
//     sticky (then nobody else may rename or remove what is in it), and every link on the way
//     is this user's or root's;
//   - the folder itself is this user's, a real folder (no link), that nobody else may enter, and
//     this user may write it.
// With create, missing folders are made, mode 0700. -1 otherwise, with reason saying why when
// given.
int openPrivateFolder(const std::string& path, bool create, std::string* reason = nullptr);

} // namespace file_writer
