/*
 * Asks for two record numbers from 0 to 255 and, on OK, has the main window's model copy or cut
 * that range. Cancel only rejects the dialog and leaves the model alone. Form1 must be set by the
 * time OK is clicked.
 */
#include "Range_edit.h"

#include "Spritemain.h"
#include "platform/placed_label.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace vellumite::ui;

namespace {

// Neither button answers Enter: the user has to pick one.
QPushButton* button(QWidget* parent, const QString& name, QRect geometry, const QString& caption) {
    auto* widget = new QPushButton(caption, parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    // Push buttons in a dialog are auto-default from the start, so clearing the default flag alone
    // would still let Enter press one.
    widget->setAutoDefault(false);
    widget->setDefault(false);
    return widget;
}

} // namespace

TRangeEditBox::TRangeEditBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("RangeEditBox");
    setWindowTitle("Range");
    setFixedSize(153, 96);

    Label1 = placedLabel(this, "Label1", QPoint(16, 8), "From");
    Label2 = placedLabel(this, "Label2", QPoint(80, 8), "To");
    Edit1 = new NumberEdit(this, "Edit1", QRect(16, 24, 41, 21), "0");
    UpDown1 = new UpDown(this, "UpDown1", QRect(57, 24, 15, 21), Edit1, 0, 255, 0);
    Edit2 = new NumberEdit(this, "Edit2", QRect(80, 24, 41, 21), "0");
    UpDown2 = new UpDown(this, "UpDown2", QRect(121, 24, 15, 21), Edit2, 0, 255, 0);
    Button1 = button(this, "Button1", QRect(16, 64, 57, 25), "OK");
    Button2 = button(this, "Button2", QRect(80, 64, 57, 25), "Cancel");

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);
    Edit1->setFocus();

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // The designed place on the screen, wherever the main window is.
    move(561, 112);
}

void TRangeEditBox::Button1Click() {
    const int to = UpDown2->position();
    const int from = UpDown1->position();
    // The ends are passed on as entered, without sorting them here. The mode is read at the click,
    // so it must still hold the value chosen for this dialog.
    Form1->model.copyRange(from, to, Form1->model.rangeMode == 1);
    // The main window disables this action at start-up; OK here turns it on.
    Form1->PasteRange1->setEnabled(true);
    accept();
}
