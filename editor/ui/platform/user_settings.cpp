#include "user_settings.h"

#include <QFile>
#include <QSettings>

#include <cstdio>
#include <sys/stat.h>

namespace vellumite::ui {

namespace {

// Why the file at path must not be read, or empty when it may (a missing file may: it is made on
// the first write).
QString refusalOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file";
    if (status.st_size > MaxSettingsFileSize)
        return "it is too large";
    return {};
}

} // namespace

QString userSettingsPath() {
    // Qt tells where the user's settings live (setPath included) only through a QSettings, which
    // reads its files at once; this one's only file is a name of our own that nothing else uses.
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, ".vellumite-settings");
    QString folder = probe.fileName();
    folder.truncate(folder.lastIndexOf('/') + 1);
    return folder + "vellumite/cellforge.conf";
}

std::unique_ptr<QSettings> openUserSettings() {
    const QString path = userSettingsPath();
    const QString refusal = refusalOf(path);
    if (refusal.isEmpty())
        return std::make_unique<QSettings>(path, QSettings::NativeFormat);
    std::fprintf(stderr, "cellforge: settings in %s ignored: %s\n",
                 QFile::encodeName(path).constData(), refusal.toLocal8Bit().constData());
    // Nothing can exist below /dev/null, so this reads nothing and keeps nothing.
    return std::make_unique<QSettings>("/dev/null/cellforge.conf", QSettings::NativeFormat);
}

} // namespace vellumite::ui
