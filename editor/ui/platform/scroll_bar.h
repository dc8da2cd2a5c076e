// A scroll bar that draws its picture at rest once per position and shows the kept picture after
// that. The animator moves the sprite scroll bar on every tick, and the style's gradients are the
// dearest part of such a tick; the kept picture is the style's own, pixel for pixel. While the
// pointer is over the bar or a press holds it, it paints as any scroll bar does.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <array>

namespace vellumite::ui {

class ScrollBar : public QScrollBar {
public:
    ScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    // While it has the focus, the bar keeps its own keys (arrows, Page Up and Down, Home, End)
    // from the window's shortcuts that step through the sprites.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct PictureKey {
        std::array<int, 19> fields;
        friend bool operator==(const PictureKey&, const PictureKey&) = default;
        friend size_t qHash(const PictureKey& key, size_t seed = 0) {
            return qHashBits(key.fields.data(), sizeof(key.fields), seed);
        }
    };
    static PictureKey keyOf(const QStyleOptionSlider& option, qreal pixelRatio);

    QHash<PictureKey, QPixmap> pictures_;
    bool pressed_ = false;
};

} // namespace vellumite::ui
