#include "vic_view/vic_view_canvas.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace vellumite::ui {

namespace {

// The boundaries between the block's sprites: a line one device pixel wide on the first picture
// column (row) of each sprite but the first, half see-through so the pixel under it still shows.
// Only painted on the screen: the picture, and so every export, never has it.
class SeamLayer : public QWidget {
public:
    explicit SeamLayer(QWidget* canvas) : QWidget(canvas) {
        setObjectName("seams");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void follow(const vellumite::BlockSettings& settings) {
        if (settings == settings_)
            return;
        settings_ = settings;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (settings_.across * settings_.down <= 1)
            return;
        QPainter painter(this);
        painter.setClipRegion(event->region());
        QPen pen(QColor(255, 0, 160, 150));
        pen.setWidthF(1.0 / devicePixelRatioF());
        painter.setPen(pen);
        const int spriteColumns = vellumite::SpriteColumns * (settings_.expandX ? 2 : 1);
        const double half = 0.5 / devicePixelRatioF();
        for (int k = 1; k < settings_.across; ++k) {
            const double x = vellumite::blockColumnStart(settings_, k * spriteColumns) + half;
            painter.drawLine(QPointF(x, 0), QPointF(x, height()));
        }
        const int spriteRows = vellumite::SpriteRows * vellumite::blockLineHeight(settings_);
        for (int k = 1; k < settings_.down; ++k) {
            const double y = k * spriteRows + half;
            painter.drawLine(QPointF(0, y), QPointF(width(), y));
        }
    }
    void resizeEvent(QResizeEvent*) override { update(); }

private:
    vellumite::BlockSettings settings_;
};

// The selection's outline, a layer over its pixels as the seams are, so the picture never has it:
// black dashes on white, seen on every colour of the palette.
class SelectionOutline : public QWidget {
public:
    explicit SelectionOutline(QWidget* canvas) : QWidget(canvas) {
        setObjectName("selectionOutline");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect border = rect().adjusted(0, 0, -1, -1);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(border);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(border);
    }
};

} // namespace

VicViewCanvas::VicViewCanvas(QWidget* parent, const QImage& image)
    : QWidget(parent), image_(image) {
    setObjectName("canvas");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);         // the status line follows the pointer
    setFocusPolicy(Qt::ClickFocus); // a click gives the view the keys
    setCursor(Qt::CrossCursor);
    seams_ = new SeamLayer(this);
    selection_ = new SelectionOutline(this);
}

void VicViewCanvas::showGrid(bool shown, const vellumite::BlockSettings& settings) {
    static_cast<SeamLayer*>(seams_)->follow(settings);
    shown = shown && settings.zoom >= 4;
    if (shown == grid_ && (!shown || settings == settings_))
        return;
    grid_ = shown;
    settings_ = settings;
    update();
}

void VicViewCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect();
    painter.drawImage(area, image_, area);
    if (grid_)
        paintGrid(painter, area);
}

void VicViewCanvas::showSelection(QRect picture) {
    if (picture.isEmpty()) {
        selection_->hide();
        return;
    }
    selection_->setGeometry(picture);
    selection_->show();
    selection_->raise();
}

void VicViewCanvas::paintGrid(QPainter& painter, QRect area) {
    // A line on the first picture column and row of each sprite pixel, half dark.
    painter.setPen(QColor(0, 0, 0, 96));
    const int unitX = settings_.expandX ? 2 : 1;
    for (int x = 1; x < vellumite::blockPixelWidth(settings_); ++x) {
        const int at = vellumite::blockColumnStart(settings_, x * unitX);
        if (at >= area.left() && at <= area.right())
            painter.drawLine(at, area.top(), at, area.bottom());
    }
    const int line = vellumite::blockLineHeight(settings_);
    for (int y = 1; y < vellumite::blockPixelHeight(settings_); ++y)
        if (y * line >= area.top() && y * line <= area.bottom())
            painter.drawLine(area.left(), y * line, area.right(), y * line);
}

void VicViewCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    seams_->setGeometry(rect());
}

void VicViewCanvas::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position().toPoint(), event->buttons());
}

void VicViewCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint(), event->buttons());
}

void VicViewCanvas::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->position().toPoint(), event->buttons());
}

void VicViewCanvas::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit left();
}

void VicViewCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // The scrolled place scrolls: handed to it here, so a wheel event sent by a program
        // (which Qt does not pass on to the parents) scrolls as the window system's does.
        if (parentWidget())
            QCoreApplication::sendEvent(parentWidget(), event);
        return;
    }
    // A notch is 120; a touchpad's small deltas gather until they make one.
    wheelDelta_ += event->angleDelta().y();
    const int steps = wheelDelta_ / 120;
    wheelDelta_ -= steps * 120;
    if (steps != 0)
        emit zoomWheeled(event->position().toPoint(), steps);
    event->accept();
}

QSize VicViewCanvasArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    return widget() ? widget()->size() + QSize(frame, frame) : QScrollArea::sizeHint();
}

} // namespace vellumite::ui
