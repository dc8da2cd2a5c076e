/*
 * Builds the program's fonts with sizes in pixels, independent of the screen's resolution; the
 * style hints guide Qt's substitute if a family is missing.
 */
#include "fonts.h"

namespace vellumite::ui {

QFont windowFont() {
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::Condensed);
    font.setPixelSize(11);
    return font;
}

QFont boldWindowFont() {
    QFont font = windowFont();
    font.setBold(true);
    return font;
}

QFont spriteNumberFont() {
    QFont font("DejaVu Sans Mono");
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(10);
    return font;
}

} // namespace vellumite::ui
