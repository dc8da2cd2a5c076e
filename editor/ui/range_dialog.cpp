#include "range_dialog.h"

#include "platform/placed_label.h"
#include "platform/up_down.h"

#include <QLabel>
#include <QPushButton>

namespace vellumite::ui {

namespace {

// Neither button answers Enter: the user has to pick one.
QPushButton* button(QWidget* parent, const QString& name, QRect geometry, const QString& caption) {
    auto* widget = new QPushButton(caption, parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    // Push buttons inside a QDialog are auto-default unless told otherwise, so this has to be
    // cleared as well as the default flag.
    widget->setAutoDefault(false);
    widget->setDefault(false);
    return widget;
}

} // namespace

RangeDialog::RangeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("RangeEditBox");
    setWindowTitle("Range");
    setFixedSize(153, 96);

    fromLabel_ = placedLabel(this, "Label1", QPoint(16, 8), "From");
    toLabel_ = placedLabel(this, "Label2", QPoint(80, 8), "To");
    fromEdit_ = new NumberEdit(this, "Edit1", QRect(16, 24, 41, 21), "0");
    // The arrows start at x 57, where the 41-wide field at x 16 ends, so the two sit flush.
    fromArrows_ = new UpDown(this, "UpDown1", QRect(57, 24, 15, 21), fromEdit_, 0, 255, 0);
    toEdit_ = new NumberEdit(this, "Edit2", QRect(80, 24, 41, 21), "0");
    toArrows_ = new UpDown(this, "UpDown2", QRect(121, 24, 15, 21), toEdit_, 0, 255, 0);
    okButton_ = button(this, "Button1", QRect(16, 64, 57, 25), "OK");
    cancelButton_ = button(this, "Button2", QRect(80, 64, 57, 25), "Cancel");
    problem_ = new QLabel(this);
    problem_->setObjectName("RangeProblem");
    problem_->setGeometry(QRect(16, 46, 130, 16));
    problem_->hide();

    setTabOrder(fromEdit_, toEdit_);
    setTabOrder(toEdit_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    fromEdit_->setFocus();

    connect(okButton_, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The designed place on the screen, wherever the main window is.
    move(561, 112);
}

SpriteRange RangeDialog::range() const {
    return {fromArrows_->position(), toArrows_->position()};
}

// A range that ends before it starts would take nothing: the dialog says so and stays. A field
// that does not show its number (left empty) is given it back first, and the dialog stays for the
// user to see what OK would take.
void RangeDialog::okClicked() {
    if (!fromArrows_->showsPosition() || !toArrows_->showsPosition()) {
        fromArrows_->showPosition();
        toArrows_->showPosition();
        return;
    }
    const SpriteRange chosen = range();
    if (chosen.from > chosen.to) {
        problem_->setText(QString("From %1 is after To %2").arg(chosen.from).arg(chosen.to));
        problem_->show();
        return;
    }
    accept();
}

std::optional<SpriteRange> RangeDialog::ask(QWidget* parent) {
    RangeDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog is closed by now but still alive, so its arrows can be read.
    return dialog.range();
}

} // namespace vellumite::ui
