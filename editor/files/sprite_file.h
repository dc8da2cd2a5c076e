// The sprite file (.spr): 0 to 256 whole 64-byte records, no header, byte for byte the start of
// the bank; and its colour side-file: the sprite file's whole name + ".inf", exactly 3 bytes
// (background, multicolour 1, multicolour 2).
#pragma once

#include "files/file_result.h"
#include "model/sprite_record.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vellumite {

// The reason given for a sprite file whose length is not 0 to 16384 bytes in whole records.
inline constexpr const char* InvalidFileSize = "Invalid file size";

// Accepts a regular file of at most 16384 bytes in whole records and reads it over the start of
// the bank; records beyond its length keep what they held. Anything else (missing, a folder,
// unreadable, a bad length) is rejected and the bank is left untouched. records, when given, gets
// the number of records the file held.
FileResult readSpriteFile(const std::string& path, SpriteBank& bank, int* records = nullptr);
// The same for the bytes of a file already in memory.
FileResult readSpriteBytes(std::span<const std::uint8_t> file, SpriteBank& bank);

// Writes the first byteCount bytes of the bank. The old file stays whole until the new one is
// complete on disk (see common/file_writer.h). A byteCount
// above 16384 or not a multiple of 64 is refused and nothing is written.
FileResult writeSpriteFile(const std::string& path, const SpriteBank& bank, std::size_t byteCount);

// The save command's pair: the sprite file and its side-file. Both new versions are complete on
// disk before either old one is replaced, so a failure of either leaves both as they were (and
// for a new name creates neither); the result's path says which one failed.
FileResult writeSpriteAndSideFile(const std::string& path, const SpriteBank& bank,
                                  std::size_t byteCount, SharedColours colours);

// spritePath + ".inf": "ship.spr" has "ship.spr.inf", "ship" has "ship.inf".
std::string colourSideFilePath(const std::string& spritePath);

// Reads spritePath + ".inf" when it is a regular file of exactly 3 bytes whose bytes are all
// colour numbers 0-15; returns whether it did. Otherwise colours are left untouched: a side-file
// holding any byte above 15 is ignored whole rather than cut to its low four bits, since it was
// not written by this editor and its other bytes cannot be trusted either.
bool readColourSideFile(const std::string& spritePath, SharedColours& colours);
// The same for the bytes of a side-file already in memory.
bool readColourSideBytes(std::span<const std::uint8_t> file, SharedColours& colours);

FileResult writeColourSideFile(const std::string& spritePath, SharedColours colours);

// The file-name part of a path (the text after the last '/'; all of it when there is none).
std::string documentNameOf(const std::string& path);

} // namespace vellumite
