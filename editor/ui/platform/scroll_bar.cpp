#include "scroll_bar.h"

#include "banded_painting.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace vellumite::ui {

namespace {

constexpr int MostPictures = 512; // two pictures for every position of the largest bar
// The groove's gradient is the bar's one large fill, a span a row.
constexpr int BandRowsAtScaleOne = 95;

} // namespace

// Everything of the style option that the picture depends on, as plain numbers.
ScrollBar::PictureKey ScrollBar::keyOf(const QStyleOptionSlider& option, qreal pixelRatio) {
    return {{option.rect.x(), option.rect.y(), option.rect.width(), option.rect.height(),
             static_cast<int>(option.state), static_cast<int>(option.palette.cacheKey()),
             static_cast<int>(option.palette.cacheKey() >> 32), static_cast<int>(option.direction),
             option.minimum, option.maximum, option.sliderPosition, option.sliderValue,
             option.singleStep, option.pageStep, static_cast<int>(option.orientation),
             option.upsideDown ? 1 : 0, static_cast<int>(option.subControls),
             static_cast<int>(option.activeSubControls), static_cast<int>(pixelRatio * 100)}};
}

namespace {

bool coversEveryPixel(const QImage& picture) {
    // Premultiplied or not, a pixel is opaque when its alpha is 255.
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

bool ScrollBar::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier) {
            switch (key->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                event->accept();
                return true;
            default:
                break;
            }
        }
    }
    return QScrollBar::event(event);
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    // Under the pointer or held by a press the bar shows its hovered or pressed part, which
    // only the scroll bar itself knows.
    if (underMouse() || pressed_ || isSliderDown()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const qreal ratio = devicePixelRatioF();
    const PictureKey key = keyOf(option, ratio);
    auto found = pictures_.constFind(key);
    if (found == pictures_.constEnd()) {
        if (pictures_.size() >= MostPictures)
            pictures_.clear();
        QImage picture = paintedInBands(size(), ratio, BandRowsAtScaleOne, [&](QPainter& painter) {
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        });
        // A style that covers every pixel lets Qt skip painting the parent underneath, and the
        // picture is then kept without alpha, so that showing it is a plain copy.
        const bool opaque = coversEveryPixel(picture);
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        if (opaque) {
            picture = picture.convertToFormat(QImage::Format_RGB32);
            picture.setDevicePixelRatio(ratio);
        }
        found = pictures_.insert(key, QPixmap::fromImage(std::move(picture)));
    }
    QPainter painter(this);
    showPicture(painter, *event, *found);
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    QScrollBar::mousePressEvent(event);
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    pressed_ = false;
    update();
}

void ScrollBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        pictures_.clear();
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    QScrollBar::changeEvent(event);
}

} // namespace vellumite::ui
