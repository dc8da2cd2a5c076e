#include "files/record_bytes.h"

#include <algorithm>

namespace vellumite {

bool recordsOfBytes(std::span<const std::uint8_t> bytes, std::uint8_t attribute,
                    std::vector<SpriteRecord>& records) {
    const std::size_t size = bytes.size();
    const std::size_t stride = size % RecordSize == 0 ? RecordSize : PixelByteCount;
    if (size == 0 || size % stride != 0 || size / stride > static_cast<std::size_t>(SpriteCount))
        return false;
    // A record at a time: a program file's records lie two bytes off, where one long copy runs
    // several times slower than short ones of a known length.
    std::vector<SpriteRecord> read(size / stride);
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(i * stride);
        if (stride == RecordSize) {
            std::copy_n(from, RecordSize, read[i].begin());
        } else {
            std::copy_n(from, PixelByteCount, read[i].begin());
            read[i][AttributeOffset] = attribute;
        }
    }
    records = std::move(read);
    return true;
}

std::string countOf(std::size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace vellumite
