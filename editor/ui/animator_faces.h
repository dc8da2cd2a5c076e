// The four pictures of the animator's Play and Stop buttons, drawn in code.
#pragma once

#include "platform/image_list.h"

namespace vellumite::ui {

// Four 23 x 23 pictures on silver: 0 Stop released, 1 Play released, 2 Stop pressed, 3 Play
// pressed.
ImageList animatorButtonFaces();

} // namespace vellumite::ui
