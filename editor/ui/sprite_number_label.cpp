#include "sprite_number_label.h"

#include "platform/fonts.h"
#include "printed/printed_pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleOption>

namespace vellumite::ui {

namespace {

constexpr Qt::Alignment LabelAlignment = Qt::AlignLeft | Qt::AlignVCenter; // QLabel's own

// The label's text in the colour given: the ink of `coverage` over what is already there, the
// same sums the paint engine does for a glyph of that coverage.
QImage inkOf(const printed::NumberCoverage& numbers, int number, QColor colour) {
    QImage ink(numbers.width, numbers.height, QImage::Format_ARGB32_Premultiplied);
    const std::uint8_t* mask =
        numbers.masks + static_cast<std::ptrdiff_t>(number) * numbers.width * numbers.height;
    for (int y = 0; y < numbers.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(ink.scanLine(y));
        for (int x = 0; x < numbers.width; ++x)
            line[x] = qPremultiply(
                qRgba(colour.red(), colour.green(), colour.blue(), mask[y * numbers.width + x]));
    }
    return ink;
}

} // namespace

SpriteNumberLabel::SpriteNumberLabel(QWidget* parent) : KeptLabel(spriteNumberText(0), parent) {
    dressSpriteNumberLabel(*this);
}

int SpriteNumberLabel::printedNumber() const {
    // With the screens scaled Qt draws text otherwise than at the build's scale of 1, in a picture
    // of ratio 1 too: not as printed.
    if (qApp->devicePixelRatio() != 1)
        return -1;
    const QString shown = text();
    if (shown.size() < 3 || !isEnabled() || size() != SpriteNumberLabelSize ||
        alignment() != LabelAlignment || margin() != 0 || indent() >= 0 || frameWidth() != 0 ||
        font() != boldWindowFont())
        return -1;
    int number = 0;
    for (int i = 0; i < 3; ++i) {
        if (shown[i] < u'0' || shown[i] > u'9')
            return -1;
        number = number * 10 + (shown[i].unicode() - u'0');
    }
    return number <= 255 && shown == spriteNumberText(number) ? number : -1;
}

bool SpriteNumberLabel::printsText() const {
    return printedNumber() >= 0;
}

void SpriteNumberLabel::paintText(QPaintEvent* event) {
    const int number = printedNumber();
    QStyleOption option;
    option.initFrom(this);
    const QBrush brush = option.palette.brush(foregroundRole());
    if (number >= 0 && brush.style() == Qt::SolidPattern && brush.color().alpha() == 255) {
        QPainter painter(this);
        // Only where the device takes the label's pixels one for one.
        if (painter.deviceTransform().type() <= QTransform::TxTranslate) {
            const printed::NumberCoverage& numbers = printed::spriteNumbers;
            painter.drawImage(QPoint(numbers.left, numbers.top),
                              inkOf(numbers, number, brush.color()));
            return;
        }
    } // the painter ends here, before the label paints with one of its own
    KeptLabel::paintText(event);
}

} // namespace vellumite::ui
