// The program's icon, in the sizes the build drew from its drawings (packaging/icons) and keeps as
// pixels (printed/printed_pictures.h): nothing is decoded at start-up.
#pragma once

#include <QIcon>

namespace vellumite::ui {

// The pictures are made when the icon is first asked for one or for its sizes: a window system
// that shows window icons asks when the window is made, one that shows none (offscreen) never does.
QIcon programIcon();

} // namespace vellumite::ui
