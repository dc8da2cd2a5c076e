/*
 * The line shows a note or a read-out, and whether readOut_ is set decides which. A setter given
 * what is already shown does nothing; otherwise it stores the content and starts a single-shot
 * timer whose timeout repaints, so changes close together end in one paint of the latest.
 */
#include "vic_view/vic_view_status_line.h"

#include <QPainter>

namespace vellumite::ui {

namespace {

// The read-out's words, before each of its four numbers.
const char* const ReadOutWords[] = {"Sprite ", "  pixel ", ",", "  colour "};

} // namespace

VicViewStatusLine::VicViewStatusLine(QWidget* parent) : QWidget(parent) {
    setObjectName("statusLine");
    setFixedHeight(fontMetrics().height() + 4);
    // The width hint is ignored, so a long note cannot widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    frame_.setSingleShot(true);
    frame_.setInterval(16);
    connect(&frame_, &QTimer::timeout, this, [this] { update(); });
    for (std::size_t k = 0; k < words_.size(); ++k) {
        words_[k].setText(ReadOutWords[k]);
        words_[k].setTextFormat(Qt::PlainText);
    }
}

QString VicViewStatusLine::text() const {
    if (!readOut_)
        return note_;
    QString text;
    for (std::size_t k = 0; k < words_.size(); ++k)
        text += ReadOutWords[k] + QString::number((*readOut_)[k]);
    return text;
}

// A running timer is left alone: restarting it would put off the paint for as long as changes kept
// coming.
void VicViewStatusLine::changed() {
    if (!frame_.isActive())
        frame_.start();
}

void VicViewStatusLine::setText(const QString& text) {
    if (!readOut_ && text == note_)
        return;
    readOut_.reset();
    note_ = text;
    changed();
}

void VicViewStatusLine::showReadOut(int sprite, int column, int row, int colour) {
    const std::array<int, 4> readOut{sprite, column, row, colour};
    if (readOut_ == readOut)
        return;
    readOut_ = readOut;
    changed();
}

// n must be 0 to 255, as the mask folds other values onto the same slots.
const QStaticText& VicViewStatusLine::number(int n) {
    std::optional<QStaticText>& kept = numbers_[static_cast<std::size_t>(n & 255)];
    if (!kept) {
        kept.emplace(QString::number(n));
        kept->setTextFormat(Qt::PlainText);
    }
    return *kept;
}

void VicViewStatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!readOut_) {
        painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, note_);
        return;
    }
    // drawStaticText takes the top left corner, not the baseline; the widget is 4 pixels higher
    // than the font, so y is 2.
    QPointF at(2, (height() - fontMetrics().height()) / 2.0);
    for (std::size_t k = 0; k < words_.size(); ++k) {
        const QStaticText* pieces[] = {&words_[k], &number((*readOut_)[k])};
        for (const QStaticText* piece : pieces) {
            painter.drawStaticText(at, *piece);
            at.rx() += piece->size().width();
        }
    }
}

} // namespace vellumite::ui
