// The main window's side of the VIC-II view: the Tools menu item, and the view as one more
// subscriber of the redraw owner.
#include "Spritemain.h"

#include "VicView.h"

#include <QAction>

using vellumite::ui::RedrawOwner;

void TForm1::wireVicView() {
    connect(vicViewItem, &QAction::triggered, this, [this] { openVicView(); });
    // Once per command, after the window's own redraws, whatever it changed: the view finds out
    // itself which of its sprites that touched.
    connect(&redraws, &RedrawOwner::redrawn, this, [this] { redrawVicView(); });
}

// One window for the whole run: closing hides it, so opening it again shows it where it was.
void TForm1::openVicView() {
    if (!vicView)
        vicView = new VicView(model, this);
    vicView->show();
    vicView->raise();
    vicView->activateWindow();
}

void TForm1::redrawVicView() {
    if (vicView)
        vicView->redraw();
}
