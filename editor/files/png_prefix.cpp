/*
 * Reads a picture's size straight from the header bytes and mends a PNG that was cut off part way.
 * closedPngPrefix steps from chunk to chunk on a copy of the bytes and changes only its tail. Both
 * check the signature first.
 */
#include "png_prefix.h"

#include <algorithm>
#include <array>

namespace vellumite {

namespace {

constexpr std::array<std::uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t ChunkOverhead = 12; // length, type, CRC

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    // Widened before the shift, since a byte of 0x80 or more moved up 24 places would not fit a
    // signed int.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

void putBigEndian(std::uint8_t* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

bool startsAsPng(std::span<const std::uint8_t> png) {
    return png.size() >= Signature.size() &&
           std::equal(Signature.begin(), Signature.end(), png.begin());
}

} // namespace

std::optional<PngSize> pngSizeOf(std::span<const std::uint8_t> png) {
    constexpr std::uint8_t Ihdr[] = {'I', 'H', 'D', 'R'};
    // 24 bytes are the signature (8), length (4), type (4), width (4) and height (4), so the reads
    // at 16 and 20 stay inside.
    if (png.size() < 24 || !startsAsPng(png) || !std::equal(Ihdr, Ihdr + 4, png.begin() + 12))
        return std::nullopt;
    return PngSize{bigEndian(png.data() + 16), bigEndian(png.data() + 20)};
}

std::vector<std::uint8_t> closedPngPrefix(std::span<const std::uint8_t> prefix) {
    std::vector<std::uint8_t> closed(prefix.begin(), prefix.end());
    if (!startsAsPng(prefix))
        return closed;
    std::size_t at = Signature.size();
    while (at < closed.size()) {
        const std::size_t left = closed.size() - at;
        // With 40 bytes and a chunk ending at 33, 7 are left, so the copy is cut back to 33.
        if (left < ChunkOverhead) {
            closed.resize(at);
            break;
        }
        const std::size_t length = bigEndian(closed.data() + at);
        // Compared by subtraction, which cannot wrap because left is at least 12 here. A chunk
        // claiming 8192 bytes with 1012 left gets the length 1000.
        if (length <= left - ChunkOverhead) {
            at += ChunkOverhead + length;
            continue;
        }
        // The last four bytes that arrived stand where its CRC would be: the reader is done
        // with the rows before it gets there.
        putBigEndian(closed.data() + at, static_cast<std::uint32_t>(left - ChunkOverhead));
        break;
    }
    return closed;
}

} // namespace vellumite
