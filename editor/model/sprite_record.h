// One C64 sprite record and the bank of 256 of them, laid out exactly as the VIC-II reads them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vellumite {

constexpr int SpriteCount = 256;
constexpr int RecordSize = 64; // 63 pixel bytes and the attribute byte
constexpr int PixelByteCount = 63;
constexpr int AttributeOffset = 63;
constexpr int BankSize = SpriteCount * RecordSize; // 16384
constexpr int SpriteRows = 21;
constexpr int SpriteColumns = 24;    // hi-res columns
constexpr int MulticolourPairs = 12; // double-wide pixels per row
constexpr int BytesPerRow = 3;

constexpr std::uint8_t DefaultAttribute = 0x8C; // multicolour, colour 12 (grey)
constexpr std::uint8_t MulticolourBit = 0x80;

using SpriteRecord = std::array<std::uint8_t, RecordSize>;
using RecordView = std::span<std::uint8_t, RecordSize>;
using ConstRecordView = std::span<const std::uint8_t, RecordSize>;

// The value of a drawing pen: the multicolour bit pair it writes.
enum PenCode : std::uint8_t {
    PenTransparent = 0,  // background ($D021)
    PenMulticolour1 = 1, // $D025
    PenSpriteColour = 2, // the sprite's own colour, attribute bits 0-3
    PenMulticolour2 = 3, // $D026
};

// 256 records of 64 bytes; record i starts at byte 64 * i, so the bytes go to disk or C64 memory
// unchanged.
struct SpriteBank {
    std::array<std::uint8_t, BankSize> bytes{};

    RecordView SpriteRecordAt(int index) {
        return RecordView(bytes.data() + static_cast<std::size_t>(index) * RecordSize, RecordSize);
    }
    ConstRecordView SpriteRecordAt(int index) const {
        return ConstRecordView(bytes.data() + static_cast<std::size_t>(index) * RecordSize,
                               RecordSize);
    }
    std::uint8_t& attributeOf(int index) {
        return bytes[static_cast<std::size_t>(index) * RecordSize + AttributeOffset];
    }
    std::uint8_t attributeOf(int index) const {
        return bytes[static_cast<std::size_t>(index) * RecordSize + AttributeOffset];
    }
    void clear() { bytes.fill(0); }
};

// --- attribute byte helpers ---
constexpr std::uint8_t SpriteColourOf(std::uint8_t attribute) {
    return attribute & 0x0F;
}
constexpr bool IsMulticolour(std::uint8_t attribute) {
    return (attribute & MulticolourBit) != 0;
}
constexpr std::uint8_t WithMulticolour(std::uint8_t attribute) {
    return static_cast<std::uint8_t>(attribute | MulticolourBit);
}
constexpr std::uint8_t WithoutMulticolour(std::uint8_t attribute) {
    return static_cast<std::uint8_t>(attribute & 0x7F);
}
// Keeps the mode bit, takes the colour's low nibble, drops bits 4-6.
constexpr std::uint8_t SetSpriteColourBits(std::uint8_t attribute, std::uint8_t colour) {
    return static_cast<std::uint8_t>((attribute & MulticolourBit) + (colour & 0x0F));
}

// --- pixels ---
// 0 or 1; row 0-20, column 0-23.
int ReadHiresPixel(ConstRecordView record, int row, int column);
// Pen code 0-3; row 0-20, pair 0-11.
int ReadMulticolourPixel(ConstRecordView record, int row, int pair);
// The pen code each of the 24 x 21 shown pixels stands for, row by row, as the VIC-II shows the
// record: in multicolour mode each pair's code on both of its pixels, in hi-res mode
// PenSpriteColour for a set bit and PenTransparent for a clear one.
using DisplayCodes = std::array<std::uint8_t, SpriteRows * SpriteColumns>;
void DecodeDisplayCodes(ConstRecordView record, DisplayCodes& codes);
// Writes one pixel. column is a hi-res column 0-23 in both modes; in multicolour mode it addresses
// the pair holding it. Never touches the attribute byte. Returns whether any bit changed.
bool PaintPixel(RecordView record, int row, int column, std::uint8_t pen, bool erase,
                bool multicolour);
// Byte 63 of every record becomes DefaultAttribute; nothing else changes.
void ResetAttributes(SpriteBank& bank);

// --- colours ---
struct Rgb {
    std::uint8_t red, green, blue;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};
constexpr int ColourCount = 16;
// The colours of the 16 colour numbers as the editor first shows them; other palettes are in
// palettes.h.
inline constexpr std::array<Rgb, ColourCount> C64Palette = {{
    {0, 0, 0},       // black
    {255, 255, 255}, // white
    {153, 41, 15},   // red
    {87, 197, 178},  // cyan
    {141, 29, 193},  // purple
    {82, 202, 34},   // green
    {30, 0, 184},    // blue
    {221, 246, 106}, // yellow
    {183, 111, 17},  // orange
    {76, 64, 0},     // brown
    {201, 103, 77},  // light red
    {77, 77, 77},    // dark grey
    {123, 123, 123}, // grey
    {169, 251, 137}, // light green
    {108, 84, 230},  // light blue
    {169, 169, 169}, // light grey
}};

// The colour each pen stands for, indexed by PenCode. Entries 0, 1 and 3 are the SharedColours
// (background, multicolour 1, multicolour 2); entry 2 is spriteColour, a copy of the current
// sprite's attribute colour.
struct PenColours {
    std::array<std::uint8_t, 4> entries{6, 1, 5, 0};

    std::uint8_t& operator[](int pen) { return entries[static_cast<std::size_t>(pen)]; }
    std::uint8_t operator[](int pen) const { return entries[static_cast<std::size_t>(pen)]; }
    std::uint8_t& background() { return entries[PenTransparent]; }
    std::uint8_t& multicolour1() { return entries[PenMulticolour1]; }
    std::uint8_t& spriteColour() { return entries[PenSpriteColour]; }
    std::uint8_t& multicolour2() { return entries[PenMulticolour2]; }
    std::uint8_t background() const { return entries[PenTransparent]; }
    std::uint8_t multicolour1() const { return entries[PenMulticolour1]; }
    std::uint8_t spriteColour() const { return entries[PenSpriteColour]; }
    std::uint8_t multicolour2() const { return entries[PenMulticolour2]; }
};

// The three colours shared by every sprite, in side-file order.
struct SharedColours {
    std::uint8_t background = 6;
    std::uint8_t multicolour1 = 1;
    std::uint8_t multicolour2 = 0;
    friend constexpr bool operator==(SharedColours, SharedColours) = default;
};
SharedColours sharedColoursOf(const PenColours& pens);
void setSharedColours(PenColours& pens, SharedColours shared);

} // namespace vellumite
