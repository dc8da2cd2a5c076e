// The pictures of the main window's image buttons, drawn in code (used when the program is built).
#pragma once

#include <QImage>

namespace vellumite::ui {

inline constexpr int ButtonFaceSide = 24;
// Cut, Copy, Paste, Up, Down, Left, Right, FlipX, FlipY, SymmX, SymmY, Undo, Redo.
inline constexpr int ButtonPictures = 13;

// Picture 0-12 on its bevel, released or pressed (sunk and moved a pixel down and right).
QImage drawButtonFace(int picture, bool pressed);

} // namespace vellumite::ui
