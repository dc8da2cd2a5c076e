/*
 * Turns program file bytes into sprite records and back, with the load address as the two bytes in
 * front. Decoding leaves the choice of record size to recordsOfBytes; encoding checks everything
 * before it touches the output, so a refusal leaves the caller's bytes as they were.
 */
#include "files/prg_file.h"

#include "files/record_bytes.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vellumite {

namespace {

std::string hexAddress(long address) {
    char text[16];
    std::snprintf(text, sizeof text, "$%04lX", address);
    return text;
}

} // namespace

FileResult decodePrg(std::span<const std::uint8_t> bytes, SpriteSet& sprites, int& loadAddress,
                     std::uint8_t shortRecordAttribute, std::optional<int> recordSize) {
    // The size test must come first, as subspan(2) needs two bytes to skip.
    if (bytes.size() < 2 || !recordsOfBytes(bytes.subspan(2), shortRecordAttribute, sprites.records,
                                            recordSize, &sprites.readings))
        return FileResult::failure(
            "A sprite program file is a 2-byte load address and 1 to 256 records of " +
            (recordSize ? std::to_string(*recordSize) + " bytes" : "64 bytes (or of 63)") +
            "; this one is " + countOf(bytes.size(), "byte"));
    // Set only once the records are accepted; the bytes 00 20 give $2000.
    loadAddress = bytes[0] | (bytes[1] << 8);
    return FileResult::success();
}

FileResult encodePrg(const SpriteSet& sprites, int loadAddress, int recordSize,
                     std::vector<std::uint8_t>& bytes) {
    if (sprites.records.empty())
        return FileResult::failure("There are no sprites to write");
    if (loadAddress < 0 || loadAddress > 0xFFFF)
        return FileResult::failure("The load address must lie in $0000-$FFFF");
    const std::size_t count = sprites.records.size();
    // The end is one past the last byte, so $10000 itself is allowed: 256 records of 64 bytes at
    // $C000 just fit, and at $C001 they are refused.
    const long end = loadAddress + static_cast<long>(count) * recordSize;
    if (end > 0x10000)
        return FileResult::failure(countOf(count, "sprite") + " loaded at " +
                                   hexAddress(loadAddress) + " would run past $FFFF");
    bytes.clear();
    bytes.reserve(2 + count * static_cast<std::size_t>(recordSize));
    bytes.push_back(static_cast<std::uint8_t>(loadAddress & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(loadAddress >> 8));
    // A recordSize of 63 leaves off the record's last byte; it must not exceed the record's own
    // length.
    for (const SpriteRecord& record : sprites.records)
        bytes.insert(bytes.end(), record.begin(), record.begin() + recordSize);
    return FileResult::success();
}

} // namespace vellumite
