// A fixed-size picture used as a push button: the owner draws its face and handles press and
// release. A disabled button takes no presses.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace vellumite::ui {

class ImageButton : public QWidget {
    Q_OBJECT
public:
    ImageButton(QWidget* parent, const QString& name, QSize size);

    // Draws the face; it is painted with the event's other changes.
    void setFace(const QPixmap& face);
    const QPixmap& face() const { return face_; }

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap face_;
    bool pressHeld_ = false; // a press was taken and its release has not come yet
};

} // namespace vellumite::ui
