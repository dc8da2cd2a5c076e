// A spin box that never shows a number it does not use: where QSpinBox lets the text be empty or
// unfinished (below the minimum) while it keeps the last value, this one refuses the keystroke,
// unless more digits could still bring the number into range (then the text is unfinished until
// it loses the focus, and a dialog's OK gives it its value back first).
#pragma once

#include <QSpinBox>

namespace vellumite::ui {

class NumberBox : public QSpinBox {
public:
    explicit NumberBox(QWidget* parent = nullptr) : QSpinBox(parent) {}

protected:
    QValidator::State validate(QString& text, int& position) const override;
};

} // namespace vellumite::ui
