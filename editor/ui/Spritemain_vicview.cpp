// The main window's side of the VIC-II view: the Tools menu item and the redraw that follows
// every change the view shows.
#include "Spritemain.h"

#include "VicView.h"

#include <QAction>

void TForm1::wireVicView() {
    connect(VicIIView1, &QAction::triggered, this, [this] { VicIIView1Click(); });
}

// One window for the whole run: closing hides it, so opening it again shows it where it was.
void TForm1::VicIIView1Click() {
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
