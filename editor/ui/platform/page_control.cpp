#include "page_control.h"

#include "banded_painting.h"

#include <QDataStream>
#include <QEvent>
#include <QIODevice>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

namespace vellumite::ui {

namespace {

constexpr int MostFrames = 16; // active and inactive, for each page size seen

// Everything of the style option that the frame's picture depends on.
QByteArray keyOf(const QStyleOptionTabWidgetFrame& option, QRect pane, qreal pixelRatio) {
    // The key must hold each value that alters the drawing, since two looks with equal bytes share
    // one picture.
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << pane << option.rect << static_cast<int>(option.state) << option.palette.cacheKey()
        << static_cast<int>(option.direction) << option.lineWidth << option.midLineWidth
        << static_cast<int>(option.shape) << option.tabBarSize << option.rightCornerWidgetSize
        << option.leftCornerWidgetSize << option.tabBarRect << option.selectedTabRect << pixelRatio;
    return key;
}

} // namespace

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {}

void PageControl::paintEvent(QPaintEvent* event) {
    if (documentMode()) {
        QTabWidget::paintEvent(event);
        return;
    }
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QRect pane = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    option.rect = pane;
    const qreal ratio = devicePixelRatioF();
    const QByteArray key = keyOf(option, pane, ratio);
    auto found = frames_.constFind(key);
    if (found == frames_.constEnd()) {
        if (frames_.size() >= MostFrames)
            frames_.clear();
        // At a scale of 1 the frame is lines and flat fills, which never reach the pool: one band.
        QImage frame = paintedInBands(size(), ratio, height(), [&](QPainter& painter) {
            style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
        });
        found = frames_.insert(key, QPixmap::fromImage(std::move(frame)));
    }
    QPainter painter(this);
    showPicture(painter, *event, *found);
}

void PageControl::changeEvent(QEvent* event) {
    // The key says nothing of which style drew the frame, so old pictures could otherwise outlive
    // their style.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        frames_.clear();
    QTabWidget::changeEvent(event);
}

} // namespace vellumite::ui
