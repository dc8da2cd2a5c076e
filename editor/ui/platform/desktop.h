// Hands a document to the desktop's default program for it.
#pragma once

#include <QString>

class QWidget;

namespace vellumite::ui {

// Starts the desktop's opener (xdg-open) on the file and returns at once: the opener may take
// seconds, or wait for the viewer it starts, and the window stays usable meanwhile. When it cannot
// be started or ends with a failure, a box over `parent` says that the text could not be shown and
// where the file is. A hand-over that works shows nothing. Closing `parent` stops the watch.
void openWithDesktop(const QString& path, QWidget* parent);

// How many openers have not ended yet (and had their failure box answered): lets a caller wait
// for the outcome.
int handOversRunning();

} // namespace vellumite::ui
