/*
 * Keeps a typed number and a pair of arrow buttons in agreement through one stored position. Edits
 * pass the validator first, then each text change reaches takeText, which stores only whole
 * numbers in range. Arrow clicks and the Up and Down keys go the other way: step computes a new
 * position and setPosition writes it into the field. Unfinished text leaves the stored position
 * alone, so showPosition can restore it later.
 */
#include "up_down.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

namespace vellumite::ui {

namespace {

// Digits of a number within minimum..maximum; empty or a prefix of one is unfinished.
class WholeNumberValidator : public QValidator {
public:
    WholeNumberValidator(int minimum, int maximum, QObject* parent)
        : QValidator(parent), minimum_(minimum), maximum_(maximum) {}

    // With a range of 10 to 200, "5" is unfinished, "005" is refused because no further digit
    // fits, and "201" is over the maximum.
    State validate(QString& text, int&) const override {
        if (text.isEmpty())
            return Intermediate;
        if (text.size() > QString::number(maximum_).size())
            return Invalid;
        // A minus sign is refused too, so a negative number cannot be typed.
        for (const QChar c : text)
            if (c < '0' || c > '9')
                return Invalid;
        const int value = text.toInt();
        if (value > maximum_)
            return Invalid;
        if (value >= minimum_)
            return Acceptable;
        // Below the minimum: unfinished while a digit more fits.
        if (text.size() < QString::number(maximum_).size())
            return Intermediate;
        return Invalid;
    }

private:
    int minimum_;
    int maximum_;
};

} // namespace

NumberEdit::NumberEdit(QWidget* parent, const QString& name, QRect geometry, const QString& text)
    : QLineEdit(text, parent) {
    setObjectName(name);
    setGeometry(geometry);
    // The range given to UpDown has to fit in three characters: setText would cut "1000" to "100".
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
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    down_->setGeometry(0, half, geometry.width(), geometry.height() - half);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setAutoRepeat(true);
        // Clicking an arrow leaves the focus in the field, so it causes no FocusOut there.
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    buddy_->setValidator(new WholeNumberValidator(minimum_, maximum_, buddy_));
    // Set before textChanged is connected, and the starting position is not clamped, so the caller
    // must pass one within range.
    buddy_->setText(QString::number(position_));
    connect(buddy_, &QLineEdit::textChanged, this, [this](const QString& text) { takeText(text); });
    buddy_->installEventFilter(this);
}

void UpDown::takeText(const QString& text) {
    bool whole = false;
    const int typed = text.trimmed().toInt(&whole);
    // Setting text from code bypasses the validator's refusal, so the range is checked again here.
    if (whole && typed >= minimum_ && typed <= maximum_)
        position_ = typed;
}

bool UpDown::showsPosition() const {
    return buddy_->hasAcceptableInput();
}

void UpDown::showPosition() {
    if (!showsPosition())
        buddy_->setText(QString::number(position_));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // A field being destroyed loses the focus too, when only its QWidget part is left: the cast
    // tells the two apart.
    if (watched == buddy_ && event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched))
        showPosition();
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    buddy_->setText(QString::number(position_));
}

// Counts from the stored position, not the visible text: with 50 stored and the field empty, Up
// shows 51. At either limit the clamp holds the number.
void UpDown::step(int delta) {
    setPosition(position() + delta);
}

} // namespace vellumite::ui
