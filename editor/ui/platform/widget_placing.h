// Widgets made at a designed place with their designed name: the form designer's way of building
// a window, for the windows built in code.
#pragma once

#include "platform/scroll_bar.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QRect>
#include <QString>

namespace vellumite::ui {

template <typename W> W* placed(W* widget, const QString& name, QRect geometry) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

inline QCheckBox* checkBox(QWidget* page, const QString& name, QRect geometry,
                           const QString& caption, bool checked, const QString& hint) {
    auto* box = placed(new QCheckBox(caption, page), name, geometry);
    box->setChecked(checked);
    box->setStatusTip(hint);
    return box;
}

inline QRadioButton* radioButton(QWidget* page, const QString& name, QRect geometry,
                                 const QString& caption, const QString& hint) {
    auto* button = placed(new QRadioButton(caption, page), name, geometry);
    button->setStatusTip(hint);
    return button;
}

// Steps of one, from 0 to maximum.
inline QScrollBar* scrollBar(QWidget* page, const QString& name, QRect geometry,
                             Qt::Orientation orientation, int maximum) {
    auto* bar = placed(new ScrollBar(orientation, page), name, geometry);
    bar->setRange(0, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    return bar;
}

} // namespace vellumite::ui
