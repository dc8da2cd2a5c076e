#include "record_bytes.h"

#include <algorithm>

namespace vellumite {

bool recordsOfBytes(std::span<const std::uint8_t> bytes, std::uint8_t attribute,
                    std::vector<SpriteRecord>& records) {
    const std::size_t size = bytes.size();
    const std::size_t stride = size % RecordSize == 0 ? RecordSize : PixelByteCount;
    if (size == 0 || size % stride != 0 || size / stride > static_cast<std::size_t>(SpriteCount))
        return false;
    records.assign(size / stride, SpriteRecord{});
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * stride), stride,
                    records[i].begin());
        if (stride != RecordSize)
            records[i][AttributeOffset] = attribute;
    }
    return true;
}

std::string countOf(std::size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace vellumite
