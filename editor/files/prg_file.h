// C64 program files: a two-byte little-endian load address, then the records, 64 bytes each (63
// from some programs).
#pragma once

#include "files/file_result.h"
#include "files/sprite_set.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vellumite {

// Accepts any load address and 1 to 256 whole records after it, of recordSize bytes, or without
// it of 64 bytes or else of 63 (each then given shortRecordAttribute; sprites.readings says when
// both fit); the address read is given back.
FileResult decodePrg(std::span<const std::uint8_t> bytes, SpriteSet& sprites, int& loadAddress,
                     std::uint8_t shortRecordAttribute = ShortRecordAttribute,
                     std::optional<int> recordSize = {});

// Writes recordSize bytes of each record (64, or 63 without the attribute byte). Refuses an address
// outside 0-$FFFF, and records that would run past $FFFF, as the C64 could not load them.
FileResult encodePrg(const SpriteSet& sprites, int loadAddress, int recordSize,
                     std::vector<std::uint8_t>& bytes);

} // namespace vellumite
