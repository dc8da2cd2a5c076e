// Where the writer keeps what must outlive one run: the old contents of a file it writes in place
// (a folder of this user alone that stays the same whatever $TMPDIR says, so that a later run,
// any program of ours with any environment, finds what a killed writer left) and the writers'
// locks. Only folders that nobody else can change or swap count (see private_folder.h); there is
// no shared fallback (/var/tmp) that another user could make first.
#pragma once

#include <string>
#include <vector>

namespace file_writer::detail {

// In the order they are tried: the XDG state folder ($XDG_STATE_HOME, else ~/.local/state, the
// home from $HOME or else the password database) + "/vellumite/saves"; then, for a user without a
// usable home (unset, read-only), the runtime folder ($XDG_RUNTIME_DIR, else /run/user/<uid>,
// made by the system for this user alone) + "/vellumite/saves". Worked out again only when the
// environment changes.
std::vector<std::string> backupFolderPaths();

// The runtime folder + "/vellumite/locks" first (kept in memory, gone with the session), then
// the state folder + "/vellumite/locks".
std::vector<std::string> lockFolderPaths();

// Opens the first place that passes openPrivateFolder, making it (and the folders above it,
// mode 0700) when create is set and it is missing; path names it. -1 when there is none.
int openBackupFolder(bool create, std::string& path);
int openLockFolder();

} // namespace file_writer::detail
