/*
 * Pads a number to three digits and a closing space, so 7 gives "007 ".
 */
#include "platform/fonts.h"
#include "sprite_number_label.h"

namespace vellumite::ui {

QString spriteNumberText(int number) {
    return QString::asprintf("%03d ", number);
}

void dressSpriteNumberLabel(QLabel& label) {
    label.setFont(boldWindowFont());
    label.resize(SpriteNumberLabelSize);
}

} // namespace vellumite::ui
