// The backup of a file written in place: what it holds, how it is written and read back, and the
// states of the file it may be applied to.
//
// A backup file is the header
//     "vellumite backup 2\n" <path length> "\n" <path> "\n" <dev> " " <ino> " " <old length>
//     " " <new length> " " <check> "\n"
// followed by the old bytes and the new bytes. The path is absolute and whole, however deep;
// <check> (16 hex digits) is a 64-bit FNV-1a over the path, the numbers and both byte runs, so a
// damaged or cut backup is never applied. A backup of version 1 (no check) is still read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace file_writer::detail {

struct BackupRecord {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    std::vector<std::uint8_t> oldBytes, newBytes;
};

std::string backupHeader(const std::string& path, dev_t dev, ino_t ino,
                         std::span<const std::uint8_t> oldBytes,
                         std::span<const std::uint8_t> newBytes);

bool parseBackup(const std::vector<std::uint8_t>& raw, BackupRecord& record);

// Whether the file holds what a write in place leaves when stopped midway: the new bytes from
// the start up to some point, the old ones after it, at the old length (or, once the write has
// gone beyond the old end, the new bytes alone, not yet all of them).
bool tornBetween(const std::vector<std::uint8_t>& now, const std::vector<std::uint8_t>& oldBytes,
                 const std::vector<std::uint8_t>& newBytes);

} // namespace file_writer::detail
