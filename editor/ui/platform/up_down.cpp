#include "up_down.h"

#include <QToolButton>

#include <algorithm>

namespace vellumite::ui {

NumberEdit::NumberEdit(QWidget* parent, const QString& name, QRect geometry, const QString& text)
    : QLineEdit(text, parent) {
    setObjectName(name);
    setGeometry(geometry);
    setMaxLength(3);
}

UpDown::UpDown(QWidget* parent, const QString& name, QRect geometry, NumberEdit* buddy, int minimum,
               int maximum, int position)
    : QWidget(parent), buddy_(buddy), up_(new QToolButton(this)), down_(new QToolButton(this)),
      minimum_(minimum), maximum_(maximum), position_(position) {
    setObjectName(name);
    setGeometry(geometry);
    const int half = geometry.height() / 2;
    up_->setObjectName(name + "Up");
    down_->setObjectName(name + "Down");
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setGeometry(0, 0, geometry.width(), half);
    down_->setGeometry(0, half, geometry.width(), geometry.height() - half);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    buddy_->setText(QString::number(position_));
}

int UpDown::position() {
    bool whole = false;
    const int typed = buddy_->text().trimmed().toInt(&whole);
    if (whole && typed >= minimum_ && typed <= maximum_)
        position_ = typed;
    return position_;
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    buddy_->setText(QString::number(position_));
}

void UpDown::step(int delta) {
    setPosition(position() + delta);
}

} // namespace vellumite::ui
