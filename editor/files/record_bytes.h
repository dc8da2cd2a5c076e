// Records laid end to end in a file: the 64-byte records of C64 memory, or the 63-byte records
// (pixels only) that some programs write, each of which then needs an attribute byte.
#pragma once

#include "model/sprite_record.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vellumite {

// 1 to 256 records of recordSize bytes (63 or 64), or without it of 64 bytes when the count is a
// multiple of 64, else of 63 bytes when it is a multiple of 63; 63-byte records are given
// attribute. False for any other count, records untouched. A count that makes both (4032 bytes:
// 63 records of 64, 64 of 63) read without recordSize is 64-byte records, and adds to readings
// the sentence that says so and how to read the other.
bool recordsOfBytes(std::span<const std::uint8_t> bytes, std::uint8_t attribute,
                    std::vector<SpriteRecord>& records, std::optional<int> recordSize = {},
                    std::vector<std::string>* readings = nullptr);

// Adds to readings the sentence for a count that makes both 64- and 63-byte records.
void noteBothRecordSizes(std::size_t size, std::vector<std::string>& readings);

// 63-byte records at a stride of 64, the last one possibly without its padding byte (the 64n - 1
// bytes that ".align 64" after each 63-byte record makes). False when the count is not such.
bool paddedRecordsOfBytes(std::span<const std::uint8_t> bytes, std::uint8_t attribute,
                          std::vector<SpriteRecord>& records);

// "1 byte", "2 bytes": a count with its noun.
std::string countOf(std::size_t count, const char* noun);

// The option that chooses the record size of the input, as the messages name it.
inline constexpr const char* InputRecordOption = "--input-record";

} // namespace vellumite
