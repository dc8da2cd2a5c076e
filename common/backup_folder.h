// Where the writer keeps the old contents of a file it writes in place: a folder of this user
// alone that stays the same whatever $TMPDIR says, so that a later run (any program of ours, with
// any environment) finds what a killed writer left.
#pragma once

#include <string>
#include <vector>

namespace file_writer::detail {

// In the order they are tried: the XDG state folder ($XDG_STATE_HOME, else ~/.local/state, the
// home from $HOME or else the password database) + "/vellumite/saves"; then, for a user without a
// usable home (unset, read-only), "/var/tmp/vellumite-saves-<uid>". Our programs read and write
// files from one thread; the list is kept until the environment changes.
const std::vector<std::string>& backupFolderPaths();

// Opens the first place that is a folder of this user that nobody else may enter, making it
// (and the folders above it, mode 0700) when create is set and it is missing; path names it.
// -1 when there is none.
int openBackupFolder(bool create, std::string& path);

// The folder at path when it is a real folder of ours that nobody else may enter and we may
// write; -1 otherwise.
int openPrivateFolder(const std::string& path);

} // namespace file_writer::detail
