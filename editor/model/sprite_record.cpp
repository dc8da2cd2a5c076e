/*
 * Reads and writes single pixels of a record, decodes a whole record into pen codes and moves the
 * shared colours in and out of the pens. Pixels lie three bytes to a row with the leftmost in the
 * highest bits, and the readers, the tables and PaintPixel all follow that order. Decoding takes
 * the mode from the attribute byte, while PaintPixel is told it by its caller.
 */
#include "model/sprite_record.h"

#include <cstring>

namespace vellumite {

// Row 2, column 10 is byte 3 * 2 + 1 = 7, shifted right by 7 - 2 = 5.
int ReadHiresPixel(ConstRecordView record, int row, int column) {
    const std::uint8_t byte = record[static_cast<std::size_t>(BytesPerRow * row + column / 8)];
    return (byte >> (7 - column % 8)) & 1;
}

int ReadMulticolourPixel(ConstRecordView record, int row, int pair) {
    const std::uint8_t byte = record[static_cast<std::size_t>(BytesPerRow * row + pair / 4)];
    return (byte >> (6 - 2 * (pair % 4))) & 3;
}

namespace {

// The eight shown pen codes of every byte value, leftmost pixel first: in multicolour mode each
// pair's code twice, in hi-res mode PenSpriteColour for a set bit. Decoding a record is then one
// copy per byte, as it runs on every painted pixel.
using ByteCodes = std::array<std::array<std::uint8_t, 8>, 256>;
// In multicolour mode byte 0x1B, the pairs 00 01 10 11, becomes 0 0 1 1 2 2 3 3.
constexpr ByteCodes codesOfBytes(bool multicolour) {
    ByteCodes table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned pixel = 0; pixel < 8; ++pixel) {
            if (multicolour)
                table[byte][pixel] = static_cast<std::uint8_t>((byte >> (6 - 2 * (pixel / 2))) & 3);
            else
                table[byte][pixel] = ((byte >> (7 - pixel)) & 1) ? PenSpriteColour : PenTransparent;
        }
    return table;
}
constexpr ByteCodes HiresCodes = codesOfBytes(false);
constexpr ByteCodes MulticolourCodes = codesOfBytes(true);

} // namespace

void DecodeDisplayCodes(ConstRecordView record, DisplayCodes& codes) {
    const ByteCodes& table = IsMulticolour(record[AttributeOffset]) ? MulticolourCodes : HiresCodes;
    std::uint8_t* out = codes.data();
    // 63 bytes of 8 codes fill the 504 entries exactly; the attribute byte is not decoded.
    for (int i = 0; i < PixelByteCount; ++i, out += 8)
        std::memcpy(out, table[record[static_cast<std::size_t>(i)]].data(), 8);
}

bool PaintPixel(RecordView record, int row, int column, std::uint8_t pen, bool erase,
                bool multicolour) {
    std::uint8_t& byte = record[static_cast<std::size_t>(BytesPerRow * row + column / 8)];
    const std::uint8_t before = byte;
    if (multicolour) {
        // Columns 12 and 13 both give shift 2, so either one addresses the same pair.
        const int shift = 6 - 2 * ((column % 8) / 2);
        byte = static_cast<std::uint8_t>(byte & ~(3 << shift));
        if (!erase)
            byte = static_cast<std::uint8_t>(byte | ((pen & 3) << shift));
    } else {
        const std::uint8_t bit = static_cast<std::uint8_t>(1 << (7 - column % 8));
        // A hi-res pixel has one bit, so pens 1 to 3 all set it and pen 0 clears it as erasing
        // does.
        if (pen != PenTransparent && !erase)
            byte = static_cast<std::uint8_t>(byte | bit);
        else
            byte = static_cast<std::uint8_t>(byte & ~bit);
    }
    return byte != before;
}

void ResetAttributes(SpriteBank& bank) {
    for (int i = 0; i < SpriteCount; ++i)
        bank.attributeOf(i) = DefaultAttribute;
}

SharedColours sharedColoursOf(const PenColours& pens) {
    return {pens.background(), pens.multicolour1(), pens.multicolour2()};
}

// The sprite's own colour, entry 2, keeps its value.
void setSharedColours(PenColours& pens, SharedColours shared) {
    pens.background() = shared.background;
    pens.multicolour1() = shared.multicolour1;
    pens.multicolour2() = shared.multicolour2;
}

} // namespace vellumite
