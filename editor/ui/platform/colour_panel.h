// A small bordered swatch filled with one colour; a left click on it is reported.
#pragma once

#include <QFrame>

namespace vellumite::ui {

class ColourPanel : public QFrame {
    Q_OBJECT
public:
    ColourPanel(QWidget* parent, const QString& name, QRect geometry);

    void setColour(QColor colour);
    QColor colour() const { return colour_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor colour_;
};

// A filled rectangle with no visible outline: the red markers beside the editor picture.
class ShapeBar : public QWidget {
public:
    ShapeBar(QWidget* parent, const QString& name, QRect geometry, QColor colour);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_;
};

} // namespace vellumite::ui
