#include "desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace vellumite::ui {

bool openWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace vellumite::ui
