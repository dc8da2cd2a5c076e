#include "number_box.h"

#include <algorithm>

namespace vellumite::ui {

QValidator::State NumberBox::validate(QString& text, int& position) const {
    const QValidator::State state = QSpinBox::validate(text, position);
    if (state != QValidator::Intermediate)
        return state;
    // The special text ("Fit") is taken whole or by its number; digits on their way to a number
    // in range are unfinished only while the text is shorter than the largest number.
    const QString digits = text.trimmed();
    const bool onTheWay =
        !digits.isEmpty() && digits.size() < QString::number(maximum()).size() &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    return onTheWay ? QValidator::Intermediate : QValidator::Invalid;
}

} // namespace vellumite::ui
