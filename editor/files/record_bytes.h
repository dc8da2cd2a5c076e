// Records laid end to end in a file: the 64-byte records of C64 memory, or the 63-byte records
// (pixels only) that some programs write, each of which then needs an attribute byte.
#pragma once

#include "model/sprite_record.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vellumite {

// 1 to 256 records of 64 bytes when the count is a multiple of 64, else of 63 bytes when it is a
// multiple of 63, each of those given attribute; false for any other count, records untouched.
bool recordsOfBytes(std::span<const std::uint8_t> bytes, std::uint8_t attribute,
                    std::vector<SpriteRecord>& records);

// "1 byte", "2 bytes": a count with its noun.
std::string countOf(std::size_t count, const char* noun);

} // namespace vellumite
