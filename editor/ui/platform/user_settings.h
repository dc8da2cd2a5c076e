// The program's settings in the usual per-user place (on Linux ~/.config/vellumite/cellforge.conf,
// or where QSettings::setPath points the native format). Only a regular file of sane size is read:
// anything else (a FIFO, a device, a folder, a huge file) is ignored with a note on standard error,
// and then the settings of this run are kept in memory only, so nothing is written over it.
#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace vellumite::ui {

// Larger than any settings file of ours by far.
inline constexpr long long MaxSettingsFileSize = 1024 * 1024;

std::unique_ptr<QSettings> openUserSettings();

// The file openUserSettings reads, whether or not it exists.
QString userSettingsPath();

} // namespace vellumite::ui
