// The colour number (0-15) each pixel of a record shows, as the VIC-II shows it: the pen codes of
// the record turned into colours by the shared colours and the record's own colour. Every picture
// of a record (the window's, the VIC-II view's, a PNG sheet) takes its colours from here, and
// looks them up in C64Palette only when it makes an image.
#pragma once

#include "model/sprite_record.h"

#include <array>
#include <cstdint>

namespace vellumite {

// The colour number each pen code shows in a record with this attribute: 0 the background, 1 and
// 3 the shared multicolours, 2 the record's own colour (not the current sprite's pen colour).
using CodeColours = std::array<std::uint8_t, 4>;
constexpr CodeColours codeColours(SharedColours shared, std::uint8_t attribute) {
    return {shared.background, shared.multicolour1, SpriteColourOf(attribute), shared.multicolour2};
}

// The colour number shown at one pixel; row 0-20, column a hi-res column 0-23 in both modes.
// Inline, as readers that check a picture against a record ask it for every pixel.
inline std::uint8_t shownColour(ConstRecordView record, int row, int column, SharedColours shared) {
    const std::uint8_t attribute = record[AttributeOffset];
    if (IsMulticolour(attribute)) {
        const int code = ReadMulticolourPixel(record, row, column / 2);
        return codeColours(shared, attribute)[static_cast<std::size_t>(code)];
    }
    return ReadHiresPixel(record, row, column) ? SpriteColourOf(attribute) : shared.background;
}

// Colour numbers of a whole record, line by line, one per hi-res column (a multicolour pixel
// gives its colour to both of its columns).
using ShownLine = std::array<std::uint8_t, SpriteColumns>;
using ShownSprite = std::array<ShownLine, SpriteRows>;
void decodeShownColours(ConstRecordView record, SharedColours shared, ShownSprite& shown);

// Lays a record over what shown holds: only its non-transparent pixels (code 0 lets what lies
// below show through), as a sprite of higher priority covers another on the VIC-II.
void overlayShownColours(ConstRecordView record, SharedColours shared, ShownSprite& shown);

} // namespace vellumite
