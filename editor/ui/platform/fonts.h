// The two fonts of the program: a sans-serif for the windows and a monospaced one for sprite
// numbers. Both come from the DejaVu family that the set-up installs; the condensed sans-serif
// keeps every caption inside its designed width.
#pragma once

#include <QFont>

namespace vellumite::ui {

QFont windowFont();       // sans-serif, 11 pixels
QFont boldWindowFont();   // the same, bold
QFont spriteNumberFont(); // monospaced, 10-pixel cell

} // namespace vellumite::ui
