#include "kept_label.h"

#include <QEvent>
#include <QPainter>

namespace vellumite::ui {

namespace {

constexpr int MostPictures = 512;

} // namespace

KeptLabel::KeptLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void KeptLabel::forget() {
    pictures_.clear();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

bool KeptLabel::samePlace() const {
    const QWidget* top = window();
    return top->isActiveWindow() == activeWindow_ && top->palette().cacheKey() == windowPalette_ &&
           mapTo(top, QPoint()) == placeInWindow_;
}

bool KeptLabel::showsKeptPicture() const {
    return testAttribute(Qt::WA_OpaquePaintEvent) && pictures_.contains(text()) && samePlace();
}

void KeptLabel::showText(const QString& text) {
    setText(text);
    QWidget* top = window();
    if (top == this || !isVisible() || !top->isVisible()) {
        forget();
        return;
    }
    if (!pictures_.isEmpty() && !samePlace())
        forget();
    if (!pictures_.contains(text)) {
        if (pictures_.size() >= MostPictures)
            pictures_.clear();
        activeWindow_ = top->isActiveWindow();
        windowPalette_ = top->palette().cacheKey();
        placeInWindow_ = mapTo(top, QPoint());
        const qreal ratio = devicePixelRatioF();
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        // The window paints what lies under the label, then the label paints itself as any
        // label does; the label must not count as opaque while that happens.
        taking_ = true;
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        top->render(&picture, QPoint(), QRegion(QRect(placeInWindow_, size())),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
        taking_ = false;
        ++taken_;
        pictures_.insert(text, picture);
    }
    // The kept picture covers every pixel, so Qt need not paint the page underneath.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void KeptLabel::paintEvent(QPaintEvent* event) {
    if (!taking_ && testAttribute(Qt::WA_OpaquePaintEvent)) {
        const auto found = pictures_.constFind(text());
        if (found != pictures_.constEnd() && samePlace()) {
            QPainter painter(this);
            painter.drawPixmap(0, 0, *found);
            return;
        }
        // Something changed unannounced: paint as any label, with the page beneath this time.
        forget();
        update();
    }
    paintText(event);
}

void KeptLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::ParentChange:
    case QEvent::ActivationChange:
        forget();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

void KeptLabel::resizeEvent(QResizeEvent* event) {
    forget();
    QLabel::resizeEvent(event);
}

void KeptLabel::moveEvent(QMoveEvent* event) {
    forget();
    QLabel::moveEvent(event);
}

} // namespace vellumite::ui
