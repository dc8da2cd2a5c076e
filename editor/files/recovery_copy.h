// What the editor keeps of a modified document so that a crash loses at most the last second:
// the bank, the shared colours, the document's name and file, and which file that was (device,
// inode, size and time of change when it was loaded or saved, so a copy is never laid over a file
// that changed since). The bytes end in a checksum: a copy torn or changed in any byte is refused.
#pragma once

#include "model/sprite_record.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vellumite {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changedNs = 0; // st_mtim in nanoseconds
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at path now; none when it cannot be looked at.
std::optional<FileIdentity> identityOf(const std::string& path);

struct RecoveryCopy {
    std::string documentPath; // empty for a document never loaded or saved
    std::string documentName;
    FileIdentity file;     // of documentPath, when there is one
    std::int64_t editedAt; // seconds since the epoch
    SharedColours colours;
    SpriteBank bank;
};

std::vector<std::uint8_t> encodeRecoveryCopy(const RecoveryCopy& copy);
// None for anything that is not a whole, unchanged copy.
std::optional<RecoveryCopy> decodeRecoveryCopy(std::span<const std::uint8_t> bytes);

} // namespace vellumite
