/*
 * Turns a record into colour numbers in two steps, pen codes first and then a four-entry colour
 * table; both public functions share that walk and differ only in which pixels they store.
 */
#include "model/shown_colours.h"

namespace vellumite {

namespace {

// Every shown pixel through lay(line pixel, code, colour of the code), in order.
template <typename Lay>
void forEachShownPixel(ConstRecordView record, SharedColours shared, ShownSprite& shown, Lay lay) {
    DisplayCodes codes;
    DecodeDisplayCodes(record, codes);
    const CodeColours colours = codeColours(shared, record[AttributeOffset]);
    const std::uint8_t* code = codes.data();
    // codes and shown both hold 21 x 24 = 504 entries in row order, so one pointer keeps step.
    for (ShownLine& line : shown)
        for (std::uint8_t& pixel : line) {
            lay(pixel, *code, colours[*code]);
            ++code;
        }
}

} // namespace

void decodeShownColours(ConstRecordView record, SharedColours shared, ShownSprite& shown) {
    forEachShownPixel(
        record, shared, shown,
        [](std::uint8_t& pixel, std::uint8_t, std::uint8_t colour) { pixel = colour; });
}

void overlayShownColours(ConstRecordView record, SharedColours shared, ShownSprite& shown) {
    forEachShownPixel(record, shared, shown,
                      [](std::uint8_t& pixel, std::uint8_t code, std::uint8_t colour) {
                          // Tests the code, not the colour: a pixel whose colour equals the
                          // background's still covers.
                          if (code != PenTransparent)
                              pixel = colour;
                      });
}

} // namespace vellumite
