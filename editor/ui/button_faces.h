// The pictures of the main window's image buttons, as the build drew them
// (printed/button_face_drawing.cpp).
#pragma once

#include "platform/image_list.h"

namespace vellumite::ui {

// 26 pictures of 24 x 24 on silver: released faces 0-11, pressed faces 12-23, in the order Cut,
// Copy, Paste, Up, Down, Left, Right, FlipX, FlipY, SymmX, SymmY, Undo; then Redo released (24)
// and pressed (25). Each is made a pixmap when first asked for.
ImageList editorButtonFaces();

inline constexpr int RedoFace = 24;
inline constexpr int RedoPressedFace = 25;

} // namespace vellumite::ui
