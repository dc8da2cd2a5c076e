/*
 * Picks a base folder for the export file once, then checks the `temp` folder beneath it each time
 * ready() is called. The constructor leaves both paths empty when no base can be had, and the
 * other methods test for that before touching the disk. ownBase_ records whether the destructor
 * has folders to take away.
 */
#include "files/text_export_folder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumite {

namespace {

// A folder of this user that nobody else may enter and that takes new names (links followed: the
// runtime folder may be reached through one). One mounted read-only is no use, even to root.
bool isPrivateFolder(const std::string& path) {
    struct stat info {};
    return path.starts_with('/') && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0 &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string makeOwnFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // A missing or relative TMPDIR becomes an empty entry, which the loop skips before trying
    // /tmp.
    const std::string bases[] = {tmp && *tmp == '/' ? tmp : "", "/tmp"};
    for (const std::string& base : bases) {
        if (base.empty())
            continue;
        std::string pattern = base + "/vellumite-XXXXXX";
        if (::mkdtemp(pattern.data())) // mode 0700
            return pattern;
    }
    return {};
}

} // namespace

TextExportFolder::TextExportFolder(const std::string& runtimeFolder) {
    if (isPrivateFolder(runtimeFolder)) {
        base_ = runtimeFolder;
    } else {
        base_ = makeOwnFolder();
        ownBase_ = !base_.empty();
    }
    if (!base_.empty())
        exportPath_ = base_ + "/temp/spritedata.txt";
}

TextExportFolder::~TextExportFolder() {
    if (!ownBase_)
        return;
    // rmdir removes only empty folders, so the order is file, then `temp`, then the base.
    removeExportFile();
    ::rmdir((base_ + "/temp").c_str());
    ::rmdir(base_.c_str());
}

bool TextExportFolder::ready() const {
    if (base_.empty())
        return false;
    const std::string temp = base_ + "/temp";
    struct stat info {};
    if (::lstat(temp.c_str(), &info) != 0) {
        // Only a missing name leads to mkdir; the second lstat then fills info for the checks
        // below.
        if (errno != ENOENT || ::mkdir(temp.c_str(), 0700) != 0 ||
            ::lstat(temp.c_str(), &info) != 0)
            return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

void TextExportFolder::removeExportFile() const {
    struct stat info {};
    if (!exportPath_.empty() && ::lstat(exportPath_.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        ::unlink(exportPath_.c_str());
}

} // namespace vellumite
