// The pictures of the main window's image buttons, drawn in code (used when the program is built).
#pragma once

#include <QImage>

namespace vellumite::ui {

inline constexpr int ButtonFaceSide = 24;
// Cut, Copy, Paste, Up, Down, Left, Right, FlipX, FlipY, SymmX, SymmY, Undo, Redo.
inline constexpr int ButtonPictures = 13;

// Picture 0-12 on its bevel, released or pressed (sunk and moved a pixel down and right).
QImage drawButtonFace(int picture, bool pressed);

// Face `index` as editorButtonFaces() numbers them: the twelve first pictures released (0-11),
// then pressed (12-23); the redo button came later: its two follow (24, 25).
QImage drawEditorButtonFace(int index);

} // namespace vellumite::ui
