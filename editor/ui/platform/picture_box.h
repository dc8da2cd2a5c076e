// A picture widget with its own drawing surface, shown 1:1. A changed surface is painted with
// everything else the same event changed, before the next event. It reports presses, moves (also
// without a button held), releases, clicks and double clicks.
//
// On a screen of whole-numbered scale (QT_SCALE_FACTOR=2, a 2x monitor) each surface pixel is
// shown as a sharp block of device pixels: the rows of the surface that changed are enlarged when
// it changes, and only they are painted again, as a plain copy rather than a stretch. At any other
// scale the surface is stretched as it paints.
#pragma once

#include "enlarged_picture.h"

#include <QImage>
#include <QWidget>

namespace vellumite::ui {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& name, QSize size);

    // The drawing surface (32-bit RGB, the widget's size).
    QImage& canvas() { return canvas_; }
    const QImage& canvas() const { return canvas_; }
    // The surface changed: Qt paints it and flushes it together with the event's other changes.
    void canvasChanged();

signals:
    void mousePressed(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    void mouseMoved(Qt::MouseButtons buttons, int x, int y);
    void mouseReleased(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    void clicked();       // left button pressed and released over the picture
    void doubleClicked(); // left button double click; its first half came as clicked()

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage canvas_;
    EnlargedPicture shown_; // the surface at device resolution, on a screen of whole-numbered scale
    bool clickPending_ = false;
};

} // namespace vellumite::ui
