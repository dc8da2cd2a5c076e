// A number field with up and down arrows beside it. The field never shows a number it does not
// use: a keystroke or paste that would leave anything but digits of a number in range is refused,
// and a field left empty (or on the way to a number, below the minimum) shows the position again
// when it loses the focus or when showPosition is called. The Up and Down keys in the field step
// it as the arrows do.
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

    // The last whole number in range that the field held.
    int position() const { return position_; }
    // Whether the field shows the position (not an empty or unfinished text).
    bool showsPosition() const;
    // Puts the position back into a field that does not show it.
    void showPosition();
    void setPosition(int position);
    NumberEdit* buddy() const { return buddy_; }
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int delta);
    void takeText(const QString& text);

    NumberEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_;
    int maximum_;
    int position_;
};

} // namespace vellumite::ui
