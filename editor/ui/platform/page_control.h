// A page control that draws the frame round its pages once per look and shows the kept picture
// after that. Every turn of a page and every repaint of a transparent widget on a page (the sprite
// number on every animator tick) paints the frame under it; the style fills it with large
// gradients, which are dear. The kept picture is the style's own, pixel for pixel.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QTabWidget>

namespace vellumite::ui {

class PageControl : public QTabWidget {
public:
    explicit PageControl(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QHash<QByteArray, QPixmap> frames_;
};

} // namespace vellumite::ui
