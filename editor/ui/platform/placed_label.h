// A text label at its designed place, as large as its text.
#pragma once

#include <QLabel>

namespace vellumite::ui {

inline QLabel* placedLabel(QWidget* parent, const QString& name, QPoint at, const QString& text) {
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    widget->move(at);
    widget->adjustSize();
    return widget;
}

} // namespace vellumite::ui
