// Hands a document to the desktop's default program for it.
#pragma once

#include <QString>

namespace vellumite::ui {

// Asks the desktop to open the file; whether a viewer came up is not known here.
bool openWithDesktop(const QString& path);

} // namespace vellumite::ui
