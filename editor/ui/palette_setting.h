// The palette the user chose last, kept in the user settings as [Display] palette=NAME, so the
// next run shows the same colours. A name no palette has reads as the default.
#pragma once

#include "model/palettes.h"

class QSettings;

namespace vellumite::ui {

vellumite::PaletteId readPaletteSetting(const QSettings& store);
void writePaletteSetting(QSettings& store, vellumite::PaletteId palette);

} // namespace vellumite::ui
