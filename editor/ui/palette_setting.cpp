/*
 * Converts between a palette's id and its name in the user settings: reading trims the stored text
 * before looking it up, writing takes the name from paletteOf(), and both share one key.
 */
#include "palette_setting.h"

#include <QSettings>

namespace vellumite::ui {

namespace {

const char* const Key = "Display/palette";

} // namespace

vellumite::PaletteId readPaletteSetting(const QSettings& store) {
    const QByteArray name = store.value(Key).toString().trimmed().toUtf8();
    return vellumite::paletteNamed(std::string_view(name.constData(), name.size()))
        .value_or(vellumite::DefaultPalette);
}

void writePaletteSetting(QSettings& store, vellumite::PaletteId palette) {
    const std::string_view name = vellumite::paletteOf(palette).name;
    store.setValue(Key, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

} // namespace vellumite::ui
