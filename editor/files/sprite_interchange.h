// Sprites in and out of every interchange format, as bytes or as files. A sprite file goes with its
// colour side-file; files are written through the safe writer, so a failed write leaves what was
// there.
#pragma once

#include "files/file_result.h"
#include "files/interchange_format.h"
#include "files/sprite_set.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vellumite {

// The colours are options.colours when given, else the PNG's own or a source's header comment,
// else the defaults (a sprite file's side-file is read by readSprites, not here). A raw sprite
// file, a program file and source may hold 63-byte records (see record_bytes.h).
FileResult decodeSprites(std::span<const std::uint8_t> bytes, SpriteFormat format,
                         const ReadOptions& options, SpriteSet& sprites);

// Every format but the sprite file needs at least one sprite. A program file's load address, and
// the origin of source, must lie on a 64-byte boundary unless options.unaligned.
FileResult encodeSprites(const SpriteSet& sprites, SpriteFormat format, const WriteOptions& options,
                         std::vector<std::uint8_t>& bytes);

// The most any input may hold, whether a file or a stream, and the reason given past it.
inline constexpr std::size_t MaxInputSize = 64u << 20;
inline constexpr const char* FileTooLarge = "The file is too large";

// A regular file of at most MaxInputSize bytes, whole.
FileResult readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

FileResult readSprites(const std::string& path, SpriteFormat format, const ReadOptions& options,
                       SpriteSet& sprites);

// A sprite file goes with its side-file: both new versions are complete before either old one is
// replaced. With options.keepSideFile a side-file that is there already (a plain file, not a link)
// stays as it is. C written to a .h is the header that declares the arrays, to any other name the
// definitions.
FileResult writeSprites(const std::string& path, const SpriteSet& sprites, SpriteFormat format,
                        const WriteOptions& options);

} // namespace vellumite
