#include "prg_file.h"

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

FileResult decodePrg(std::span<const std::uint8_t> bytes, SpriteSet& sprites, int& loadAddress) {
    if (bytes.size() < 2 + RecordSize || (bytes.size() - 2) % RecordSize != 0 ||
        bytes.size() > 2 + static_cast<std::size_t>(BankSize))
        return FileResult::failure(
            "A sprite program file is a 2-byte load address and 1 to 256 records of 64 bytes; "
            "this one is " +
            std::to_string(bytes.size()) + " bytes");
    loadAddress = bytes[0] | (bytes[1] << 8);
    const std::size_t count = (bytes.size() - 2) / RecordSize;
    sprites.records.assign(count, SpriteRecord{});
    for (std::size_t i = 0; i < count; ++i)
        std::copy_n(bytes.begin() + 2 + static_cast<std::ptrdiff_t>(i * RecordSize), RecordSize,
                    sprites.records[i].begin());
    return FileResult::success();
}

FileResult encodePrg(const SpriteSet& sprites, int loadAddress, std::vector<std::uint8_t>& bytes) {
    if (sprites.records.empty())
        return FileResult::failure("There are no sprites to write");
    if (loadAddress < 0 || loadAddress > 0xFFFF)
        return FileResult::failure("The load address must lie in $0000-$FFFF");
    const long end = loadAddress + static_cast<long>(sprites.records.size()) * RecordSize;
    if (end > 0x10000)
        return FileResult::failure(std::to_string(sprites.records.size()) + " sprites loaded at " +
                                   hexAddress(loadAddress) + " would run past $FFFF");
    bytes.clear();
    bytes.reserve(2 + sprites.records.size() * RecordSize);
    bytes.push_back(static_cast<std::uint8_t>(loadAddress & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(loadAddress >> 8));
    for (const SpriteRecord& record : sprites.records)
        bytes.insert(bytes.end(), record.begin(), record.end());
    return FileResult::success();
}

} // namespace vellumite
