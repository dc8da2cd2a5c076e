// Pictures the build draws once with the program's own drawing code and keeps as pixels: the image
// buttons' faces, the sprite number under the small picture in each of its 256 values, and the
// program's icon. Showing them is a copy: the letters on them would otherwise need two bold fonts
// loaded at start-up, and the icon a PNG decoded.
// The data is written by print_pictures (printed_pictures_main.cpp) into the build folder.
#pragma once

#include "printed/button_face_drawing.h"

#include <cstdint>

namespace vellumite::ui::printed {

inline constexpr int FaceSide = ButtonFaceSide;
inline constexpr int Faces =
    2 * ButtonPictures; // released and pressed, as drawEditorButtonFace numbers them

// Opaque pixels (0xffRRGGBB), row by row.
extern const std::uint32_t buttonFaces[Faces][FaceSide * FaceSide];

// How much of each pixel of the sprite number label (SpriteNumberLabelSize) its text covers
// (0-255), for "000 " to "255 ", within the rectangle that holds the ink of every one of them.
struct NumberCoverage {
    int left, top, width, height;
    const std::uint8_t* masks; // 256 masks of width x height
};
extern const NumberCoverage spriteNumbers;

// The icon's drawings (packaging/icons/vellumite-64.png and -128.png), premultiplied 0xAARRGGBB.
struct IconPicture {
    int side;
    const std::uint32_t* pixels;
};
extern const IconPicture programIcon[2];

} // namespace vellumite::ui::printed
