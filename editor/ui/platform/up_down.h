// A number field with up and down arrows beside it. The field keeps any text typed; the arrows'
// position takes the text only when it is a whole number in range, otherwise it keeps the last
// valid value it held.
#pragma once

#include <QLineEdit>
#include <QWidget>

class QToolButton;

namespace vellumite::ui {

class NumberEdit : public QLineEdit {
public:
    NumberEdit(QWidget* parent, const QString& name, QRect geometry, const QString& text);
};

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QWidget* parent, const QString& name, QRect geometry, NumberEdit* buddy, int minimum,
           int maximum, int position);

    // The field's number when it is valid, else the last valid position.
    int position();
    void setPosition(int position);
    NumberEdit* buddy() const { return buddy_; }
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

private:
    void step(int delta);

    NumberEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_;
    int maximum_;
    int position_;
};

} // namespace vellumite::ui
