/*
 * Cuts a run of bytes into sprite records, choosing between 64 and 63 bytes by what divides the
 * size evenly. The size is checked before the copy, so the caller's records are replaced only on
 * success.
 */
#include "files/record_bytes.h"

#include <algorithm>

namespace vellumite {

namespace {

// A record at a time, of a length known here: a program file's records lie two bytes off, where
// one long copy runs several times slower than short ones of a known length.
template <std::size_t Size>
std::vector<SpriteRecord> copyRecords(std::span<const std::uint8_t> bytes, std::size_t stride,
                                      std::size_t count, std::uint8_t attribute) {
    std::vector<SpriteRecord> read(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * stride), Size, read[i].begin());
        // A 63-byte copy leaves the attribute unset, so it is filled in here; a full record brings
        // its own.
        if constexpr (Size != RecordSize)
            read[i][AttributeOffset] = attribute;
    }
    return read;
}

bool fits(std::size_t size, std::size_t record) {
    // Zero divides evenly by anything, so empty input has to be ruled out separately.
    return size > 0 && size % record == 0 && size / record <= static_cast<std::size_t>(SpriteCount);
}

} // namespace

bool recordsOfBytes(std::span<const std::uint8_t> bytes, std::uint8_t attribute,
                    std::vector<SpriteRecord>& records, std::optional<int> recordSize,
                    std::vector<std::string>* readings) {
    const std::size_t size = bytes.size();
    std::size_t stride = 0;
    // A given size is taken as it is, with no fallback to the other. Without one, 126 bytes do not
    // divide by 64 and become two records of 63.
    if (recordSize)
        stride = static_cast<std::size_t>(*recordSize);
    else
        stride = fits(size, RecordSize) ? RecordSize : PixelByteCount;
    if (!fits(size, stride))
        return false;
    if (!recordSize && readings)
        noteBothRecordSizes(size, *readings);
    // Any stride but 64 is copied as 63-byte records, so recordSize must be 63 or 64.
    records =
        stride == RecordSize
            ? copyRecords<RecordSize>(bytes, RecordSize, size / RecordSize, attribute)
            : copyRecords<PixelByteCount>(bytes, PixelByteCount, size / PixelByteCount, attribute);
    return true;
}

void noteBothRecordSizes(std::size_t size, std::vector<std::string>& readings) {
    if (fits(size, RecordSize) && fits(size, PixelByteCount))
        readings.push_back(countOf(size, "byte") + " make " + std::to_string(size / RecordSize) +
                           " records of 64 bytes or " + std::to_string(size / PixelByteCount) +
                           " of 63: read as " + std::to_string(size / RecordSize) + " of 64; " +
                           InputRecordOption + " 63 reads " +
                           std::to_string(size / PixelByteCount) + " of 63");
}

bool paddedRecordsOfBytes(std::span<const std::uint8_t> bytes, std::uint8_t attribute,
                          std::vector<SpriteRecord>& records) {
    // Adding one makes up for a missing last padding byte: 127 and 128 bytes both give 2. The
    // remainder test then refuses sizes such as 65.
    const std::size_t count = (bytes.size() + 1) / RecordSize;
    if (count == 0 || count > static_cast<std::size_t>(SpriteCount) ||
        (bytes.size() % RecordSize != 0 && bytes.size() % RecordSize != RecordSize - 1))
        return false;
    // Copying 63 bytes at a stride of 64 skips the padding and never reads past a last record that
    // lacks it.
    records = copyRecords<PixelByteCount>(bytes, RecordSize, count, attribute);
    return true;
}

std::string countOf(std::size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

} // namespace vellumite
