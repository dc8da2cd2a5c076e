/*
 * Rewrites a sprite record's pixel bytes in place, seeing them as rows of three bytes whose
 * leftmost pixel is the top bit of the first byte. The sideways operations take a row out with
 * rowAt, compute three new bytes and store them with setRow; the vertical ones move whole rows.
 * Nothing is kept between calls, and the multicolour flag decides whether bits or bit pairs are
 * the unit that moves. Callers can use a function directly or pick one by value through
 * applyTransform.
 */
#include "model/transforms.h"

#include <algorithm>

namespace vellumite {

namespace {

using Row = std::array<std::uint8_t, BytesPerRow>;

// Returns a copy, so callers can overwrite a row while still computing from its old bytes.
Row rowAt(ConstRecordView record, int r) {
    const auto at = static_cast<std::size_t>(BytesPerRow * r);
    return {record[at], record[at + 1], record[at + 2]};
}

void setRow(RecordView record, int r, Row row) {
    std::copy(row.begin(), row.end(), record.begin() + BytesPerRow * r);
}

// Shifts promote bytes to int, so a left shift can carry bits above bit 7; the mask drops them.
std::uint8_t u8(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

void rotateRowsLeftOneBit(RecordView record) {
    for (int r = 0; r < SpriteRows; ++r) {
        const Row b = rowAt(record, r);
        // Each byte takes the top bit of its right neighbour, and the last takes that of the
        // first, so 80 00 00 becomes 00 00 01: a pixel leaving on the left returns on the right.
        setRow(record, r,
               {u8(b[0] << 1 | b[1] >> 7), u8(b[1] << 1 | b[2] >> 7), u8(b[2] << 1 | b[0] >> 7)});
    }
}

void rotateRowsRightOneBit(RecordView record) {
    for (int r = 0; r < SpriteRows; ++r) {
        const Row b = rowAt(record, r);
        setRow(record, r,
               {u8(b[2] << 7 | b[0] >> 1), u8(b[0] << 7 | b[1] >> 1), u8(b[1] << 7 | b[2] >> 1)});
    }
}

// The high nibble mirrored into the low nibble, the high nibble kept.
std::uint8_t mirrorHighNibbleIntoLow(std::uint8_t byte, bool multicolour) {
    const std::uint8_t high = byte & 0xF0;
    // Hi-res turns A0 into 05, giving A5 in the end; multicolour turns it into 0A, giving AA.
    const std::uint8_t mirrored = multicolour ? mirrorPairs(high) : mirror8(high);
    return static_cast<std::uint8_t>(high | (mirrored & 0x0F));
}

} // namespace

std::uint8_t mirror8(std::uint8_t byte) {
    // Every byte's mirror, worked out once at compile time.
    static constexpr auto mirrors = [] {
        std::array<std::uint8_t, 256> table{};
        for (int value = 0; value < 256; ++value)
            for (int i = 0; i < 8; ++i)
                if (value & (1 << i))
                    table[static_cast<std::size_t>(value)] |=
                        static_cast<std::uint8_t>(1 << (7 - i));
        return table;
    }();
    return mirrors[byte];
}

std::uint8_t mirrorPairs(std::uint8_t byte) {
    // For example 1B, the pairs 0 1 2 3, becomes E4, the pairs 3 2 1 0.
    return u8((byte & 0x03) << 6 | (byte & 0x0C) << 2 | (byte & 0x30) >> 2 | (byte & 0xC0) >> 6);
}

void nudgeRecordUp(RecordView record) {
    // The rotation ends at PixelByteCount, not at the record's end, which keeps the attribute byte
    // out of it. The top row comes back at the bottom.
    std::rotate(record.begin(), record.begin() + BytesPerRow, record.begin() + PixelByteCount);
}

void nudgeRecordDown(RecordView record) {
    std::rotate(record.begin(), record.begin() + PixelByteCount - BytesPerRow,
                record.begin() + PixelByteCount);
}

void nudgeRecordLeft(RecordView record, bool multicolour) {
    rotateRowsLeftOneBit(record);
    // A second one-bit step moves a whole pair; a single one would split pairs and change their
    // colours.
    if (multicolour)
        rotateRowsLeftOneBit(record);
}

void nudgeRecordRight(RecordView record, bool multicolour) {
    rotateRowsRightOneBit(record);
    if (multicolour)
        rotateRowsRightOneBit(record);
}

void flipRecordTopToBottom(RecordView record) {
    // With 21 rows this makes ten swaps, and the middle row 10 stays where it is.
    for (int r = 0; r < SpriteRows / 2; ++r) {
        const Row top = rowAt(record, r);
        setRow(record, r, rowAt(record, SpriteRows - 1 - r));
        setRow(record, SpriteRows - 1 - r, top);
    }
}

void flipRecordLeftToRight(RecordView record, bool multicolour) {
    const auto m = multicolour ? mirrorPairs : mirror8;
    for (int r = 0; r < SpriteRows; ++r) {
        const Row b = rowAt(record, r);
        // Swapping the outer bytes and mirroring within each byte together reverse all 24 columns.
        setRow(record, r, {m(b[2]), m(b[1]), m(b[0])});
    }
}

void symmetrizeRecordTopToBottom(RecordView record) {
    for (int r = 0; r < SpriteRows / 2; ++r)
        setRow(record, SpriteRows - 1 - r, rowAt(record, r));
}

void symmetrizeRecordLeftToRight(RecordView record, bool multicolour) {
    const auto m = multicolour ? mirrorPairs : mirror8;
    for (int r = 0; r < SpriteRows; ++r) {
        const Row b = rowAt(record, r);
        // The left twelve columns win: the first byte and the high nibble of the second are kept,
        // and the right half is overwritten with their mirror image.
        setRow(record, r, {b[0], mirrorHighNibbleIntoLow(b[1], multicolour), m(b[0])});
    }
}

void applyTransform(Transform transform, RecordView record, bool multicolour) {
    switch (transform) {
    case Transform::NudgeUp:
        return nudgeRecordUp(record);
    case Transform::NudgeDown:
        return nudgeRecordDown(record);
    case Transform::NudgeLeft:
        return nudgeRecordLeft(record, multicolour);
    case Transform::NudgeRight:
        return nudgeRecordRight(record, multicolour);
    case Transform::FlipTopToBottom:
        return flipRecordTopToBottom(record);
    case Transform::FlipLeftToRight:
        return flipRecordLeftToRight(record, multicolour);
    case Transform::SymmetrizeTopToBottom:
        return symmetrizeRecordTopToBottom(record);
    case Transform::SymmetrizeLeftToRight:
        return symmetrizeRecordLeftToRight(record, multicolour);
    }
}

} // namespace vellumite
